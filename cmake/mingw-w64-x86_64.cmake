# Cross-compiling the Qt-free core for 64-bit Windows with Debian's MinGW-w64 (posix thread variant).
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUILLORA_BUILD_GUI=OFF \
#         -DQUILLORA_MINGW_PREFIX=<folder where GoogleTest for MinGW is installed>
#
# GoogleTest comes from /usr/src/googletest, built with this same file (scripts/quality.sh does both steps).
# Test programs run under wine64; QUILLORA_WINEPREFIX keeps wine's state inside the build folder.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLORA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLORA_MINGW_TRIPLET}-windres)

# Cache variables so try_compile projects and the real project see the same values.
set(QUILLORA_MINGW_PREFIX "" CACHE PATH "Extra prefix holding libraries built for MinGW (GoogleTest)")
set(QUILLORA_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix for running test programs")

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLORA_MINGW_TRIPLET})
if(QUILLORA_MINGW_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUILLORA_MINGW_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the .exe runs under wine without copying libstdc++, libgcc and winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all WINEPREFIX=${QUILLORA_WINEPREFIX}
    /usr/lib/wine/wine64)
