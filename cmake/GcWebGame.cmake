# The web back end and the program: gearcolors.js + .wasm + .data (the resources), for a page that
# starts it with createGearColors() (docs/web.md). The desktop's SDL view and input mapping serve the
# web too (SDL's emscripten video is WebGL 1 on the page's canvas); engine/web replaces the runner.
gc_module(gc_web DIRS engine/web engine/desktop engine/runner
          EXCLUDE engine/runner/DesktopRunner.cpp engine/runner/BrowserLauncher.cpp
          DEPS gc_core gc_render gc_services gc_ui PkgConfig::SDL2 nlohmann_json::nlohmann_json)

add_executable(gearcolors app/WebMain.cpp)
gc_warnings(gearcolors)
set_target_properties(gearcolors PROPERTIES SUFFIX ".js")
target_link_libraries(gearcolors PRIVATE -Wl,--whole-archive gc_game -Wl,--no-whole-archive gc_web)
set(gc_web_link_options
  -sMODULARIZE=1 -sEXPORT_NAME=createGearColors -sENVIRONMENT=web
  # The heap starts small and grows as the game needs it.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sFETCH=1 -lidbfs.js
  # SDL's audio and our page glue call these JavaScript helpers (a file: the names start with '$').
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
target_link_options(gearcolors PRIVATE ${gc_web_link_options})
# The data file is made at link time: a changed resource links again.
file(GLOB_RECURSE gc_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET gearcolors APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
             ${gc_web_assets})
