/*
 * Holds two records in memory and writes each to its own file. Awake has to come first, because it
 * builds the paths that the load and save methods use. A changing method edits its record and then
 * saves that whole record, so a caller needs no separate save. The revenge data lies in parallel
 * lists joined only by position, which is why entries are added, replaced and removed at matching
 * indices.
 */
#include "base/MetaDataSaver.h"

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "progression/stores/RecordFile.h"

ENG_COMPONENT(MetaDataSaver, eng::Behaviour)
ENG_FIELDS(MetaDataSaver, metaData, attackData)
ENG_METHODS(MetaDataSaver, LoadGame, LoadAttackData, SaveGame, SaveAttackGame, RemoveRevengeList, ResetAttackFreeCount,
            ReduceAttackFreeCount, ResetForceBase, ResetPartSegment)

namespace {
// Used for the load log only: {3, 5} becomes "[3, 5]" and an empty list "[]".
template <class T>
std::string ListText(const std::vector<T>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    // The choice must be made at compile time, since std::to_string has no overload for
    // std::string and a plain if would not compile.
    if constexpr (std::is_same_v<T, std::string>)
      out += list[i];
    else
      out += std::to_string(list[i]);
  }
  return out + "]";
}

// The bounds test lets one index be applied to lists of different lengths: with 3 names and 1
// loot, index 2 removes a name and leaves the loots alone.
template <class T>
void EraseAt(std::vector<T>& list, int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) list.erase(list.begin() + index);
}
}  // namespace

void MetaDataSaver::Awake() {
  saveFilePath = RecordFile::PathFor("PlayerData");
  saveAttackFilePath = RecordFile::PathFor("AttackData");
  LoadGame();
  LoadAttackData();
}

void MetaDataSaver::LoadGame() {
  // Only Loaded reaches the summary log; the other two results leave early.
  switch (RecordFile::TryLoad(saveFilePath, metaData, "MetaDataSaver")) {
    case RecordFile::Read::Missing: eng::Debug::Log("There is no save files to load!"); return;
    case RecordFile::Read::Unreadable: return;
    case RecordFile::Read::Loaded: break;
  }
  eng::Debug::Log("Load game complete! \nPlayer name: " + ListText(metaData.enemyName) +
                  ", Player Flag: " + ListText(metaData.flagNo));
}

void MetaDataSaver::LoadAttackData() {
  switch (RecordFile::TryLoad(saveAttackFilePath, attackData, "MetaDataSaver")) {
    case RecordFile::Read::Missing: eng::Debug::Log("There is no Attack files to load!"); return;
    case RecordFile::Read::Unreadable: return;
    case RecordFile::Read::Loaded: break;
  }
  eng::Debug::Log("Load Attackgame complete!");
}

// Returns nothing to the caller. When TrySave reports failure the success message is left out and
// the change stays in memory.
void MetaDataSaver::SaveGame() {
  if (RecordFile::TrySave(saveFilePath, metaData, "MetaDataSaver"))
    eng::Debug::Log("Save file created at: " + saveFilePath);
}

void MetaDataSaver::SaveAttackGame() {
  if (RecordFile::TrySave(saveAttackFilePath, attackData, "MetaDataSaver"))
    eng::Debug::Log("Save Attack file created at: " + saveAttackFilePath);
}

void MetaDataSaver::RemoveRevengeList() {
  // Removing "entry revengeNo" while no revenge is chosen would drop an
  // opponent the player never avenged.
  if (!metaData.isRevenge) {
    eng::Debug::LogWarning("MetaDataSaver:: no revenge is chosen; the revenge list is left as it is.");
    return;
  }
  const int index = metaData.revengeNo;
  // A bad index does not stop the method: the choice is still cleared and saved, so a stale number
  // cannot keep isRevenge set.
  if (index < 0 || index >= GetEnemyCount())
    eng::Debug::LogWarning("MetaDataSaver:: revenge entry " + std::to_string(index) + " is outside the list of " +
                           std::to_string(GetEnemyCount()) + "; only the choice is cleared.");
  // The same index is taken from the three lists so that later entries move together: removing 1
  // from A, B, C puts C's name, flag and loot at 1.
  EraseAt(metaData.enemyName, index);
  EraseAt(metaData.flagNo, index);
  EraseAt(metaData.loots, index);
  // Entry 0 is a real entry, so revengeNo alone cannot mean "none"; isRevenge tells whether a
  // choice exists.
  metaData.revengeNo = 0;
  metaData.isRevenge = false;
  SaveGame();
}

