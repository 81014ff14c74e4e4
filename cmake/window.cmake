# The window: Qt Widgets and Qt Charts, built as a module that the quarvex program loads on demand.
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)

add_library(quarvex_window_parts STATIC
  src/graph/curve_chart.cpp
  src/graph/picture_file.cpp
  src/shell/qt_dialogs.cpp
  src/shell/link_label.cpp
  src/shell/information_widgets.cpp
  src/shell/about_box.cpp
  src/shell/donation_box.cpp
  src/shell/tform1.cpp
  src/shell/resources/quarvex.qrc
)
target_link_libraries(quarvex_window_parts PUBLIC quarvex_core Qt6::Widgets Qt6::Charts)
set_target_properties(quarvex_window_parts PROPERTIES AUTOMOC ON AUTORCC ON)

add_library(quarvex-window MODULE src/shell/window_module.cpp)
target_link_libraries(quarvex-window PRIVATE quarvex_window_parts)
set_target_properties(quarvex-window PROPERTIES PREFIX "lib" OUTPUT_NAME "quarvex-window"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(quarvex quarvex-window)

add_executable(quarvex_screenshot_tour tools/screenshot_tour.cpp)
target_link_libraries(quarvex_screenshot_tour PRIVATE quarvex_window_parts)
