#pragma once
// The immediate-mode label: behaviours draw it from OnGUI every frame. Its
// rectangle is in pixels from the TOP-left corner (unlike screen points).
// Headless, the labels of the latest GUI pass are recorded.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/color/Color.h"
#include "engine/math/space/Rect.h"
#include "engine/ui/graphics/TextAnchor.h"

namespace eng {

struct GUIStyle {
  int fontSize = 0;  // 0 = the default size
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color(1, 1, 1, 1);
};

struct GuiLabel {
  int frame = 0;
  Rect rect;
  std::string text;
  GUIStyle style;
};

struct GUI {
  static void Label(const Rect& pixelsFromTopLeft, std::string_view text, const GUIStyle& style = {});
};

class GuiLog final : public RuntimeService {
 public:
  static GuiLog& Get() { return Runtime::Get().Service<GuiLog>(); }
  // The labels drawn in the latest GUI pass, in drawing order.
  const std::vector<GuiLabel>& labels() const { return labels_; }
  void Add(GuiLabel l);
  // A new GUI pass begins: the previous frame's labels are dropped.
  void BeginPass(int frame);

 private:
  std::vector<GuiLabel> labels_;
  int frame_ = -1;
};

}  // namespace eng
