// Fuzz target of the JSON reader and the record codecs: any bytes, read as a
// save file, a remote-values file or a plain document, must neither crash nor
// hang, and whatever a record reads must write and read back to the same text.
//
// Built with clang's libFuzzer when the compiler is clang (BOMBRUN_FUZZ);
// otherwise FuzzReplayMain.cpp runs it over the corpus files.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/native/RemoteValuesFile.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/JsonDocument.h"

namespace fuzz_records {

enum class Action { add, sub, multiply, divide };

struct Inner {
  int i = 3;
  std::string s = "x";
  std::vector<float> values;
};

struct Saved {
  int level = 1;
  unsigned int coins = 0;
  long long ticks = 0;
  float power = 1.5f;
  double ratio = 0.25;
  bool isNew = false;
  std::string name;
  Action action = Action::add;
  std::vector<bool> unlocked = {true, false};
  std::vector<int> upgrades;
  std::array<int, 3> triple{};
  std::vector<eng::Vec3Int> newlyUnlocked;
  eng::Vec2 pos;
  eng::Color tint;
  Inner inner;
  std::vector<Inner> inners;
  std::vector<std::vector<std::string>> nested;
};

}  // namespace fuzz_records

ENG_ENUM(fuzz_records::Action, add, sub, multiply, divide)
ENG_RECORD(fuzz_records::Inner, i, s, values)
ENG_RECORD(fuzz_records::Saved, level, coins, ticks, power, ratio, isNew, name, action, unlocked, upgrades, triple,
           newlyUnlocked, pos, tint, inner, inners, nested)

namespace {

// Nesting depth of arrays and objects in a document (a scalar has depth 0).
int Depth(const eng::JsonValue& j) {
  if (!j.is_structured()) return 0;
  int deepest = 0;
  for (const auto& v : j) deepest = std::max(deepest, Depth(v));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    eng::Debug::SetSink([](eng::LogType, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  eng::JsonValue doc;
  const bool parsed = eng::json::Parse(text, doc);
  if (parsed) (void)eng::json::Describe(doc);
  // A document (nodes in its arena) takes the same texts and holds the same
  // values.
  {
    eng::json::Document arenaDoc;
    if (eng::json::Parse(text, arenaDoc) != parsed) std::abort();
    if (parsed && arenaDoc.root() != doc) std::abort();
  }
  // The reader takes exactly what the JSON library takes, and builds the same
  // document (types included: dump tells 1 from 1.0), within the nesting cap.
  if (text.size() < 4096) {
    const eng::JsonValue ref = eng::JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!ref.is_discarded() && parsed != (Depth(ref) <= eng::json::kMaxNesting)) std::abort();
    if (ref.is_discarded() && parsed) std::abort();
    if (parsed && ref.dump() != doc.dump()) std::abort();
  }

  std::map<std::string, std::string> remote;
  std::string error;
  (void)eng::native::RemoteValuesFile::Parse(text, remote, error);

  fuzz_records::Saved saved;
  eng::json::ReadReport report;
  if (eng::json::FromJson(text, saved, &report)) {
    // What was read writes out and reads back to the same text.
    const std::string once = eng::json::ToJson(saved);
    fuzz_records::Saved back;
    eng::json::ReadReport second;
    if (!eng::json::FromJson(once, back, &second) || !second.clean() || eng::json::ToJson(back) != once) std::abort();
  }
  return 0;
}
