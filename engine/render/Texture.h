#pragma once

namespace eng {

// A picture loaded for drawing. The backend (SDL renderer, or null) makes them.
class Texture {
public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

} // namespace eng
