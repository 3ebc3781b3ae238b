# The browser build: Debian's emscripten, plus the libraries that
# scripts/web-deps.sh built into its cache (QuiltorWeb.cmake reads them).
set(QUILTOR_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "emscripten's folder")
if(NOT EXISTS "${QUILTOR_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found in ${QUILTOR_EMSCRIPTEN_ROOT}: run scripts/web-deps.sh (or make web)")
endif()
include("${QUILTOR_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's emscripten finds its JavaScript parser (acorn) only through NODE_PATH;
# the linker runs it.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=$ENV{NODE_PATH})
