# The program's own arguments: --version, and usage errors that name the fault (escaped, as here a terminal
# reset) and point to the help.
function(check status expected_out expected_err)
  execute_process(COMMAND ${QUARVEX} ${ARGN} RESULT_VARIABLE got_status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got_status EQUAL status OR NOT out STREQUAL expected_out OR NOT err STREQUAL expected_err)
    message(SEND_ERROR "quarvex ${ARGN}: status ${got_status}, standard output:\n${out}\nstandard error:\n${err}")
  endif()
endfunction()

check(0 "quarvex ${VERSION}\n" "" --version)
check(0 "quarvex ${VERSION}\n" "" analyze --version)
check(2 "" "quarvex: unexpected argument '--bogus'\nTry 'quarvex --help'.\n" --bogus)
check(2 "" "quarvex: unexpected argument 'b.csv'\nTry 'quarvex --help'.\n" a.csv b.csv)
check(2 "" "quarvex analyze: unknown option '--bogus'\nTry 'quarvex analyze --help'.\n" analyze --bogus a.csv)
check(2 "" "quarvex analyze: no FILE given\nTry 'quarvex analyze --help'.\n" analyze --json)
string(ASCII 27 escape)
string(ASCII 7 bell)
check(2 "" "quarvex analyze: unknown option '--\\ec\\a'\nTry 'quarvex analyze --help'.\n" analyze "--${escape}c${bell}"
      a.csv)
check(2 "" "quarvex analyze: --reversal-tolerance: '-0.5' is not a percentage of 0 or more such as 2.5\nTry 'quarvex analyze --help'.\n"
      analyze --reversal-tolerance=-0.5 a.csv)

# The window without a display, with or without a file: a plain refusal, where the toolkit would abort. A
# display that is named but cannot be reached ends the same way, after the toolkit's note naming it.
set(no_display "quarvex: the window needs a display; quarvex analyze FILE runs without one\n")
set(no_display_environment ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
function(check_no_display expected_err_regex)
  execute_process(COMMAND ${no_display_environment} ${ARGN} RESULT_VARIABLE got_status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT got_status EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "${expected_err_regex}")
    message(SEND_ERROR "${ARGN}: status ${got_status}, standard output:\n${out}\nstandard error:\n${err}")
  endif()
endfunction()
check_no_display("^${no_display}$" ${QUARVEX})
check_no_display("^${no_display}$" ${QUARVEX} a.csv)
check_no_display("^${no_display}$" ${QUARVEX} --calculate a.csv)
check_no_display("^${no_display}$" QT_QPA_PLATFORM=xcb ${QUARVEX} a.csv)
check_no_display("\n${no_display}$" DISPLAY=/nonexistent/quarvex-no-display:0 ${QUARVEX})
