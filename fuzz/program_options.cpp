// The command line: each line of the input is one argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/ProgramOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  eng::ProgramOptions options;
  std::string error;
  if (!eng::ProgramOptions::Parse(args, options, error) && (error.empty() || error.find('\n') != std::string::npos))
    __builtin_trap(); // a refusal is one line
  if (options.fixedDt && !(*options.fixedDt > 0.0f)) __builtin_trap(); // a frame length that never moves the clocks
  return 0;
}
