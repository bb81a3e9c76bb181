#pragma once
// The run's tween engine: owns every tween and plays them in the frame's
// tween passes, in creation order:
//   Normal: the tweens phase, after Update and the delayed calls (scaled or
//           unscaled frame time); the tween library's delayed calls too.
//   Fixed:  after FixedUpdate in every physics step (fixedDeltaTime).
//   Late:   after LateUpdate.
// A tween created during a pass is first evaluated in the next pass of its
// type. Dead tweens are deleted at the end of a pass.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace eng::tw {

class TweenManager final : public RuntimeService {
 public:
  static TweenManager& Get() { return Runtime::Get().Service<TweenManager>(); }
  ~TweenManager() override;

  // Takes ownership of a new tween.
  template <class T, class... A>
  T& Create(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    tweens_.push_back(std::move(owned));
    return ref;
  }

  // One pass over the tweens of `type`.
  void Update(UpdateType type);

  // Kills every tween (not nested in a sequence) whose target is `target`, or
  // whose id is `id`; returns how many.
  int Kill(const Object* target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);

  // Living tweens that are not nested in a sequence.
  int activeCount() const;

 private:
  template <class Pred>
  int KillWhere(Pred pred, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Tween>> tweens_;
  int passDepth_ = 0;
};

}  // namespace eng::tw
