# Installing the game: `cmake --install build --prefix P` puts the program in P/bin, its
# content in P/share/games/buddy (never P/share/buddy: under the prefix ~/.local that is the save
# folder) and the desktop's entry, icons and metadata where menus find them.
# `cpack -G DEB` in the build tree makes a Debian package of the same files.
if(WIN32)
  include(cmake/WindowsInstall.cmake)
  return()
endif()
include(GNUInstallDirs)
# Installing needs only the program, not every test and benchmark built first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(BUDDY_APP_ID "org.buddycompanion.Buddy" CACHE STRING "The reverse-DNS id of the installed game")
set(BUDDY_HOMEPAGE "https://buddycompanion.org/" CACHE STRING "The game's home page, for the metadata")
set(BUDDY_SCREENSHOT_URL "${BUDDY_HOMEPAGE}screenshots/room.png" CACHE STRING
    "Where the metadata's screenshot is published (the file is installed with the metadata)")
set(BUDDY_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS buddy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(BUDDY_CONTENT_DESTINATION ${CMAKE_INSTALL_DATADIR}/games/buddy)
install(DIRECTORY content/ DESTINATION ${BUDDY_CONTENT_DESTINATION}
        PATTERN "README.md" EXCLUDE)

configure_file(packaging/buddy.desktop.in ${CMAKE_BINARY_DIR}/packaging/${BUDDY_APP_ID}.desktop @ONLY)
configure_file(packaging/buddy.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${BUDDY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BUDDY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BUDDY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/screenshot-room.png
        DESTINATION ${BUDDY_CONTENT_DESTINATION}/screenshots RENAME room.png)
foreach(size ${BUDDY_ICON_SIZES})
  install(FILES content/icons/buddy-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BUDDY_APP_ID}.png)
endforeach()

# The package's documents: the copyright notice, and the changelog compressed as Debian keeps it
# (gzip -n, so the same changelog gives the same bytes).
set(BUDDY_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/buddy)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${BUDDY_DOC_DESTINATION})

set(CPACK_PACKAGE_NAME buddy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Buddy developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion game: a little buddy that talks, plays and grows old")
# One string: separate arguments would be joined with ";" into the package's description.
set(CPACK_PACKAGE_DESCRIPTION "A small narrative companion game. A buddy with eyes, a mouth and hands\n\
talks to you in typed-out dialogue, catches balls, eats, battles and goes\n\
rowing. Over two days of its clock it fades and dies, and stays dead until a\n\
short video brings it back. Every text is in English and Chinese.")
set(CPACK_PACKAGE_CONTACT "The Buddy developers <games@buddycompanion.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-unifont")
# "More fun" and "Privacy" open their pages through xdg-open, and self-voicing speaks through
# speech-dispatcher; the game plays without either and says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BUDDY_HOMEPAGE})
include(CPack)
