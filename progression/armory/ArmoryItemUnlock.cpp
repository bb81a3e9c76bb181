/*
 * Presents a newly unlocked bomb, plane or gun and decides when the unlock is reported.
 * OpenItemUnlockPanel stores the category and index, fills the texts and swaps in the model, then
 * follows one of two paths. Without video access the unlock is reported and the card is entered as
 * newly unlocked at once; with it the video button replaces the equip button and the report waits
 * for GrantEquipItem. The button handlers work on the stored category and index, so they depend on
 * the panel having been opened first.
 */
#include "progression/armory/ArmoryItemUnlock.h"

#include <string>

#include "base/PlayerBase.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "foundation/ads/admanager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ItemUnlockRules.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"

ENG_COMPONENT(ArmoryItemUnlock, eng::Behaviour)
ENG_FIELDS(ArmoryItemUnlock, pB, itemUnlockPanel, itemTitle, itemDescription, RocketMesh, RocketItems, rocketParent,
           planeItems, gunItems, _planeVariantGroups, currentItem, armoryData, armorySave, categoryNo, index, iapdData,
           skipItsObj, abM, NormalButton, rvButton, _greenBombOrderApplied)
ENG_METHODS(ArmoryItemUnlock, EquipItem, RvEquipItem, ApplyGreenBombOrder)

namespace {
void SetShown(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

// The bomb order is applied here, when the remote values arrive and again at each opening, because
// the switch may have no answer yet at any one of these moments.
void ArmoryItemUnlock::Start() {
  if (!abM) abM = ABmanager::Instance;
  ApplyGreenBombOrder();
}

void ArmoryItemUnlock::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ArmoryItemUnlock::ApplyGreenBombOrder);
}

void ArmoryItemUnlock::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &ArmoryItemUnlock::ApplyGreenBombOrder);
}

void ArmoryItemUnlock::ApplyGreenBombOrder() {
  bool greenFirst = false;
  // Without an answer from the switch the meshes keep their present order.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  // Meshes are told apart by asset path; an empty slot yields an empty string rather than a null
  // access.
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<eng::Ref<eng::Mesh>>>(
      &RocketItems, greenFirst, [](const eng::Ref<eng::Mesh>& m) { return m ? m->assetPath() : std::string(); });
}

bool ArmoryItemUnlock::VideoAccess() const {
  const ABmanager* ab = abM ? abM.get() : ABmanager::Instance.get();
  // The remote value's default when the holder is missing.
  return ab ? ab->RVforAccess() : true;
}

void ArmoryItemUnlock::OpenItemUnlockPanel(int category, int itemIndex, ArmoryDataSaver* store) {
  if (store) armorySave = store;
  ApplyGreenBombOrder();
  // Read once and passed along, so that the report, the newly-unlocked entry and the buttons all
  // follow the same answer even if the remote value changes.
  const bool rvAccess = VideoAccess();
  // Must be set before ReportUnlock, which takes the item from these fields and not from
  // parameters.
  categoryNo = category;
  index = itemIndex;
  const ArmoryDataStorage* catalogue = armoryData ? armoryData.get() : nullptr;
  // The panel's own catalogue comes first; the store's copy stands in when the panel has none.
  if (!catalogue && armorySave) catalogue = armorySave->armoryData.get();
  if (eng::Text* text = itemTitle.get()) text->text = ItemUnlockRules::Title(catalogue, category, itemIndex);
  if (eng::Text* text = itemDescription.get())
    text->text = ItemUnlockRules::Description(catalogue, category, itemIndex);
  ShowModel(category, itemIndex);
  if (!rvAccess) ReportUnlock();
  SetShown(itemUnlockPanel, true);
  if (!rvAccess) {
    if (ArmoryDataSaver* saver = armorySave.get()) saver->AddNewlyUnlockedCard(category, itemIndex);
  }
  CheckRV(rvAccess);
}

