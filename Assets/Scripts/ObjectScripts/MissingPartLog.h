#pragma once
#include <set>
#include <string>

// Reports each missing part of an object (a joystick, an animator, a body) the first time it is
// missed, so a broken template is named once instead of every frame.
class MissingPartLog {
public:
  // Logs "<owner>: <part> is missing; <consequence>" once per part; returns false so callers can
  // write `if (!x) return log.Missing(...)`.
  bool Missing(const std::string& owner, const std::string& part, const std::string& consequence);

private:
  std::set<std::string> reported_;
};
