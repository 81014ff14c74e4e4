# Remakes record.csv's record with every workbook writer installed (make_writer_workbooks.py) and checks
# that `quarvex analyze` reads each fresh file as it reads record.csv: the same table but for the line
# that names the file. Skipped when no writer is installed.
# -DQUARVEX=program -DPYTHON=interpreter -DFIXTURES=folder of record.csv and the script -DOUT=work folder
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PYTHON} ${FIXTURES}/make_writer_workbooks.py ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE made ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_writer_workbooks.py failed: ${error}")
endif()
message("${made}")
file(GLOB books ${OUT}/writer_*)
if(NOT books)
  message("SKIP: no workbook writer is installed")
  return()
endif()

function(table file result)
  execute_process(COMMAND ${QUARVEX} analyze --columns auto --envelope peaks ${file}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "quarvex analyze ${file} failed: ${err}")
  endif()
  string(FIND "${out}" "\n" first)
  math(EXPR first "${first} + 1")
  string(SUBSTRING "${out}" ${first} -1 body)
  set(${result} "${body}" PARENT_SCOPE)
endfunction()

table(${FIXTURES}/record.csv expected)
foreach(book ${books})
  table(${book} got)
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "${book} reads otherwise than record.csv:\n${got}\nexpected:\n${expected}")
  endif()
endforeach()
