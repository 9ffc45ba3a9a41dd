#include "engine/assets/Assets.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/JsonText.h"

namespace eng {
namespace {

// Far beyond any template or scene: a file larger than this is not one.
constexpr size_t kLargestFile = size_t{256} << 20;

// root / file, as text.
std::string InRoot(const std::filesystem::path& root, const std::string& file) {
  const std::string& base = root.native();
  if (base.empty()) return file;
  return base.back() == '/' ? base + file : base + '/' + file;
}

bool Holds(const std::vector<std::string>& sorted, std::string_view name) {
  return std::binary_search(sorted.begin(), sorted.end(), name, std::less<>{});
}

// The text of a file already found to be a regular one, in one open and as few reads as it takes;
// nothing when it cannot be read or grows past kLargestFile. Opened without blocking, should it
// have become a FIFO since.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > kLargestFile) {
      ::close(fd);
      return std::nullopt;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

} // namespace

static_assert(static_cast<size_t>(ResourceKind::Data) + 1 == 7, "one cache per kind of resource");

Assets& Assets::Instance() {
  // Never torn down: at the program's end its parsed files go back to the system with the rest of
  // the memory, rather than being freed node by node while the program is already done.
  static Assets& assets = *new Assets;
  return assets;
}

Assets::Assets() : roots_(DefaultRoots()) {}

std::vector<std::filesystem::path> Assets::DefaultRoots() {
  // An installed game keeps every resource in one folder at a fixed place beside the program;
  // a program in the build tree reads the generated ones there and the rest from the sources.
  if (auto installed = InstalledRoot()) return {*installed};
  return {CRUMBTRAIL_GENERATED_ASSETS, CRUMBTRAIL_SOURCE_RESOURCES};
}

std::optional<std::filesystem::path> Assets::InstalledRoot() {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return std::nullopt;
  std::filesystem::path root = (program.parent_path() / CRUMBTRAIL_INSTALLED_RESOURCES).lexically_normal();
  if (!std::filesystem::is_directory(root, ec)) return std::nullopt;
  return root;
}

void Assets::SetRoots(std::vector<std::filesystem::path> roots) {
  std::lock_guard lock(mutex_);
  roots_ = std::move(roots);
  for (auto& kind : located_) kind.clear();
  for (auto& kind : templates_) kind.clear();
  listings_.clear();
}

void Assets::ClearCache() {
  std::lock_guard lock(mutex_);
  for (auto& kind : located_) kind.clear();
  for (auto& kind : templates_) kind.clear();
  listings_.clear();
}

std::optional<std::filesystem::path> Assets::Locate(ResourceKind kind, std::string_view path) const {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto& found = LocateLocked(kind, path);
  if (!found) return std::nullopt;
  return std::filesystem::path(*found);
}

bool Assets::Exists(ResourceKind kind, std::string_view path) const {
  if (path.empty() || path.find("..") != std::string_view::npos) return false;
  std::lock_guard lock(mutex_);
  return LocateLocked(kind, path).has_value();
}

const std::optional<std::string>& Assets::LocateLocked(ResourceKind kind, std::string_view path) const {
  Located& located = located_[static_cast<size_t>(kind)];
  if (auto it = located.find(path); it != located.end()) return it->second;
  std::string file = std::string(path) + ResourceExtension(kind);
  return located.emplace(std::string(path), Search(file)).first->second;
}

// The first root holding the file, by the folders' listings; when none lists it, by the disk.
std::optional<std::string> Assets::Search(const std::string& file) const {
  size_t slash = file.find_last_of('/');
  std::string_view folder = slash == std::string::npos ? std::string_view() : std::string_view(file).substr(0, slash);
  std::string_view name = slash == std::string::npos ? std::string_view(file) : std::string_view(file).substr(slash + 1);
  for (size_t r = 0; r < roots_.size(); ++r) {
    const Listing& listing = ListingOf(r, folder);
    if (Holds(listing.files, name)) return InRoot(roots_[r], file);
    std::error_code ec;
    if (Holds(listing.unclear, name) && std::filesystem::is_regular_file(roots_[r] / file, ec)) return InRoot(roots_[r], file);
  }
  for (auto& root : roots_) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(root / file, ec)) return InRoot(root, file);
  }
  return std::nullopt;
}

const Assets::Listing& Assets::ListingOf(size_t root, std::string_view folder) const {
  if (listings_.size() != roots_.size()) listings_.assign(roots_.size(), {});
  auto& listings = listings_[root];
  if (auto it = listings.find(folder); it != listings.end()) return it->second;
  Listing listing;
  std::filesystem::path dir = folder.empty() ? roots_[root] : roots_[root] / folder;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      if (entry->d_type == DT_REG) listing.files.emplace_back(entry->d_name);
      else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) listing.unclear.emplace_back(entry->d_name);
    }
    ::closedir(d);
  }
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.unclear.begin(), listing.unclear.end());
  return listings.emplace(std::string(folder), std::move(listing)).first->second;
}

std::shared_ptr<const TemplateFile> Assets::ParseFile(std::string_view path, ResourceKind kind) const {
  auto file = Locate(kind, path);
  std::string shown = std::string(path) + ResourceExtension(kind);
  if (!file) throw AssetError(shown + ": " + ResourceKindName(kind) + " not found");
  std::optional<std::string> text = ReadText(*file);
  if (!text) throw AssetError(shown + ": cannot be read");
  auto parsed = std::make_shared<TemplateFile>();
  parsed->path = shown;
  std::string problem;
  auto json = ParseJsonText(*text, problem);
  if (!json) throw AssetError(shown + ": " + problem);
  parsed->json = std::move(*json);
  if (!parsed->json.is_object()) throw AssetError(shown + ": expected an object at the top");
  return parsed;
}

std::shared_ptr<const TemplateFile> Assets::LoadTemplate(std::string_view path, ResourceKind kind) {
  auto& templates = templates_[static_cast<size_t>(kind)];
  {
    std::lock_guard lock(mutex_);
    if (auto it = templates.find(path); it != templates.end()) return it->second;
  }
  auto parsed = ParseFile(path, kind);
  std::lock_guard lock(mutex_);
  templates[std::string(path)] = parsed;
  return parsed;
}

} // namespace eng
