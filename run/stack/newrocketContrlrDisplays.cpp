// The number displays over the bomb stack and the effects it plays: collect,
// smoke, obstacle hits and breaks, the blast and the upgrade effects.
#include <string_view>

#include "engine/core/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/TextMesh.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"

// ---- displays and effects ---------------------------------------------------

namespace {
// A flash has two halves of this length, 0.25 s to the action color and 0.25 s back to white, so
// it lasts 0.5 s, as long as the punch that goes with it.
constexpr float kFlashHalf = 0.25f;
constexpr float kSliderMove = 0.3f;

// A null from the checked lookup becomes opaque white, the color every flash returns to, so an
// entry missing from textColors costs the tint and nothing else.
eng::Color ColorAt(const std::vector<eng::Color>& colors, int index, newrocketContrlr* context) {
  const eng::Color* c = CheckedIndex::At(colors, index, "textColors", context);
  return c ? *c : eng::Color(1, 1, 1, 1);
}

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

VibrationManager* Haptics() { return VibrationManager::instance.get(); }
}  // namespace

// Writes to whatever LevelNoText points at. SetPowerDisplay swaps that field for the end phase, so
// the same call then fills the power label.
void newrocketContrlr::ShowNumber(int basePower) {
  if (LevelNoText) LevelNoText->text = eng::text::Int(GetDisplayPower(basePower));
}

void newrocketContrlr::FlashText(eng::Text* text, int colorIndex) {
  if (!text) return;
  // Ends a flash still running on this text, so quick pickups don't leave two tweens driving its
  // color.
  eng::tw::Kill(text);
  eng::Ref<eng::Text> ref(text);
  // The return to white is a second tween started from the first one's completion. That callback
  // runs later, so it holds a Ref and checks it, and it links to the text's own object instead of
  // the stack.
  eng::tw::Color(text, ColorAt(textColors, colorIndex, this), kFlashHalf).SetLink(gameObject()).OnComplete([ref] {
    if (ref) eng::tw::Color(ref.get(), eng::Color(1, 1, 1, 1), kFlashHalf).SetLink(ref->gameObject());
  });
}

void newrocketContrlr::SetLevelSlider() {
  if (levelIndiSlider) levelIndiSlider->set_value(static_cast<float>(currentLevel));
}

// Moves the slider to endValue after the delay. Callers set startDisplay first, so that the number
// follows the slider, and the end of the move clears it. Without a slider both steps happen at
// once.
void newrocketContrlr::UpdateLevelSliderTo(int endValue, float delay) {
  eng::Slider* slider = levelIndiSlider.get();
  if (!slider) {
    startDisplay = false;
    ShowNumber(endValue);
    return;
  }
  eng::tw::Kill(slider);
  eng::Ref<newrocketContrlr> self(this);
  eng::tw::Value(slider, static_cast<float>(endValue), kSliderMove)
      .SetDelay(delay)
      .SetLink(gameObject())
      .OnComplete([self, endValue] {
        if (!self) return;
        // The exact target is written to the slider and the label, so the last number shown comes
        // from endValue and not from a value read in mid-tween.
        if (self->levelIndiSlider) self->levelIndiSlider->set_value(static_cast<float>(endValue));
        self->startDisplay = false;
        self->ShowNumber(endValue);
      });
}

void newrocketContrlr::UpdateSlider(int endValue) { UpdateLevelSliderTo(endValue, 0); }

// The 1.2 s delay plus the 0.3 s move puts the final number on the label 1.5 s after the call.
void newrocketContrlr::UpdateFinalSlider(int endValue) { UpdateLevelSliderTo(endValue, 1.2f); }

void newrocketContrlr::DisplayLevelText(int ActionNo) {
  if (eng::Text* text = LevelNoText.get()) {
    FlashText(text, ActionNo);
    eng::Transform* t = text->transform();
    eng::Ref<eng::Transform> ref(t);
    eng::tw::PunchScale(t, eng::Vec3(0.5f, 0.5f, 0.5f), 0.5f, 3, 0.45f).SetLink(gameObject()).OnComplete([ref] {
      // Punches are not killed when a new one starts, so they can overlap. Setting the scale to
      // one at the end removes what an overlap leaves behind.
      if (ref) ref->set_localScale(eng::Vec3::one);
    });
  }
  // Must come before UpdateSlider: without a slider that call clears the flag at once, and the
  // reverse order would leave it set.
  startDisplay = true;
  UpdateSlider(isEndPart ? powerLevel : currentLevel);
}

// Takes Value off the power and runs the slider to the result: from 40, a Value of 15 leaves 25,
// reached in 0.3 s. Color 1 is the reduction tint.
void newrocketContrlr::ReducePower(int Value) {
  powerLevel -= Value;
  FlashText(LevelNoText.get(), 1);
  startDisplay = true;
  UpdateSlider(powerLevel);
}

