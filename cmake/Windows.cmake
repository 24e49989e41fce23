# The game for Windows, cross-built with cmake/mingw-w64.cmake: the same layers over the
# platform layer's Win32 backend, audio on waveOut, controllers on XInput. One static program
# file: nothing to install beside it but its data.
if(NOT WIN32)
    message(FATAL_ERROR "-DZORVANTA_BACKEND=win32 builds for Windows: configure with "
        "--toolchain cmake/mingw-w64.cmake")
endif()

# The C and C++ runtimes and the threads built into the program, no DLL beside it; a
# release without its symbols.
add_link_options(-static $<$<CONFIG:Release>:-s>)

# The icon Windows shows for the program file and its windows, packed at build time from the
# pictures the generator draws (dist/icons/) by a small tool built for the building machine.
find_program(ZORVANTA_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(pack_icon ${PROJECT_BINARY_DIR}/pack-icon)
add_custom_command(OUTPUT ${pack_icon}
    COMMAND ${ZORVANTA_HOST_CXX} -std=c++20 -O2 -o ${pack_icon}
        ${PROJECT_SOURCE_DIR}/tools/icon/PackIcon.cpp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/icon/PackIcon.cpp
    COMMENT "Building the icon packer for this machine" VERBATIM)
set(icon_pictures 16.png 32.png 48.png 64.png 128.png 256.png)
list(TRANSFORM icon_pictures PREPEND ${PROJECT_SOURCE_DIR}/dist/icons/)
set(ZORVANTA_ICON_FILE ${PROJECT_BINARY_DIR}/zorvanta.ico)
add_custom_command(OUTPUT ${ZORVANTA_ICON_FILE}
    COMMAND ${pack_icon} ${ZORVANTA_ICON_FILE} ${icon_pictures}
    DEPENDS ${pack_icon} ${icon_pictures}
    COMMENT "Packing the icon's pictures into zorvanta.ico" VERBATIM)
add_custom_target(zorvanta_icon DEPENDS ${ZORVANTA_ICON_FILE})
set(ZORVANTA_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/dist/windows/zorvanta.manifest)
set(ZORVANTA_RESOURCES ${PROJECT_BINARY_DIR}/zorvanta.rc)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/zorvanta.rc.in ${ZORVANTA_RESOURCES} @ONLY)
set_source_files_properties(${ZORVANTA_RESOURCES} PROPERTIES
    OBJECT_DEPENDS "${ZORVANTA_ICON_FILE};${ZORVANTA_MANIFEST_FILE}")

# A program's resources: the icon, the version and the manifest. A resource in a static
# library would be left out of the link, so each program takes the file itself.
function(zorvanta_windows_resources target)
    target_sources(${target} PRIVATE ${ZORVANTA_RESOURCES})
    add_dependencies(${target} zorvanta_icon)
endfunction()

# The data folder is the one beside the program, as the zip lays them out; there is no
# install folder to look in.
set(ZORVANTA_INSTALLED_DATA "")
set(ZORVANTA_DATA_FROM_PROGRAM data)

# The layers, each over its Windows backend: platform/win32, sound/win32, input/win32.
add_subdirectory(platform)
add_subdirectory(sound)
add_subdirectory(input)
add_subdirectory(game)
add_subdirectory(screens)

# The zip a player unpacks anywhere (scripts/windows-package.sh): the program, its data, the
# licence and a read-me, the texts with Windows' line ends.
if(TARGET zorvanta)
    set(package_name zorvanta-${PROJECT_VERSION}-windows-x64)
    set(package_stage ${PROJECT_BINARY_DIR}/package/${package_name})
    configure_file(${PROJECT_SOURCE_DIR}/dist/windows/README.txt ${PROJECT_BINARY_DIR}/README.txt
        @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
        NEWLINE_STYLE CRLF)
    set(ZORVANTA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${package_name}.zip)
    add_custom_command(OUTPUT ${ZORVANTA_WINDOWS_ZIP}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_stage}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${package_stage}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zorvanta> ${package_stage}/zorvanta.exe
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${package_stage}/data
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/README.txt
            ${PROJECT_BINARY_DIR}/LICENSE.txt ${package_stage}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${ZORVANTA_WINDOWS_ZIP}
        COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package
            ${CMAKE_COMMAND} -E tar cf ${ZORVANTA_WINDOWS_ZIP} --format=zip ${package_name}
        DEPENDS zorvanta ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
        COMMENT "Packing ${package_name}.zip" VERBATIM)
    add_custom_target(zorvanta_windows_zip DEPENDS ${ZORVANTA_WINDOWS_ZIP})
endif()

if(ZORVANTA_TESTS)
    enable_testing()
    add_subdirectory(tests/windows)
endif()
