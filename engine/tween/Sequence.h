#pragma once
// A sequence: a tween whose playhead drives other tweens and callbacks placed
// on its own time line. Its duration is the latest end of its items; its ease
// (linear by default) maps its own time before each nested tween is evaluated
// at (sequence time - start time) with the nested tween's own ease.
//
// A nested tween starts (reads its start value, fires OnStart) when the
// playhead first reaches its start time. Its delay becomes an offset of its
// start; loops without end are not allowed inside a sequence (one loop is
// played). Items are placed before the sequence starts playing.

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng::tw {

class Sequence final : public Tween {
 public:
  Sequence();

  // After the current end.
  Sequence& Append(Tween& t);
  // At the start of the last appended or joined item.
  Sequence& Join(Tween& t);
  // At an absolute time.
  Sequence& Insert(float at, Tween& t);
  // At the start, moving everything placed so far later by its length.
  Sequence& Prepend(Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // Callbacks fire when the playhead reaches or passes their time, in time
  // order (several at one time in the order they were added).
  Sequence& AppendCallback(std::function<void()> cb);
  Sequence& InsertCallback(float at, std::function<void()> cb);

  int itemCount() const { return static_cast<int>(items_.size()); }

 protected:
  void Capture() override;
  void Render(double loopPos, int loopIndex, bool backward) override;
  void OnDied(bool silently) override;
  void OnLoopRestart() override;

 private:
  struct Item {
    Ref<Tween> tween;  // none for a callback
    std::function<void()> callback;
    double start = 0;
    double length = 0;
    double pos = -1;  // last local time rendered; -1 = not reached
    bool fired = false;
  };
  bool Accept(Tween& t);
  void Place(Tween& t, double anchor);
  void Shift(double by);

  std::vector<Item> items_;
  std::vector<int> order_;  // items by start time, then placement order
  double lastStart_ = 0;
  double prevTime_ = 0;
};

}  // namespace eng::tw
