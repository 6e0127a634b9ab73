# The web build's libraries, under the target names the desktop gets from its packages. GC_WEB_LIBS is
# the prefix tools/web/build-libs.sh prints: static libraries built with emcc, their headers, and
# nothing of the build machine's own (its /usr/include would shadow emscripten's C library).
set(GC_WEB_LIBS "" CACHE PATH "Prefix of the libraries built with emcc (tools/web/build-libs.sh)")
if(NOT IS_DIRECTORY "${GC_WEB_LIBS}/lib")
  message(FATAL_ERROR "GC_WEB_LIBS must name the prefix printed by tools/web/build-libs.sh")
endif()

function(gc_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes ${GC_WEB_LIBS}/include)
  foreach(dir ${L_INCLUDES})
    list(APPEND includes ${dir})
  endforeach()
  set(libraries)
  foreach(name ${L_LIBS})
    set(file ${GC_WEB_LIBS}/lib/lib${name}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "missing ${file}: run tools/web/build-libs.sh")
    endif()
    list(APPEND libraries ${file})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                              INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

gc_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES ${GC_WEB_LIBS}/include/SDL2)
gc_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${GC_WEB_LIBS}/include/SDL2)
gc_web_library(PkgConfig::SQLITE3 LIBS sqlite3)
gc_web_library(PkgConfig::SPNG LIBS spng)
gc_web_library(PkgConfig::TURBOJPEG LIBS turbojpeg)
gc_web_library(ZLIB::ZLIB LIBS z)
gc_web_library(pugixml::pugixml LIBS pugixml)
# WebGL through emscripten's own GLES2 headers and library.
gc_web_library(PkgConfig::GLES2)
# No threads on the web: the game is served by any static host, without cross-origin isolation.
gc_web_library(Threads::Threads)

# Header-only libraries from Debian's -dev packages, seen through a folder of their own so that the
# rest of /usr/include stays out of sight.
set(gc_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${gc_host_headers})
foreach(dir nlohmann stb)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "missing /usr/include/${dir} (nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${gc_host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${gc_host_headers})
include_directories(SYSTEM ${gc_host_headers})
