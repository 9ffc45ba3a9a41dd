/*
 * Picks the what() text by kind: fixed for Truncated and Invalid, the caller's detail for
 * Mismatch.
 */
#include "engine/serialization/NrbfError.h"

namespace eng {

namespace {

std::string MessageFor(NrbfError::Kind kind, const std::string& detail) {
  switch (kind) {
  case NrbfError::Kind::Truncated: return NrbfError::kTruncatedText;
  case NrbfError::Kind::Invalid: return NrbfError::kInvalidText;
  case NrbfError::Kind::Mismatch: return detail;
  }
  return detail;
}

} // namespace

// The base class is initialized first, so MessageFor reads detail before it is moved into detail_.
NrbfError::NrbfError(Kind kind, std::string detail)
    : std::runtime_error(MessageFor(kind, detail)), kind_(kind), detail_(std::move(detail)) {}

} // namespace eng
