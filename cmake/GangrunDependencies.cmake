# Third-party libraries, all from Debian packages. Each ends up as the imported target its own
# package config would give (glm::glm, nlohmann_json::nlohmann_json), so that the targets link
# the same way natively and on the web.

if(EMSCRIPTEN)
    # The host's package configs point at /usr/include, and adding that root would pull the host's
    # glibc headers into the wasm build. Expose only the two header-only libraries instead, through a
    # folder of symlinks in the build tree.
    set(GR_WEB_SYSTEM_INCLUDE "${CMAKE_BINARY_DIR}/web-system-include")
    file(MAKE_DIRECTORY "${GR_WEB_SYSTEM_INCLUDE}")
    foreach(_gr_header_dir IN ITEMS nlohmann glm)
        if(NOT EXISTS "/usr/include/${_gr_header_dir}")
            message(FATAL_ERROR "/usr/include/${_gr_header_dir} is missing: run scripts/install-deps")
        endif()
        file(CREATE_LINK "/usr/include/${_gr_header_dir}" "${GR_WEB_SYSTEM_INCLUDE}/${_gr_header_dir}"
            SYMBOLIC)
    endforeach()
    unset(_gr_header_dir)

    # Imported targets' include folders are passed with -isystem.
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${GR_WEB_SYSTEM_INCLUDE}")
    add_library(glm::glm INTERFACE IMPORTED)
    set_target_properties(glm::glm PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${GR_WEB_SYSTEM_INCLUDE}")
else()
    find_package(nlohmann_json 3.10 REQUIRED)
    find_package(glm REQUIRED)
endif()

if(GR_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()

if(GR_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# Graphics, windows, sound and fonts. On the web these come with emscripten itself (WebGL2, the html5
# callbacks, OpenAL and IDBFS): its downloadable ports cannot be used, so nothing is looked up there.
set(GR_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf, baked into the glyph atlas at build time")
if(NOT EMSCRIPTEN)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
    pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
    pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
    pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
    find_package(SDL2 REQUIRED)
endif()
