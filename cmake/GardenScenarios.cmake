# Registers one ctest test per scenario file: scenario.<stem>, run through run-scenario.cmake.
#
# A scenario with `# after: OTHER` shares OTHER's prefs file and runs after it: OTHER is a
# fixture setup for it, and every scenario of one such chain holds the same resource lock,
# so `ctest -j` neither reorders them nor runs two of them on one prefs file at once.
# One with `# config: DIR` runs with that configuration folder (beside the scenarios).

include("${CMAKE_CURRENT_LIST_DIR}/ScenarioDirectives.cmake")

# garden_add_scenario_tests(FOLDER <dir> GAME <target> TMP <dir> [TIMEOUT <s>])
function(garden_add_scenario_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "FOLDER;GAME;TMP;TIMEOUT" "")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    file(GLOB files CONFIGURE_DEPENDS "${arg_FOLDER}/*.scn")
    list(SORT files)
    if(NOT files)
        return()
    endif()

    # Read every scenario first: a chain can only be resolved once all stems are known.
    set(stems "")
    foreach(file IN LISTS files)
        get_filename_component(stem "${file}" NAME_WLE)
        list(APPEND stems "${stem}")
        set(file_${stem} "${file}")
        garden_read_scenario_directives("${file}" d)
        set(after_${stem} "${d_AFTER}")
        set(config_${stem} "")
        if(NOT d_CONFIG STREQUAL "")
            set(config_${stem} --config "${arg_FOLDER}/${d_CONFIG}")
        endif()
        set(error_${stem} "${d_ERROR}")
        # Directives are read at configure time too: an edit re-runs the configure step.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    endforeach()

    # Walk each chain to its first scenario, whose prefs file the whole chain uses.
    set(roots "")
    foreach(stem IN LISTS stems)
        set(root "${stem}")
        set(visited "${stem}")
        set(error "${error_${stem}}")
        while(error STREQUAL "" AND NOT after_${root} STREQUAL "")
            set(next "${after_${root}}")
            if(NOT next IN_LIST stems)
                set(error "'# after: ${next}' in ${file_${root}} names no scenario in ${arg_FOLDER}")
            elseif(next IN_LIST visited)
                list(JOIN visited " -> " chain)
                set(error "'# after:' directives form a cycle: ${chain} -> ${next}")
            else()
                list(APPEND visited "${next}")
                set(root "${next}")
            endif()
        endwhile()
        if(NOT error STREQUAL "")
            # Registered all the same: the test fails with this message instead of the build.
            message(WARNING "scenario.${stem}: ${error}")
            set(root "${stem}")
        endif()
        set(root_${stem} "${root}")
        set(config_error_${stem} "${error}")
        list(APPEND roots "${root}")
    endforeach()

    math(EXPR ctest_timeout "${arg_TIMEOUT} + 30")
    foreach(stem IN LISTS stems)
        set(root "${root_${stem}}")
        set(prefs "${arg_TMP}/${root}.prefs.json")
        set(test "scenario.${stem}")
        add_test(NAME ${test}
                 COMMAND "${CMAKE_COMMAND}"
                         "-DSCENARIO=${file_${stem}}" "-DPREFS=${prefs}"
                         "-DTIMEOUT=${arg_TIMEOUT}" "-DCONFIG_ERROR=${config_error_${stem}}"
                         -P "${PROJECT_SOURCE_DIR}/cmake/run-scenario.cmake"
                         -- "$<TARGET_FILE:${arg_GAME}>"
                            --headless --scenario "${file_${stem}}" --prefs "${prefs}" ${config_${stem}}
                 WORKING_DIRECTORY "${arg_TMP}")
        # The wrapper's own timeout fires first, so a hung game is killed rather than orphaned.
        set_tests_properties(${test} PROPERTIES
            LABELS scenario
            TIMEOUT ${ctest_timeout}
            ENVIRONMENT "GARDEN_TEST_TMP=${arg_TMP}")

        if(config_error_${stem} STREQUAL "" AND NOT after_${stem} STREQUAL "")
            set_property(TEST ${test} PROPERTY FIXTURES_REQUIRED "scenario.${after_${stem}}")
        endif()
        set(continued_by "")
        foreach(other IN LISTS stems)
            if(after_${other} STREQUAL stem AND config_error_${other} STREQUAL "")
                set(continued_by TRUE)
            endif()
        endforeach()
        if(continued_by)
            set_property(TEST ${test} PROPERTY FIXTURES_SETUP "scenario.${stem}")
        endif()
        # Scenarios sharing one prefs file never run at the same time.
        set(members 0)
        foreach(r IN LISTS roots)
            if(r STREQUAL root)
                math(EXPR members "${members} + 1")
            endif()
        endforeach()
        if(members GREATER 1)
            set_property(TEST ${test} PROPERTY RESOURCE_LOCK "prefs.${root}")
        endif()
    endforeach()
endfunction()
