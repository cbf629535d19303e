# The web build (Emscripten): the game's libraries and the page, linked against the libraries that
# scripts/web-deps.sh built from Debian's sources into WS_WEB_PREFIX. `make web` configures it.
set(WS_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the web build's libraries")
if(NOT WS_WEB_PREFIX OR NOT EXISTS "${WS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "WS_WEB_PREFIX must name the folder scripts/web-deps.sh built (make web does it)")
endif()

# Only the game: no tests, benchmarks, fuzz targets, level tool or gallery.
set(WS_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(WS_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(WS_BUILD_FUZZ OFF CACHE BOOL "" FORCE)
set(WS_BUILD_TOOLS OFF CACHE BOOL "" FORCE)

# Threads (the ad provider's thread, the level generator's worker) are real threads on Web Workers with
# shared memory; C++ exceptions are on, as on the desktop.
add_compile_options(-pthread -fexceptions)
# What the web compiler's C++ library lacks (web/compat: <coroutine>, floating-point to_chars).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${PROJECT_SOURCE_DIR}/web/compat>"
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/libcxx_compat.h>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
add_link_options(-pthread -fexceptions)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(THREADS_PREFER_PTHREAD_FLAG ON)

list(PREPEND CMAKE_FIND_ROOT_PATH "${WS_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${WS_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${WS_WEB_PREFIX}/lib/pkgconfig:${WS_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)

# The page: index.html (from web/shell.html), index.js, index.wasm, index.worker.js and index.data
# (the assets folder, packed) in WS_WEB_PAGE_DIR.
set(WS_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is written")
function(ws_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             RUNTIME_OUTPUT_DIRECTORY ${WS_WEB_PAGE_DIR})
  target_link_options(${target} PRIVATE
    -sPTHREAD_POOL_SIZE=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
    -sTOTAL_STACK=8388608
    -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
    # SDL's audio and threads call these from their JavaScript (the list is a file: its names begin
    # with a dollar sign, which no shell should see).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json
    "SHELL:--preload-file ${WS_ASSETS_DIR}@/assets"
    "SHELL:--exclude-file *.md"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--shell-file ${web}/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/shell.html)
  # The packed assets are part of the link: the dictionaries must exist before it.
  add_dependencies(${target} ws_dictionaries)
endfunction()
