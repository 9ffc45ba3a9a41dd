// crumbtrail-check: the content check over the game's shipped data.
#include <iostream>

#include "tools/check/ContentCheckProgram.h"

int main(int argc, char** argv) { return contentcheck::RunContentCheck(std::vector<std::string>(argv + 1, argv + argc)); }
