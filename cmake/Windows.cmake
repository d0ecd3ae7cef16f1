# The Windows build's libraries: static ones that scripts/setup-windows.sh cross-built from
# Debian's source packages into one prefix, under the names the Linux build finds them by, and
# OpenAL Soft as OpenAL32.dll beside the program (its licence lets the player replace it).
set(BUDDY_WINDOWS_PREFIX "${CMAKE_SOURCE_DIR}/build-windows/deps/prefix" CACHE PATH "prefix of the Windows build's libraries")
if(NOT EXISTS "${BUDDY_WINDOWS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No Windows libraries in ${BUDDY_WINDOWS_PREFIX}: run scripts/setup-windows.sh")
endif()

function(buddy_windows_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    if(lib MATCHES "^-" OR IS_ABSOLUTE "${lib}")
      list(APPEND libs ${lib})
    else()
      list(APPEND libs "${BUDDY_WINDOWS_PREFIX}/lib/lib${lib}.a")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BUDDY_WINDOWS_PREFIX}/include;${BUDDY_WINDOWS_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL's own main is not used: the program has its own entry (program/main.cpp).
buddy_windows_library(PkgConfig::SDL2 SDL2 -lkernel32 -luser32 -lgdi32 -lwinmm -limm32 -lole32
  -loleaut32 -lversion -luuid -ladvapi32 -lsetupapi -lshell32 -lcfgmgr32)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
buddy_windows_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
buddy_windows_library(PkgConfig::SDL2_IMAGE SDL2_image)
buddy_windows_library(PkgConfig::OPENAL "${BUDDY_WINDOWS_PREFIX}/lib/libOpenAL32.dll.a")
buddy_windows_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
buddy_windows_library(PkgConfig::SQLITE3 sqlite3)
buddy_windows_library(PkgConfig::RE2 re2)
buddy_windows_library(box2d::box2d box2d)
# Header only: Debian's installed headers, linked into the prefix by the setup script.
buddy_windows_library(nlohmann_json::nlohmann_json)

# One program with nothing to install beside it but OpenAL32.dll: the compiler's own runtime is
# linked in. M_PI and friends, as on Linux.
# localtime_r and the like, as mingw-w64 offers them.
add_compile_definitions(_USE_MATH_DEFINES UNICODE _UNICODE _POSIX_THREAD_SAFE_FUNCTIONS)
add_link_options(-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread
                 -Wl,--no-whole-archive,-Bdynamic)
set(BUDDY_OPENAL_DLL "${BUDDY_WINDOWS_PREFIX}/bin/OpenAL32.dll")
set(BUDDY_WINDOWS_LICENCES "${CMAKE_SOURCE_DIR}/build-windows/deps/licences")

# The tests and the program run through wine on this machine, in the build tree's own prefix.
find_program(BUDDY_WINE wine)
if(BUDDY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all "${BUDDY_WINE}")
endif()

# buddy.exe: a program of the windows subsystem (no console window beside the game) with the
# icon, version and the DPI-aware manifest, and beside it in the build tree what it needs to run
# there: OpenAL32.dll and the font.
function(buddy_windows_program target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(ico "${CMAKE_BINARY_DIR}/packaging/buddy.ico")
  set(pngs)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs "${CMAKE_SOURCE_DIR}/content/icons/buddy-${size}.png")
  endforeach()
  add_custom_command(OUTPUT "${ico}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/gen_ico.py" "${ico}" ${pngs}
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/gen_ico.py" ${pngs} COMMENT "Packing the icon")
  set(BUDDY_ICO "${ico}")
  set(BUDDY_MANIFEST "${CMAKE_BINARY_DIR}/packaging/buddy.manifest")
  set(BUDDY_RC_VERSION "${PROJECT_VERSION}.0")
  string(REPLACE "." "," BUDDY_RC_COMMAS "${BUDDY_RC_VERSION}")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/buddy.manifest" "${BUDDY_MANIFEST}" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/buddy.rc.in" "${CMAKE_BINARY_DIR}/packaging/buddy.rc" @ONLY)
  enable_language(RC)
  target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/packaging/buddy.rc")
  set_source_files_properties("${CMAKE_BINARY_DIR}/packaging/buddy.rc" PROPERTIES
    OBJECT_DEPENDS "${ico};${BUDDY_MANIFEST}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${BUDDY_OPENAL_DLL}" "$<TARGET_FILE_DIR:${target}>/"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${BUDDY_UNIFONT}" "$<TARGET_FILE_DIR:${target}>/unifont.otf")
endfunction()
set(BUDDY_UNIFONT /usr/share/fonts/opentype/unifont/unifont.otf CACHE FILEPATH "the font shipped beside buddy.exe")

# The end-to-end tests run the program through this wrapper.
if(BUDDY_WINE)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/buddy-wine.in" "${CMAKE_BINARY_DIR}/buddy-wine"
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
# End-to-end scripts that test what only Linux has: the Debian package and the XDG install, real
# X11 windows (an X server going away, speech-dispatcher), FIFOs, devices and link loops planted
# in the content, read-only mounts in a mount namespace, strace and the Linux sound outputs. (The
# shipped content's own check, content.check, runs.)
set(BUDDY_WINDOWS_E2E_EXCLUDED
    "/(audio_startup|content_check|display_lost|install|package_deb|real_window_[a-z_]*|self_voicing|storage_faults)\\.sh$")
