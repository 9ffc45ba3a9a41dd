#pragma once
#include <string_view>

namespace eng {

class FieldVisitor;

// The border of a sliced picture, in the picture's pixels per side: corners keep their size and
// the edges and middle stretch, so one small panel picture serves every panel size.
struct SliceBorder {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  bool Empty() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  void Fields(FieldVisitor& f);
  // The border drawn with a picture ("<picture>.slice.json" beside it: {"border": {"left": ...}}),
  // read once per picture; empty when there is none. A broken file is one error line.
  static SliceBorder OfPicture(std::string_view picturePath);
};

} // namespace eng
