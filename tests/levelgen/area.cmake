# The level construction tests build the shipped levels from the generated generator template,
# the map images and the pictures (and load the playing scene, with its sounds), and check the
# mapping tool's library.
target_link_libraries(${area}_tests PRIVATE mappingrows)
target_compile_definitions(${area}_tests PRIVATE CRUMBTRAIL_LEVEL_SOURCES="${CMAKE_SOURCE_DIR}/Assets/Levels")
add_dependencies(${area}_tests generatortemplate levelmaps art audio_clips)
