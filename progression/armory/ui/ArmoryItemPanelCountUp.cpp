// The item page's ability count-up after a plane upgrade: every shown row
// counts its value up with a scale pop, then shows the following level's
// value, while the page's particles play.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/math/scalar/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "progression/armory/ui/ArmoryItemPanel.h"

namespace {

// Turns the tween's in-between values into whole numbers, so a count passing 12.3 shows 12.
std::string WholeText(float v) { return std::to_string(eng::Mathf::RoundToInt(v)); }

}  // namespace

// A row has two phases, each as long as its slower part: scale-up beside counting, then scale-down
// beside the icon's pop. The defaults give max(0.25, 0.25) + max(0.2, 0.12 + 0.12) = 0.49 seconds.
float ArmoryItemPanel::AbilityRowDuration() const {
  const float up = std::max(_valueScaleUpDuration, _valueChangeDuration);
  return up + std::max(_valueScaleDownDuration, _iconPopUpDuration + _iconPopDownDuration);
}

// Going from 10 to 15 with 20 following, the row starts as 10 and 15, counts the left value up to
// 15, then changes the right one to 20.
bool ArmoryItemPanel::BuildAbilitySequence(eng::tw::Sequence& seq, const AbilitiesInfo& row, float from, float to,
                                           float next) {
  eng::Text* current = row.currentLeveltext.get();
  if (!current) return false;
  eng::Transform* valueT = current->transform();
  // The present scales of value and icon are what the pops return to, so a row scaled in the
  // layout keeps its size.
  const eng::Vec3 s = valueT->localScale();
  eng::Image* icon = row.AbilityImg.get();
  const eng::Vec3 c = icon ? icon->transform()->localScale() : eng::Vec3(1, 1, 1);
  const int start = eng::Mathf::RoundToInt(from);
  const int end = eng::Mathf::RoundToInt(to);
  current->text = std::to_string(start);
  if (row.NextLeveltext) row.NextLeveltext->text = std::to_string(end);

  eng::Ref<eng::Text> value = current;
  eng::Ref<eng::Text> nextText = row.NextLeveltext;
  // Getter and setter run after this method has returned, so they share the running number on the
  // heap.
  auto counted = std::make_shared<float>(static_cast<float>(start));
  seq.Insert(0, eng::tw::Scale(valueT, s * _valueScaleUp, _valueScaleUpDuration).SetEase(_valueScaleUpEase));
  seq.Insert(0, eng::tw::To([counted] { return *counted; },
                            [counted, value](float v) {
                              *counted = v;
                              if (eng::Text* t = value.get()) t->text = WholeText(v);
                            },
                            static_cast<float>(end), _valueChangeDuration)
                    .SetEase(_valueChangeEase));
  // The second phase waits for the slower of scale and count, so the following value doesn't
  // appear while the current one is still counting.
  const float up = std::max(_valueScaleUpDuration, _valueChangeDuration);
  seq.InsertCallback(up, [nextText, next] {
    if (eng::Text* t = nextText.get()) t->text = WholeText(next);
  });
  seq.Insert(up, eng::tw::Scale(valueT, s, _valueScaleDownDuration).SetEase(_valueScaleDownEase));
  if (icon) {
    eng::Transform* iconT = icon->transform();
    seq.Insert(up, eng::tw::Scale(iconT, c * _iconPopScale, _iconPopUpDuration).SetEase(_iconPopUpEase));
    seq.Insert(up + _iconPopUpDuration, eng::tw::Scale(iconT, c, _iconPopDownDuration).SetEase(_iconPopDownEase));
  }
  // Writes the exact end value last, whatever the tween's final step showed.
  seq.InsertCallback(AbilityRowDuration(), [value, end] {
    if (eng::Text* t = value.get()) t->text = std::to_string(end);
  });
  return true;
}

void ArmoryItemPanel::PlayAbilityUpgradeSequence(const std::vector<float>* from, const std::vector<float>* to,
                                                 const std::vector<float>* next) {
  if (abilities.empty() || !from || !to) return;
  // The shortest list decides: 4 old values, 4 new, 3 rows and 2 following values animate 2 rows.
  std::size_t n = std::min({from->size(), to->size(), abilities.size()});
  if (next) n = std::min(n, next->size());
  if (n == 0) return;
  if (eng::tw::Sequence* running = _abilityUpgradeSequence.get()) running->Kill();
  _abilityUpgradeSequence = nullptr;
  // Cleared here because the replaced count-up may not reach its completion, and the return below
  // for no built rows must not leave the values frozen.
  _isAbilityUpgradeAnimating = false;

  eng::tw::Sequence& seq = eng::tw::NewSequence();
  int built = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const AbilitiesInfo& row = abilities[i];
    // A hidden row is passed over without shifting the rest: row i always takes value i.
    if (!row.AbilityObj || !row.AbilityObj->activeInHierarchy()) continue;
    const float following = next ? (*next)[i] : (*to)[i];
    if (BuildAbilitySequence(seq, row, (*from)[i], (*to)[i], following)) ++built;
  }
  if (built == 0) {
    seq.Kill();
    return;
  }
  // From here until completion SetAbilitiesInfo leaves the row numbers alone, so a refill of the
  // page can't overwrite the count.
  _isAbilityUpgradeAnimating = true;
  eng::ParticleSystem* vfx = nullptr;
  if (eng::UIParticle* particles = _upgradeAbilityVfx.get()) {
    if (!particles->gameObject()->activeSelf()) particles->gameObject()->SetActive(true);
    vfx = particles->particleSystem();
    if (vfx) vfx->Play();
  }
  // The callback holds a handle and checks it, since the page may be gone when the sequence ends.
  eng::Ref<ArmoryItemPanel> self = this;
  seq.SetLink(gameObject());
  seq.OnComplete([self] {
    ArmoryItemPanel* page = self.get();
    if (!page) return;
    page->_isAbilityUpgradeAnimating = false;
    page->_abilityUpgradeSequence = nullptr;
    if (eng::UIParticle* particles = page->_upgradeAbilityVfx.get())
      if (eng::ParticleSystem* system = particles->particleSystem()) system->Stop();
  });
  _abilityUpgradeSequence = &seq;
}
