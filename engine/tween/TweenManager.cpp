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
  std::erase_if(tweens_, [this](const std::unique_ptr<Tween>& t) {
    if (!t->killed_) return false;
    if (t->targetKey_) Unindex(t.get(), t->targetKey_);
    return true;
  });
}

void TweenManager::Index(Tween* t, std::uint64_t oldKey, std::uint64_t newKey) {
  if (oldKey) Unindex(t, oldKey);
  if (newKey) byTarget_[newKey].push_back(t);
}

void TweenManager::Unindex(Tween* t, std::uint64_t key) {
  auto it = byTarget_.find(key);
  if (it == byTarget_.end()) return;
  auto& list = it->second;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == t) {
      list[i] = list.back();
      list.pop_back();
      break;
    }
  if (list.empty()) byTarget_.erase(it);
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
  const std::uint64_t key = KeyOf(target->handle());
  int count = 0;
  // In creation order, as a walk of every tween would go; tweens that a
  // completion callback makes for the same target die in the same call.
  std::uint64_t after = 0;
  for (;;) {
    killScratch_.clear();
    if (auto it = byTarget_.find(key); it != byTarget_.end())
      for (Tween* t : it->second)
        if (t->serial_ > after && !t->killed_ && !t->nested_ && t->target() == target) killScratch_.push_back(t);
    if (killScratch_.empty()) return count;
    std::sort(killScratch_.begin(), killScratch_.end(),
              [](const Tween* a, const Tween* b) { return a->serial_ < b->serial_; });
    const std::vector<Tween*> batch = killScratch_;
    after = batch.back()->serial_;
    for (Tween* t : batch) {
      // An earlier kill's callbacks may have killed it already (it stays
      // owned until the pass ends, so the pointer is good).
      if (t->killed_) continue;
      t->Kill(complete);
      ++count;
    }
  }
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
