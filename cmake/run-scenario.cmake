# Runs one scenario of the game binary and checks its exit code against the scenario's
# `# expect-exit: N` directive (default 0). Unless the scenario carries `# after: OTHER`,
# its prefs file is deleted first so every run starts from a clean state.
#
# cmake -DSCENARIO=<file> -DPREFS=<file> [-DTIMEOUT=<s>] [-DCONFIG_ERROR=<text>]
#       -P run-scenario.cmake -- <game> <arguments>...

include("${CMAKE_CURRENT_LIST_DIR}/ScenarioDirectives.cmake")

if(DEFINED CONFIG_ERROR AND NOT CONFIG_ERROR STREQUAL "")
    message(FATAL_ERROR "scenario cannot run: ${CONFIG_ERROR}")
endif()
foreach(required SCENARIO PREFS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "run-scenario.cmake needs -D${required}=...")
    endif()
endforeach()

# Everything after "--" is the command to run.
set(command "")
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 0 ${last})
    if(seen_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(seen_separator TRUE)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "run-scenario.cmake: no command after --")
endif()

garden_read_scenario_directives("${SCENARIO}" scn)
if(NOT scn_ERROR STREQUAL "")
    message(FATAL_ERROR "${scn_ERROR}")
endif()

get_filename_component(prefs_dir "${PREFS}" DIRECTORY)
file(MAKE_DIRECTORY "${prefs_dir}")
if(scn_AFTER STREQUAL "")
    file(REMOVE "${PREFS}")
else()
    message(STATUS "continues from scenario '${scn_AFTER}' with prefs ${PREFS}")
endif()

if(NOT DEFINED TIMEOUT OR TIMEOUT STREQUAL "")
    set(TIMEOUT 600)
endif()

string(REPLACE ";" " " shown "${command}")
message(STATUS "running: ${shown}")
# Output is not captured: it streams to ctest, which shows it for a failed run.
execute_process(COMMAND ${command} RESULT_VARIABLE result TIMEOUT ${TIMEOUT})

if(NOT result STREQUAL "${scn_EXPECT_EXIT}")
    message(FATAL_ERROR "scenario ${SCENARIO}: exit ${result}, expected ${scn_EXPECT_EXIT}")
endif()
message(STATUS "scenario passed (exit ${result})")
