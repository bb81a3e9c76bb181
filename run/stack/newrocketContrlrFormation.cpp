// Where the bomb stack's bombs stand: the two columns of flight, the rings of
// the bomb phase and the drop, and the merge of the columns into rings.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "run/gamemanager.h"
#include "run/level/ringmanager.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

// ---- formation -------------------------------------------------------------

eng::Vec3 newrocketContrlr::RingPlace(int i, int& ring) const {
  // Ring j holds M * j places, so with M = 6 bombs 0 to 5 fill ring 1 and 6 to 17 fill ring 2. For
  // i = 7 the loop stops at start 6, j 2. The floor of 1 matters: with M at 0, start would never
  // grow and the loop would not end.
  const int M = std::max(1, MultiplyBombCount);
  int j = 1, start = 0;
  while (i >= start + M * j) {
    start += M * j;
    ++j;
  }
  ring = j;
  // The angle uses i itself, not its offset in the ring. Consecutive indexes within a ring still
  // land on distinct places, and ring 2 merely starts half a turn round.
  const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(M * j);
  const float fj = static_cast<float>(j);
  // x scales with _radiusValue and z with 2 minus it, so narrowing stretches the ring lengthwise:
  // at 0.6 x shrinks to 0.6 and z grows to 1.4, while at 1 neither changes.
  return eng::Vec3(radiusX * fj * _radiusValue * std::cos(a), 0, (2 - _radiusValue) * radiusZ * fj * std::sin(a));
}

// Places the bombs at once, since both branches pass isLerp as false. A missing ring manager or
// level counts as no drop phase and leads to the column layout.
void newrocketContrlr::AdjustBombPos(bool ismenu, bool isStart) {
  const bool dropPhaseLevel = rM && rM->l && rM->l->StartRocket;
  if (isAttackLevel || dropPhaseLevel)
    AttackBombUpdater(false);
  else
    BombPositionUpdater(ismenu, isStart, false);
}

void newrocketContrlr::AttackBombUpdater(bool isLerp) {
  if (activeRocketList.empty()) return;
  const bool attackGame = gM && gM->isAttackGame;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    eng::Vec3 p = RingPlace(i, ring);
    if (isLerp) {
      // Only the tweened path of an attack game lifts the rings, 1.3 for ring 1 and 2.6 for ring
      // 2; the direct path leaves y at 0.
      if (attackGame) p.y = 1.3f * static_cast<float>(ring);
      eng::tw::LocalMove(bomb->transform(), p, 1).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
    } else {
      bomb->transform()->set_localPosition(p);
    }
  }
}

void newrocketContrlr::BombPositionUpdater(bool ismenu, bool isStart, bool isLerp) {
  if (isAttackLevel) {
    // A lone bomb in an attack level keeps the position it has.
    if (ActiveCount() > 1) AttackBombUpdater(isLerp);
    return;
  }
  const bool dropPhaseLevel = rM && rM->l && rM->l->StartRocket;
  // The whole "or" is the condition of the choice. In a drop only an empty stack stops here;
  // otherwise stacks of one or two bombs are put at their parent's origin and skip the columns.
  const int threshold = dropPhaseLevel || StartDropRocket ? 0 : 2;
  if (ActiveCount() <= threshold) {
    for (const auto& r : activeRocketList)
      if (r) r->transform()->set_localPosition(eng::Vec3::zero);
    return;
  }
  eng::Transform* right = rightRocketPos.get();
  eng::Transform* left = leftRocketPos.get();
  eng::Transform* listedR = CheckedIndex::Get(rightRocketPosList, planeNo, "rightRocketPosList", this);
  eng::Transform* listedL = CheckedIndex::Get(leftRocketPosList, planeNo, "leftRocketPosList", this);
  if (right && left && listedR && listedL) {
    float zR = listedR->localPosition().z, zL = listedL->localPosition().z;
    // Even indexes go to the right column and odd ones to the left, so five bombs split three and
    // two. Each bomb moves its column's z on by rocketDownDecrease, capped at currentMaxZ. When
    // merging, this is skipped and the anchors glide back to the listed z.
    if (!isLerp) {
      for (int i = 0; i < ActiveCount(); ++i) {
        meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
        if (!bomb) continue;
        if (i % 2 == 0) {
          bomb->transform()->SetParent(right, true);
          zR = std::min(zR + rocketDownDecrease, currentMaxZ);
        } else {
          bomb->transform()->SetParent(left, true);
          zL = std::min(zL + rocketDownDecrease, currentMaxZ);
        }
      }
    }
    const eng::Vec3 r = listedR->localPosition(), l = listedL->localPosition();
    eng::tw::LocalMove(right, eng::Vec3(r.x, r.y, zR), 0.3f).SetLink(right->gameObject());
    eng::tw::LocalMove(left, eng::Vec3(l.x, l.y, zL), 0.3f).SetLink(left->gameObject());
  }
  // CombineRockets fills the two lists of end places that MergeEndRocket then uses up, so the
  // order is fixed.
  if (isLerp) {
    CombineRockets();
    MergeEndRocket(false);
  } else if (!ismenu && !isStart) {
    CalculateRocket();
  } else {
    // RingPlace reads these radii, so they must be set before either column is laid out.
    radiusX = radiusZ = 0.3f;
    RightRocketPos();
    LeftRocketPos();
  }
}

