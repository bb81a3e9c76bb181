/*
 * Builds the small obstacles of a gate row through ObsManager. SpawnObs stores the request and
 * takes the count from the row, then Surround places either one obstacle or a ring of them. The
 * ring is made in two passes: all copies start at the same point, then each child is turned around
 * the group's centre by its own multiple of the step angle. Obstacles are registered with the
 * tracker only when the group has a row.
 */
#include "run/obstacles/obs.h"

#include <cmath>

#include "engine/math/scalar/Mathf.h"
#include "engine/math/space/Quat.h"
#include "engine/scene/Reflection.h"
#include "foundation/CheckedIndex.h"
#include "run/level/ringsParent.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/ObstacleSkillContext.h"

ENG_COMPONENT(obs, eng::Behaviour)
ENG_FIELDS(obs, rP, obsNo, radius, SurrounderObjectCount, smallobsParent, OriginalSurrounderObject, FirstObjPos,
           defaultScale, isFront)
ENG_METHODS(obs, Dead)

eng::Vec3 obs::RandomCircle(eng::Vec3 center, float r, float a) {
  // The angle is in degrees, measured from +z towards +x: with r = 2, an angle of 0 gives an
  // offset of (0, 0, 2) and 90 gives (2, 0, 0).
  const float rad = a * eng::Mathf::Deg2Rad;
  return center + eng::Vec3(std::sin(rad) * r, 0, std::cos(rad) * r);
}

void obs::SpawnObs(float rd, int obsno, float verticalDis, bool isUpRing) {
  obsNo = obsno;
  radius = rd;
  OriginalSurrounderObject = CheckedIndex::Get(smallobsParent, obsNo, "smallobsParent", this);
  // The row's count wins; without a row the count already stored on this component is kept.
  SurrounderObjectCount = rP ? rP->obsCount : SurrounderObjectCount;
  Surround(verticalDis, isUpRing);
}

void obs::RegisterObstacle(eng::GameObject* obstacle) {
  if (!obstacle || !rP) return;
  const ObstacleKind kind = obstacle->CompareTag("obs")      ? ObstacleKind::Obs
                            : obstacle->CompareTag("bigobs") ? ObstacleKind::BigObs
                                                             : ObstacleKind::Unknown;
  ObstacleSkillContext::OfRow(rP.get()).Register(obstacle, kind, true);
}

void obs::Surround(float verticalDis, bool isUpRing) {
  ObsManager* maker = ObsManager::Instance.get();
  if (!maker) return;
  const int n = SurrounderObjectCount;
  if (n == 1) {
    eng::Transform* spot = CheckedIndex::Get(FirstObjPos, obsNo, "FirstObjPos", this);
    // A missing spot entry falls back to the group's own position.
    eng::GameObject* one =
        maker->SmallObs(obsNo, OriginalSurrounderObject.get(), spot ? spot->position() : transform()->position());
    transform()->set_localScale(defaultScale);
    if (!one) return;
    RegisterObstacle(one);
    if (obsNo == 0 && isFront) one->transform()->set_localRotation(eng::Quat::Euler(90, 0, 0));
    one->SetActive(true);
    return;
  }
  eng::Transform* P = CheckedIndex::Get(smallobsParent, obsNo, "smallobsParent", this);
  if (!P) return;
  // Whole degrees only: 4 obstacles give 90, while 7 give 51, so the last gap is 54. The test on n
  // avoids dividing by zero.
  const int a = n > 0 ? 360 / n : 0;
  const eng::Vec3 at = RandomCircle(P->position(), radius, static_cast<float>(a));
  for (int i = 0; i < n; ++i)
    if (eng::GameObject* made = maker->SmallObs(obsNo, P, at)) RegisterObstacle(made);
  // The reduction is taken from the current x scale and applied to all three axes, so a scale of 1
  // becomes 0.915.
  const float s = P->localScale().x - 0.085f;
  P->set_localScale(eng::Vec3(s, s, s));
  const eng::Vec3 centre = transform()->position();
  // SmallObs can return null, leaving fewer children than n, so childCount bounds the loop as
  // well.
  for (int i = 0; i < n && i < P->childCount(); ++i) {
    eng::Transform* child = P->GetChild(i);
    child->RotateAround(centre, eng::Vec3::up, static_cast<float>(a * i));
    if (obsNo == 1) child->set_localEulerAngles(eng::Vec3(0, 90, 0));
    // Set after the obsNo 1 case, so an up ring's zero rotation wins when both apply.
    if (isUpRing) child->set_localEulerAngles(eng::Vec3(0, 0, 0));
    if (verticalDis != 0) {
      eng::Vec3 p = child->localPosition();
      // Each child sits one step further along local z than the one before: a verticalDis of 2
      // adds 2, 4, 6 and so on.
      p.z += verticalDis * static_cast<float>(i + 1);
      child->set_localPosition(p);
    }
  }
  if (n == 2) P->set_rotation(eng::Quat::Euler(0, -90, 0));
}

int obs::Dead() {
  gameObject()->SetActive(false);
  // The caller gets the configured count, not the number of obstacles still standing.
  return SurrounderObjectCount;
}
