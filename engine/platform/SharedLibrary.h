#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace eng {

// A shared library opened by its soname the first time something asks for it, so a run that never
// needs it never pays the loader for it. The first failure (no such library, or a function it lacks)
// is one error line naming what is missing and what goes without; later asks answer at once and
// quietly. Once open it stays open for the whole run: objects it made may be freed at exit.
class SharedLibrary {
public:
  // `without` completes the error line: what the game does without the library ("sound is off").
  SharedLibrary(std::string soname, std::string without);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  const std::string& Soname() const { return soname_; }

  // True once the library is loaded; the first call loads it.
  bool Open();

  // Points `function` at the library's function of that name; false (and the error line, the first
  // time anything is missing) when the library or the function is not there.
  template <typename Function>
  bool Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Address(name));
    return function != nullptr;
  }

  // The table of one library's functions (Table::LoadFrom binds them all), loaded on the first ask
  // for the whole run; null when the library or any function is missing.
  template <typename Table>
  static const Table* LoadTable(const char* soname, const char* without) {
    static SharedLibrary library(soname, without);
    static const std::optional<Table> table = Table::LoadFrom(library);
    return table ? &*table : nullptr;
  }

private:
  void* Address(const char* name);
  void Fail(const std::string& reason);

  std::string soname_;
  std::string without_;
  std::once_flag opening_;
  void* handle_ = nullptr;
  std::atomic<bool> failed_ = false;
};

} // namespace eng
