#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ResourceRef.h"

namespace eng {

struct TemplateFile;

// Finds resources by path: generated ones (pictures, sounds, maps) in the build tree's asset
// folder, the rest in Assets/Resources; an installed game or --assets DIR names other folders.
class Assets {
public:
  static Assets& Instance();

  // Folders searched in order.
  void SetRoots(std::vector<std::filesystem::path> roots);
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }
  static std::vector<std::filesystem::path> DefaultRoots();
  // The resource folder of an installed game (share/crumbtrail beside the program's bin), when the
  // running program is one.
  static std::optional<std::filesystem::path> InstalledRoot();

  // The file behind a resource path of a kind, when it exists.
  std::optional<std::filesystem::path> Locate(ResourceKind kind, std::string_view path) const;
  bool Exists(ResourceKind kind, std::string_view path) const;

  // A parsed template or scene file, cached; throws AssetError when it cannot be read or parsed.
  std::shared_ptr<const TemplateFile> LoadTemplate(std::string_view path, ResourceKind kind = ResourceKind::Template);
  // Parses a file without touching the cache (safe off the main thread).
  std::shared_ptr<const TemplateFile> ParseFile(std::string_view path, ResourceKind kind) const;
  void ClearCache();

private:
  Assets();
  std::vector<std::filesystem::path> roots_;
  mutable std::mutex mutex_;
  // What was found, per kind of resource and path: looked up without building a key.
  static constexpr size_t kKinds = 7;
  // Kept as text: a path is only made for those that are opened.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Located = std::unordered_map<std::string, std::optional<std::string>, TextHash, std::equal_to<>>;
  const std::optional<std::string>& LocateLocked(ResourceKind kind, std::string_view path) const;
  std::optional<std::string> Search(const std::string& file) const;
  mutable std::array<Located, kKinds> located_;
  // The regular files of each folder asked about, per root, read once: a level asks for hundreds
  // of pictures and sounds in a few dozen folders. A name a listing lacks is looked up on the disk
  // itself, so a file added since the folder was read is still found.
  struct Listing {
    std::vector<std::string> files;   // sorted
    std::vector<std::string> unclear; // sorted: links and entries of unknown type, tested when asked for
  };
  const Listing& ListingOf(size_t root, std::string_view folder) const;
  mutable std::vector<std::map<std::string, Listing, std::less<>>> listings_; // per root, by folder
  std::array<std::map<std::string, std::shared_ptr<const TemplateFile>, std::less<>>, kKinds> templates_;
};

} // namespace eng
