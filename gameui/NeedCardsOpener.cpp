// Opens the not-enough-cards popup for the armory (progression/armory/
// NeedCardsOpener.h): the popup manager shows "PopupNeedCards", the popup
// learns its item, and its "start new level" choice closes the armory screen
// that was open (its item page with it); its other choices leave the armory
// as it is.

#include "progression/armory/NeedCardsOpener.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Registration.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/PopupNeedCardsPanel.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LootManager.h"

namespace {

void OpenNeedCards(ArmoryItem* item, bool singleItemCrate) {
  if (!item) return;
  ArmoryUI* armory = ArmoryUI::Current();
  if (singleItemCrate && armory)
    if (LootManager* loot = armory->lootM.get()) loot->OnlyOneItem = item;
  PopupManager* manager = PopupManager::Instance();
  PopupNeedCardsPanel* popup =
      manager ? manager->Show<PopupNeedCardsPanel>(PopupManager::PopupType::PopupNeedCards) : nullptr;
  if (!popup) {
    eng::Debug::LogWarning("NeedCardsOpener:: no \"PopupNeedCards\" popup is registered; nothing opens.");
    return;
  }
  popup->set_ItemData(item);
  eng::Ref<ArmoryUI> screen = armory;
  popup->OnClick = [screen](PopupNeedCardsPanel::OnClickType type) {
    if (type != PopupNeedCardsPanel::OnClickType::StartNewLevel) return;
    ArmoryUI* open = screen.get();
    if (!open) return;
    // The item page closes with the armory: the player is back in the
    // level's menu, not on a page left over it.
    if (open->isInfoPanelOpen) open->CloseArmoryItemPanel();
    open->CloseArmory();
  };
}

void SetNeedCardsOpener() { NeedCardsOpener::open = &OpenNeedCards; }

}  // namespace

ENG_REGISTRATION_STEP(&SetNeedCardsOpener)
