#pragma once
// The run's tween engine: owns every tween and plays them in the frame's
// tween passes, in creation order:
//   Normal: the tweens phase, after Update and the delayed calls (scaled or
//           unscaled frame time); the tween library's delayed calls too.
//   Fixed:  after FixedUpdate in every physics step (fixedDeltaTime).
//   Late:   after LateUpdate.
// A tween created during a pass is first evaluated in the next pass of its
// type. Dead tweens are deleted at the end of a pass.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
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
    ref.serial_ = ++lastSerial_;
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
  friend class Tween;
  // The index of tweens by target, so that Kill(target) looks at that
  // target's tweens only. Keys are handles: a new object at the address of
  // a dead one is another key.
  static std::uint64_t KeyOf(Handle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
  void Index(Tween* t, std::uint64_t oldKey, std::uint64_t newKey);
  void Unindex(Tween* t, std::uint64_t key);
  template <class Pred>
  int KillWhere(Pred pred, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::unordered_map<std::uint64_t, std::vector<Tween*>> byTarget_;
  std::vector<Tween*> killScratch_;
  std::uint64_t lastSerial_ = 0;
  int passDepth_ = 0;
};

}  // namespace eng::tw
