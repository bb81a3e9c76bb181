/*
 * Loads animation controllers and clips by path, each at most once while its cached reference
 * holds. Both loaders share one template, which looks in the cache, then in the list of failed
 * files, and only then reads the document and hands the new asset to the asset database.
 */
#include "engine/anim/AnimationLibrary.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/storage/json/JsonDocument.h"

namespace eng {

namespace {

template <class T>
T* LoadAnimAsset(std::string_view path, const char* extension, std::map<std::string, Ref<T>, std::less<>>& cache,
                 std::map<std::string, bool, std::less<>>& failed) {
  std::string key(path);
  if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
  // For the clip "ui/door" this gives "anim/ui/door.clip.json". The extension is part of the key
  // in failed, so a missing clip does not block a controller of the same path.
  std::string file = "anim/" + key + extension;
  if (failed.count(file)) return nullptr;
  json::Document doc;
  std::string error;
  auto& db = AssetDatabase::Get();
  if (!db.ReadDocument(file, doc, error)) {
    // Remembered so that later requests return null without another read or log line.
    failed[file] = true;
    Debug::LogError(error);
    return nullptr;
  }
  auto asset = std::make_unique<T>();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key becomes the name.
  asset->set_name(key.substr(key.rfind('/') + 1));
  // Taken before the move below, which leaves asset empty.
  T* raw = asset.get();
  // Registered before reading, so the asset database owns it whatever happens.
  db.Add("anim/" + key, std::move(asset));
  cache[key] = raw;
  std::vector<std::string> errors;
  raw->Read(doc.root(), file, errors);
  // Errors in the content are logged, but the asset is still returned with the parts that could be
  // read.
  for (const auto& e : errors) Debug::LogError(e);
  return raw;
}

}  // namespace

AnimatorController* AnimationLibrary::LoadController(std::string_view path) {
  return LoadAnimAsset<AnimatorController>(path, ".controller.json", controllers_, failed_);
}

AnimationClip* AnimationLibrary::LoadClip(std::string_view path) {
  return LoadAnimAsset<AnimationClip>(path, ".clip.json", clips_, failed_);
}

}  // namespace eng
