#pragma once
// The data folder's assets, loaded on first use and kept for the whole run:
//   assets/<path>.asset.json      data assets and media placeholders
//   resources/<path>.asset.json   the same, reachable by Resources::Load("<path>")
//   templates/<path>.tpl.json     templates
//   <folder>.pack.json            many small assets of one folder in one
//                                 file: {"<name>": {<asset file's object>}};
//                                 "<folder>/<name>" is found there when it
//                                 has no file of its own. The pack is read
//                                 once, on the first look-up in its folder.
// A path may name its folder ("templates/ring_row", "assets/materials/sky0")
// or not ("materials/sky0"): folders are then tried in the order above.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Runtime.h"
#include "engine/core/StringHash.h"

namespace eng {

class Asset;
namespace json {
class Document;
}

class AssetDatabase final : public RuntimeService {
 public:
  static AssetDatabase& Get() { return Runtime::Get().Service<AssetDatabase>(); }
  AssetDatabase();
  ~AssetDatabase() override;

  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
  const std::string& dataDir() const { return dataDir_; }

  // nullptr when missing; load errors are appended to `errors` when given,
  // else logged.
  Asset* Load(std::string_view path, std::vector<std::string>* errors = nullptr);
  Asset* LoadResource(std::string_view path);
  // Registers an asset made in code (tests, run-time records); the database
  // owns it.
  Asset* Add(std::string path, std::unique_ptr<Asset> asset);
  // Reads a data file as JSON; false with a message when missing or broken.
  bool ReadJson(const std::string& relativePath, eng::JsonValue& out, std::string& error) const;
  // The same into a document (the form for files that are read once and
  // walked: scenes, templates, assets, packs).
  bool ReadDocument(const std::string& relativePath, json::Document& out, std::string& error) const;
  std::vector<Asset*> All() const;

  // File text given in code instead of on disk (tests): relative path -> JSON text.
  void AddVirtualFile(std::string relativePath, std::string text);

 private:
  Asset* LoadFile(const std::string& relativePath, const std::string& assetPath, std::vector<std::string>* errors);
  // Builds an asset from its file's document; `file` names it in errors and
  // is its cache key.
  // The text of a data file; false with a message when missing or unreadable.
  // `text` views `storage` or a virtual file.
  bool ReadText(const std::string& relativePath, std::string& storage, std::string_view& text,
                std::string& error) const;
  Asset* BuildAsset(const std::string& file, const std::string& assetPath, const eng::JsonValue& doc,
                    std::vector<std::string>& errs);
  // The entry for the asset file `file` in its folder's pack, or nullptr.
  const eng::JsonValue* PackEntry(const std::string& file, std::string& packFile, std::vector<std::string>* errors);
  // By pack file; the document is null when there is no pack. Held by pointer
  // so that this header needs only the JSON library's forward declarations.
  std::map<std::string, std::unique_ptr<json::Document>, std::less<>> packs_;
  std::string dataDir_ = "data";
  StringMap<Asset*> cache_;   // by relative file path
  StringMap<Asset*> byPath_;  // by the path asked for
  std::vector<std::unique_ptr<Asset>> owned_;
  std::map<std::string, std::string, std::less<>> virtualFiles_;
};

struct Resources {
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(AssetDatabase::Get().LoadResource(path));
  }
};

}  // namespace eng
