# The game as a page, built with Emscripten's toolchain (emcmake cmake ... -DZORVANTA_BACKEND=web):
# the same layers as the desktop's, over the web backends of the platform, the sound and the
# controllers. The page is index.html beside zorvanta.js, zorvanta.wasm and zorvanta.data (the
# pictures, sounds and glyphs of data/), in the build's "page" folder.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "The web backend builds with Emscripten: emcmake cmake -DZORVANTA_BACKEND=web")
endif()

# Debian's Emscripten finds its JavaScript tools (acorn) among Debian's Node modules only.
find_path(ZORVANTA_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(ZORVANTA_NODE_MODULES)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ZORVANTA_NODE_MODULES})
endif()

set(PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)
# The game throws to end a handler; the page waits in handlers by swapping fibers.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page's backend: windows, boxes, controls, keys and the loop.
file(GLOB PLATFORM_WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
list(REMOVE_ITEM PLATFORM_WEB_SOURCES ${WEB_DIR}/WebMain.cpp)
add_library(zorvanta_platform_web STATIC ${PLATFORM_WEB_SOURCES})
target_include_directories(zorvanta_platform_web PUBLIC ${PROJECT_SOURCE_DIR})
set(PAGE_LIBRARIES ${WEB_DIR}/library_page.js ${WEB_DIR}/library_page_calls.js
    ${WEB_DIR}/library_boxes.js
    ${PROJECT_SOURCE_DIR}/sound/web/library_audio.js
    ${PROJECT_SOURCE_DIR}/input/web/library_gamepad.js)
foreach(library ${PAGE_LIBRARIES})
    target_link_options(zorvanta_platform_web INTERFACE "SHELL:--js-library ${library}")
endforeach()
# A handler waits by swapping its fiber out; every call that can reach a swap is made
# resumable, the game's handlers through their virtual calls included.
# The page calls these (platform/web/PageEvents.cpp); naming them also keeps them in the link.
set(PAGE_EXPORTS _main _malloc _free _web_pump _web_key _web_mouse _web_wheel _web_close
    _web_full_screen_button _web_left_full_screen _web_focus _web_beat _web_later_due
    _web_control_changed _web_box_answered _web_presented_pixels)
list(JOIN PAGE_EXPORTS , PAGE_EXPORT_LIST)
target_link_options(zorvanta_platform_web INTERFACE -sASYNCIFY -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web "SHELL:-sEXPORTED_FUNCTIONS=[${PAGE_EXPORT_LIST}]")

# Every page is a script of the program beside the same shell.
function(zorvanta_page target folder)
    set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${folder}
        LINK_DEPENDS "${PAGE_LIBRARIES}")
    set(PAGE_SCRIPT ${target}.js)
    configure_file(${WEB_DIR}/index.html.in ${folder}/index.html @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/dist/icons/32.png ${folder}/icon.png COPYONLY)
endfunction()

# The game itself: the platform's face and core, and the layers above.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/drawing/*.cpp ${PROJECT_SOURCE_DIR}/platform/pictures/*.cpp)
add_library(zorvanta_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(zorvanta_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvanta_platform PUBLIC zorvanta_platform_web)

set(WAVE_READER_SOURCES ${PROJECT_SOURCE_DIR}/sound/WaveReader.cpp
    ${PROJECT_SOURCE_DIR}/sound/WaveFormatChunk.cpp
    ${PROJECT_SOURCE_DIR}/sound/WaveSampleDecoding.cpp)
file(GLOB SOUND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sound/*.cpp
    ${PROJECT_SOURCE_DIR}/sound/web/*.cpp)
add_library(zorvanta_sound STATIC ${SOUND_SOURCES})
target_include_directories(zorvanta_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvanta_sound PUBLIC zorvanta_platform)

file(GLOB INPUT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/input/*.cpp
    ${PROJECT_SOURCE_DIR}/input/web/*.cpp)
add_library(zorvanta_input STATIC ${INPUT_SOURCES})
target_include_directories(zorvanta_input PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvanta_input PUBLIC zorvanta_platform)

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
add_library(zorvanta_game STATIC ${GAME_SOURCES})
target_include_directories(zorvanta_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvanta_game PUBLIC zorvanta_platform zorvanta_sound)

file(GLOB SCREENS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/screens/*.cpp)
list(REMOVE_ITEM SCREENS_SOURCES ${PROJECT_SOURCE_DIR}/screens/Main.cpp)
add_library(zorvanta_screens STATIC ${SCREENS_SOURCES})
target_include_directories(zorvanta_screens PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
target_link_libraries(zorvanta_screens PUBLIC zorvanta_game zorvanta_input)
configure_file(${PROJECT_SOURCE_DIR}/screens/Installation.h.in
    ${PROJECT_BINARY_DIR}/screens/Installation.h @ONLY)

# The program's main runs as the page loop's first job (platform/web/WebMain.cpp), under a
# name of its own.
add_library(zorvanta_program_main OBJECT ${PROJECT_SOURCE_DIR}/screens/Main.cpp
    ${WEB_DIR}/WebMain.cpp)
set_source_files_properties(${PROJECT_SOURCE_DIR}/screens/Main.cpp PROPERTIES
    COMPILE_DEFINITIONS main=ZorvantaMain)
target_link_libraries(zorvanta_program_main PUBLIC zorvanta_screens)
add_executable(zorvanta)
target_link_libraries(zorvanta PRIVATE zorvanta_program_main)
file(GLOB_RECURSE GAME_DATA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
target_link_options(zorvanta PRIVATE "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data")
zorvanta_page(zorvanta ${PAGE_DIR})
set_property(TARGET zorvanta APPEND PROPERTY LINK_DEPENDS ${GAME_DATA})

if(ZORVANTA_TESTS)
    enable_testing()
    add_subdirectory(tests/web)
endif()
if(ZORVANTA_BENCHMARKS)
    add_subdirectory(bench/web)
endif()
