# What `cmake --install` lays out, and the Debian packages CPack makes of it (`cpack -G DEB` in the build
# folder, or tools/package.sh). The program finds its resources at ../share/gearcolors/assets from its
# own folder, so the install is relocatable. Two components: "game" (everything a player needs, the
# program stripped) and "debug" (the program's debug information, found by debuggers through its build
# id under lib/debug/.build-id).
include(GNUInstallDirs)

set(GC_APP_ID com.briotoys.gearcolors)
set(GC_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/tools/packaging)

install(TARGETS gearcolors RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gearcolors/assets COMPONENT game)
install(FILES ${GC_PACKAGING_DIR}/${GC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${GC_PACKAGING_DIR}/${GC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
foreach(size 48 64 128 256 512)
  install(FILES ${GC_PACKAGING_DIR}/icons/${size}/${GC_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${GC_PACKAGING_DIR}/icons/${GC_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game)

# The manual page, compressed as Debian keeps them (-n: no time stamp, so the same page gives the same file).
set(gc_man_page ${CMAKE_BINARY_DIR}/gearcolors.6.gz)
add_custom_command(OUTPUT ${gc_man_page}
                   COMMAND gzip -9n -c ${GC_PACKAGING_DIR}/gearcolors.6 > ${gc_man_page}
                   DEPENDS ${GC_PACKAGING_DIR}/gearcolors.6 VERBATIM)
add_custom_target(gearcolors_man_page ALL DEPENDS ${gc_man_page})
install(FILES ${gc_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The program is installed stripped; its debug information goes to the "debug" component, named by the
# build id. Both are taken from the program in the build folder.
find_program(GC_OBJCOPY NAMES objcopy ${CMAKE_OBJCOPY})
install(CODE "
  set(GC_PROGRAM \"$<TARGET_FILE:gearcolors>\")
  set(GC_INSTALLED \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/gearcolors\")
  set(GC_OBJCOPY \"${GC_OBJCOPY}\")
  set(GC_ROLE strip)
  include(\"${CMAKE_SOURCE_DIR}/cmake/SplitDebugInfo.cmake\")
" COMPONENT game)
install(CODE "
  set(GC_PROGRAM \"$<TARGET_FILE:gearcolors>\")
  set(GC_DEBUG_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug\")
  set(GC_OBJCOPY \"${GC_OBJCOPY}\")
  set(GC_ROLE keep-debug)
  include(\"${CMAKE_SOURCE_DIR}/cmake/SplitDebugInfo.cmake\")
" COMPONENT debug)

set(CPACK_PACKAGE_NAME gearcolors)
set(CPACK_PACKAGE_VENDOR "Brio Toys")
set(CPACK_PACKAGE_CONTACT "Brio Toys <games@briotoys.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's game: build toy machines, then color them in")
# Long descriptions; the summary line is CPACK_PACKAGE_DESCRIPTION_SUMMARY for both.
set(CPACK_DEBIAN_GAME_DESCRIPTION "Gear Colors is a touch game for children of 3 to 6. They build toy machines (a dinosaur, a robot, a
fighter and a machine made of five) by dragging their parts onto outlines, then color line-art
pictures of them by tapping areas with pencil colors.")
set(CPACK_DEBIAN_DEBUG_DESCRIPTION "The debug information of the gearcolors program, for debuggers and crash reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game debug)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.briotoys.com)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME gearcolors)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; Mesa's drivers are loaded at run time and the
# system font is read as a file, so those are named here.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libegl-mesa0 | libegl-vendor, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_DEBUG_PACKAGE_NAME gearcolors-dbgsym)
set(CPACK_DEBIAN_DEBUG_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DEBUG_PACKAGE_DEPENDS "gearcolors (= ${PROJECT_VERSION})")
include(CPack)
