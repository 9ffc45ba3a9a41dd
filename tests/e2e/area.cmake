# End-to-end runs of the real program: it must be built before these tests run.
add_dependencies(${area}_tests crumbtrail)
