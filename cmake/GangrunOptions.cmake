# Compile and link options shared by every target of the project, carried by the interface target
# gr_build_options. Link it PRIVATE so that warnings and sanitizers stay with our own code.

add_library(gr_build_options INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(gr_build_options INTERFACE -Wall -Wextra -Werror=return-type)
endif()

# GCC 12 reports a false -Wrestrict inside std::string's own copy when optimising (GCC bug 105329):
# every optimised build printed it for string concatenations that are correct.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(gr_build_options INTERFACE -Wno-restrict)
endif()

if(GR_SANITIZERS)
    list(JOIN GR_SANITIZERS "," _gr_sanitizers)
    target_compile_options(gr_build_options INTERFACE
        -fsanitize=${_gr_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(gr_build_options INTERFACE -fsanitize=${_gr_sanitizers})
    unset(_gr_sanitizers)
endif()

if(EMSCRIPTEN)
    # Exceptions are off by default in emscripten and an uncaught throw would abort, so turn them on
    # both when compiling and when linking. Its libc++ 13 only has <experimental/coroutine>, which the
    # coroutine shim uses; silence the deprecation that comes with it.
    target_compile_options(gr_build_options INTERFACE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
    target_link_options(gr_build_options INTERFACE -fwasm-exceptions)
    # libc++'s table-based std::function: no class with a virtual table per stored callable, which were
    # tens of kilobytes of the wasm. It changes std::function's layout, so every file of the build must
    # see it (libc++'s own library holds no std::function).
    add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
    # The page only reads content: writing components and effects back to JSON is for the tests and the
    # native tools, and each type's writer was a few hundred bytes of the download (see TypeRegistry.h).
    target_compile_definitions(gr_build_options INTERFACE GR_CONTENT_WRITERS=0)

    # At -O1 and above emcc runs its JS optimiser in node, which must find Debian's acorn module.
    set(GR_NODE_PATH "/usr/share/nodejs" CACHE PATH "Node module folder that holds acorn (node-acorn)")
    if(NOT CMAKE_CXX_LINKER_LAUNCHER)
        set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${GR_NODE_PATH}")
    endif()
endif()

# gr_web_size_sources(<sources...>): these sources are compiled for size (-Os) in optimised web builds.
# For code that runs while loading or on a tap rather than in every frame: the web download is capped,
# and -Os on the per-frame code would slow frames (measured: 2.3x for all code). Natively it is off;
# turn it on there to measure what it costs the benchmarks.
option(GR_COLD_CODE_FOR_SIZE "Compile loading, menu and flow code for size (-Os)" ${EMSCRIPTEN})
function(gr_web_size_sources)
    if(GR_COLD_CODE_FOR_SIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Os")
    endif()
endfunction()
