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
