#pragma once
// The panel that announces an item unlocked by the player-base level: the
// item's name and description over its 3D model (a plane in the model
// variant of its upgrade level), with an equip button, or, while the remote
// value "rv_for_access" is on, a button that equips it after a rewarded
// video (or a skip ticket) and gives it video access.
//
// The base-level unlock has marked the item unlocked and saved it before
// the panel opens; the panel only decides how it is equipped.

#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Text.h"

class ABmanager;
class ArmoryDataSaver;
class ArmoryDataStorage;
class IapDataSaver;
class PlaneUpgradeVariantGroup;
class PlayerBase;

class ArmoryItemUnlock : public eng::Behaviour {
 public:
  eng::Ref<PlayerBase> pB;  // the base screen
  eng::Ref<eng::GameObject> itemUnlockPanel;
  eng::Ref<eng::Text> itemTitle;
  eng::Ref<eng::Text> itemDescription;
  eng::Ref<eng::MeshFilter> RocketMesh;          // the bomb model's mesh holder
  std::vector<eng::Ref<eng::Mesh>> RocketItems;  // bomb meshes by bomb index
  eng::Ref<eng::GameObject> rocketParent;        // the bomb model
  eng::Ref<eng::Transform> planeItems;           // child i = plane model i
  eng::Ref<eng::Transform> gunItems;             // child i = gun model i
  std::vector<eng::Ref<PlaneUpgradeVariantGroup>> _planeVariantGroups;
  eng::Ref<eng::GameObject> currentItem;  // the model shown
  eng::Ref<ArmoryDataStorage> armoryData;
  eng::Ref<ArmoryDataSaver> armorySave;
  int categoryNo = 0;
  int index = 0;
  eng::Ref<IapDataSaver> iapdData;
  eng::Ref<eng::GameObject> skipItsObj;  // skip-ticket icon on the video button
  eng::Ref<ABmanager> abM;
  eng::Ref<eng::GameObject> NormalButton;
  eng::Ref<eng::GameObject> rvButton;
  bool _greenBombOrderApplied = false;  // kept for the scene data; no rule reads it

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the panel on item `itemIndex` of `category`; `store`, when given,
  // becomes the panel's armory store.
  void OpenItemUnlockPanel(int category, int itemIndex, ArmoryDataSaver* store);
  // The equip button.
  void EquipItem();
  // The video button: "RVAccess" + the title as shown; a held skip ticket
  // replaces the video.
  void RvEquipItem();
  // The video's result: on success the item gets video access, is equipped,
  // reported, the panel hides and the base throws bricks again.
  void GrantEquipItem(bool success);
  // With video access the equip button gives way to the video button, with
  // the skip-ticket icon exactly while a ticket is held.
  void CheckRV(bool rvAccess);
  // Shows plane `planeIndex`'s model in the variant of its upgrade level.
  void ActivatePlaneUnlockVisual(int planeIndex);
  // The first two bomb meshes in the green-bomb switch's order.
  void ApplyGreenBombOrder();

 private:
  bool VideoAccess() const;
  void ShowModel(int category, int itemIndex);
  void ReportUnlock();
};
