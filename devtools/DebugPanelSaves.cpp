// The developer panel's currencies, sample saves and wipe.
#include <filesystem>
#include <system_error>

#include "devtools/DebugPanel.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/loop/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/GameHooks.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "progression/catalogue/SavingNameSO.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/stores/RecordFile.h"

namespace {

// SetUpgradePrice stores this amount and hands the same one to the HUD, so the saved and the
// displayed cash agree.
constexpr int kUnlockEverythingCash = 10000000;

// The typed count of a field, or none (logged) when it is no count.
bool ReadCount(const eng::Ref<eng::InputField>& field, const char* what, int& out) {
  // An unassigned field fails without a log; only text that TryParseCount refuses gets the
  // warning. Callers stop on false, before they write anything.
  if (!field) return false;
  if (DebugPanel::TryParseCount(field->text, out)) return true;
  eng::Debug::LogWarning(std::string("DebugPanel:: the ") + what + " count must be a whole number of 0 or more.");
  return false;
}

template <class T>
bool WriteSample(const std::string& baseName, const T& record) {
  // A blank name writes no file. SetUpgradePrice does not stop on a false result, so the other
  // records are still written.
  if (baseName.empty()) return false;
  return eng::SaveFile(RecordFile::PathFor(baseName)).Save(record);
}

}  // namespace

void DebugPanel::AddBrick() {
  if (!Unlocked("AddBrick")) return;
  int count = 0;
  if (!ReadCount(txtInput_Bricks, "brick", count)) return;
  // The typed count replaces the stored one and is not added to it: 5 typed over 20 stored leaves
  // 5.
  eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, count);
  eng::Prefs::Save();
  if (GameHooks::setHudBricks) GameHooks::setHudBricks(count);
}

void DebugPanel::AddCash() {
  if (!Unlocked("AddCash")) return;
  int count = 0;
  if (!ReadCount(txtInput_Cash, "cash", count)) return;
  eng::Prefs::SetInt(RunPrefKeys::Cash, count);
  eng::Prefs::Save();
  // The HUD saves its shown cash again when the run ends: it shows this one.
  if (GameHooks::setHudCash) GameHooks::setHudCash(count);
}

IapDataSaver* DebugPanel::Store() {
  // The saver that is found is kept for later calls; a search that finds none leaves the field
  // empty, so the next call looks again.
  if (!iapDataSaver) iapDataSaver = eng::Object::FindObjectOfType<IapDataSaver>(true);
  return iapDataSaver.get();
}

void DebugPanel::AddSkip() {
  if (!Unlocked("AddSkip")) return;
  int count = 0;
  if (!ReadCount(txtInput_Skip, "skip-ticket", count)) return;
  IapDataSaver* store = Store();
  if (!store) {
    eng::Debug::LogWarning("DebugPanel:: IapDataSaver is not found.");
    return;
  }
  // Through the store's own change, so the counter and its listeners follow.
  store->AddSkipIts(count - store->GetSkipItsCount());
}

void DebugPanel::SetUpgradePrice() {
  if (!Unlocked("SetUpgradePrice")) return;
  eng::Prefs::SetInt(RunPrefKeys::Cash, kUnlockEverythingCash);
  eng::Prefs::Save();
  if (GameHooks::setHudCash) GameHooks::setHudCash(kUnlockEverythingCash);
  // The cash is already stored and shown at this point, so missing save names cost only the sample
  // files.
  const SavingNameSO* names = saveData.get();
  if (!names) {
    eng::Debug::LogWarning("DebugPanel:: the save names are not assigned; no sample files are written.");
    return;
  }
  ArmoryDataSaver::RVCardAcess access;
  access.rocketsUnlocked.assign(8, true);
  access.planesUnlocked.assign(9, true);
  access.gunsUnlocked.assign(5, true);
  ArmoryDataSaver::GunData gun;
  gun.currentGunNo = 0;
  gun.totalUnlocked = 5;
  gun.totalUnlockedList.assign(5, true);
  gun.nextBaseLevel = 3;
  gun.upgrades.assign(5, 0);
  ArmoryDataSaver::PlaneData plane;
  plane.currentPlaneNo = 0;
  plane.totalUnlocked = 5;
  plane.totalUnlockedList.assign(8, true);
  plane.nextBaseLevel = 4;
  plane.upgrades.assign(9, 0);
  ArmoryDataSaver::RocketData rocket;
  rocket.currentRocketNo = 1;
  rocket.totalUnlocked = 8;
  rocket.totalUnlockedList.assign(8, true);
  rocket.nextBaseLevel = 5;
  rocket.upgrades.assign(8, 0);
  ArmoryDataSaver::CardsData cards;
  cards.currentRocketCards.assign(8, 1000);
  cards.currentPlaneCards.assign(9, 2000);
  // This has to follow the assign, which fills all nine entries with 2000; the result is 1000 and
  // then eight times 2000.
  cards.currentPlaneCards[0] = 1000;
  cards.currentGunCards.assign(5, 2000);
  cards.currentGunCards[0] = 2080;
  cards.NewlyUnlockedCards = {eng::Vec3Int(0, 1, 3)};
  WriteSample(names->RVAccessSaveName, access);
  WriteSample(names->GunSaveName, gun);
  WriteSample(names->PlaneSaveName, plane);
  WriteSample(names->RocketSaveName, rocket);
  WriteSample(names->cardSaveName, cards);
}

void DebugPanel::ClearPersistentData() {
  if (!Unlocked("ClearPersistentData")) return;
  eng::Prefs::DeleteAll();
  eng::Prefs::Save();
  namespace fs = std::filesystem;
  const fs::path folder = eng::Application::persistentDataPath();
  std::error_code ec;
  // symlink_status describes a link itself and not its target, so a linked folder fails the
  // directory test below and no file is reached through it.
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return;
  if (!fs::is_directory(status)) {
    eng::Debug::LogWarning(
        "DebugPanel:: the persistent data folder is not a folder (a link is not followed); nothing is deleted.");
    return;
  }
  // ec ends the walk when the folder cannot be opened or advanced. Each entry has an error code of
  // its own, so one file that cannot be deleted does not stop the rest.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // Only regular files directly in the folder; a link (to a file or a
    // folder) and a sub-folder are left alone.
    if (!fs::is_regular_file(it->symlink_status(entryError)) || entryError) continue;
    // remove also gives false when the file is already gone, but then without an error, so that
    // case is not logged.
    if (!fs::remove(it->path(), entryError) && entryError)
      eng::Debug::LogWarning("DebugPanel:: cannot delete '" + it->path().string() + "': " + entryError.message());
  }
}
