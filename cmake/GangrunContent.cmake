# The game reads its content folder next to its executable. gr_attach_content(<target>) puts it there:
# natively a symlink to the source content/ (always fresh, nothing to copy), on the web a preloaded
# file package mounted at /content that is rebuilt whenever a content file changes.

function(gr_attach_content target)
    if(EMSCRIPTEN)
        if(NOT IS_DIRECTORY "${GR_CONTENT_DIR}")
            message(WARNING "No ${GR_CONTENT_DIR}: ${target} is linked without a content package")
            return()
        endif()
        find_package(Python3 COMPONENTS Interpreter REQUIRED)
        file(GLOB_RECURSE _content_files CONFIGURE_DEPENDS "${GR_CONTENT_DIR}/*")
        # The package holds a compact copy of the content (see web/pack-content.py), file by file.
        set(_packed "${CMAKE_BINARY_DIR}/content-packed")
        add_custom_command(OUTPUT "${_packed}.stamp" "${_packed}.rsp"
            COMMAND Python3::Interpreter "${GR_SOURCE_DIR}/web/pack-content.py" "${GR_CONTENT_DIR}" "${_packed}"
            COMMAND ${CMAKE_COMMAND} -E touch "${_packed}.stamp"
            DEPENDS ${_content_files} "${GR_SOURCE_DIR}/web/pack-content.py"
            COMMENT "Packing content/ for the web"
            VERBATIM)
        add_custom_target(${target}_content DEPENDS "${_packed}.stamp")
        add_dependencies(${target} ${target}_content)
        # The packer lists the files for emcc in the order that compresses best.
        target_link_options(${target} PRIVATE "@${_packed}.rsp")
        # The package (.data) is written by the link step, so relink when the packed content changes.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_packed}.stamp")
    else()
        # Runs on every build (it is cheap), so a removed link comes back.
        add_custom_target(${target}_content ALL
            COMMAND ${CMAKE_COMMAND} -E create_symlink "${GR_CONTENT_DIR}" "$<TARGET_FILE_DIR:${target}>/content"
            COMMENT "Linking content/ next to ${target}"
            VERBATIM)
        add_dependencies(${target} ${target}_content)
    endif()
endfunction()
