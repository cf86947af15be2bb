# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix-threads compilers, whose
# libstdc++ has std::thread and the rest of C++20's threading), and runs the test .exe files
# under Wine: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake (make windows does).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Headers and libraries come from the MinGW-w64 sysroot only; programs (makensis) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest and GoogleTest's discovery run each test .exe through this, in a Wine prefix of the
# build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/run-exe
                                  ${CMAKE_BINARY_DIR}/wine)
