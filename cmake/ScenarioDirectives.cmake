# Reads the directives of a scenario file. Used at configure time (test ordering) and by
# run-scenario.cmake at test time (expected exit code, prefs reuse), so both agree.
#
# Directives are comment lines in the leading comment block of the file:
#   # expect-exit: N    the run passes when the game exits with code N (default 0)
#   # after: OTHER      run after scenario OTHER (a file stem) and keep its prefs file
#
# garden_read_scenario_directives(<file> <prefix>) sets <prefix>_EXPECT_EXIT, <prefix>_AFTER
# and <prefix>_ERROR (empty when the directives are well-formed).
function(garden_read_scenario_directives file prefix)
    set(expect 0)
    set(after "")
    set(error "")
    if(NOT EXISTS "${file}")
        set(error "scenario file ${file} does not exist")
    else()
        file(READ "${file}" text LIMIT 16384)
        # Only line breaks may split the text into list items: neutralise ';' and brackets.
        string(REPLACE ";" "," text "${text}")
        string(REPLACE "[" "(" text "${text}")
        string(REPLACE "]" ")" text "${text}")
        string(REPLACE "\\" "/" text "${text}")
        string(REPLACE "\r" "" text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            if(line STREQUAL "")
                continue()
            endif()
            if(NOT line MATCHES "^#")
                break()
            endif()
            if(line MATCHES "^#[ \t]*expect-exit:[ \t]*([0-9]+)$")
                set(expect "${CMAKE_MATCH_1}")
            elseif(line MATCHES "^#[ \t]*after:[ \t]*([A-Za-z0-9_.+-]+)$")
                set(after "${CMAKE_MATCH_1}")
            elseif(line MATCHES "^#[ \t]*(expect-exit|after)[ \t]*:")
                set(error "malformed directive '${line}' in ${file}")
            endif()
        endforeach()
    endif()
    set(${prefix}_EXPECT_EXIT "${expect}" PARENT_SCOPE)
    set(${prefix}_AFTER "${after}" PARENT_SCOPE)
    set(${prefix}_ERROR "${error}" PARENT_SCOPE)
endfunction()
