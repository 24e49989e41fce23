# Cross-builds the game for 64-bit Windows with Debian's mingw-w64. The -posix compilers keep
# std::thread and std::mutex, which the win32 thread model of the others lacks. Programs built
# here run on this machine under Wine, which the tests start them with.
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64.cmake -DZORVANTA_BACKEND=win32
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZORVANTA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVANTA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVANTA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVANTA_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVANTA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZORVANTA_WINE NAMES wine)
if(ZORVANTA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZORVANTA_WINE})
endif()
