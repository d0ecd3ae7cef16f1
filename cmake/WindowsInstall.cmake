# Installing the Windows build: one folder with buddy.exe, OpenAL32.dll, the font, the content and
# the libraries' licences (`cmake --install build-windows --prefix P` lays out what the zip holds).
# `cpack` in build-windows makes the NSIS installer and the zip of the same files.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS buddy RUNTIME DESTINATION .)
install(FILES "${BUDDY_OPENAL_DLL}" DESTINATION .)
install(FILES "${BUDDY_UNIFONT}" DESTINATION . RENAME unifont.otf)
install(DIRECTORY content/ DESTINATION content PATTERN "README.md" EXCLUDE)
# Each library's Debian copyright file, OpenAL Soft's source as Debian publishes it (LGPL: the
# player may rebuild and replace OpenAL32.dll), and how to do that.
install(DIRECTORY "${BUDDY_WINDOWS_LICENCES}/" DESTINATION licences)
install(FILES packaging/windows/LICENCES.txt DESTINATION licences RENAME README.txt)

set(CPACK_PACKAGE_NAME Buddy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Buddy developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion game: a little buddy that talks, plays and grows old")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Buddy)
set(CPACK_PACKAGE_FILE_NAME "Buddy-${PROJECT_VERSION}-windows-x64")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/packaging/windows/LICENCES.txt")
# For the player alone, without administrator rights, where Windows puts such programs; a
# Start menu entry that starts the game (64-bit, Unicode: this build has no 32-bit part).
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_DEFINES "RequestExecutionLevel user\n  Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Buddy)
set(CPACK_NSIS_DISPLAY_NAME Buddy)
set(CPACK_NSIS_MUI_ICON "${CMAKE_BINARY_DIR}/packaging/buddy.ico")
set(CPACK_NSIS_MUI_UNIICON "${CMAKE_BINARY_DIR}/packaging/buddy.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME buddy.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_PACKAGE_EXECUTABLES buddy Buddy)
set(CPACK_NSIS_URL_INFO_ABOUT "https://buddycompanion.org/")
include(CPack)
