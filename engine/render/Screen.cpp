/*
 * Holds the output size and the list of requested captures in one shared state, made on first use,
 * with Reset putting the starting values back.
 */
#include "engine/render/Screen.h"

namespace eng {
namespace {

struct ScreenState {
  int width = 540;
  int height = 960;
  std::vector<std::filesystem::path> captures;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

} // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::Capture(const std::filesystem::path& file) { State().captures.push_back(file); }

void Screen::SetSize(int width, int height) {
  State().width = width;
  State().height = height;
}

bool Screen::CapturePending() { return !State().captures.empty(); }

std::vector<std::filesystem::path> Screen::TakeCaptures() {
  // Swapping with an empty list also clears the pending captures, so each request is handed out
  // once.
  std::vector<std::filesystem::path> taken;
  taken.swap(State().captures);
  return taken;
}

void Screen::Reset() { State() = ScreenState{}; }

} // namespace eng
