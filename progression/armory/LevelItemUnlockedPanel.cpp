/*
 * Runs one unlock announcement from opening to closing. Opening stores the item and the
 * continuation, fills the texts, reports the unlock, starts the delayed preview and then gives the
 * item its video access. Both buttons end in Close, and the equip button first hands the stored
 * category and index to ItemUnlockRules.
 */
#include "progression/armory/LevelItemUnlockedPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ItemUnlockRules.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(LevelItemUnlockedPanel, eng::Behaviour)
ENG_FIELDS(LevelItemUnlockedPanel, armoryData, armorySave, itemTitle, itemDescription, so, categoryNo, ItemIndex)
ENG_METHODS(LevelItemUnlockedPanel, DisablePlane, DisablePlaneUpgrade)

namespace {
// The preview waits this long (unscaled) so the panel is up first.
constexpr float kPreviewDelay = 0.2f;
}  // namespace

void LevelItemUnlockedPanel::OnEnable() {
  if (ArmoryUI* screen = eng::Object::FindObjectOfType<ArmoryUI>(true))
    if (eng::GameObject* input = screen->eventSystem.get()) input->SetActive(true);
}

void LevelItemUnlockedPanel::OpenItemUnlockPanel(int category, int itemIndex, std::function<void()> onClose) {
  closeAction = std::move(onClose);
  categoryNo = category;
  ItemIndex = itemIndex;
  gameObject()->SetActive(true);
  const ArmoryDataStorage* catalogue = armoryData.get();
  // The panel's own catalogue wins; the store's is the fallback.
  if (!catalogue && armorySave) catalogue = armorySave->armoryData.get();
  const std::string title = ItemUnlockRules::Title(catalogue, category, itemIndex);
  if (eng::Text* text = itemTitle.get()) text->text = title;
  if (eng::Text* text = itemDescription.get())
    text->text = ItemUnlockRules::Description(catalogue, category, itemIndex);
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->UnlockedItem(title, ArmoryItem::CategoryText(category), ItemUnlockRules::HudLevelIndex(), true);
  StartCoroutine(ShowPreview(category, itemIndex));
  // The item gets its video access at once: it is listed as newly unlocked
  // and the armory's cards show it opened.
  if (ArmoryDataSaver* store = armorySave.get()) store->SetRVaccess(category, itemIndex, ItemUnlockRules::HudArmory());
}

// Category and index are passed by value, so the wait doesn't depend on the panel's fields.
eng::Routine LevelItemUnlockedPanel::ShowPreview(int category, int index) {
  co_await eng::WaitRealtime{kPreviewDelay};
  if (shopObj* stage = so.get()) stage->EnablePlaneUpgradeByIndex(category, index);
}

void LevelItemUnlockedPanel::DisablePlane() { Close(); }

void LevelItemUnlockedPanel::DisablePlaneUpgrade() {
  // The result isn't checked, so the panel closes and the level flow goes on even when nothing was
  // equipped.
  ItemUnlockRules::Equip(armorySave.get(), armoryData.get(), categoryNo, ItemIndex);
  Close();
}

void LevelItemUnlockedPanel::Close() {
  // Ends a preview still in its 0.2 second wait; otherwise a quick close would be followed by the
  // stage switching on.
  StopAllCoroutines();
  gameObject()->SetActive(false);
  // The continuation is moved out and the field emptied before the call, so a second Close runs
  // nothing and a continuation that opens the panel again can store its own.
  std::function<void()> next = std::move(closeAction);
  closeAction = nullptr;
  // The continuation may end the scene; the stage is held by a weak handle.
  const eng::Ref<shopObj> stage = so;
  if (next) next();
  if (shopObj* view = stage.get()) view->DisablePlaneUpgrade();
}
