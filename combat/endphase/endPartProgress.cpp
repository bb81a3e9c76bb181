// What the end zone keeps between runs: the counters and progress read at
// creation, the resume of the row and the farthest-destruction marker at the
// end-phase start, and the bookkeeping the targets and the win's events call.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "combat/endphase/config/EndPhaseSettings.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "combat/endphase/endPart.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/Prefs.h"
#include "foundation/CheckedIndex.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"

namespace {
// These strings are the stored names. Changing one leaves the value saved under the old name
// unread, and the default is used instead.
constexpr std::string_view kJackpotBossNo = "jackpotBossNopref";
constexpr std::string_view kBossHealthMulti = "jackpotbossHealthMultiPref";
constexpr std::string_view kMiniBossNo = "miniBossNopref";
constexpr std::string_view kHighscoreBoard = CombatPrefKeys::HighscoreBoardNo;
constexpr std::string_view kLastLevelIndex = CombatPrefKeys::LastLevelIndex;
constexpr std::string_view kLastBuildingHealth = "LastBuildingHealth";
constexpr std::string_view kLastDestroyedPart = "LastDestroyedPart";
constexpr std::string_view kLastBuildingStart = CombatPrefKeys::LastBuildingStart;
constexpr std::string_view kTempDestroyedPart = CombatPrefKeys::TempDestroyedPart;
}  // namespace

// ---- counters and progress at creation ---------------------------------------

void endPart::Awake() {
  EventManager::AddListener(EventConstants::WIN_EVENT, eng::Bind(this, &endPart::SetGameWin));
  EventManager::AddListener(EventConstants::SAVE_BOSS_EVENT, eng::Bind(this, &endPart::SaveBoss));
  jackpotBossNopref = eng::Prefs::GetInt(kJackpotBossNo, 0);
  jackpotbossHealthMultiPref = StartBossHealthMulti();
  miniBossNopref = eng::Prefs::GetInt(kMiniBossNo, 1);
  HighscoreBoardNoPref = eng::Prefs::GetInt(kHighscoreBoard, -1);
  LastBuildingHealth = eng::Prefs::GetInt(kLastBuildingHealth, 0);
  LastLevelIndex = eng::Prefs::GetInt(kLastLevelIndex, 0);
  // Taken before the reset below, so both start values keep the saved row index even when levels
  // do not persist. LastDestroyedPart thus holds the start of this run, not the value stored under
  // its own key.
  LastBuildingStart = LastDestroyedPart = LastLevelIndex;
  eng::Prefs::SetInt(kLastBuildingStart, LastBuildingStart);
  // The reset touches memory only; what is stored stays as it was.
  if (!EndPhaseSettings::PersistentLevel()) LastBuildingHealth = LastLevelIndex = 0;
  // The name is fixed here from the unwrapped counter. A counter past the list gives the first
  // name, in line with the wrap to kind 0 in partsDestroyer::SetBuildsHealth.
  currentBossName = BossNameAt(bossNames, jackpotBossNopref);
}

std::string endPart::BossNameAt(const std::vector<std::string>& names, int no) {
  if (no >= 0 && no < static_cast<int>(names.size())) return names[static_cast<std::size_t>(no)];
  return names.empty() ? std::string() : names.front();
}

std::string endPart::StartBossName() const { return BossNameAt(bossNames, eng::Prefs::GetInt(kJackpotBossNo, 0)); }

int endPart::StartBossHealthMulti() const { return eng::Prefs::GetInt(kBossHealthMulti, 0); }

void endPart::OnDestroy() {
  EventManager::RemoveListener(EventConstants::WIN_EVENT, eng::Bind(this, &endPart::SetGameWin));
  EventManager::RemoveListener(EventConstants::SAVE_BOSS_EVENT, eng::Bind(this, &endPart::SaveBoss));
}

// ---- resume at the end-phase start ------------------------------------------

void endPart::ResumeRow() {
  if (LastLevelIndex <= 0) return;
  // An index beyond the row would make the erase run past the end, so it is cut: 15 on a row of 13
  // removes 13. The offset below still takes the full index.
  const int removed = std::min(LastLevelIndex, static_cast<int>(endBuildings.size()));
  if (removed < LastLevelIndex)
    eng::Debug::LogWarning("LastLevelIndex " + std::to_string(LastLevelIndex) + " is past the row of " +
                               std::to_string(endBuildings.size()) + "; the whole row is skipped",
                           this);
  endBuildings.erase(endBuildings.begin(), endBuildings.begin() + removed);
  const std::int64_t back = EndPhaseProgress::ResumeOffset(buildingIntervalList, LastLevelIndex);
  // The land leaves the zone before the zone moves; as a child it would be dragged back along with
  // it.
  if (landObj) landObj->transform()->SetParent(transform()->parent(), true);
  const eng::Vec3 p = transform()->localPosition();
  transform()->set_localPosition(eng::Vec3(p.x, p.y, p.z - static_cast<float>(back)));
}

