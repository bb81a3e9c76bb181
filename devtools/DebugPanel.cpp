#include "devtools/DebugPanel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/InputField.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "run/levelloader.h"

ENG_COMPONENT(DebugPanel, eng::Behaviour)
ENG_FIELDS(DebugPanel, txtInput_levelNr, _levelLoader, remoteConfigHelper)
ENG_METHODS(DebugPanel, SetSelfActive, Load, AddLevelNr, SubLevelNr, ChangeLeavelNr, ResetLevelProgressNr,
            ReadLocalData, WriteLocalData, RefreashUI, ChangeSpeed2)

namespace {
constexpr int kDefaultLoopStart = 16;  // the remote loop start's own default

// The whole text as a decimal integer (surrounding blanks allowed).
bool TryParseInt(const std::string& text, int& out) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

void DebugPanel::Awake() { FirstInstance::Register(Instance, this); }

void DebugPanel::OnEnable() {
  Helper();
  if (!_levelLoader) _levelLoader = eng::Object::FindObjectOfType<levelloader>(true);
  ReadLocalData();
  RefreashUI();
}

void DebugPanel::SetSelfActive(bool isActive) {
  eng::Transform* parent = transform()->parent();
  eng::GameObject* target = parent ? parent->gameObject() : gameObject();
  target->SetActive(isActive);
}

int DebugPanel::RocketLevelsBefore(int levelNumber) {
  const int index = levelNumber - 1;
  return index - index / kCycle;
}

void DebugPanel::Load() {
  int a = 0;
  if (!txtInput_levelNr || !TryParseInt(txtInput_levelNr->text, a)) return;
  // The level index written must not become negative.
  a = std::max(a, 1);
  eng::Prefs::SetInt(LEVEL_NO_PREF, a - 1);
  const int b = RocketLevelsBefore(a);
  eng::Prefs::SetInt(RunPrefKeys::RocketLevelNo, b);
  eng::Prefs::SetInt(RunPrefKeys::UpgradeStatsLevelNo, b);
  if (b >= kOrderedRocketLevels) {
    const ABmanager* ab = ABmanager::Instance.get();
    int loopStart = ab ? ab->LevelLoopStart() : kDefaultLoopStart;
    // A loop start at or past the ordered levels leaves no loop to step
    // through; the loop is then taken to start at its last level.
    if (loopStart < 0 || loopStart >= kOrderedRocketLevels) {
      eng::Debug::LogWarning("DebugPanel:: loop start " + std::to_string(loopStart) + " is outside 0.." +
                             std::to_string(kOrderedRocketLevels - 1) + "; using " +
                             std::to_string(kOrderedRocketLevels - 1) + ".");
      loopStart = std::clamp(loopStart, 0, kOrderedRocketLevels - 1);
    }
    eng::Prefs::SetInt(RunPrefKeys::RandomLevelNo,
                       loopStart + (b - kOrderedRocketLevels) % (kOrderedRocketLevels - loopStart));
  }
  if (a % kCycle != 0) {
    SetLoaderScene(1);
    eng::Prefs::SetInt(LEVEL_PROGRESS_NO, a % kCycle - 1);
  } else {
    SetLoaderScene(2);
    eng::Prefs::SetInt(LEVEL_PROGRESS_NO, kCycle - 1);
  }
  eng::Prefs::Save();
}

void DebugPanel::AddLevelNr() {
  ChangeLeavelNr(_currentLvlNr + 1);
  SetLoaderScene(_currentLvlNr + 1 < kCycle ? 1 : 2);
  RefreashUI();
  WriteLocalData();
}

void DebugPanel::SubLevelNr() {
  ChangeLeavelNr(_currentLvlNr - 1);
  SetLoaderScene(_currentLvlNr + 1 < kCycle ? 1 : 2);
  RefreashUI();
  WriteLocalData();
}

void DebugPanel::ChangeLeavelNr(int value) { _currentLvlNr = std::max(0, value); }

void DebugPanel::ResetLevelProgressNr() { SetLoaderScene(_currentLvlNr + 1 > kCycle - 1 ? 2 : 1); }

void DebugPanel::ReadLocalData() { _currentLvlNr = eng::Prefs::GetInt(LEVEL_NO_PREF, 0); }

void DebugPanel::WriteLocalData() {
  eng::Prefs::SetInt(LEVEL_NO_PREF, _currentLvlNr);
  eng::Prefs::Save();
}

void DebugPanel::RefreashUI() {
  if (txtInput_levelNr) txtInput_levelNr->text = std::to_string(_currentLvlNr + 1);
}

void DebugPanel::SetLoaderScene(int buildIndex) {
  if (!_levelLoader) _levelLoader = eng::Object::FindObjectOfType<levelloader>(true);
  levelloader* loader = _levelLoader.get();
  if (!loader) {
    eng::Debug::LogWarning("DebugPanel:: levelloader is not found.");
    return;
  }
  loader->ResetLeveProgressNr(buildIndex);
}

OV_RemoteConfigHelper* DebugPanel::Helper() {
  if (!remoteConfigHelper) remoteConfigHelper = OV_RemoteConfigHelper::Instance;
  if (!remoteConfigHelper) remoteConfigHelper = eng::Object::FindObjectOfType<OV_RemoteConfigHelper>(true);
  return remoteConfigHelper.get();
}

void DebugPanel::ChangeSpeed2(float speed) {
  OV_RemoteConfigHelper* helper = Helper();
  if (!helper) {
    eng::Debug::LogWarning("DebugPanel:: OV_RemoteConfigHelper is not found.");
    return;
  }
  helper->TempSpeed = speed;
}
