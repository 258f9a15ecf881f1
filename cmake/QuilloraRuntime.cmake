# Quillora.exe, the menu program on the disc, cross-built with MinGW-w64 for i686 and x86-64 from any build
# where the compilers are present (Debian: g++-mingw-w64-i686, g++-mingw-w64-x86-64). Each is a build of
# runtime/ of its own, with its own toolchain; the i686 one, which starts on every Windows, lies in the build
# tree as share/quillora/Quillora.exe and is installed there, where quildisc finds it; the x86-64 one beside
# it as share/quillora/x86-64/Quillora.exe.
include(ExternalProject)
include(GNUInstallDirs)

option(QUILLORA_BUILD_MENU_PROGRAM "Cross-build Quillora.exe when MinGW-w64 is present" ON)
set(QUILLORA_MENU_PROGRAM_DIR ${PROJECT_BINARY_DIR}/share/quillora)
set(QUILLORA_MENU_PROGRAM "")

function(quillora_menu_program arch triplet toolchain into)
    find_program(QUILLORA_${arch}_CXX ${triplet}-g++-posix)
    find_program(QUILLORA_${arch}_WINDRES ${triplet}-windres)
    if(NOT QUILLORA_${arch}_CXX OR NOT QUILLORA_${arch}_WINDRES)
        message(STATUS "Quillora.exe (${arch}): not built, ${triplet}-g++-posix or ${triplet}-windres is missing")
        return()
    endif()
    set(prefix ${PROJECT_BINARY_DIR}/runtime-${arch})
    ExternalProject_Add(menu_program_${arch}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/runtime
        BINARY_DIR ${prefix}/build
        INSTALL_DIR ${prefix}/install
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/${toolchain}
            -DCMAKE_BUILD_TYPE=MinSizeRel
            -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
            -DQUILLORA_VERSION=${PROJECT_VERSION}
            -DQUILLORA_RUNTIME_TEST_PROGRAMS=ON
        # Into the build tree whatever DESTDIR a packager's install (cpack's too) has set around the build.
        INSTALL_COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${CMAKE_COMMAND} --install <BINARY_DIR> --strip
        COMMAND ${CMAKE_COMMAND} -E copy_if_different <INSTALL_DIR>/Quillora.exe ${into}/Quillora.exe
        # Its sources are outside what the outer build watches: make runs it each time, and it is quick when
        # nothing changed.
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD OFF)
    set(QUILLORA_MENU_PROGRAM_BUILT ON PARENT_SCOPE)
endfunction()

if(QUILLORA_BUILD_MENU_PROGRAM)
    quillora_menu_program(i686 i686-w64-mingw32 mingw-w64-i686.cmake ${QUILLORA_MENU_PROGRAM_DIR})
    if(QUILLORA_MENU_PROGRAM_BUILT)
        set(QUILLORA_MENU_PROGRAM ${QUILLORA_MENU_PROGRAM_DIR}/Quillora.exe)
        install(FILES ${QUILLORA_MENU_PROGRAM} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillora)
    endif()
    set(QUILLORA_MENU_PROGRAM_BUILT OFF)
    quillora_menu_program(x86_64 x86_64-w64-mingw32 mingw-w64-x86_64.cmake ${QUILLORA_MENU_PROGRAM_DIR}/x86-64)
    if(QUILLORA_MENU_PROGRAM_BUILT)
        install(FILES ${QUILLORA_MENU_PROGRAM_DIR}/x86-64/Quillora.exe DESTINATION ${CMAKE_INSTALL_DATADIR}/quillora/x86-64)
    endif()
endif()