void endPart::PlaceHighScoreMarker() {
  if (HighscoreBoardNoPref == -1 || EndPhaseSettings::PersistentLevel() || !highScoreObj || !PartsParent) return;
  if (HighscoreBoardNoPref < 0 || HighscoreBoardNoPref >= PartsParent->childCount()) {
    eng::Debug::LogWarning("HighscoreBoardNoPref: index " + std::to_string(HighscoreBoardNoPref) +
                               " is outside the row of " + std::to_string(PartsParent->childCount()),
                           this);
    return;
  }
  // The index counts the children of PartsParent, not endBuildings, so it stays right after
  // ResumeRow has cut the front off the row. It is the sibling index that partsDestroyer passes to
  // SaveHighSCore.
  const partsDestroyer* target =
      PartsParent->GetChild(HighscoreBoardNoPref)->gameObject()->GetComponent<partsDestroyer>();
  if (!target || !target->HighScoreBoardPos) return;
  eng::Transform* marker = highScoreObj.get();
  marker->SetParent(target->HighScoreBoardPos.get(), false);
  marker->set_localPosition(eng::Vec3::zero);
  marker->set_localScale(eng::Vec3(1, 1, 1));
  marker->gameObject()->SetActive(true);
}

// ---- progress and counters --------------------------------------------------

int endPart::LevelIndex() const {
  return StoredValues::PrefLevel(RunPrefKeys::LevelNo, 0, 0, StoredValues::kMaxLevelNo, "endPart");
}

void endPart::SaveLevelBuildingInfo(int no) {
  // This changes memory only; the stored index is written by SetGameWin.
  if (EndPhaseSettings::PersistentLevel()) LastLevelIndex = no;
}

void endPart::SaveLastBuildingDestroy() {
  if (!EndPhaseProgress::CanSaveRow(LevelIndex(), static_cast<bool>(currentBuilding))) {
    eng::Debug::LogError("Current Building is null", this);
    return;
  }
  // Without persistent levels 0 is stored. UIHealth falls on landing, so a target whose fatal
  // missile is still in the air does not count as destroyed yet.
  int passed = 0;
  if (EndPhaseSettings::PersistentLevel())
    passed = EndPhaseProgress::TargetsPassed(LastLevelIndex, currentBuilding->UIHealth <= 0, LastDestroyedPart);
  eng::Prefs::SetInt(kTempDestroyedPart, passed);
}

void endPart::SaveHighSCore(int no) {
  // The record compared with is the one read in Awake. It is not updated here, so the second
  // target to fall in a run is measured against the old record too.
  if (EndPhaseProgress::IsFarther(no, HighscoreBoardNoPref)) eng::Prefs::SetInt(kHighscoreBoard, no);
}

void endPart::SetGameWin() {
  // The win panel's video meter can raise the event again in the same scene;
  // only the first arrival saves the row.
  if (gameWinHandled_) return;
  // Set before the checks below, so a win that could not be saved is not tried again when the
  // event returns.
  gameWinHandled_ = true;
  if (!EndPhaseSettings::PersistentLevel()) {
    LastBuildingHealth = LastLevelIndex = 0;
    return;
  }
  partsDestroyer* current = currentBuilding.get();
  if (!EndPhaseProgress::CanSaveRow(LevelIndex(), current)) {
    eng::Debug::LogError("Current Building is null", this);
    return;
  }
  const int shown = eng::RtMath::SaturatingToInt(current->UIHealth);
  // This needs the index of the target under fire, so it comes before LastLevelIndex is replaced
  // by the resume values further down.
  const int passed = EndPhaseProgress::TargetsPassed(LastLevelIndex, shown <= 0, LastDestroyedPart);
  eng::Prefs::SetInt(kLastDestroyedPart, passed);
  eng::Debug::Log("Level Set Last Destroyed Part is : " + std::to_string(passed));
  std::optional<int> nextHealth;
  if (EndPhaseProgress::MovesToNextTarget(LastLevelIndex, shown)) {
    const auto at = std::find(endBuildings.begin(), endBuildings.end(), currentBuilding);
    // A current target that is not in the row leads to index 0, the first entry. When no target
    // follows, nextHealth stays empty and AfterWin has to do without it.
    const int next = at == endBuildings.end() ? 0 : static_cast<int>(at - endBuildings.begin()) + 1;
    if (partsDestroyer* following = CheckedIndex::Get(endBuildings, next, "endPart.endBuildings", this))
      nextHealth = following->totalHealth;
  }
  const EndPhaseProgress::Resume saved =
      EndPhaseProgress::AfterWin(LastLevelIndex, shown, eng::RtMath::SaturatingToInt(current->startHealth), nextHealth,
                                 EndPhaseSettings::PersistentBossHp());
  LastLevelIndex = saved.lastLevelIndex;
  LastBuildingHealth = saved.lastBuildingHealth;
  eng::Prefs::SetInt(kLastLevelIndex, LastLevelIndex);
  eng::Prefs::SetInt(kLastBuildingHealth, LastBuildingHealth);
  eng::Debug::Log("Level Set Last Building Index is : " + std::to_string(LastLevelIndex));
  eng::Debug::Log("Level Set Last Building Health is : " + std::to_string(LastBuildingHealth));
}

void endPart::SaveBoss() {
  // The counters advance once per won run, however often the event comes.
  if (saveBossHandled_) return;
  saveBossHandled_ = true;
  // The flag is raised by partsDestroyer when the boss falls. Without it the first event changes
  // nothing, and later ones are ignored as well.
  if (!isSaveBoss) return;
  // SetBuildsHealth may have wrapped this counter: with 4 boss kinds a saved 4 became 0 there and
  // is stored here as 1. The health counter is not wrapped, so it keeps counting while the bosses
  // repeat.
  ++jackpotBossNopref;
  ++jackpotbossHealthMultiPref;
  ++miniBossNopref;
  eng::Prefs::SetInt(kJackpotBossNo, jackpotBossNopref);
  eng::Prefs::SetInt(kBossHealthMulti, jackpotbossHealthMultiPref);
  eng::Prefs::SetInt(kMiniBossNo, miniBossNopref);
}