// The count label doesn't use startDisplay. It is refreshed by the slider tween's own callbacks,
// or written directly when there is no slider.
void newrocketContrlr::DisplayRocketCountText(int RocketNo, int ActionNo) {
  eng::Text* text = RocketNoText.get();
  if (text) {
    FlashText(text, ActionNo);
    eng::Transform* t = text->transform();
    eng::Ref<eng::Transform> ref(t);
    eng::tw::PunchScale(t, eng::Vec3(0.5f, 0.5f, 0.5f), 0.5f, 3, 0.45f).SetLink(gameObject()).OnComplete([ref] {
      if (ref) ref->set_localScale(eng::Vec3::one);
    });
  }
  eng::Slider* slider = RocketIndiSlider.get();
  if (!slider) {
    if (text) text->text = eng::text::Int(RocketNo);
    return;
  }
  eng::tw::Kill(slider);
  eng::Ref<eng::Slider> s(slider);
  eng::Ref<eng::Text> label(text);
  // Shared by update and completion, so the label reads whatever the slider holds at that moment.
  // Both Refs are checked because either object may be gone by then.
  auto show = [s, label] {
    if (s && label) label->text = eng::text::Float(s->value());
  };
  eng::tw::Value(slider, static_cast<float>(RocketNo), kSliderMove)
      .SetLink(gameObject())
      .OnUpdate(show)
      .OnComplete(show);
}

void newrocketContrlr::SetPowerDisplay() {
  if (LevelDisplayObj && moveParent) {
    eng::Transform* t = LevelDisplayObj->transform();
    // The tweens below aim at poses local to moveParent, so the display has to be its child before
    // they start.
    t->SetParent(moveParent.get(), true);
    if (PowerDisplayPos) {
      eng::tw::LocalMove(t, PowerDisplayPos->localPosition(), 0.5f).SetLink(LevelDisplayObj.get());
      eng::tw::LocalRotate(t, PowerDisplayPos->localEulerAngles(), 0.5f).SetLink(LevelDisplayObj.get());
    }
  }
  // From here ShowNumber fills the power label. The swap precedes UpdateFinalSlider because,
  // without a slider, that call writes the number immediately.
  if (powerNoText) LevelNoText = powerNoText;
  startDisplay = true;
  UpdateFinalSlider(powerLevel);
}

void newrocketContrlr::SetBigCamDisplay() {
  if (!LevelDisplayObj || !BigCamDisplayPos) return;
  eng::Transform* t = LevelDisplayObj->transform();
  eng::Transform* pose = BigCamDisplayPos.get();
  // Move and turn wait 1 s and take 0.3 s, while the scale starts now and takes 1.3 s, so all
  // three finish together.
  eng::tw::LocalMove(t, pose->localPosition(), 0.3f).SetDelay(1).SetLink(LevelDisplayObj.get());
  eng::tw::LocalRotate(t, pose->localEulerAngles(), 0.3f).SetDelay(1).SetLink(LevelDisplayObj.get());
  eng::tw::Scale(t, pose->localScale(), 1.3f).SetLink(LevelDisplayObj.get());
}

void newrocketContrlr::ShowReduceRocket(float reduceNo) {
  // Both flags are needed: DropSequence sets StartDropRocket about 1.5 s before isAttackLevel, and
  // the label must stay away during that gap too.
  if (isAttackLevel || StartDropRocket) return;
  if (reduceLevelText) reduceLevelText->text = "-" + eng::text::Float(reduceNo) + " Bomb";
  if (reduceLevelAnim) reduceLevelAnim->SetTrigger("reduce");
}

void newrocketContrlr::PlayCollectParticle(int no, eng::Vec3 Pos, eng::Transform* Parent) {
  // A missing effect skips only the particles; the sound and haptics below depend on the number
  // alone.
  eng::ParticleSystem* effect = CheckedIndex::Get(collectParticles, no, "collectParticles", this);
  if (effect) {
    currentCollectPart = effect;
    eng::Transform* t = effect->transform();
    // Only the evolution effect rides on a parent, and it stays attached afterwards. The others
    // play at a fixed world position.
    if (no == 2 && Parent) {
      t->SetParent(Parent, false);
      t->set_localPosition(eng::Vec3::zero);
    } else {
      t->set_position(Pos);
    }
    effect->Play();
  }
  VibrationManager* haptics = Haptics();
  switch (no) {
    case 0:
    case 3:
      PlaySound("correct");
      if (haptics) haptics->VibrateCollect();
      break;
    case 1:
      PlaySound("wrong");
      if (haptics) haptics->VibratePeek();
      break;
    case 2:
      PlaySound("evolve");
      if (haptics) haptics->VibrateSuccess();
      break;
    default: break;
  }
}

// A loss of tier reuses the evolution particles (2) with the loss sound and haptic. Without a
// parent the effect plays where it was last placed.
void newrocketContrlr::PlayReduceCollectParticle(eng::Transform* Parent) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(collectParticles, 2, "collectParticles", this)) {
    currentCollectPart = effect;
    if (Parent) {
      effect->transform()->SetParent(Parent, false);
      effect->transform()->set_localPosition(eng::Vec3::zero);
    }
    effect->Play();
  }
  PlaySound("wrong");
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
}

