# The level tests exercise the map tool's libraries and the content check, on the shipped levels.
target_link_libraries(${area}_tests PRIVATE contentcheck)
target_compile_definitions(${area}_tests PRIVATE CRUMBTRAIL_LEVEL_SOURCES="${CMAKE_SOURCE_DIR}/Assets/Levels")
add_dependencies(${area}_tests levelmaps)
