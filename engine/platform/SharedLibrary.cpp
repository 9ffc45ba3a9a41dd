#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace eng {

SharedLibrary::SharedLibrary(std::string soname, std::string without)
    : soname_(std::move(soname)), without_(std::move(without)) {}

bool SharedLibrary::Open() {
  std::call_once(opening_, [this] {
    // Lazy binding, as the program's own libraries get: only the functions called are looked up.
    handle_ = dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) Fail(dlerror());
  });
  return handle_ != nullptr;
}

void* SharedLibrary::Address(const char* name) {
  if (!Open()) return nullptr;
  dlerror(); // a null answer is only a failure when dlerror says so
  void* address = dlsym(handle_, name);
  if (const char* error = dlerror(); error || !address) {
    Fail(error ? error : std::string(name) + " is null");
    return nullptr;
  }
  return address;
}

void SharedLibrary::Fail(const std::string& reason) {
  if (failed_.exchange(true)) return;
  Log::Error("Cannot load " + soname_ + " (" + reason + "); " + without_);
}

} // namespace eng
