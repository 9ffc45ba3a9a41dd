# The install is made from this build tree with CMake itself, so every installed target must be built.
add_dependencies(${area}_tests crumbtrail install_files art)
target_compile_definitions(${area}_tests PRIVATE CRUMBTRAIL_CMAKE_COMMAND="${CMAKE_COMMAND}")
