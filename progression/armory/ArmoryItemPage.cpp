// The card's side of the item page: what the page shows for this item.
#include <algorithm>

#include "engine/core/Object.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ui/ArmoryItemPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/GunDataClass.h"
#include "progression/catalogue/PlaneDataClass.h"
#include "progression/catalogue/RocketDataClass.h"

namespace {

// The gun and rocket loops below run to the catalogue's ability count, not to the list sizes, so a
// short list yields a null sprite, an empty name or a zero value instead of a read past its end.
eng::Sprite* SpriteAt(const std::vector<eng::Ref<eng::Sprite>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

std::string NameAt(const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : ""; }

float ValueAt(const std::vector<float>& list, std::size_t i) { return i < list.size() ? list[i] : 0.f; }

}  // namespace

// The page is required but the catalogue is optional: without it the page still gets the name and
// level, with no picture and an empty description, and the ability rows and skin button stay as
// they were.
void ArmoryItem::SetArmoryInfo() {
  ArmoryUI* screen = armoryUI.get();
  ArmoryItemPanel* page = screen ? screen->armoryItem.get() : nullptr;
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!page) return;
  std::string description;
  eng::Sprite* picture = nullptr;
  // The direct indexing below relies on ItemCount matching the length of the category's own list.
  if (catalogue && itemIndex >= 0 && itemIndex < catalogue->ItemCount(categoryNo)) {
    const auto i = static_cast<std::size_t>(itemIndex);
    if (categoryNo == 0) {
      description = catalogue->rockets[i]->description;
      picture = catalogue->rockets[i]->Img.get();
    } else if (categoryNo == 1) {
      description = catalogue->planes[i]->description;
      picture = catalogue->planes[i]->Img.get();
    } else if (categoryNo == 2) {
      description = catalogue->guns[i]->description;
      picture = catalogue->guns[i]->Img.get();
    }
  }
  // Levels are stored from zero and shown from one, so currentLevel 0 appears as 1.
  page->SetItemInfo(picture, ShownName(), description, currentLevel + 1);
  if (!catalogue) return;
  switch (categoryNo) {
    case 2:
      for (int r = 0; r < catalogue->GunabilityNo; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // The last argument is false for the first gun row and true for the later ones; planes and
        // rockets pass false throughout.
        page->SetAbilitiesInfo(SpriteAt(catalogue->GunAbilitiesSprites, i), NameAt(catalogue->gunUpgradeName, i),
                               ValueAt(abilities, i), ValueAt(UpgradedAbilities, i), r != 0);
      }
      page->EnableSkinButton(false);
      break;
    case 1: {
      const auto& sprites = catalogue->GetPlaneAbilitySprites();
      const auto& names = catalogue->GetPlaneUpgradeNames();
      // The smallest of the three sizes bounds the loop, so sprites[i] and names[i] need no check
      // of their own. With 4 abilities, 3 sprites and 4 names, three rows are filled.
      const int n = std::min(
          {catalogue->GetPlaneAbilityCount(), static_cast<int>(sprites.size()), static_cast<int>(names.size())});
      for (int r = 0; r < n; ++r) {
        const auto i = static_cast<std::size_t>(r);
        page->SetAbilitiesInfo(sprites[i].get(), names[i], ValueAt(abilities, i), ValueAt(UpgradedAbilities, i), false);
      }
      page->EnableSkinButton(isItemActive);
      break;
    }
    default:
      for (int r = 0; r < catalogue->RocketabilityNo; ++r) {
        const auto i = static_cast<std::size_t>(r);
        page->SetAbilitiesInfo(SpriteAt(catalogue->RocketAbilitiesSprites, i), NameAt(catalogue->rocketUpgradeName, i),
                               ValueAt(abilities, i), ValueAt(UpgradedAbilities, i), false);
      }
      page->EnableSkinButton(false);
      break;
  }
}
