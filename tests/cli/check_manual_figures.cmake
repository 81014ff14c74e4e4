# The manual's committed figures are what the program draws now: drawn again by the same script, each
# differs from the committed one in no more than a few anti-aliased pixels.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND bash ${SOURCE}/scripts/make-manual-figures.sh ${BUILD} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/make-manual-figures.sh failed with ${status}")
endif()
file(GLOB committed ${SOURCE}/docs/manual/figures/*.png)
file(GLOB drawn RELATIVE ${OUT} ${OUT}/*.png)
list(LENGTH committed committedCount)
list(LENGTH drawn drawnCount)
if(NOT committedCount EQUAL drawnCount)
  message(SEND_ERROR "The script draws ${drawnCount} figures, docs/manual/figures holds ${committedCount}")
endif()
foreach(figure ${drawn})
  execute_process(COMMAND compare -metric AE -fuzz 10% ${SOURCE}/docs/manual/figures/${figure} ${OUT}/${figure} null:
                  ERROR_VARIABLE differing RESULT_VARIABLE ignored)
  string(STRIP "${differing}" differing)
  if(NOT differing MATCHES "^[0-9]+$" OR differing GREATER 20)
    message(SEND_ERROR "docs/manual/figures/${figure} is not what the program draws now (${differing} pixels "
                       "differ): run scripts/make-manual-figures.sh")
  endif()
endforeach()
