# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread variant).
#
# The core alone (GoogleTest for MinGW in <gtest>):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUILLORA_BUILD_GUI=OFF \
#         -DQUILLORA_MINGW_PREFIX=<gtest>
# Both programs and their tests, against Qt for MinGW unpacked in <qt-win> (scripts/windows.sh does all of it):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         "-DQUILLORA_MINGW_PREFIX=<qt-win>;<gtest>"
#
# Qt's moc, rcc and uic are the host's (QT_HOST_PATH). Test programs run under wine64; QUILLORA_WINEPREFIX keeps
# wine's state inside the build folder.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLORA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLORA_MINGW_TRIPLET}-windres)

# Cache variables so try_compile projects and the real project see the same values.
set(QUILLORA_MINGW_PREFIX "" CACHE STRING "Prefixes holding libraries built for MinGW (Qt, GoogleTest), ;-separated")
set(QUILLORA_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for running test programs")
set(QT_HOST_PATH "/usr" CACHE PATH "Host Qt whose moc, rcc and uic build for the target")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake" CACHE PATH "CMake packages of the host Qt")

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLORA_MINGW_TRIPLET} ${QUILLORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime is linked per target (cmake/QuilloraWindows.cmake): shared where Qt's DLLs share the process,
# static for programs that run alone.

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all WINEPREFIX=${QUILLORA_WINEPREFIX}
    /usr/lib/wine/wine64)
