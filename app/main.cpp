/*
 * Passes the command-line arguments, minus the program name, to Program and exits with its result.
 */
#include "Program.h"

int main(int argc, char** argv) {
  Program program;
  return program.Run(std::vector<std::string>(argv + 1, argv + argc));
}