void newrocketContrlr::CalculateRocket() {
  // Outside attack levels the radii are reset here. Places follow the index in the whole stack,
  // unlike RightRocketPos and LeftRocketPos, which number the children of one anchor.
  if (!isAttackLevel) radiusX = radiusZ = 0.25f;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    bomb->transform()->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::RightRocketPos() {
  if (!rightRocketPos) return;
  for (int i = 0; i < rightRocketPos->childCount(); ++i) {
    int ring = 1;
    rightRocketPos->GetChild(i)->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::LeftRocketPos() {
  if (!leftRocketPos) return;
  for (int i = 0; i < leftRocketPos->childCount(); ++i) {
    int ring = 1;
    leftRocketPos->GetChild(i)->set_localPosition(RingPlace(i, ring));
  }
}

void newrocketContrlr::CombineRockets() {
  // Places left from an earlier merge would be handed to the wrong bombs, so both lists start
  // empty.
  rightEndPos.clear();
  leftEndPos.clear();
  const int M = std::max(1, MultiplyBombCount);
  // Counts rings until their total capacity covers the stack; it serves only the log below. With M
  // = 6 and 10 bombs, 6 is too few and 18 is enough, so two rings are needed and 1 is logged.
  int ringsNeeded = 0;
  while (M * ringsNeeded * (ringsNeeded + 1) / 2 < ActiveCount()) ++ringsNeeded;
  for (int i = 0; i < ActiveCount(); ++i) {
    int ring = 1;
    const eng::Vec3 p = RingPlace(i, ring);
    (p.x > 0 ? leftEndPos : rightEndPos).push_back(p);
  }
  if (ringsNeeded > 0 && M * ringsNeeded * (ringsNeeded + 1) / 2 > ActiveCount()) {
    eng::Debug::Log("BreakingCount is : " + std::to_string(ringsNeeded - 1));
    eng::Debug::Log("Breaking!");
  }
}

void newrocketContrlr::MergeEndRocket(bool isSudden) {
  if (isAttackLevel || !rocketObj) return;
  const float d = isSudden ? 0.f : 1.f;
  // The list must not be empty, which both callers check. The bomb is reparented first because the
  // target is a local position under rocketObj.
  auto place = [&](eng::Transform* bomb, std::vector<eng::Vec3>& list) {
    bomb->SetParent(rocketObj.get(), true);
    const eng::Vec3 to = list.front();
    list.erase(list.begin());
    if (d <= 0)
      bomb->set_localPosition(to);
    else
      eng::tw::LocalMove(bomb, to, d).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
  };
  auto drain = [&](eng::Transform* anchor, std::vector<eng::Vec3>& list) {
    if (!anchor) return;
    const int n = anchor->childCount();
    // Placing a bomb takes it off the anchor, so the next one is again child 0. The count is taken
    // beforehand and bounds the loop.
    for (int k = 0; k < n && !list.empty() && anchor->childCount() > 0; ++k) place(anchor->GetChild(0), list);
  };
  drain(rightRocketPos.get(), rightEndPos);
  drain(leftRocketPos.get(), leftEndPos);
  // Places are sorted by the sign of x and bombs by index, so a column can have more bombs than
  // places. With M = 6, positive radii and three bombs, the right column has two bombs but one
  // place; its second bomb takes the spare left one.
  auto leftovers = [&](eng::Transform* anchor) {
    while (anchor && anchor->childCount() > 0) {
      std::vector<eng::Vec3>& list = !leftEndPos.empty() ? leftEndPos : rightEndPos;
      if (list.empty()) break;
      place(anchor->GetChild(0), list);
    }
  };
  if (rightRocketPos && rightRocketPos->childCount() > 0)
    leftovers(rightRocketPos.get());
  else
    leftovers(leftRocketPos.get());
}

void newrocketContrlr::MidBombShake(float shakeVal, float Duration) {
  if (ActiveCount() < 2) return;
  // RingPlace reads _radiusValue, so it is swapped for the loop and put back afterwards. The
  // tweens already hold their targets and are not affected by the restore.
  const float saved = _radiusValue;
  _radiusValue = shakeVal;
  for (int i = 0; i < ActiveCount(); ++i) {
    meshRocket* bomb = activeRocketList[static_cast<std::size_t>(i)].get();
    if (!bomb) continue;
    int ring = 1;
    eng::Vec3 p = RingPlace(i, ring);
    p.y = bomb->transform()->localPosition().y;
    eng::tw::LocalMove(bomb->transform(), p, Duration).SetEase(eng::tw::Ease::Linear).SetLink(bomb->gameObject());
  }
  _radiusValue = saved;
}

void newrocketContrlr::InverseValue() {
  // t falls from 1 at the centre to 0 at radiusClamp. With radiusClamp 4 and x at 1 or -1, t is
  // 0.75 and the result 0.9. A zero clamp or missing rocketObj leaves t at 0, giving 0.6.
  float t = 0;
  if (radiusClamp != 0 && rocketObj)
    t = eng::Mathf::Clamp01((std::fabs(rocketObj->position().x) - radiusClamp) / (0 - radiusClamp));
  _radiusValue = 0.6f + 0.4f * t;
}

void newrocketContrlr::SetSizeRocket() {
  if (ActiveCount() <= 20 || !rocketObj) return;
  // The scale shrinks as the stack grows: 1.25 at 40 bombs, and 1 from 60 on. Stacks of 20 or
  // fewer keep their present scale.
  const float s = std::max(1.f, 1.5f - static_cast<float>(ActiveCount() - 20) / 80.f);
  eng::tw::Scale(rocketObj.get(), eng::Vec3(s, s, s), 0.3f).SetLink(rocketObj->gameObject());
}
