/*
 * Finds, builds and owns assets, which come from a JSON file, from an entry in a folder's pack
 * file, or ready-made through Add. Load turns a path into candidate files, takes the first that
 * exists and passes its JSON to BuildAsset, which creates the object and has SceneLoader fill it.
 * Virtual files held in memory are looked up before the disk. Two maps remember the results,
 * cache_ by file name and byPath_ by the path asked for; both point to objects that owned_ keeps
 * alive.
 */
#include "engine/scene/AssetDatabase.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/storage/File.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/JsonDocument.h"

namespace eng {

namespace {
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

AssetDatabase::AssetDatabase() = default;

AssetDatabase::~AssetDatabase() {
  // Templates first: their hierarchies may refer to data assets.
  for (auto& a : owned_)
    if (dynamic_cast<Template*>(a.get())) a.reset();
  owned_.clear();
}

// Replaces the text of an earlier virtual file of the same path. Assets already loaded and packs
// already looked for are not read again, so a file must be added before its first use.
void AssetDatabase::AddVirtualFile(std::string relativePath, std::string text) {
  virtualFiles_[std::move(relativePath)] = std::move(text);
}

// On success text views either the stored virtual file or storage, so the caller must keep storage
// alive as long as it uses text.
bool AssetDatabase::ReadText(const std::string& relativePath, std::string& storage, std::string_view& text,
                             std::string& error) const {
  // A virtual file is parsed where it is kept, not copied first.
  if (auto v = virtualFiles_.find(relativePath); v != virtualFiles_.end()) {
    text = v->second;
    return true;
  }
  std::string full = dataDir_ + "/" + relativePath;
  // One open tells a missing file (or what is no file) from one that cannot be read.
  const FileRead read = File::Read(full, storage);
  if (!read) {
    const bool missing = read.status == FileRead::Status::Missing || read.status == FileRead::Status::NotAFile;
    error = relativePath + (missing ? ": file not found" : ": cannot be read");
    return false;
  }
  text = storage;
  return true;
}

namespace {
std::string NotJson(const std::string& relativePath) {
  return relativePath + ": not valid JSON (or nested deeper than " + std::to_string(json::kMaxNesting) + " levels)";
}

// Parses a file's text into a plain value or a document.
template <typename Out>
bool ParseFileText(const std::string& relativePath, std::string_view text, Out& out, std::string& error) {
  if (json::Parse(text, out)) return true;
  error = NotJson(relativePath);
  return false;
}
}  // namespace

bool AssetDatabase::ReadJson(const std::string& relativePath, eng::JsonValue& out, std::string& error) const {
  std::string storage;
  std::string_view text;
  return ReadText(relativePath, storage, text, error) && ParseFileText(relativePath, text, out, error);
}

bool AssetDatabase::ReadDocument(const std::string& relativePath, json::Document& out, std::string& error) const {
  std::string storage;
  std::string_view text;
  return ReadText(relativePath, storage, text, error) && ParseFileText(relativePath, text, out, error);
}

bool FileExistsIn(const AssetDatabase& db, const std::map<std::string, std::string, std::less<>>& v,
                  const std::string& rel) {
  return v.count(rel) || File::Exists(db.dataDir() + "/" + rel);
}

// A bare path is tried as asset, then resource, then template, and the first file or pack entry
// found decides: if it fails to build, the result is null and later candidates are not tried. Only
// successes are remembered, so a failed path is tried afresh on the next call.
Asset* AssetDatabase::Load(std::string_view pathView, std::vector<std::string>* errors) {
  // Most asks name an asset loaded before: found without copying the path.
  if (auto it = byPath_.find(pathView); it != byPath_.end()) return it->second;
  std::string path(pathView);
  std::vector<std::pair<std::string, std::string>> candidates;  // file, asset path
  auto strip = [](const std::string& p, std::string_view prefix) { return p.substr(prefix.size()); };
  if (StartsWith(path, "templates/")) {
    candidates.push_back({path + ".tpl.json", strip(path, "templates/")});
  } else if (StartsWith(path, "assets/")) {
    candidates.push_back({path + ".asset.json", strip(path, "assets/")});
  } else if (StartsWith(path, "resources/")) {
    candidates.push_back({path + ".asset.json", strip(path, "resources/")});
  } else {
    candidates.push_back({"assets/" + path + ".asset.json", path});
    candidates.push_back({"resources/" + path + ".asset.json", path});
    candidates.push_back({"templates/" + path + ".tpl.json", path});
  }
  for (const auto& [file, assetPath] : candidates) {
    // Different spellings meet here: "assets/items/Sword" and "items/Sword" both lead to
    // assets/items/Sword.asset.json and so to one object.
    if (auto c = cache_.find(file); c != cache_.end()) {
      byPath_[path] = c->second;
      return c->second;
    }
    if (!FileExistsIn(*this, virtualFiles_, file)) {
      std::string packFile;
      const eng::JsonValue* entry = PackEntry(file, packFile, errors);
      if (!entry) continue;
      std::vector<std::string> local;
      std::vector<std::string>& errs = errors ? *errors : local;
      // The 12 is the slash plus the 11 characters of ".asset.json". In
      // assets/items/Sword.asset.json, 29 characters with the last slash at 12, that leaves 29 -
      // 12 - 12 = 5 characters: Sword.
      const std::string name =
          packFile + ": '" + file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 12) + "'";
      Asset* a = BuildAsset(file, assetPath, *entry, errs);
      // BuildAsset words its errors by a file that does not exist; they are reworded to name the
      // pack and entry, as in "assets/items.pack.json: 'Sword': unknown asset type".
      for (std::string& e : errs)
        if (e.rfind(file, 0) == 0) e = name + e.substr(file.size());
      if (!errors)
        for (const auto& e : local) Debug::LogError(e);
      if (a) byPath_[path] = a;
      return a;
    }
    Asset* a = LoadFile(file, assetPath, errors);
    if (a) byPath_[path] = a;
    return a;
  }
  return nullptr;
}

// A folder's pack lies beside the folder: assets/items/Sword.asset.json is looked up as Sword in
// assets/items.pack.json. Template files have another suffix and are never sought in a pack. The
// returned pointer leads into the document kept in packs_.
const eng::JsonValue* AssetDatabase::PackEntry(const std::string& file, std::string& packFile,
                                               std::vector<std::string>* errors) {
  static const std::string kSuffix = ".asset.json";
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos || file.size() <= kSuffix.size() ||
      file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return nullptr;
  packFile = file.substr(0, slash) + ".pack.json";
  auto it = packs_.find(packFile);
  if (it == packs_.end()) {
    auto doc = std::make_unique<json::Document>();  // a root that is no object: no pack
    if (FileExistsIn(*this, virtualFiles_, packFile)) {
      std::string error;
      if (!ReadDocument(packFile, *doc, error) || !doc->root().is_object()) {
        const std::string why = error.empty() ? packFile + ": expected an object of assets by name" : error;
        if (errors)
          errors->push_back(why);
        else
          Debug::LogError(why);
      }
    }
    // A missing or unusable pack is stored too, so the search and its error happen once, not again
    // for each asset of the folder.
    it = packs_.emplace(packFile, std::move(doc)).first;
  }
  const eng::JsonValue& pack = it->second->root();
  if (!pack.is_object()) return nullptr;
  const std::string name = file.substr(slash + 1, file.size() - slash - 1 - kSuffix.size());
  auto entry = pack.find(name);
  return entry == pack.end() ? nullptr : &*entry;
}

// Shares cache_ with Load, so both return the same object for a file. A missing file gives null
// without an error, while one that cannot be read or built is logged.
Asset* AssetDatabase::LoadResource(std::string_view path) {
  std::string file = "resources/" + std::string(path) + ".asset.json";
  if (auto c = cache_.find(file); c != cache_.end()) return c->second;
  if (!FileExistsIn(*this, virtualFiles_, file)) return nullptr;
  return LoadFile(file, std::string(path), nullptr);
}

Asset* AssetDatabase::LoadFile(const std::string& file, const std::string& assetPath,
                               std::vector<std::string>* errors) {
  std::vector<std::string> local;
  std::vector<std::string>& errs = errors ? *errors : local;
  json::Document doc;
  std::string error;
  Asset* result = nullptr;
  if (!ReadDocument(file, doc, error))
    errs.push_back(error);
  else
    result = BuildAsset(file, assetPath, doc.root(), errs);
  if (!errors)
    for (const auto& e : local) Debug::LogError(e);
  return result;
}

// A returned object does not mean that errs stayed empty: once made, it is returned whatever
// filling it reports. Null means that no asset could be made from the document's type.
Asset* AssetDatabase::BuildAsset(const std::string& file, const std::string& assetPath, const eng::JsonValue& doc,
                                 std::vector<std::string>& errs) {
  Asset* result = nullptr;
  if (file.size() > 9 && file.compare(file.size() - 9, 9, ".tpl.json") == 0) {
    auto tpl = std::make_unique<Template>();
    tpl->set_assetPath(assetPath);
    // Takes the part after the last slash. Without a slash, npos + 1 wraps to 0 and the whole path
    // becomes the name.
    tpl->set_name(assetPath.substr(assetPath.rfind('/') + 1));
    result = tpl.get();
    // Cached before building, so a template that refers to itself finds it.
    cache_[file] = result;
    owned_.push_back(std::move(tpl));
    SceneLoader::BuildTemplate(*static_cast<Template*>(result), doc, file, errs);
  } else {
    const reflect::TypeInfo* info = doc.is_object() && doc.contains("type") && doc["type"].is_string()
                                        ? reflect::TypeRegistry::Get().Find(doc["type"].get<std::string>())
                                        : nullptr;
    if (!info || !info->IsAsset() || !info->factory) {
      errs.push_back(
          file + ": unknown asset type" +
          (doc.is_object() && doc.contains("type") ? " '" + json::Describe(doc["type"]) + "'" : std::string()));
    } else {
      // The factory gives a plain Object, which made deletes again if it turns out not to be an
      // Asset.
      std::unique_ptr<Object> made(info->factory());
      auto* asset = dynamic_cast<Asset*>(made.get());
      if (asset) {
        made.release();
        asset->set_assetPath(assetPath);
        asset->set_name(doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                        : assetPath.substr(assetPath.rfind('/') + 1));
        result = asset;
        // Cached and owned before its fields are filled, so a chain of references that leads back
        // to this file finds this object instead of building another.
        cache_[file] = result;
        owned_.push_back(std::unique_ptr<Asset>(asset));
        if (doc.contains("fields")) {
          SceneLoader::FillAsset(*asset, doc["fields"], file, errs);
        } else {
          // Media placeholders write their values beside "type".
          SceneLoader::FillAsset(*asset, doc, file, errs, true);
        }
      }
    }
  }
  return result;
}

// Registers the asset, which must not be null, under this exact path and not in cache_. A second
// asset added under the same path takes over later loads, while the first stays owned and pointers
// to it stay valid.
Asset* AssetDatabase::Add(std::string path, std::unique_ptr<Asset> asset) {
  Asset* raw = asset.get();
  raw->set_assetPath(path);
  if (raw->name().empty()) raw->set_name(path.substr(path.rfind('/') + 1));
  byPath_[path] = raw;
  owned_.push_back(std::move(asset));
  return raw;
}

// The order is that of entry into owned_, so an asset comes before those first loaded while it was
// being filled.
std::vector<Asset*> AssetDatabase::All() const {
  std::vector<Asset*> out;
  for (const auto& a : owned_) out.push_back(a.get());
  return out;
}

namespace detail {
std::vector<Asset*> AssetsInOrder() {
  if (auto* db = Runtime::Get().FindService<AssetDatabase>()) return db->All();
  return {};
}
}  // namespace detail

}  // namespace eng
