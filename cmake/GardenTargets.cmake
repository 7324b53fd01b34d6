# Target helpers shared by every folder's CMakeLists.txt.

# --- warnings
# Our own targets only: third-party headers come in as system includes and stay quiet.
function(garden_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(GARDEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# --- sources
# garden_glob_sources(<out-var> <folder>...): every .cpp below the folders (relative to the
# repo root), sorted. CONFIGURE_DEPENDS re-runs the glob on each build, so a new or removed
# file is picked up without a manual re-configure. A folder that does not exist yet adds nothing.
function(garden_glob_sources out)
    set(patterns "")
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    endforeach()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    list(SORT found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# garden_exclude_under(<list-var> <folder>): drops the files below <folder> (repo-relative).
function(garden_exclude_under list_var folder)
    set(prefix "${PROJECT_SOURCE_DIR}/${folder}/")
    set(kept "")
    foreach(file IN LISTS ${list_var})
        string(FIND "${file}" "${prefix}" at)
        if(NOT at EQUAL 0)
            list(APPEND kept "${file}")
        endif()
    endforeach()
    set(${list_var} "${kept}" PARENT_SCOPE)
endfunction()

# --- libraries
# garden_add_library(<name> SOURCES <file>... LINKS <target>...)
# A static library with the repo root as include root. With no sources yet it gets a generated
# empty translation unit, so a folder that is still empty never breaks the build and the
# library keeps one kind (STATIC) for its whole life.
function(garden_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    set(sources ${arg_SOURCES})
    if(NOT sources)
        set(placeholder "${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp")
        file(CONFIGURE OUTPUT "${placeholder}"
             CONTENT "// ${name} has no sources yet.\n")
        set(sources "${placeholder}")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    garden_warnings(${name})
endfunction()
