# The glyph atlas is baked at build time from the system's DejaVu fonts by tools/atlas-baker, into a C++
# source file of the build tree. The baker runs on the build machine: natively it is one more target;
# for the web (where the project's compiler makes wasm) it is compiled with the host's C++ compiler.
#
# gr_add_glyph_atlas(<target>) adds the generated source to <target>.

set(GR_ATLAS_BAKER_SOURCE "${PROJECT_SOURCE_DIR}/tools/atlas-baker/BakeGlyphAtlas.cpp")

function(gr_add_glyph_atlas target)
    set(_regular "${GR_FONT_DIR}/DejaVuSans.ttf")
    set(_bold "${GR_FONT_DIR}/DejaVuSans-Bold.ttf")
    foreach(_font IN ITEMS "${_regular}" "${_bold}")
        if(NOT EXISTS "${_font}")
            message(FATAL_ERROR "${_font} is missing: install fonts-dejavu-core (scripts/install-deps)")
        endif()
    endforeach()
    set(_output "${CMAKE_CURRENT_BINARY_DIR}/generated/GlyphAtlasData.cpp")

    if(EMSCRIPTEN)
        find_program(GR_HOST_CXX NAMES c++ g++ clang++ PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(_baker "${CMAKE_CURRENT_BINARY_DIR}/host/bake-glyph-atlas")
        add_custom_command(
            OUTPUT "${_baker}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/host"
            COMMAND "${GR_HOST_CXX}" -std=c++20 -O2 -I/usr/include/stb "${GR_ATLAS_BAKER_SOURCE}" -lstb
                    -o "${_baker}"
            DEPENDS "${GR_ATLAS_BAKER_SOURCE}"
            COMMENT "Compiling the glyph atlas baker for the build machine"
            VERBATIM)
        set(_baker_command "${_baker}")
        set(_baker_depends "${_baker}")
    else()
        add_executable(gr_bake_glyph_atlas "${GR_ATLAS_BAKER_SOURCE}")
        target_link_libraries(gr_bake_glyph_atlas PRIVATE PkgConfig::STB)
        set(_baker_command "$<TARGET_FILE:gr_bake_glyph_atlas>")
        set(_baker_depends gr_bake_glyph_atlas)
    endif()

    add_custom_command(
        OUTPUT "${_output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
        COMMAND ${_baker_command} "${_output}" "${_regular}" "${_bold}"
        DEPENDS ${_baker_depends} "${_regular}" "${_bold}"
        COMMENT "Baking the glyph atlas from ${GR_FONT_DIR}"
        VERBATIM)
    target_sources(${target} PRIVATE "${_output}")
endfunction()
