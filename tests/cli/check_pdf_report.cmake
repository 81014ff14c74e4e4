# `quarvex analyze --pdf` writes the test report through the window module: an A4 PDF that names the file's
# SHA-256 and its results, and for a test record how it was read, with its cycles on page 2.
find_program(PDFTOTEXT pdftotext)
find_program(PDFINFO pdfinfo)
if(NOT PDFTOTEXT OR NOT PDFINFO)
  message("SKIP: pdftotext and pdfinfo (poppler-utils) are needed to read the report back")
  return()
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(read_report pdf text_var pages_var size_var)
  execute_process(COMMAND ${PDFTOTEXT} -layout ${pdf} - OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pdftotext ${pdf}: status ${status}")
  endif()
  execute_process(COMMAND ${PDFINFO} ${pdf} OUTPUT_VARIABLE info)
  string(REGEX MATCH "Pages: *([0-9]+)" _ "${info}")
  set(${pages_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
  string(REGEX MATCH "Page size: *([^\n]*)" _ "${info}")
  set(${size_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${QUARVEX} analyze --pdf ${OUT}/{stem}.pdf ${EXAMPLE}
  RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${err}")
endif()
read_report(${OUT}/worked-example.pdf text pages size)
file(SHA256 ${EXAMPLE} digest)
if(NOT pages EQUAL 1 OR NOT size MATCHES "\\(A4\\)")
  message(FATAL_ERROR "a curve's report: ${pages} pages of ${size}")
endif()
# The table the command prints and the report show the same texts.
string(REGEX MATCH "Geometric Graphic Method +([^ \n]+)" _ "${table}")
set(yield_load "${CMAKE_MATCH_1}")
if(NOT text MATCHES "${digest}" OR NOT text MATCHES "Geometric Graphic Method +${yield_load} ")
  message(FATAL_ERROR "no digest ${digest} or yield load ${yield_load} in:\n${text}")
endif()

execute_process(COMMAND ${QUARVEX} analyze --columns 2,1 --envelope peaks --pdf ${OUT}/{stem}.pdf ${RECORD}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a record: exit status ${status}: ${err}")
endif()
read_report(${OUT}/spc1_clt_connection_cyclic.pdf text pages size)
if(pages LESS 2 OR NOT text MATCHES "Header lines +2" OR NOT text MATCHES "Load column +1 \"Lead Actuator Force\""
   OR NOT text MATCHES "Dissipated in resolved cycles" OR NOT text MATCHES "Work[ \n]+outside[ \n]+cycles"
   OR NOT text MATCHES "Work[ \n]+over[ \n]+the[ \n]+record")
  message(FATAL_ERROR "a record's report, ${pages} pages:\n${text}")
endif()

execute_process(COMMAND ${QUARVEX} analyze --pdf /nonexistent/report.pdf ${EXAMPLE}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "/nonexistent/report.pdf")
  message(FATAL_ERROR "a report that cannot be written: status ${status}, ${err}")
endif()
