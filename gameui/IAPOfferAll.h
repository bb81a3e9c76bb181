#pragma once
// The all-offers review popup of the settings: one row per entry name of its
// editor-set list, numbered from 1, each granting its number in cash
// (IAPOfferAllItem). The rows are rebuilt each time a popup instance
// starts. Its back button raises OnClose; the opener closes it.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/PopupBase.h"

class IAPOfferAllItem;

class IAPOfferAll : public PopupBase {
 public:
  // The list's content: the rows are made under it.
  eng::Ref<eng::RectTransform> iapOfferListContainer;
  std::vector<std::string> productItems;
  eng::Ref<IAPOfferAllItem> ItemRender;  // the row template, kept outside the content
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::Transform> cashParentatCommonCanvas;

  void Start() override;
  void backBtnOnClick();
  void PopupClose() override;

  // The rows made by the last start, in order.
  std::vector<IAPOfferAllItem*> Rows() const;

 private:
  void BuildRows();
};
