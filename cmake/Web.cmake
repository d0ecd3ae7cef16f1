# The browser build's libraries: static ones that scripts/setup-web.sh built from Debian's source
# packages into one prefix, under the names the desktop build finds them by, plus emscripten's own
# OpenAL on Web Audio.
set(BUDDY_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "prefix of the browser build's libraries")
if(NOT EXISTS "${BUDDY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${BUDDY_WEB_PREFIX}: run scripts/setup-web.sh")
endif()

# Exceptions carry content errors to the command line's messages, as on the desktop.
# The coroutine names come from <experimental/coroutine> (engine/routine/Coroutine.h), by design.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/web/FromChars.h" -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# The game's own code is built for speed, the libraries (scripts/setup-web.sh) for size: a frame of
# the room at rest takes a quarter less time in the page for 51 KB more of Brotli'd wasm.
set(CMAKE_CXX_FLAGS_MINSIZEREL "-O2 -DNDEBUG")

function(buddy_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    if(lib MATCHES "^-")
      list(APPEND libs ${lib})
    else()
      list(APPEND libs "${BUDDY_WEB_PREFIX}/lib/lib${lib}.a")
    endif()
  endforeach()
  # Not system headers: emscripten's own system folders hold an older SDL.h that must not win.
  set_target_properties(${name} PROPERTIES SYSTEM OFF
    INTERFACE_INCLUDE_DIRECTORIES "${BUDDY_WEB_PREFIX}/include;${BUDDY_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

buddy_web_library(PkgConfig::SDL2 SDL2)
buddy_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
buddy_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
buddy_web_library(PkgConfig::OPENAL -lopenal)
buddy_web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
buddy_web_library(PkgConfig::SQLITE3 sqlite3)
buddy_web_library(PkgConfig::RE2 re2)
buddy_web_library(box2d::box2d box2d)
# Header only: Debian's installed headers, linked into the prefix by the setup script.
buddy_web_library(nlohmann_json::nlohmann_json)

# The page: buddy.js, .wasm and .data (the content), and the font cut down to the glyphs the
# game shows, beside index.html, in build-web/page/.
function(buddy_web_page target)
  set(page "${CMAKE_BINARY_DIR}/page")
  set(font "${CMAKE_BINARY_DIR}/font/unifont.otf")
  find_program(BUDDY_PYFTSUBSET pyftsubset REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  list(FILTER content EXCLUDE REGEX "/content/icons/")
  # The texts built in code (menus, labels, log lines) are in every folder the game is made of.
  set(text_dirs engine ${BUDDY_FOLDERS})
  # The page's scripts run before the game, and show its texts in the same font.
  file(GLOB page_scripts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.js")
  file(GLOB page_icons CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/icons/*.png")
  set(code)
  foreach(dir ${text_dirs})
    file(GLOB_RECURSE dir_code CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    list(APPEND code ${dir_code})
  endforeach()
  add_custom_command(OUTPUT "${font}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/web/glyphs.py" "${CMAKE_SOURCE_DIR}" ${text_dirs} > "${CMAKE_BINARY_DIR}/font/glyphs.txt"
    COMMAND "${BUDDY_PYFTSUBSET}" /usr/share/fonts/opentype/unifont/unifont.otf
            "--text-file=${CMAKE_BINARY_DIR}/font/glyphs.txt" "--output-file=${font}" --no-prune-unicode-ranges
    DEPENDS "${CMAKE_SOURCE_DIR}/web/glyphs.py" ${content} ${code} ${page_scripts}
    COMMENT "Cutting the font down to the game's glyphs")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/font")
  add_custom_target(${target}_font DEPENDS "${font}")
  add_dependencies(${target} ${target}_font)
  # The font among the link's inputs: a new cut reaches the page (copied after the link).
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}"
    LINK_DEPENDS "${font};${page_scripts};${page_icons};${CMAKE_SOURCE_DIR}/web/index.html;${CMAKE_SOURCE_DIR}/web/manifest.webmanifest;${content}")
  # -Oz at the link: the final optimisation of the whole page for size (after the preset's -Os).
  # Module.FS: the browser tests read back the pictures a script's `screenshot` saves.
  target_link_options(${target} PRIVATE -Oz
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS']"
    "-sEXPORTED_FUNCTIONS=['_main','_buddy_data_persisted','_buddy_storage_retry','_buddy_wake']"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/home.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/font.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/install.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/icons"
    "SHELL:--exclude-file *.md" "SHELL:--exclude-file *_seam.png")
  # The font is a page file of its own: the page's notices show in it before the game starts,
  # and web/pre.js hands the same download to the game.
  # The manifest and its icons make it installable; sw.js (made last, with the build's version)
  # keeps the page for offline starts.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/index.html
            -P "${CMAKE_SOURCE_DIR}/cmake/WebIndex.cmake"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/progress.js" "${page}/progress.js"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font}" "${page}/unifont.otf"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${page}/manifest.webmanifest"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${page}/icons"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_icons} "${page}/icons/"
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
            -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake")
  buddy_web_precompress(${target} "${page}/index.html" "${page}/progress.js" "${page}/buddy.js" "${page}/buddy.wasm" "${page}/buddy.data"
                        "${page}/unifont.otf" "${page}/manifest.webmanifest" "${page}/sw.js")
endfunction()

# Each file also as FILE.br (Brotli, best) and FILE.gz (gzip -9, no name or time: the same file
# gives the same bytes) beside it, for a server to send the one the browser accepts (web/serve.py).
function(buddy_web_precompress target)
  find_program(BUDDY_BROTLI brotli REQUIRED)
  find_program(BUDDY_GZIP gzip REQUIRED)
  foreach(file ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${BUDDY_BROTLI}" --force --best --keep "${file}"
      COMMAND "${BUDDY_GZIP}" --force --best --keep --no-name "${file}")
  endforeach()
endfunction()
