// eng_check: loads every scene, template and asset of a data folder headlessly,
// runs one frame of each scene and reports unresolved references, unknown
// component types or fields, undeclared tags, missing assets, and screens
// that would show a blank button or a default-looking image. Exits 1 when
// anything is wrong, naming the file, object and field.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "base/BaseDataCheck.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Runtime.h"
#include "engine/loop/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Layers.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/SceneManager.h"
#include "progression/ProgressionDataCheck.h"
#include "run/level/LevelDataCheck.h"
#include "tools/ScreenLookCheck.h"

namespace fs = std::filesystem;

namespace {

// Gives forward slashes on every platform, which the "anim/" prefix tests and the asset paths rely
// on.
std::string Relative(const fs::path& p, const fs::path& root) { return fs::relative(p, root).generic_string(); }

bool EndsWith(const std::string& s, const std::string& e) {
  // The size test comes first because the unsigned subtraction would wrap for a string shorter
  // than the ending.
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Looks at the objects that exist at the moment of the call, so it has to follow the loading it is
// meant to check. `where` only labels the problems.
void CheckTags(const std::string& where, std::vector<std::string>& problems) {
  for (eng::GameObject* go : eng::Runtime::Get().GameObjects(true)) {
    const std::string& tag = go->tag();
    // A tag with "garbage" anywhere in it is let through even when undeclared.
    if (!eng::Tags::IsDeclared(tag) && tag.find("garbage") == std::string::npos)
      problems.push_back(where + ": object '" + go->name() + "' has the undeclared tag '" + tag + "'");
  }
}

// The asset paths of a pack file (one asset per key); a pack that is not an
// object of assets is a problem.
void PackedAssets(const fs::path& file, const std::string& folder, std::vector<std::string>& assets,
                  std::vector<std::string>& problems) {
  std::ifstream in(file);
  // Parsing with exceptions off turns malformed text into a discarded value, which is not an
  // object and so is reported below.
  const eng::JsonValue doc = eng::JsonValue::parse(in, nullptr, false);
  if (!doc.is_object()) {
    problems.push_back(folder + ".pack.json: expected an object of assets by name");
    return;
  }
  // The pack's own path without its ending serves as the folder: key "spark" in fx.pack.json
  // becomes "fx/spark".
  for (auto it = doc.begin(); it != doc.end(); ++it) assets.push_back(folder + "/" + it.key());
}

// build.json: a non-empty array of scene paths.
// The look of every scene and template file and of every sprite.
void CheckScreenLooks(const fs::path& root, const std::vector<std::string>& scenes,
                      const std::vector<std::string>& templates, const std::vector<std::string>& assets,
                      std::vector<std::string>& problems) {
  auto& db = eng::AssetDatabase::Get();
  std::vector<std::string> files = scenes;
  // main strips the ending from template paths for loading; it goes back on here because ReadJson
  // wants the file name.
  for (const auto& t : templates) files.push_back(t + ".tpl.json");
  for (const auto& f : files) {
    eng::JsonValue doc;
    std::string error;
    // A file that cannot be read is passed over without a problem here; main gathers load errors
    // in its own loops.
    if (db.ReadJson(f, doc, error)) ScreenLookCheck::CheckFile(f, doc, problems);
  }
  for (const auto& a : assets) {
    // No error list is passed, since main has already loaded each asset and kept its errors.
    // Assets that are not sprites give null and are skipped.
    const auto* sprite = dynamic_cast<const eng::Sprite*>(db.Load(a));
    if (!sprite) continue;
    const std::string file = a + ".asset.json";
    // Without a file of its own, the sprite must have come from a pack, so the problem points
    // there instead.
    ScreenLookCheck::CheckSprite(*sprite, fs::exists(root / file) ? file : a + " (in its folder's pack file)",
                                 problems);
  }
}

void CheckBuildList(std::vector<std::string>& problems) {
  eng::JsonValue doc;
  std::string error;
  if (!eng::AssetDatabase::Get().ReadJson("build.json", doc, error)) {
    problems.push_back(error);
    return;
  }
  // An empty array is refused as well, as it would leave the game without a scene to start.
  if (!doc.is_array() || doc.empty()) {
    problems.push_back("build.json: expected a non-empty array of scene paths");
    return;
  }
  for (std::size_t i = 0; i < doc.size(); ++i)
    if (!doc[i].is_string()) problems.push_back("build.json: entry " + std::to_string(i) + " is not a scene path");
}

// tags.json: {"tags": [names...], "layers": {"8": "pieces", ...}}; optional.
void CheckTagsFile(const fs::path& root, std::vector<std::string>& problems) {
  if (!fs::exists(root / "tags.json")) return;
  eng::JsonValue doc;
  std::string error;
  if (!eng::AssetDatabase::Get().ReadJson("tags.json", doc, error)) {
    problems.push_back(error);
    return;
  }
  if (!doc.is_object()) {
    problems.push_back("tags.json: expected an object with \"tags\" and \"layers\"");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "tags" && it.key() != "layers") problems.push_back("tags.json: unknown key '" + it.key() + "'");
  if (doc.contains("tags")) {
    const auto& tags = doc["tags"];
    if (!tags.is_array()) {
      problems.push_back("tags.json: \"tags\" must be an array of names");
    } else {
      // The type test must stay ahead of get_ref, which throws when the value is not a string.
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (!tags[i].is_string() || tags[i].get_ref<const std::string&>().empty())
          problems.push_back("tags.json: tag " + std::to_string(i) + " is not a name");
    }
  }
  if (doc.contains("layers")) {
    std::vector<std::string> errors;
    eng::Layers::Declare(doc["layers"], errors, "tags.json");
    problems.insert(problems.end(), errors.begin(), errors.end());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The game's types are registered before any engine boots, so that the data loaded later can
  // name them.
  bombrun::RegisterGameTypes();
  if (argc != 2) {
    std::fprintf(stderr, "usage: eng_check DATA_DIR\n");
    // Wrong usage exits with 2, which keeps it apart from 1, the code for problems found in the
    // data.
    return 2;
  }
  const fs::path root = argv[1];
  if (!fs::is_directory(root)) {
    std::fprintf(stderr, "eng_check: %s is not a folder\n", argv[1]);
    return 2;
  }
  std::vector<std::string> problems;
  std::vector<std::string> logged;
  eng::Debug::SetSink({});
  // Collects errors and exceptions that are logged rather than returned. `logged` is shared by the
  // whole run, so it is cleared before each stage whose messages matter.
  eng::Debug::logMessageReceived.Add([&](std::string msg, std::string, eng::LogType t) {
    if (t == eng::LogType::Error || t == eng::LogType::Exception) logged.push_back(msg);
  });

  std::vector<std::string> scenes, templates, assets, controllers, clips;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = Relative(entry.path(), root);
    // The endings are cut off by length to get the names the loaders take. For
    // "anim/hero.controller.json", 25 characters, 5 are dropped in front and 16 behind, which
    // leaves the 4 of "hero". Scenes keep their full file name, and controllers and clips count
    // only under anim/.
    if (EndsWith(rel, ".scene.json"))
      scenes.push_back(rel);
    else if (EndsWith(rel, ".tpl.json"))
      templates.push_back(rel.substr(0, rel.size() - 9));
    else if (EndsWith(rel, ".asset.json"))
      assets.push_back(rel.substr(0, rel.size() - 11));
    else if (EndsWith(rel, ".pack.json"))
      PackedAssets(entry.path(), rel.substr(0, rel.size() - 10), assets, problems);
    else if (rel.rfind("anim/", 0) == 0 && EndsWith(rel, ".controller.json"))
      controllers.push_back(rel.substr(5, rel.size() - 5 - 16));
    else if (rel.rfind("anim/", 0) == 0 && EndsWith(rel, ".clip.json"))
      clips.push_back(rel.substr(5, rel.size() - 5 - 10));
  }
  // Directory iteration has no fixed order, so sorting keeps the report the same from one machine
  // to the next.
  std::sort(scenes.begin(), scenes.end());
  std::sort(templates.begin(), templates.end());
  std::sort(assets.begin(), assets.end());

  // Boots without the boot scene, because the caller decides what gets loaded, and with
  // preferences in memory, so that a run does not depend on saved ones. A failed boot becomes a
  // problem and the checks go on.
  auto boot = [&](eng::Engine& engine) {
    eng::EngineConfig cfg;
    cfg.dataDir = root.string();
    cfg.inMemoryPrefs = true;
    cfg.loadBootScene = false;
    cfg.asyncLoadFrames = 0;
    if (!engine.Boot(cfg)) problems.push_back(engine.bootError().empty() ? "cannot boot" : engine.bootError());
  };

  {
    // The inner block ends this engine before the scene loop starts engines of its own.
    eng::Engine engine;
    boot(engine);
    CheckBuildList(problems);
    CheckTagsFile(root, problems);
    // The build list holds paths relative to the data folder, hence the join with `root`.
    for (const auto& path : eng::BuildSettings::BuildList())
      if (!fs::exists(root / path)) problems.push_back("build.json: scene '" + path + "' does not exist");
    for (const auto& t : templates) {
      std::vector<std::string> errors;
      // The general message is added only when the loader gave no reason itself. A load can also
      // succeed and still report errors, which are kept either way.
      if (!eng::AssetDatabase::Get().Load(t, &errors) && errors.empty()) errors.push_back(t + ": cannot be loaded");
      problems.insert(problems.end(), errors.begin(), errors.end());
    }
    for (const auto& a : assets) {
      std::vector<std::string> errors;
      eng::Asset* asset = eng::AssetDatabase::Get().Load(a, &errors);
      if (!asset && errors.empty()) errors.push_back(a + ": cannot be loaded");
      // The progression, level and base checks need a loaded asset, so they are skipped after a
      // failed load, which is already reported.
      if (asset) ProgressionDataCheck::CheckAsset(*asset, a, problems);
      if (asset) LevelDataCheck::CheckAsset(*asset, a, problems);
      if (asset) BaseDataCheck::CheckAsset(*asset, a, problems);
      problems.insert(problems.end(), errors.begin(), errors.end());
    }
    // Runs after the templates and assets are loaded, so the objects present by then are covered.
    // A problem names the object but not its template.
    CheckTags("templates", problems);
    CheckScreenLooks(root, scenes, templates, assets, problems);
    // Animator controllers and clips log what is wrong with them.
    logged.clear();
    // A failed load gets the general message only when nothing has been logged to explain it.
    for (const auto& c : controllers)
      if (!eng::AnimationLibrary::Get().LoadController(c) && logged.empty())
        problems.push_back("anim/" + c + ".controller.json: cannot be loaded");
    for (const auto& c : clips)
      if (!eng::AnimationLibrary::Get().LoadClip(c) && logged.empty())
        problems.push_back("anim/" + c + ".clip.json: cannot be loaded");
    problems.insert(problems.end(), logged.begin(), logged.end());
  }
  for (const auto& s : scenes) {
    // Each scene in a fresh run, as the game would meet it.
    eng::Engine engine;
    boot(engine);
    // Drops what booting logged, so that the messages read after the frame belong to this scene's
    // load or first frame.
    logged.clear();
    std::vector<std::string> errors;
    eng::SceneFlow::Get().LoadPath(s, -1, &errors);
    problems.insert(problems.end(), errors.begin(), errors.end());
    // Tags and scene data are checked before the frame runs, while the objects are still as the
    // file describes them.
    CheckTags(s, problems);
    ProgressionDataCheck::CheckScene(s, problems);
    LevelDataCheck::CheckScene(s, problems);
    // One step of 1/60 s gives the scene's code a chance to run and log errors that loading alone
    // does not bring out.
    engine.Frame(1.f / 60);
    // Loading may both log a message and return it in `errors`. One with the same text is already
    // in the list, so it is not reported a second time.
    for (const auto& l : logged)
      if (std::find(errors.begin(), errors.end(), l) == errors.end()) problems.push_back(s + ": first frame: " + l);
  }
  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  // The summary is printed even when nothing is wrong. Assets from packs are included in the asset
  // count, and controllers and clips are added together as animation files.
  std::printf("eng_check: %zu scene(s), %zu template(s), %zu asset(s), %zu animation file(s): %s\n", scenes.size(),
              templates.size(), assets.size(), controllers.size() + clips.size(),
              problems.empty() ? "ok" : (std::to_string(problems.size()) + " problem(s)").c_str());
  return problems.empty() ? 0 : 1;
}
