# Runs vemo-screenshots as a user would: --help prints the usage and makes no folder, an option
# it does not know is refused without making one, and --zoom=125 renders a view at 1.25 times
# its size. cmake -DTOOL=<vemo-screenshots> -DWORK=<scratch folder> -P CommandLineCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_nothing_made what)
    file(GLOB made "${WORK}/*")
    if(made)
        message(FATAL_ERROR "${what} made ${made}")
    endif()
endfunction()

execute_process(COMMAND "${TOOL}" --help WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET)
if(NOT result EQUAL 0 OR NOT output MATCHES "^usage: vemo-screenshots")
    message(FATAL_ERROR "--help gave ${result}: ${output}")
endif()
expect_nothing_made("--help")

foreach(arguments "--bogus" "--zoom=110;pictures" "--zoom=125;--verify")
    execute_process(COMMAND "${TOOL}" ${arguments} WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 2 OR NOT errors MATCHES "usage: vemo-screenshots")
        message(FATAL_ERROR "${arguments} gave ${result}: ${errors}")
    endif()
    expect_nothing_made("${arguments}")
endforeach()

execute_process(COMMAND "${TOOL}" --zoom=125 "${WORK}/pictures" stepper
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "--zoom=125 gave ${result}: ${errors}")
endif()
foreach(scheme light dark)
    set(picture "${WORK}/pictures/stepper-${scheme}-125.png")
    if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "no ${picture}")
    endif()
    # The width and height of the PNG header: 560 x 240 at 125 %.
    file(READ "${picture}" size OFFSET 16 LIMIT 8 HEX)
    if(NOT size STREQUAL "000002bc0000012c")
        message(FATAL_ERROR "${picture} is not 700 x 300: ${size}")
    endif()
endforeach()