void ArmoryItemUnlock::ShowModel(int category, int itemIndex) {
  SetShown(currentItem, false);
  // Cleared so that an early return below leaves no stale model recorded as the one shown.
  currentItem = nullptr;
  if (category == 1) {
    eng::Transform* planes = planeItems.get();
    if (!planes || itemIndex < 0 || itemIndex >= planes->childCount()) {
      eng::Debug::LogWarning("ArmoryItemUnlock:: no model for plane " + std::to_string(itemIndex) + ".", this);
      return;
    }
    currentItem = planes->GetChild(itemIndex)->gameObject();
    currentItem->SetActive(true);
    ActivatePlaneUnlockVisual(itemIndex);
  } else if (category == 2) {
    eng::Transform* guns = gunItems.get();
    if (!guns || itemIndex < 0 || itemIndex >= guns->childCount()) {
      eng::Debug::LogWarning("ArmoryItemUnlock:: no model for gun " + std::to_string(itemIndex) + ".", this);
      return;
    }
    currentItem = guns->GetChild(itemIndex)->gameObject();
    currentItem->SetActive(true);
  } else {
    // Bombs share one model whose mesh is swapped, unlike planes and guns, which have a child
    // each. If the mesh is missing, the model is still shown with the mesh it last had.
    currentItem = rocketParent;
    if (itemIndex < 0 || itemIndex >= static_cast<int>(RocketItems.size()) ||
        !RocketItems[static_cast<std::size_t>(itemIndex)]) {
      eng::Debug::LogWarning("ArmoryItemUnlock:: no mesh for bomb " + std::to_string(itemIndex) + ".", this);
    } else if (eng::MeshFilter* mesh = RocketMesh.get()) {
      mesh->sharedMesh = RocketItems[static_cast<std::size_t>(itemIndex)];
    }
    SetShown(currentItem, true);
  }
}

void ArmoryItemUnlock::ActivatePlaneUnlockVisual(int planeIndex) {
  eng::Transform* planes = planeItems.get();
  if (planeIndex < 0 || !planes || planeIndex >= planes->childCount()) return;
  eng::Transform* root = planes->GetChild(planeIndex);
  PlaneUpgradeVariantGroup* group = nullptr;
  // A plane without a variant group falls back to making a child of its model visible, so the
  // panel does not depend on every plane having variants.
  if (!PlaneUpgradeVariantGroup::TryGetVariantGroup(_planeVariantGroups, root, planeIndex, group)) {
    PlaneUpgradeVariantGroup::EnsureFallbackPlaneChildVisible(root);
    return;
  }
  PlaneSkinTargets* targets = nullptr;
  group->ActivateVariant(group->GetVariantIndex(armorySave.get(), planeIndex), root, targets);
}

void ArmoryItemUnlock::ReportUnlock() {
  pluginScript* analytics = pluginScript::Instance.get();
  if (!analytics) return;
  const ArmoryDataStorage* catalogue = armoryData ? armoryData.get() : nullptr;
  if (!catalogue && armorySave) catalogue = armorySave->armoryData.get();
  analytics->UnlockedItem(ItemUnlockRules::Title(catalogue, categoryNo, index), ArmoryItem::CategoryText(categoryNo),
                          ItemUnlockRules::HudLevelIndex(), true);
}

void ArmoryItemUnlock::EquipItem() { ItemUnlockRules::Equip(armorySave.get(), armoryData.get(), categoryNo, index); }

void ArmoryItemUnlock::RvEquipItem() {
  // The reward name uses the text on screen, so OpenItemUnlockPanel must have filled the title
  // before the button is pressed.
  const std::string title = itemTitle ? itemTitle->text : std::string();
  admanager::RewardButtonFor("RVAccess" + title, this, &ArmoryItemUnlock::GrantEquipItem, skipItsObj.get(), false);
}

void ArmoryItemUnlock::GrantEquipItem(bool success) {
  // A failed video changes nothing: the panel stays open and the player can try again.
  if (!success) return;
  // In the player base there is no HUD and no armory screen: the access flag
  // and the newly-unlocked entry are set and saved all the same.
  if (ArmoryDataSaver* store = armorySave.get()) store->SetRVaccess(categoryNo, index, ItemUnlockRules::HudArmory());
  // Equipping follows the access flag set above, so the store already holds the access when the
  // item is equipped.
  EquipItem();
  ReportUnlock();
  SetShown(itemUnlockPanel, false);
  if (PlayerBase* base = pB.get()) base->UnholdShoot();
}

void ArmoryItemUnlock::CheckRV(bool rvAccess) {
  if (!rvAccess) return;
  SetShown(NormalButton, false);
  SetShown(rvButton, true);
  const IapDataSaver* store = iapdData.get();
  // Without a purchase store the ticket icon is hidden.
  SetShown(skipItsObj, store && store->CheckSkipIts());
}
