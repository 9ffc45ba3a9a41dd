#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A stream that cannot be read. For a cut or damaged stream the message is the one-line text .NET's
// own reader gives for the same fault, so logs read alike whichever side wrote the file, and Detail()
// says what exactly was wrong; a well-formed stream whose object does not fit what the reader wants
// (a missing member, a member of another type) has the detail as its message.
class NrbfError : public std::runtime_error {
public:
  enum class Kind { Truncated, Invalid, Mismatch };

  NrbfError(Kind kind, std::string detail);

  static constexpr const char* kTruncatedText = "End of Stream encountered before parsing was completed.";
  static constexpr const char* kInvalidText = "The input stream is not a valid binary format.";

  Kind ErrorKind() const { return kind_; }
  const std::string& Detail() const { return detail_; }

private:
  Kind kind_;
  std::string detail_;
};

} // namespace eng
