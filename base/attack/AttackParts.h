#pragma once
// One destructible building of an attack level's target. A bomb that hits it
// breaks it when the run's star value reaches the building's `partNo`, and is
// queued on the target for its blast.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

class AttackEndPart;
class IngameUI;
class attackenemy;

class AttackParts : public eng::Behaviour {
 public:
  int partNo = 1;  // the star value needed to break it (0 counts as 1)
  bool isExploded = false;
  eng::Ref<eng::GameObject> BuildingObj;       // the intact model
  eng::Ref<eng::GameObject> rbObject;          // the model made of physics pieces
  std::vector<eng::Ref<attackenemy>> enemies;  // its soldiers
  eng::Ref<eng::Transform> groundPos;          // its height places the blast decal
  eng::Ref<IngameUI> UI;
  eng::Ref<AttackEndPart> aEp;

  // Registers with the target; a partNo of 0 becomes 1.
  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // A bomb reached this building (directly or through the ground): marks it
  // exploded, breaking it when the star value suffices (its soldiers fall
  // on a direct hit), and queues the bomb at `groundHeight`.
  void CheckExploded(eng::GameObject* bomb, float groundHeight, bool killSoldiers = false);
  // The last-bomb rule: a building still standing whose partNo is below the
  // star value breaks (without being marked exploded).
  void EnableExplode();
  void ShowPieces();

 private:
  int StarValue() const;
  void MarkExploded();
};
