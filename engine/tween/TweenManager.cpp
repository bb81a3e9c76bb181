#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/time/Clock.h"
#include "engine/time/FrameHooks.h"

namespace eng::tw {

TweenManager::~TweenManager() {
  // Sequences reach their nested tweens through weak handles, so the order of
  // deletion does not matter; callbacks do not fire when the run ends.
  tweens_.clear();
}

void TweenManager::Update(UpdateType type) {
  const Clock& clock = Clock::Get();
  const double scaled = type == UpdateType::Fixed ? clock.fixedDeltaTime : clock.deltaTime;
  const double unscaled = type == UpdateType::Fixed ? clock.fixedDeltaTime : clock.unscaledDeltaTime;
  ++passDepth_;
  // Tweens created by callbacks of this pass are appended and wait for the next one.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->nested_ || t->updateType_ != type) continue;
    if (t->LinkLost()) {
      t->Die(true);
      continue;
    }
    if (t->paused_ || t->complete_) continue;
    t->Advance(t->ignoreTimeScale_ ? unscaled : scaled);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void TweenManager::Compact() {
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  int count = 0;
  // Index loop: a completion callback may create tweens.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->nested_ || !pred(*t)) continue;
    t->Kill(complete);
    ++count;
  }
  return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return KillWhere([id](const Tween& t) { return t.id() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed_ && !t->nested_; }));
}

namespace {
void RunPass(UpdateType type) {
  if (auto* m = Runtime::Get().FindService<TweenManager>()) m->Update(type);
}
}  // namespace

}  // namespace eng::tw

ENG_FRAME_HOOK(eng::FramePoint::AfterFixedUpdate, 10, [] { eng::tw::RunPass(eng::tw::UpdateType::Fixed); })
ENG_FRAME_HOOK(eng::FramePoint::Tweens, 10, [] { eng::tw::RunPass(eng::tw::UpdateType::Normal); })
ENG_FRAME_HOOK(eng::FramePoint::AfterLateUpdate, 10, [] { eng::tw::RunPass(eng::tw::UpdateType::Late); })
