#pragma once
// One offer of the offer catalogue: what it grants, how the offer panel
// shows it and the keys it is looked up and remembered by.

#include <string>

#include "engine/core/reflect/Record.h"

struct ProductItemEntity {
  enum class TagType { None = 0, Sale = 1, BestValue = 2 };

  std::string id;      // group key, such as "B-2"; lookups by key compare it
  std::string name;    // title shown in the panel
  bool noAds = false;  // taking it removes interstitials
  int cards = 0;       // 0: no crate; otherwise a crate sized by the count
  int cachs = 0;
  int bricks = 0;
  int skipIts = 0;
  std::string storeId;  // short store key, remembered as the offer shown last
  std::string description;
  TagType tag = TagType::None;
  int topIconGroupId = 0;  // 1-based icon group; 4 marks the six-hour offer
};

ENG_ENUM(ProductItemEntity::TagType, None, Sale, BestValue)
ENG_RECORD(ProductItemEntity, id, name, noAds, cards, cachs, bricks, skipIts, storeId, description, tag, topIconGroupId)
