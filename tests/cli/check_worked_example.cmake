# Runs `quarvex analyze` on the worked example and checks the figures a user reads off the table.
execute_process(COMMAND ${QUARVEX} analyze ${EXAMPLE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}\n${err}")
endif()
foreach(expected
    "Ultimate Displacement +5.33333333333333"
    "Geometric Graphic Method +17.5 +2.5 +2.1333"
    "Equivalent Elasto-Plastic Energy Method +17.5 +2.5 +2.1333"
    "R.Park Method \\(Load Factor 0.75\\) +17.33333 +2.44444 +2.1818")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "missing '${expected}' in:\n${out}")
  endif()
endforeach()
if(NOT err MATCHES "Information: 8 Lines of date have been imported!")
  message(FATAL_ERROR "missing import message in:\n${err}")
endif()

# Where the locale's decimal mark is a comma, a factor or a percentage is read with either mark: a point as
# scripts write it, a comma as the window takes it.
foreach(park 0.7 0,7)
  foreach(tolerance 1.5 1,5)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=de_DE.UTF-8 ${QUARVEX} analyze --park ${park}
                            --reversal-tolerance ${tolerance} --decimal point ${EXAMPLE}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out MATCHES "R.Park Method \\(Load Factor 0,7\\) +17,14286 +2,38095 +2,2400"
       OR err MATCHES "Warning|Error")
      message(FATAL_ERROR "--park ${park} --reversal-tolerance ${tolerance} under de_DE: exit status ${status}\n"
                          "${out}\n${err}")
    endif()
  endforeach()
endforeach()
