#pragma once
// The panel that announces an item unlocked by the level number: it names
// and describes the item from the catalogue, shows it on the preview stage,
// gives it video access (so it is listed as newly unlocked and drawn first
// in the next crates), and closes either only continuing the level flow or
// equipping the item first.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/graphics/Text.h"

class ArmoryDataSaver;
class ArmoryDataStorage;
class shopObj;

class LevelItemUnlockedPanel : public eng::Behaviour {
 public:
  eng::Ref<ArmoryDataStorage> armoryData;
  eng::Ref<ArmoryDataSaver> armorySave;
  eng::Ref<eng::Text> itemTitle;
  eng::Ref<eng::Text> itemDescription;
  eng::Ref<shopObj> so;  // the preview stage
  int categoryNo = 0;
  int ItemIndex = 0;

  // Whenever the panel shows, the armory screen's input object comes back.
  void OnEnable() override;
  // Shows the panel on item `itemIndex` of `category`; `onClose` runs when
  // the panel closes.
  void OpenItemUnlockPanel(int category, int itemIndex, std::function<void()> onClose);
  // The close button: continues the level flow and hides the preview.
  void DisablePlane();
  // The equip button: equips the item, then continues like the close button.
  void DisablePlaneUpgrade();

 private:
  eng::Routine ShowPreview(int category, int index);
  // Hides the panel and the preview, then runs the continuation once.
  void Close();

  std::function<void()> closeAction;
};