// Each call changes and saves the state, so it cannot serve as a query; two calls in a row restore
// the old value.
bool MetaDataSaver::AddEnemyShield() {
  attackData.addEnemyShield = !attackData.addEnemyShield;
  SaveAttackGame();
  return attackData.addEnemyShield;
}

std::string MetaDataSaver::GetEnemyName(int index) const {
  if (index < 0 || index >= GetEnemyCount()) {
    eng::Debug::LogWarning("MetaDataSaver:: no opponent " + std::to_string(index) + " in the revenge list.");
    return {};
  }
  return metaData.enemyName[static_cast<std::size_t>(index)];
}

int MetaDataSaver::GetFlgNo(int index) const {
  // Checked against flagNo itself rather than the name count, so a shorter flag list is caught
  // too.
  if (index < 0 || static_cast<std::size_t>(index) >= metaData.flagNo.size()) {
    eng::Debug::LogWarning("MetaDataSaver:: no flag " + std::to_string(index) + " in the revenge list.");
    return 0;
  }
  return metaData.flagNo[static_cast<std::size_t>(index)];
}

// Name and flag are appended together to share a position. The loot follows separately through
// AddLoot, so loots must be added in the same order as the opponents.
void MetaDataSaver::AddEnemyData(const std::string& name, int flgNo) {
  metaData.enemyName.push_back(name);
  metaData.flagNo.push_back(flgNo);
  eng::Debug::Log("Adding EnemyName");
  SaveGame();
}

void MetaDataSaver::ReplaceEnemyData(int index, const std::string& name, int flgNo) {
  // Both lists are checked before either is written, so an entry is never half replaced.
  if (index < 0 || index >= GetEnemyCount() || static_cast<std::size_t>(index) >= metaData.flagNo.size()) {
    eng::Debug::LogWarning("MetaDataSaver:: no opponent " + std::to_string(index) + " to replace.");
    return;
  }
  metaData.enemyName[static_cast<std::size_t>(index)] = name;
  metaData.flagNo[static_cast<std::size_t>(index)] = flgNo;
  SaveGame();
}

// The value goes to the first position without a loot: with 3 names and 2 loots it belongs to
// entry 2.
void MetaDataSaver::AddLoot(int Loot) {
  metaData.loots.push_back(Loot);
  SaveGame();
}

// The index is stored as given; RemoveRevengeList and the getters check the range when they use
// one.
void MetaDataSaver::SetRevengeData(int index) {
  metaData.revengeNo = index;
  metaData.isRevenge = true;
  SaveGame();
}

void MetaDataSaver::SaveAttackEnterName(const std::string& name) {
  metaData.AttackEntername = name;
  SaveGame();
}

void MetaDataSaver::SaveRvEntrance(const std::string& name) {
  metaData.AttackRvEntrance = name;
  SaveGame();
}

// Starting from 0, three calls return 1, 2 and 2, and the third writes no file.
int MetaDataSaver::SetAttackFreeCOunt() {
  if (metaData.freeAttackNo <= 1) {
    metaData.freeAttackNo += 1;
    SaveGame();
  }
  return metaData.freeAttackNo;
}

void MetaDataSaver::ResetAttackFreeCount() {
  metaData.freeAttackNo = 0;
  SaveGame();
}

// Writes both files: AddEnemyShield saves the attack record and SaveGame the reduced count.
void MetaDataSaver::ReduceAttackFreeCount() {
  AddEnemyShield();
  metaData.freeAttackNo -= 1;
  SaveGame();
}

void MetaDataSaver::ResetForceBase() {
  if (!metaData.baseForceLand) return;
  metaData.baseForceLand = false;
  SaveGame();
}

void MetaDataSaver::ResetPartSegment() {
  attackData.CurrentsegmentNo = 0;
  SaveAttackGame();
}

// With length 3 the segment goes 0, 1, 2 and then stays at 2. A call with isStart true only
// reports the stored segment.
int MetaDataSaver::AddPartSegment(int length, bool isStart) {
  if (attackData.CurrentsegmentNo < length - 1 && !isStart) {
    attackData.CurrentsegmentNo += 1;
    SaveAttackGame();
  }
  return attackData.CurrentsegmentNo;
}
