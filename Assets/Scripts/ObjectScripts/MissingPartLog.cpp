/*
 * Warns only when a part's name is new to the set, whatever the consequence text.
 */
#include "ObjectScripts/MissingPartLog.h"

#include "engine/core/Log.h"

bool MissingPartLog::Missing(const std::string& owner, const std::string& part, const std::string& consequence) {
  if (reported_.insert(part).second) eng::Log::Warning(owner + ": " + part + " is missing; " + consequence);
  return false;
}
