# The browser build's libraries, as the same targets the desktop build gets from
# find_package / pkg-config, so the rest of the build does not tell them apart.
if(DEFINED ENV{QUILTOR_WEB_CACHE})
  set(_web_cache "$ENV{QUILTOR_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_web_cache "$ENV{XDG_CACHE_HOME}/quiltor-web")
else()
  set(_web_cache "$ENV{HOME}/.cache/quiltor-web")
endif()
set(QUILTOR_WEB_DEPS "${_web_cache}/deps.cmake" CACHE FILEPATH "Written by scripts/web-deps.sh")
if(NOT EXISTS "${QUILTOR_WEB_DEPS}")
  message(FATAL_ERROR "${QUILTOR_WEB_DEPS} not found: run scripts/web-deps.sh first (make web does)")
endif()
include("${QUILTOR_WEB_DEPS}")

# The standard library here lacks <coroutine> and floating to_chars; the
# headers in cmake/web/include fill both in, for this build only.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${QUILTOR_WEB_NLOHMANN}/include")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${QUILTOR_WEB_SQLITE}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${QUILTOR_WEB_SQLITE}/lib/libsqlite3.a")

# SDL2 and its add-ons, linked statically: the add-ons before what they use.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE
  "${QUILTOR_WEB_SDL2}/include/SDL2" "${QUILTOR_WEB_SDL2_TTF}/include/SDL2"
  "${QUILTOR_WEB_SDL2_IMAGE}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${QUILTOR_WEB_SDL2_TTF}/lib/libSDL2_ttf.a"
  "${QUILTOR_WEB_SDL2_IMAGE}/lib/libSDL2_image.a"
  "${QUILTOR_WEB_FREETYPE}/lib/libfreetype.a"
  "${QUILTOR_WEB_LIBPNG}/lib/libpng16.a"
  "${QUILTOR_WEB_ZLIB}/lib/libz.a"
  "${QUILTOR_WEB_SDL2}/lib/libSDL2.a")

# Fonts come with the page's data file: no fontconfig.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

# zlib on its own, for code that compresses.
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_include_directories(ZLIB::ZLIB INTERFACE "${QUILTOR_WEB_ZLIB}/include")
target_link_libraries(ZLIB::ZLIB INTERFACE "${QUILTOR_WEB_ZLIB}/lib/libz.a")
set(ZLIB_FOUND TRUE)

# The page: quiltor.html, .js, .wasm and .data (the assets and the font) in the
# build folder, with the page's own shell, manifest, icon and service worker.
function(quiltor_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    # SDL's audio needs these; read from a file, as their '$' would not
    # survive the build tool and the shell.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-functions.txt
    "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency]"
    "-sEXPORTED_FUNCTIONS=[_main,_quiltor_back]"
    -lidbfs.js
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/icons"
    "SHELL:--preload-file ${QUILTOR_WEB_FONT}@/fonts/sans.ttf")
  # The data file is remade when an asset changes.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/shell.html ${assets})
  configure_file(${page}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
  configure_file(${CMAKE_SOURCE_DIR}/assets/icons/quiltor.png ${CMAKE_BINARY_DIR}/icon.png COPYONLY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${page}/sw.js -DDIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/web/StampServiceWorker.cmake
    COMMENT "Stamping the service worker")
endfunction()
