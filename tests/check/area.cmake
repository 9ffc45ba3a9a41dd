# The template and scene check, run over small broken asset folders made by the tests. The test
# program already holds the whole game, so the check's own source joins it directly.
target_sources(${area}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/check/TemplateCheck.cpp ${CMAKE_SOURCE_DIR}/tools/check/NameCheck.cpp)
target_link_libraries(${area}_tests PRIVATE contentcheck)
