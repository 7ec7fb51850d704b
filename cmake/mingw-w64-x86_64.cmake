# Cross-compiles Zellomat's model, its tests and the grader for 64-bit Windows with the
# MinGW-w64 compiler of Debian (package g++-mingw-w64-x86-64-posix: the variant with POSIX
# threads, which gives std::thread and std::mutex).
#
#     cmake --preset windows        (see CMakePresets.json; scripts/windows.sh runs it all)
#
# The programs are linked statically, so they run on Windows (or under Wine) without
# MinGW's DLLs beside them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELLOMAT_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELLOMAT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELLOMAT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELLOMAT_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW tree only; programs (the build tools) from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELLOMAT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
