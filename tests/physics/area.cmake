# The collider outlines and their F3 switch belong to the program: its parts join this test program.
target_link_libraries(${area}_tests PRIVATE programparts)
