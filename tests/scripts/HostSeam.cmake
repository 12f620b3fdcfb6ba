# Fails when a host's own preprocessor test appears outside src/platform/backend/: what differs
# between hosts is said by the backend (platform/backend/PlatformBackend.h), nowhere else.
# cmake -DGR_SOURCE_DIR=<repo> -P HostSeam.cmake

set(offenders "")
foreach(folder app src tests bench web)
    file(GLOB_RECURSE sources "${GR_SOURCE_DIR}/${folder}/*.cpp" "${GR_SOURCE_DIR}/${folder}/*.h")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${GR_SOURCE_DIR}" "${source}")
        if(relative MATCHES "^src/platform/backend/" OR relative MATCHES "/node_modules/")
            continue()
        endif()
        file(STRINGS "${source}" hits REGEX "__EMSCRIPTEN__")
        if(hits)
            list(APPEND offenders "${relative}")
        endif()
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " listed)
    message(FATAL_ERROR "Host tests outside src/platform/backend/ (put the difference behind the backend):\n  ${listed}")
endif()
