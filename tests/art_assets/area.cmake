# These tests write and decode pictures themselves, beside the engine's own loading of SDL_image.
target_link_libraries(${area}_tests PRIVATE SDL2_image::SDL2_image)
