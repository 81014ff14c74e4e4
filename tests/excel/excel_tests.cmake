# The automation layer, the spreadsheet server and the spreadsheet export, apart from the workbench.
add_executable(quarvex_excel_tests
  ${CMAKE_CURRENT_LIST_DIR}/recording_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/automation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolkit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spreadsheet_server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsx_writer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../export/excel_export_calls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../export/excel_export_workbook_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../export/export_options_test.cpp
)
target_include_directories(quarvex_excel_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(quarvex_excel_tests PRIVATE quarvex_excel_export GTest::gtest GTest::gtest_main)
gtest_discover_tests(quarvex_excel_tests PROPERTIES TIMEOUT 60)
