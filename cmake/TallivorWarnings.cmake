# tallivor_warnings(target): the project's warning level on one target; errors when TALLIVOR_WERROR is on.
function(tallivor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(TALLIVOR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# tallivor_include_parts(part...): includes <part>.cmake of the current folder for each part that exists.
# A folder that several components share keeps each component's targets in a file of its own.
macro(tallivor_include_parts)
    foreach(part ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake")
            include("${CMAKE_CURRENT_SOURCE_DIR}/${part}.cmake")
        endif()
    endforeach()
endmacro()

# tallivor_add_subdirectories(dir...): adds each subfolder that has a CMakeLists.txt.
macro(tallivor_add_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()
