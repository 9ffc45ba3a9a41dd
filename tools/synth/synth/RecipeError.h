#pragma once

#include <stdexcept>

// A recipe that cannot be rendered; the message says where (file, clip, field) and why.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
