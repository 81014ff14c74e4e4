add_executable(quarvex_window_tests window/main_window_test.cpp)
target_link_libraries(quarvex_window_tests PRIVATE quarvex_window_parts GTest::gtest)
target_compile_definitions(quarvex_window_tests PRIVATE QUARVEX_EXAMPLE="${PROJECT_SOURCE_DIR}/examples/worked-example.csv")
gtest_discover_tests(quarvex_window_tests
  PROPERTIES TIMEOUT 60 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60)

add_test(NAME cli.picture
  COMMAND ${CMAKE_COMMAND} -DQUARVEX=$<TARGET_FILE:quarvex> -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/worked-example.csv
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/picture-test -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/check_picture.cmake)
set_tests_properties(cli.picture PROPERTIES TIMEOUT 60)
