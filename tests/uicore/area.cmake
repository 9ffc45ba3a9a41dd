# The interface tests on the shipped playing scene build its level from the generated generator
# template, the map images, the pictures and the sounds.
add_dependencies(${area}_tests generatortemplate levelmaps art audio_clips)
