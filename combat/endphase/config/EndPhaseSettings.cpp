/*
 * Forwards each remote value of the end phase to the A/B holder singleton, which is looked up anew
 * on each call. Nothing is cached here, so a holder that appears late is picked up by the next
 * read. Without a holder the switches are off, numbers are neutral and texts are empty.
 */
#include "combat/endphase/config/EndPhaseSettings.h"

#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/switches/FireModeSwitch.h"

namespace {
const ABmanager* Holder() { return ABmanager::Instance.get(); }
}  // namespace

bool EndPhaseSettings::ProgSet() { return Holder() && Holder()->ProgSet(); }
bool EndPhaseSettings::PersistentLevel() { return Holder() && Holder()->PersistentLevelEnabled(); }
bool EndPhaseSettings::PersistentBossHp() { return Holder() && Holder()->PersistentBossHpEnabled(); }
// The default is 1 because the value is a factor on a building's health; partsDestroyer skips the
// step at exactly 1.
float EndPhaseSettings::PersistentBuildingMult() { return Holder() ? Holder()->PersistentLevelHp() : 1.f; }
int EndPhaseSettings::BossHpBase() { return Holder() ? Holder()->BossHpBase() : 0; }
std::string EndPhaseSettings::BossHpMult() { return Holder() ? Holder()->BossHpMult() : std::string(); }
bool EndPhaseSettings::MiniBosses() { return Holder() && Holder()->MiniBossEnabled(); }
std::string EndPhaseSettings::MiniBossHpBase() { return Holder() ? Holder()->MiniBossHpBase() : std::string(); }
std::string EndPhaseSettings::MiniBossHpMult() { return Holder() ? Holder()->MiniBossHpMult() : std::string(); }
bool EndPhaseSettings::PersistentMiniBossHp() { return Holder() && Holder()->MiniBossHpEnabled(); }
int EndPhaseSettings::BossHpReduction() { return Holder() ? Holder()->endLevelBossHpReduction() : 0; }
bool EndPhaseSettings::FireModeOn() { return Holder() && FireModeSwitch::IsEnabled(Holder()->fire_mode()); }
