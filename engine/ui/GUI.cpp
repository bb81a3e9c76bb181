#include "engine/ui/GUI.h"

#include "engine/time/Clock.h"
#include "engine/time/FrameHooks.h"

namespace eng {

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
  GuiLog& log = GuiLog::Get();
  log.BeginPass(Clock::Get().frameCount);
  log.Add({Clock::Get().frameCount, r, std::string(text), style});
}

void GuiLog::BeginPass(int frame) {
  if (frame == frame_) return;
  frame_ = frame;
  labels_.clear();
}

void GuiLog::Add(GuiLabel l) { labels_.push_back(std::move(l)); }

}  // namespace eng

// A frame that draws no label leaves none behind: the pass starts after
// LateUpdate, before OnGUI.
ENG_FRAME_HOOK(eng::FramePoint::AfterLateUpdate, 90, [] {
  if (auto* log = eng::Runtime::Get().FindService<eng::GuiLog>()) log->BeginPass(eng::Clock::Get().frameCount);
})
