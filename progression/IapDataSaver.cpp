/*
 * Keeps the store state in memory and mirrors it to one JSON file. Awake loads the record, and
 * Start then shows the ticket count, except in the menu. A change of tickets runs through one
 * sequence: the count in memory, the display, the file, then the SkipItsChanged listeners. Code
 * that edits other fields of the record has to call SaveIapData itself for the change to last.
 */
#include "progression/IapDataSaver.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/File.h"
#include "engine/storage/Json.h"
#include "engine/storage/Path.h"
#include "engine/time/Application.h"
#include "progression/ArmoryUI.h"
#include "progression/SavingNameSO.h"
#include "run/IngameUI.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"

ENG_COMPONENT(IapDataSaver, eng::Behaviour)
ENG_FIELDS(IapDataSaver, saveData, iapData, UI, armoryUI, isPlayerbase, vM, isMenu)
ENG_METHODS(IapDataSaver, LoadIapData, SaveIapData, NotifySkipItsChanged)

void IapDataSaver::Awake() { LoadIapData(); }

void IapDataSaver::Start() {
  if (isMenu) return;
  if (!UI) UI = IngameUI::Instance.get();
  if (IngameUI* ui = UI.get(); ui && !armoryUI) armoryUI = ui->armorUI.get();
  ShowSkipIts();
}

std::string IapDataSaver::SavePath() const {
  std::string baseName;
  if (const SavingNameSO* names = saveData.get()) baseName = names->IapSaveName;
  if (baseName.empty()) {
    // Without the name table the store still keeps its state, under the
    // name the debug panel's sample file uses.
    eng::Debug::LogWarning("IapDataSaver:: saveData has no IapSaveName; using \"IapData\".");
    baseName = "IapData";
  }
  return eng::Path::Combine(eng::Application::persistentDataPath(), baseName + ".json");
}

// Keeps the first of each number and the order: 3, 1, 3, 2 becomes 3, 1, 2. It runs after a load
// and before a save, so repeats already in a file go too.
void IapDataSaver::RemoveRepeatedPlanes() {
  std::vector<int> unique;
  for (int plane : iapData.IapUnlockedPlanes)
    if (std::find(unique.begin(), unique.end(), plane) == unique.end()) unique.push_back(plane);
  iapData.IapUnlockedPlanes = std::move(unique);
}

void IapDataSaver::LoadIapData() {
  const std::string path = SavePath();
  if (!eng::File::Exists(path)) {
    eng::Debug::Log("There is no Iapfiles to load!");
    return;
  }
  std::string text;
  // Parsed into a local record first, so a failed read leaves the scene's record whole.
  IapData loaded;
  if (!eng::File::TryReadAllText(path, text) || !eng::json::FromJson(text, loaded)) {
    // Kept aside so the next save cannot destroy what the player had.
    eng::File::MoveAside(path);
    return;
  }
  iapData = std::move(loaded);
  RemoveRepeatedPlanes();
  eng::Debug::Log("Loaded IapData:" + eng::json::ToJson(iapData));
}

void IapDataSaver::SaveIapData() {
  RemoveRepeatedPlanes();
  const std::string text = eng::json::ToJson(iapData);
  eng::File::WriteAllText(SavePath(), text);
  eng::Debug::Log("iaps SaveIapData:" + text);
}

void IapDataSaver::ShowSkipIts() {
  if (isPlayerbase) {
    if (VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get())
      haptics->SetSkipItsText(iapData.skipItsCount);
    return;
  }
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->SetSkipItsText(iapData.skipItsCount);
}

void IapDataSaver::AddSkipIts(int addVal) {
  iapData.skipItsCount += addVal;
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) {
    ui->SetSkipItsText(iapData.skipItsCount);
    ui->ScaleSkipIts();
  }
  // Saved before the event is raised, so a listener that reads the file finds the new count.
  SaveIapData();
  NotifySkipItsChanged();
}

void IapDataSaver::UseSkipIts(const std::string& location) {
  iapData.skipItsCount -= 1;
  ShowSkipIts();
  SaveIapData();
  NotifySkipItsChanged();
  // The count passed is the one after the spend: with 3 tickets held, the call carries 1 spent and
  // 2 left.
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(true, 1, iapData.skipItsCount, location, "videoTickets", "NO SHOP");
}

void IapDataSaver::NotifySkipItsChanged() { SkipItsChanged.Invoke(iapData.skipItsCount); }
