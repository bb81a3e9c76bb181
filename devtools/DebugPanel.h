#pragma once
// The developer panel: jumps to any level, steps the level number up and
// down, sets the cash, bricks and skip tickets, overrides the game speed,
// writes sample armory saves with everything unlocked and wipes the saved
// data. It registers itself as `Instance` when created (the first panel
// wins); the common canvas shows and hides it. It opens only once the debug
// lock is passed, and every action checks the lock again. Everything it
// changes goes straight to the preferences, the save files (or the start-up
// loader) and takes effect when the next scene loads.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/RunPrefKeys.h"

class IapDataSaver;
class OV_RemoteConfigHelper;
class SavingNameSO;
class levelloader;
namespace eng {
class InputField;
}

class DebugPanel : public eng::Behaviour {
 public:
  static inline eng::Ref<DebugPanel> Instance;
  static constexpr std::string_view LEVEL_NO_PREF = RunPrefKeys::LevelNo;
  static constexpr std::string_view LEVEL_PROGRESS_NO = RunPrefKeys::LevelProgress;
  // Levels per five-step cycle; the last of each is a boss level.
  static constexpr int kCycle = 5;
  // The rocket levels that play in order before the loop begins.
  static constexpr int kOrderedRocketLevels = 35;

  eng::Ref<eng::InputField> txtInput_levelNr;  // the level number, 1-based
  eng::Ref<eng::InputField> txtInput_Bricks, txtInput_Cash, txtInput_Skip;
  eng::Ref<IapDataSaver> iapDataSaver;
  eng::Ref<SavingNameSO> saveData;  // the save files' names
  int _currentLvlNr = 0;            // the 0-based level index the +/- buttons work on
  eng::Ref<levelloader> _levelLoader;
  eng::Ref<OV_RemoteConfigHelper> remoteConfigHelper;

  void Awake() override;
  // Finds the helper and the loader, reads the level index and shows it.
  void OnEnable() override;
  // Shows or hides the panel's parent object, or the panel's own object when
  // it has no parent. It is not shown while the lock is closed.
  void SetSelfActive(bool isActive);

  // The level jump to the typed level number (nothing when it does not
  // parse or is below 1).
  void Load();
  void AddLevelNr();
  // Never below level index 0.
  void SubLevelNr();
  void ChangeLeavelNr(int value);
  void ResetLevelProgressNr();
  void ReadLocalData();
  void WriteLocalData();
  void RefreashUI();
  // The game-speed override of the remote-configuration helper (0 = none).
  void ChangeSpeed2(float speed);
  // The typed count becomes the bricks, the cash or the skip tickets (not
  // added); a count that does not parse or is below 0 changes nothing.
  void AddBrick();
  void AddCash();
  void AddSkip();
  // Everything unlocked: ten million cash and the five sample armory files.
  void SetUpgradePrice();
  // Deletes every preference and the regular files directly in the
  // persistent data folder (no sub-folder is entered, no link followed).
  void ClearPersistentData();
  void onValueChanged(std::string text) { (void)text; }

  // The typed text as a count: a whole number of 0 or more.
  [[nodiscard]] static bool TryParseCount(const std::string& text, int& out);
  // The loop start of the looped levels, or none (with a warning) when it
  // leaves no levels to loop through.
  static bool LoopStartUsable(int loopStart);

  // The rocket levels before level `levelNumber` (1-based): every fifth
  // level is a boss level.
  static int RocketLevelsBefore(int levelNumber);

 private:
  // The loader's next scene: 1 (rocket level) or 2 (boss level). Logs and
  // changes nothing without a loader.
  void SetLoaderScene(int buildIndex);
  OV_RemoteConfigHelper* Helper();
  IapDataSaver* Store();
  // False, with a warning naming the action, while the lock is closed.
  bool Unlocked(const char* action) const;
};
