# Each layer of the program is a library of its own folder under src/. A layer sees the headers of its
# own folder and of the layers it links, nothing else: its include root holds only a link to its folder,
# so an include that reaches up into a higher layer does not compile.

function(quarvex_layer layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  add_library(quarvex_${layer} STATIC ${ARG_SOURCES})
  target_include_directories(quarvex_${layer} PUBLIC ${root})
  target_link_libraries(quarvex_${layer} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY QUARVEX_LAYERS ${layer})
endfunction()

# Writes each layer's links to other layers, as the build declared them, one line per layer in the order
# the layers were declared: "layer: linked layers". Run it once every folder is read (cmake_language DEFER),
# so that links added after a layer's own folder count too.
function(quarvex_write_layer_links file)
  get_property(layers GLOBAL PROPERTY QUARVEX_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers)
    get_target_property(links quarvex_${layer} LINK_LIBRARIES)
    get_target_property(interface_links quarvex_${layer} INTERFACE_LINK_LIBRARIES)
    set(linked "")
    foreach(link IN LISTS links interface_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^quarvex_(.+)$")
        set(name ${CMAKE_MATCH_1})
        if(name IN_LIST layers)
          list(APPEND linked ${name})
        endif()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES linked)
    list(JOIN linked " " linked)
    string(APPEND text "${layer}: ${linked}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# One test program per layer, linking only that layer.
function(quarvex_layer_tests layer)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;ENVIRONMENT" ${ARGN})
  set(target quarvex_${layer}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE quarvex_${layer} ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE QUARVEX_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                               QUARVEX_EXAMPLE="${PROJECT_SOURCE_DIR}/examples/worked-example.csv")
  # Every test gets a timeout, so that anything that blocks fails instead of hanging the run.
  gtest_discover_tests(${target} TEST_PREFIX "${layer}." PROPERTIES TIMEOUT 60 ENVIRONMENT "${ARG_ENVIRONMENT}"
                       DISCOVERY_TIMEOUT 60)
endfunction()
