#pragma once
// The armory save store. This form holds what the foundation reaches: the
// scene's store-state store (`iapData`); the armory's records and files are
// added with the armory.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IapDataSaver;
class ArmoryDataStorage;

class ArmoryDataSaver : public eng::Behaviour {
 public:
  eng::Ref<ArmoryDataStorage> armoryData;  // the catalogue
  eng::Ref<IapDataSaver> iapData;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Puts the catalogue's first two bombs in the green-bomb experiment's order
  // (by title) when the experiment value can be read. After a swap each of
  // the two positions keeps its unlock numbers, base abilities and prices;
  // only the identity (title, picture, description) changes places. The
  // catalogue is shared, so the order holds for the rest of the run.
  void ApplyGreenBombOrderIfNeeded();
};
