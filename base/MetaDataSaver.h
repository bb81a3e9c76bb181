#pragma once
// The save store of the base metagame: two plain records, each in a JSON file
// of its own in the persistent data folder, rewritten whole by every change.
// One store stands in every scene that needs it; each reads both files when
// it is created, so the copies meet only through the files.
//
// Files: "<persistent data>/PlayerData.json" (MetaData) and
// "<persistent data>/AttackData.json" (AttackData). A missing file keeps the
// scene's record; a file that does not parse is moved aside and the scene's
// record kept (the save-file mechanism of the stores).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"

class MetaDataSaver : public eng::Behaviour {
 public:
  // The revenge list (entry i is position i of enemyName, flagNo and loots),
  // the attack-level entry and the base unlock.
  struct MetaData {
    std::vector<std::string> enemyName;
    std::vector<int> flagNo;
    std::vector<int> loots;  // may lag behind the names until the loot is known
    bool isRevenge = false;  // the attack level being entered avenges entry revengeNo
    int revengeNo = 0;
    bool baseUnlocked = false;
    bool baseForceLand = false;
    int freeAttackNo = 0;
    std::string AttackEntername = "main screen";  // contains "base" when entered from the player base
    std::string AttackRvEntrance = "free";
  };
  struct AttackData {
    bool addEnemyShield = false;  // after its toggle, true: the enemy base stands without shields
    int CurrentsegmentNo = 0;
  };

  std::string saveFilePath;
  std::string saveAttackFilePath;
  MetaData metaData;
  AttackData attackData;

  // Sets the two paths and reads both files.
  void Awake() override;

  void LoadGame();
  void LoadAttackData();
  void SaveGame();
  void SaveAttackGame();

  int GetEnemyCount() const { return static_cast<int>(metaData.enemyName.size()); }
  int GetLootCount() const { return static_cast<int>(metaData.loots.size()); }

  // The name and flag of revenge entry `index`; an index outside the lists
  // reads as an empty name and flag 0 (logged).
  std::string GetEnemyName(int index) const;
  int GetFlgNo(int index) const;

  void AddEnemyData(const std::string& name, int flgNo);
  // Overwrites the name and flag of entry `index`; its loot stays. An index
  // outside the lists changes nothing (logged).
  void ReplaceEnemyData(int index, const std::string& name, int flgNo);
  void AddLoot(int Loot);
  void SetRevengeData(int index);
  void SaveAttackEnterName(const std::string& name);
  void SaveRvEntrance(const std::string& name);
  // Counts a free attack entry, up to 2; returns the count afterwards.
  int SetAttackFreeCOunt();
  void ResetAttackFreeCount();
  void ReduceAttackFreeCount();
  // Clears the forced-landing marker; writes only when it was set.
  void ResetForceBase();
  void ResetPartSegment();
  // Advances the reached segment while below the last of `length` and not at
  // start; writes only when it advanced. Returns the segment afterwards.
  int AddPartSegment(int length, bool isStart);

  // Removes the chosen revenge entry (name, flag and loot) from the lists,
  // clears the choice and saves. Without a chosen revenge nothing is removed;
  // a list too short to hold the entry is left as it is.
  void RemoveRevengeList();
  // Flips the enemy-shield alternation, saves, and returns the new value.
  bool AddEnemyShield();
};

ENG_RECORD(MetaDataSaver::MetaData, enemyName, flagNo, loots, isRevenge, revengeNo, baseUnlocked, baseForceLand,
           freeAttackNo, AttackEntername, AttackRvEntrance)
ENG_RECORD(MetaDataSaver::AttackData, addEnemyShield, CurrentsegmentNo)
