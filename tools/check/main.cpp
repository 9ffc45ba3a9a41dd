// crumbtrail-check: the content check over the game's shipped data.
#include <iostream>

#include "tools/check/CheckCommand.h"

int main(int argc, char** argv) {
  contentcheck::CheckCommand command(CRUMBTRAIL_GENERATED_ASSETS);
  return command.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