// Turns every collect effect by 90 degrees about x. IngameUpgradeEffects later puts effect 2 back
// to identity when it plays in the drop or bomb phase.
void newrocketContrlr::ChangeCollectParticleUp() {
  for (const auto& effect : collectParticles)
    if (effect) effect->transform()->set_localEulerAngles(eng::Vec3(90, 0, 0));
}

void newrocketContrlr::PlaySmokeParticle(eng::Transform* Pos) {
  if (smokePart.empty()) return;
  // Brings an index outside the list back to the first entry before it is used.
  if (smokePartNo < 0 || smokePartNo >= static_cast<int>(smokePart.size())) smokePartNo = 0;
  if (eng::ParticleSystem* smoke = smokePart[static_cast<std::size_t>(smokePartNo)].get(); smoke && Pos) {
    smoke->transform()->set_position(Pos->position());
    smoke->Play();
    smoke->transform()->SetParent(Pos, true);
  }
  // The turn advances even if this entry was empty: three entries give 0, 1, 2, 0. The early
  // return on an empty list keeps the modulo from dividing by zero.
  smokePartNo = (smokePartNo + 1) % static_cast<int>(smokePart.size());
}

void newrocketContrlr::PlayObsHitEffect(eng::Vec3 Pos, int obsNo) {
  if (eng::ParticleSystem* flash = obsHitParticle.get()) {
    flash->transform()->set_position(Pos);
    flash->Play();
  }
  PlayBreakParticle(obsNo, Pos);
}

void newrocketContrlr::PlayBreakParticle(int obsNo, eng::Vec3 Pos) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(obsBreakParticle, obsNo, "obsBreakParticle", this)) {
    effect->transform()->set_position(Pos);
    effect->Play();
  }
  if (gM) gM->Shake(Pos);
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
}

// Plays the same particles as PlayBreakParticle, but without the camera shake and with the collect
// haptic.
void newrocketContrlr::KillBreakParticle(int obsNo, eng::Vec3 Pos) {
  if (eng::ParticleSystem* effect = CheckedIndex::Get(obsBreakParticle, obsNo, "obsBreakParticle", this)) {
    effect->transform()->set_position(Pos);
    effect->Play();
  }
  if (VibrationManager* haptics = Haptics()) haptics->VibrateCollect();
}

void newrocketContrlr::DestroyRocket(eng::Vec3 Pos) {
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->Rocket(false);
  PlayBreakParticle(1, Pos);
  BlastEffect();
}

void newrocketContrlr::BlastEffect() {
  if (VibrationManager* haptics = Haptics()) haptics->VibratePeek();
  PlaySound("blast");
}

eng::Transform* newrocketContrlr::PlaneModel() const { return planeAnim ? planeAnim->transform() : nullptr; }

void newrocketContrlr::IngameUpgradeEffects(bool isReduce, const char* upgradeText) {
  eng::Transform* mp = moveParent.get();
  // isForward goes false about 0.4 s before isAttackLevel is set, so testing both covers the end
  // of the drop. In the bomb phase a reduction plays no collect effect, but the punch, smoke and
  // HUD message still follow.
  if (isAttackLevel || !isForward) {
    if (!isReduce) {
      PlayCollectParticle(2, mp ? mp->position() : transform()->position(), mp);
    } else if (!isAttackLevel) {
      PlayReduceCollectParticle(PlaneModel());
    }
    // Runs after the effect has been attached, and clears the tilt that ChangeCollectParticleUp
    // gave it.
    if (eng::ParticleSystem* evolve = CheckedIndex::Get(collectParticles, 2, "collectParticles", this))
      evolve->transform()->set_localRotation(eng::Quat::identity);
    if (mp) eng::tw::PunchScale(mp, eng::Vec3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1).SetLink(gameObject());
  } else if (isReduce) {
    PlayReduceCollectParticle(PlaneModel());
  } else {
    eng::Transform* plane = PlaneModel();
    PlayCollectParticle(2, plane ? plane->position() : transform()->position(), plane);
  }
  if (nextRocketText) nextRocketText->text.clear();
  if (mp) PlaySmokeParticle(mp);
  if (upgradeUIAnim) upgradeUIAnim->SetTrigger("Upgrade");
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->RocketUpgraded(isReduce, upgradeText);
}

void newrocketContrlr::PlayTierUpgradeEffects(const char* upgradeText) { IngameUpgradeEffects(false, upgradeText); }

void newrocketContrlr::PlayTierUpgradeHaptics() {
  if (VibrationManager* haptics = Haptics()) haptics->PlaySmallConsecutiveHaptics(2, GetTierUpgradeHapticInterval());
}

// Zero or a negative setting falls back to 0.08 s, while a positive one such as 0.05 is used as it
// is.
float newrocketContrlr::GetTierUpgradeHapticInterval() const {
  return _tierUpgradeHapticInterval > 0 ? _tierUpgradeHapticInterval : DefaultTierUpgradeHapticInterval;
}
