/*
 * Builds a time line of tweens and callbacks and plays it as one tween. The placing methods give
 * items a start time and lengthen the loop; this is possible only until the sequence begins, when
 * Capture sorts the items. Render then turns the loop position into sequence time, compares it
 * with prevTime_ to find the direction, and moves the nested tweens with Goto or fires callbacks.
 * Restarts and death are passed on to the nested tweens.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/time/Clock.h"

namespace eng::tw {

namespace {
constexpr double kTol = Clock::kTolerance;
void Warn(std::string_view what) { Debug::LogWarning(std::string("Tween: ") + std::string(what)); }
bool ValidTime(float s) { return std::isfinite(s) && s >= 0; }
}  // namespace

Sequence::Sequence() : Tween(0) { set_defaultEase(Ease::Linear); }

bool Sequence::Accept(Tween& t) {
  if (begun_) {
    Warn("items cannot be added to a sequence that has started; ignored");
    return false;
  }
  if (&t == this || t.killed_ || t.nested_ || t.begun_ || t.delayDone_) {
    Warn("only a new tween that is in no sequence can be added to a sequence; ignored");
    return false;
  }
  if (t.loops_ < 0) {
    Warn("loops without end are not allowed inside a sequence; one loop is played");
    t.loops_ = 1;
  }
  // From here the sequence drives the tween. The delay is marked as done because Place folds it
  // into the item's start; counting it again would delay the tween twice.
  t.nested_ = true;
  t.delayDone_ = true;
  t.paused_ = false;
  return true;
}

// With anchor 2, delay 0.5 and three loops of 1 s, the item starts at 2.5, has length 3 and
// stretches the sequence to at least 5.5. Start and length are fixed here, which is why later
// delay or loop changes are refused.
void Sequence::Place(Tween& t, double anchor) {
  Item item;
  item.tween = &t;
  item.start = anchor + t.delay_;
  item.length = t.FullDuration();
  set_duration(std::max(loopDuration(), item.start + item.length));
  items_.push_back(std::move(item));
}

void Sequence::Shift(double by) {
  for (Item& i : items_) i.start += by;
  lastStart_ += by;
  set_duration(loopDuration() + by);
}

Sequence& Sequence::Append(Tween& t) {
  if (!Accept(t)) return *this;
  // This is the slot's start before the tween's own delay, so a joined tween lines up with the
  // slot and not with the delayed start.
  lastStart_ = loopDuration();
  Place(t, lastStart_);
  return *this;
}

Sequence& Sequence::Join(Tween& t) {
  if (!Accept(t)) return *this;
  Place(t, lastStart_);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween& t) {
  if (!ValidTime(at)) {
    Warn("an insert time must be a finite number of seconds, at least 0; ignored");
    return *this;
  }
  if (!Accept(t)) return *this;
  Place(t, at);
  return *this;
}

Sequence& Sequence::Prepend(Tween& t) {
  if (!Accept(t)) return *this;
  // Accept must run first: it cuts endless loops to one, and an infinite length here would push
  // the other items out of reach.
  Shift(t.delay_ + t.FullDuration());
  Place(t, 0);
  lastStart_ = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (begun_ || !ValidTime(seconds)) {
    Warn("an interval must be a finite number of seconds, at least 0, added before the sequence starts; ignored");
    return *this;
  }
  set_duration(loopDuration() + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (begun_ || !ValidTime(seconds)) {
    Warn("an interval must be a finite number of seconds, at least 0, added before the sequence starts; ignored");
    return *this;
  }
  Shift(seconds);
  return *this;
}

// Duration(false) is one pass of the sequence, so the sequence's own loop count does not move the
// callback.
Sequence& Sequence::AppendCallback(std::function<void()> cb) { return InsertCallback(Duration(false), std::move(cb)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> cb) {
  if (begun_ || !ValidTime(at)) {
    Warn("a callback time must be a finite number of seconds, at least 0, set before the sequence starts; ignored");
    return *this;
  }
  Item item;
  item.callback = std::move(cb);
  item.start = at;
  set_duration(std::max(loopDuration(), item.start));
  items_.push_back(std::move(item));
  return *this;
}

void Sequence::Capture() {
  // Sorting indexes leaves items_ in place. The order stays valid because begun_ is already set
  // and blocks further items.
  order_.resize(items_.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) { return items_[a].start < items_[b].start; });
}

void Sequence::Render(double loopPos, int loopIndex, bool backward) {
  const double d = loopDuration();
  const float f = LoopFraction(loopPos, backward);
  // The ends bypass the ease, so a finished loop lands exactly on d. In between, an overshooting
  // ease may go outside 0..d; the clamp on the local time absorbs that.
  const double time = f >= 1 ? d : f <= 0 ? 0 : static_cast<double>(EaseAt(f)) * d;
  // Equal times count as forward, so a callback at 0 fires on the first evaluation. Going
  // backward, items are visited in reverse, so the earliest one writes last.
  const bool forward = time >= prevTime_;
  prevTime_ = time;
  const int n = static_cast<int>(order_.size());
  for (int k = 0; k < n; ++k) {
    Item& item = items_[order_[forward ? k : n - 1 - k]];
    if (!item.tween) {
      if (forward && !item.fired && item.start <= time + kTol) {
        item.fired = true;
        Fire(item.callback);
        if (killed_) return;
      } else if (!forward && item.fired && item.start > time + kTol) {
        item.fired = false;  // fires again when a later loop passes it
      }
      continue;
    }
    Tween* t = item.tween.get();
    if (!t) continue;
    // Forward skips items not reached yet; backward skips items that have not played and so have
    // nothing to undo.
    if (forward ? item.start > time + kTol : item.pos < 0) continue;
    // For start 2.5 and length 3, time 4 gives 1.5 and time 7 gives 3.
    const double local = std::clamp(time - item.start, 0.0, item.length);
    if (local == item.pos) continue;
    item.pos = local;
    t->Goto(local);
    if (killed_) return;
  }
}

void Sequence::OnLoopRestart() {
  prevTime_ = 0;
  for (Item& item : items_) {
    item.pos = -1;
    item.fired = false;
    // ResetPlayhead keeps begun_, so the tween replays from its captured start value without a
    // second OnStart; a nested sequence rewinds its own items the same way.
    if (Tween* t = item.tween.get()) t->ResetPlayhead();
  }
}

void Sequence::OnDied(bool silently) {
  // Die is called directly because Kill refuses nested tweens.
  for (Item& item : items_)
    if (Tween* t = item.tween.get()) t->Die(silently);
}

}  // namespace eng::tw
