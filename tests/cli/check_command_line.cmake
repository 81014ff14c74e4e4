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
