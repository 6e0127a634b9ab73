# The coloring canvas's CPU core (pixel classes, label map, fill) as its own small library, so that its
# tests and benchmark build without the rest of the game. It needs only header-only base types.
include_guard(GLOBAL)
add_library(gc_coloring_core STATIC
  ${CMAKE_SOURCE_DIR}/coloring/LineArt.cpp
  ${CMAKE_SOURCE_DIR}/coloring/RegionMap.cpp
  ${CMAKE_SOURCE_DIR}/coloring/AreaFill.cpp
  ${CMAKE_SOURCE_DIR}/coloring/CanvasRegions.cpp)
target_include_directories(gc_coloring_core PUBLIC ${CMAKE_SOURCE_DIR})
gc_warnings(gc_coloring_core)
