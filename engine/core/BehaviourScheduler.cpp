/*
 * Keeps the one pair of hooks through which behaviours reach their scheduler; until Install has
 * run, both lookups answer null instead of failing.
 */
#include "engine/core/BehaviourScheduler.h"

namespace eng {

namespace {
BehaviourScheduler::Hooks& InstalledHooks() {
  static BehaviourScheduler::Hooks hooks;
  return hooks;
}
}  // namespace

void BehaviourScheduler::Install(Hooks hooks) { InstalledHooks() = hooks; }

BehaviourScheduler* BehaviourScheduler::Find() {
  auto find = InstalledHooks().find;
  return find ? find() : nullptr;
}

BehaviourScheduler* BehaviourScheduler::Get() {
  auto get = InstalledHooks().get;
  return get ? get() : nullptr;
}

}  // namespace eng
