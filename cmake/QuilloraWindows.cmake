# Building for Windows with MinGW-w64: which C++ runtime each program carries, and the Windows package.

# A program without Qt carries its own C++ runtime, so it runs with no DLLs beside it. Programs that use Qt
# take the shared runtime the Qt DLLs were built against: one runtime in the process.
function(quillora_static_runtime target)
    if(MINGW)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

if(NOT WIN32)
    return()
endif()

# The MinGW runtime DLLs the shared programs load, found where the compiler keeps them.
function(quillora_mingw_dll name out)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name} OUTPUT_VARIABLE path
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "MinGW runtime ${name} not found by ${CMAKE_CXX_COMPILER}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# A program as Windows users expect it: its icon and version data in the file (through windres), and, for a
# program with windows, the GUI subsystem, so that starting it opens no console beside it.
#   quillora_windows_program(TARGET DESCRIPTION [GUI] [ICON file.ico])
function(quillora_windows_program target description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "GUI" "ICON" "")
    set(QUILLORA_RC_NAME ${target})
    set(QUILLORA_RC_DESCRIPTION "${description}")
    set(QUILLORA_RC_ICON_FILE "${arg_ICON}")
    set(rc ${PROJECT_BINARY_DIR}/resources/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/install/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    if(arg_ICON)
        set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${arg_ICON}")
    endif()
    if(arg_GUI)
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
endfunction()
