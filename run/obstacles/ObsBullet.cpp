/*
 * Each activation puts the bullet back at its parent's origin and starts a countdown of Range
 * seconds. Until that or a hit ends the flight, it moves along world -z, and both endings drop its
 * tracker registration before switching it off.
 */
#include "run/obstacles/ObsBullet.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "run/obstacles/Drones.h"

ENG_COMPONENT(ObsBullet, eng::Behaviour)
ENG_FIELDS(ObsBullet, moveSpeed, Range, DroneObj)
ENG_METHODS(ObsBullet, DisableObj, HurtPlane)

void ObsBullet::OnEnable() {
  transform()->set_localPosition(eng::Vec3::zero);
  // A bullet fired again before its last life ran out starts a full one.
  CancelInvoke("DisableObj");
  Invoke("DisableObj", Range);
}

void ObsBullet::Update() {
  // Stepping the world position keeps the path on world -z even when the parent is rotated.
  transform()->set_position(transform()->position() + eng::Vec3(0, 0, -1) * (moveSpeed * eng::Time::deltaTime()));
}

void ObsBullet::DisableObj() {
  _skill.Clear(gameObject());
  gameObject()->SetActive(false);
}

void ObsBullet::HurtPlane() {
  CancelInvoke("DisableObj");
  _skill.Clear(gameObject());
  gameObject()->SetActive(false);
}
