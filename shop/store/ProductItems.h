#pragma once
// The offer catalogue: the offers in list order; every lookup returns the
// first entry that matches.

#include <vector>

#include "engine/core/Asset.h"
#include "shop/store/ProductItemEntity.h"

class ProductItems : public eng::Asset {
 public:
  std::vector<ProductItemEntity> Entities;
};
