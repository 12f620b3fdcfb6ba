# The game reads its content folder next to its executable. gr_attach_content(<target>) puts it there:
# natively a symlink to the source content/ (always fresh, nothing to copy), on the web a preloaded
# file package mounted at /content that is rebuilt whenever a content file changes.

function(gr_attach_content target)
    if(EMSCRIPTEN)
        if(NOT IS_DIRECTORY "${GR_CONTENT_DIR}")
            message(WARNING "No ${GR_CONTENT_DIR}: ${target} is linked without a content package")
            return()
        endif()
        file(GLOB_RECURSE _content_files CONFIGURE_DEPENDS "${GR_CONTENT_DIR}/*")
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${GR_CONTENT_DIR}@/content")
        # The package (.data) is written by the link step, so relink when any content file changes.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_content_files})
    else()
        # Runs on every build (it is cheap), so a removed link comes back.
        add_custom_target(${target}_content ALL
            COMMAND ${CMAKE_COMMAND} -E create_symlink "${GR_CONTENT_DIR}" "$<TARGET_FILE_DIR:${target}>/content"
            COMMENT "Linking content/ next to ${target}"
            VERBATIM)
        add_dependencies(${target} ${target}_content)
    endif()
endfunction()
