# These tests read SDL_mixer's channels themselves, beside the engine's own loading of it.
target_link_libraries(${area}_tests PRIVATE SDL2_mixer::SDL2_mixer)
