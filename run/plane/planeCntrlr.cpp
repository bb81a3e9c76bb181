/*
 * Controls the player's plane: which model, variant and skin it shows, its jet volume, its forward
 * flight, its health bar and its part in a boss fight. Start picks the health widgets, shows the
 * plane and sets the jet volume; MovePlane then begins the run. FlyStep moves the plane unless
 * stopPlane is set, which the scripted moves do so that their tweens own the position. Hits enter
 * through ReduceHealth, and the "End" trigger starts the BossAttack routine, after which signals
 * or a rewarded ad lead to StartBossFightFromSignal.
 */
#include "run/plane/planeCntrlr.h"

#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/basemanager.h"
#include "combat/boss/fight/Boss.h"
#include "combat/boss/scrollBg.h"
#include "combat/gun/planegunmanager.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Debug.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/events/EnvironmentBehaviouSignalsSo.h"
#include "foundation/events/OstrinUpdateDispatcherSO.h"
#include "foundation/events/PlayerSharedDataSO.h"
#include "foundation/events/VoidSignalChannelSO.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/switches/HpBarSwitch.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"

ENG_RECORD(planeCntrlr::HealthUiSet, HealthText, TotalHealthText, MinusHealthText, HealthSlider, HealthBar)
ENG_COMPONENT(planeCntrlr, eng::Behaviour)
ENG_FIELDS(planeCntrlr, planeParent, JetAudio, planeAnim, rC, HealthText, TotalHealthText, minusHealthText,
           planehealthFiller, PLaneHealthBarImg, HalfHealthColor, startHealthColor, isPlaneRunner, _speed,
           _defaultFlySpeed, _preStartJetVolumeMultiplier, _fightJetVolumeMultiplier, _fightJetVolumeFadeDuration,
           planeHealth, stopPlane, maxCapacity, durablityDamage, bM, bossFightRotateAnim, sC, bS, enemyHolder,
           missilesObj, BossImg, FightBossImg, bossNameText, bossName, _hideBossFightRvPanel, _startBossFightRV,
           _startBossFightNoRV, _startBossFight, _oldHealthUi, _newHealthUi, _playerSharedData,
           _environmentBehaviouSignalsObj, _updateDispatcher, _tierUpgradePunchScale, _tierUpgradePunchDuration,
           _tierUpgradePunchVibrato, _tierUpgradePunchElasticity, _tierUpgradeHapticInterval, sM, jetSkin, wings,
           epicExtras, _planeVariantGroups, _armorySave, ironManAnim, enemyCam, isFightLevel)
ENG_METHODS(planeCntrlr, SetPlane, OffPlane, OnPlane, FadeVol, SetPlanehealth, DisableObj, StartBossFight,
            StopBossFight, StartBossFightFromSignal, StartBossFightNoRV, RvBossAttack, DisableHeartFiller,
            FadeSelectedJetAudioToFlightVolume, UnparentMissile)

namespace {
constexpr float kDefaultTierHapticInterval = 0.08f;
}  // namespace

void planeCntrlr::Awake() {
  // Taken here because OnEnable, which follows Awake, subscribes under this id.
  _instanceId = GetInstanceID();
  if (_playerSharedData) _playerSharedData->DefaultFlySpeedUpdated(_defaultFlySpeed);
  _jetAudioBaseVolumes.clear();
  // The volumes are recorded before the first fade changes them, since FadeJet scales from these
  // values. A missing source still adds a 1, which keeps the indexes in step with JetAudio.
  for (const auto& a : JetAudio) _jetAudioBaseVolumes.push_back(a ? a->volume : 1.f);
}

void planeCntrlr::set_Speed(float s) {
  _speed = s;
  if (_playerSharedData) _playerSharedData->CurrentSpeedUpdate(s);
}

shopmanager* planeCntrlr::Shop() const { return sM ? sM.get() : shopmanager::Instance.get(); }

ArmoryDataSaver* planeCntrlr::ArmorySave() const {
  return PlaneUpgradeVariantGroup::GetArmorySave(Shop(), _armorySave.get());
}

int planeCntrlr::SelectedPlane() const {
  const shopmanager* shop = Shop();
  return shop ? shop->selectedPlaneNo : 0;
}

void planeCntrlr::OnEnable() {
  // Each subscription made here has its counterpart in OnDisable; a new one needs both, or a
  // disabled plane would go on receiving the signal.
  if (_updateDispatcher) _updateDispatcher->SubscribeForUpdate(_instanceId, eng::Bind(this, &planeCntrlr::FlyStep));
  if (_startBossFightNoRV) _startBossFightNoRV->OnRaise.Add(eng::Bind(this, &planeCntrlr::StartBossFightNoRV));
  if (_startBossFightRV) _startBossFightRV->OnRaise.Add(eng::Bind(this, &planeCntrlr::RvBossAttack));
  if (_startBossFight) _startBossFight->OnRaise.Add(eng::Bind(this, &planeCntrlr::StartBossFightFromSignal));
}

void planeCntrlr::OnDisable() {
  if (_updateDispatcher) _updateDispatcher->UnsubscribeFromUpdate(_instanceId);
  if (_startBossFightNoRV) _startBossFightNoRV->OnRaise.Remove(eng::Bind(this, &planeCntrlr::StartBossFightNoRV));
  if (_startBossFightRV) _startBossFightRV->OnRaise.Remove(eng::Bind(this, &planeCntrlr::RvBossAttack));
  if (_startBossFight) _startBossFight->OnRaise.Remove(eng::Bind(this, &planeCntrlr::StartBossFightFromSignal));
}

void planeCntrlr::Start() {
  const gamemanager* gm = gamemanager::Instance.get();
  // On a base level the boss and the rotation animator come from bM and replace whatever the scene
  // assigned.
  if (gm && gm->isBaseLevel && bM) {
    bS = bM->SetBoss();
    bossFightRotateAnim = bM->SetRotParent();
  }
  ApplyHealthUiSet();
  SetPlane();
  // A duration of 0 sets the volume at once, so the jet starts at its quieter level without an
  // audible fade.
  FadeJet(_preStartJetVolumeMultiplier, 0);
  // Invoke looks the method up by this string, so renaming UnparentMissile means changing it here
  // as well.
  if (isFightLevel) Invoke("UnparentMissile", 1.5f);
}

void planeCntrlr::UnparentMissile() {
  if (enemyCam) enemyCam->SetParent(nullptr);
  FadeJet(_preStartJetVolumeMultiplier, 1);
}

void planeCntrlr::FadeSelectedJetAudioToFlightVolume() {
  FadeJet(_fightJetVolumeMultiplier, _fightJetVolumeFadeDuration);
}

void planeCntrlr::DisableHeartFiller() {
  eng::Slider* slider = planehealthFiller.get();
  if (!slider) return;
  // The callback runs 1 s later and the bar may be destroyed by then, so it holds a Ref and tests
  // it.
  eng::Ref<eng::GameObject> bar = slider->gameObject();
  eng::tw::Move(slider->transform(), eng::Vec3(-100, 0, 0), 1).SetLink(bar.get()).OnComplete([bar] {
    if (bar) bar->SetActive(false);
  });
}

// The own flight runs from the update dispatcher when the scene gives one;
// without it the plane's own frame step drives it, so a scene that lacks the
// dispatcher still flies.
void planeCntrlr::Update() {
  if (!_updateDispatcher) FlyStep(eng::Time::deltaTime());
}

void planeCntrlr::FlyStep(float deltaTime) {
  // The speed is signed: with -17 and a 0.02 s frame the plane moves 0.34 units against its
  // forward direction. The offset is already in world space, hence Space::World.
  if (!stopPlane) transform()->Translate(transform()->forward() * (_speed * deltaTime), eng::Space::World);
}

void planeCntrlr::ApplyHealthUiSet() {
  // Entries missing from the chosen set leave the directly assigned widget in place, so the error
  // below appears only when a widget is absent from both.
  const HealthUiSet& set = HpBarSwitch::UseNewHpBar() ? _newHealthUi : _oldHealthUi;
  if (set.HealthText) HealthText = set.HealthText;
  if (set.TotalHealthText) TotalHealthText = set.TotalHealthText;
  if (set.MinusHealthText) minusHealthText = set.MinusHealthText;
  if (set.HealthSlider) planehealthFiller = set.HealthSlider;
  if (set.HealthBar) PLaneHealthBarImg = set.HealthBar;
  if (!HealthText || !TotalHealthText || !minusHealthText || !planehealthFiller || !PLaneHealthBarImg)
    eng::Debug::LogError("Health UI references are missing. Please assign all fields for the selected HP bar set.",
                         this);
}

void planeCntrlr::GetAbilities(float hp, float capacity, int bombPowerBonus, int bombsExtra) {
  planeHealth = hp;
  extraBombPower = bombPowerBonus;
  extraBombs = bombsExtra;
  maxCapacity = eng::RtMath::SaturatingToInt(capacity);
  durablityDamage = 100;
  // The bar and the thresholds are set up for a plane runner only; otherwise defaultPlaneHealth,
  // halfHealth and LowHealth keep their earlier values.
  if (!isPlaneRunner) return;
  defaultPlaneHealth = hp;
  // With 400 health the thresholds are 200 and 100, so at 100 damage per hit the second hit turns
  // the bar to its half colour and the third to red.
  halfHealth = 0.5f * hp;
  LowHealth = 0.25f * hp;
  RefreshHealthDisplay();
}

void planeCntrlr::RefreshHealthDisplay() {
  if (!planehealthFiller) return;
  // Until a default health above 0 is known, the current health serves as the full bar.
  const float max = defaultPlaneHealth > 0 ? defaultPlaneHealth : planeHealth;
  // The maximum goes in before the value, so the value is placed on the new range and not on the
  // old one.
  planehealthFiller->maxValue = max;
  planehealthFiller->set_value(planeHealth);
  if (TotalHealthText) TotalHealthText->text = "/" + eng::text::Float(max);
  if (HealthText) HealthText->text = eng::text::Float(planeHealth);
}

void planeCntrlr::MovePlane(bool startRocket) {
  // The background movers switch at run start: the wrapping ones stop, the
  // pop-up ones start.
  if (_environmentBehaviouSignalsObj) {
    _environmentBehaviouSignalsObj->StopTowardAnimatedBg();
    _environmentBehaviouSignalsObj->StartPopUpBg();
  }
  gamemanager* gm = gamemanager::Instance.get();
  if (gm && gm->isRocketGame) {
    // Each branch sets stopPlane, because FlyStep would otherwise keep moving the plane along with
    // the MoveZ tween.
    stopPlane = true;
    if (startRocket) {
      // The plane glides to world z 15 in 2 s while its jet fades to silence. Without startRocket
      // it stays where it is, the jet rises to fight volume and the gun starts firing.
      eng::tw::MoveZ(transform(), 15, 2).SetDelay(0.1f).SetLink(gameObject());
      FadeJet(0, 1);
    } else {
      FadeSelectedJetAudioToFlightVolume();
      if (planegunmanager* gun = planegunmanager::Instance.get()) gun->StartShooting();
    }
  } else {
    if (planeParent) planeParent->SetActive(true);
    // The glide below starts from the origin, so its length does not depend on where the plane was
    // waiting.
    transform()->set_position(eng::Vec3::zero);
    stopPlane = true;
    eng::tw::MoveZ(transform(), 15, 2).SetDelay(0.1f).SetLink(gameObject());
    FadeJet(0, 2);
  }
  if (planeAnim) planeAnim->set_enabled(true);
  if (ironManAnim) ironManAnim->SetTrigger("Go");
}

// The multiplier is relative to the volume recorded in Awake: a source recorded at 0.5 with
// multiplier 0.6 goes to 0.3. Just the selected plane's source is touched, and a plane number
// without a source does nothing.
void planeCntrlr::FadeJet(float multiplier, float duration) {
  const int plane = SelectedPlane();
  if (plane < 0 || plane >= static_cast<int>(JetAudio.size())) return;
  eng::AudioSource* jet = JetAudio[static_cast<std::size_t>(plane)].get();
  if (!jet) return;
  const float base = plane < static_cast<int>(_jetAudioBaseVolumes.size()) ? _jetAudioBaseVolumes[plane] : 1.f;
  // The running fade is stopped even for an immediate change; otherwise it would overwrite the new
  // volume on the next frame.
  _jetAudioVolumeTween.Kill();
  if (duration <= 0) {
    jet->volume = multiplier * base;
    return;
  }
  _jetAudioVolumeTween = eng::tw::TweenHandle(&eng::tw::Fade(jet, multiplier * base, duration).SetLink(gameObject()));
}

void planeCntrlr::ReduceHealth() {
  // Set by ResetHealth; while it holds, a hit costs nothing and shows neither damage text nor bar.
  if (hasImmunity) return;
  planeHealth -= durablityDamage;
  ShowDamageText();
  if (planeHealth <= 0) {
    // Clamped so that the text and slider updates below, which still run after a fatal hit, show 0
    // rather than a negative number.
    planeHealth = 0;
    gameObject()->SetActive(false);
    if (planegunmanager* gun = planegunmanager::Instance.get()) gun->canShoot = false;
    if (rC) rC->Dead();
  }
  if (HealthText) HealthText->text = eng::text::Float(planeHealth);
  ShowHealthBarForAWhile();
  // The bar's tweens are linked to the bar's own object, so they end with the bar they write to
  // and do not depend on the plane.
  if (eng::Slider* slider = planehealthFiller.get())
    eng::tw::Value(slider, planeHealth, 0.3f).SetEase(eng::tw::Ease::InSine).SetLink(slider->gameObject());
  // The low threshold is tested first because a value below it is also below half; in the other
  // order red would never be reached.
  if (planeHealth <= LowHealth)
    TintHealth(eng::Color(1, 0, 0, 1), 0.3f);
  else if (planeHealth <= halfHealth)
    TintHealth(HalfHealthColor, 0.3f);
}

// "-damage" pops in, stays a moment and shrinks away.
void planeCntrlr::ShowDamageText() {
  eng::Text* text = minusHealthText.get();
  if (!text) return;
  text->text = "-" + eng::text::Float(durablityDamage);
  eng::GameObject* go = text->gameObject();
  go->SetActive(true);
  eng::Transform* t = go->transform();
  t->set_localScale(eng::Vec3::zero);
  // Both callbacks hold this Ref, as the text may be destroyed during the sequence: 0.7 s growing,
  // 0.2 s waiting and 0.3 s shrinking, 1.2 s in all.
  eng::Ref<eng::GameObject> held = go;
  eng::tw::Scale(t, 1, 0.7f).SetEase(eng::tw::Ease::OutBounce).SetLink(go).OnComplete([held] {
    if (!held) return;
    eng::tw::Scale(held->transform(), 0, 0.3f).SetDelay(0.2f).SetLink(held.get()).OnComplete([held] {
      if (held) held->SetActive(false);
    });
  });
}

// The bar image takes `color` over `duration` (in-sine), the health text at once.
void planeCntrlr::TintHealth(eng::Color color, float duration) {
  if (eng::Image* bar = PLaneHealthBarImg.get())
    eng::tw::Color(bar, color, duration).SetEase(eng::tw::Ease::InSine).SetLink(bar->gameObject());
  if (HealthText) HealthText->color = color;
}

// Refills the health to defaultPlaneHealth and brings the plane back with a pop. It does not
// reactivate the object, which ReduceHealth switches off at 0, so that is left to the caller.
void planeCntrlr::ResetHealth() {
  planeHealth = defaultPlaneHealth;
  if (HealthText) HealthText->text = eng::text::Float(planeHealth);
  if (eng::Slider* slider = planehealthFiller.get())
    eng::tw::Value(slider, planeHealth, 0.1f).SetLink(slider->gameObject());
  TintHealth(startHealthColor, 0.1f);
  // Read before the scale is zeroed, because it is the size the tween grows back to.
  const eng::Vec3 scale = transform()->localScale();
  transform()->set_localScale(eng::Vec3::zero);
  eng::tw::Scale(transform(), scale, 0.5f).SetEase(eng::tw::Ease::OutBack).SetLink(gameObject());
  hasImmunity = true;
}

void planeCntrlr::SetPlane() {
  if (!planeParent) return;
  eng::Transform* root = planeParent->transform();
  // Hiding every model first guarantees that at most one is visible; a selected number without a
  // child leaves them all hidden.
  for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
  const int plane = SelectedPlane();
  if (plane >= 0 && plane < root->childCount()) {
    eng::Transform* model = root->GetChild(plane);
    model->gameObject()->SetActive(true);
    ShowVariantAndSkin(model, plane);
  }
  // Plane number 7 flies without its animator.
  if (planeAnim && plane != 7) planeAnim->set_enabled(true);
}

void planeCntrlr::ShowVariantAndSkin(eng::Transform* planeRoot, int planeNo) {
  // ActivateVariant receives this pointer by reference and may fill it. When the plane has no
  // variant group it stays null, which sends SetPlaneSkin to the jetSkin and wings renderers.
  PlaneSkinTargets* targets = nullptr;
  PlaneUpgradeVariantGroup* group = nullptr;
  if (PlaneUpgradeVariantGroup::TryGetVariantGroup(_planeVariantGroups, planeRoot, planeNo, group))
    group->ActivateVariant(group->GetShownVariantIndex(ArmorySave(), planeNo), planeRoot, targets);
  SetPlaneSkin(targets);
}

eng::Transform* planeCntrlr::GetActivePlaneVariant(int planeIndex, PlaneSkinTargets*& targets) {
  return PlaneUpgradeVariantGroup::GetActivePlaneVariant(
      _planeVariantGroups, ArmorySave(), planeParent ? planeParent->transform() : nullptr, planeIndex, targets);
}

void planeCntrlr::SetPlaneSkin() {
  // The lookup activates nothing, so the variant on display stays and only its texture is renewed.
  PlaneSkinTargets* targets = nullptr;
  GetActivePlaneVariant(SelectedPlane(), targets);
  SetPlaneSkin(targets);
}

void planeCntrlr::SetPlaneSkin(PlaneSkinTargets* targets) {
  shopmanager* shop = Shop();
  if (!shop) return;
  // A skin index past its table was logged by the shop; the plane keeps the
  // texture it wears.
  eng::Sprite* texture = shop->SetJetSkin();
  if (!texture) return;
  const int plane = SelectedPlane();
  if (targets)
    targets->Apply(texture);
  else
    PlaneSkinTargets::ApplyPlaneSkin(jetSkin, wings, plane, nullptr, texture, nullptr);
  // Extras are separate objects outside the plane model, so they need the texture in a step of
  // their own.
  if (shop->isEpicSkins) ChangeExtraMat(plane, shop->SKinSelectedNo);
}

void planeCntrlr::ChangeExtraMat(int planeNo, int skinNo) {
  shopmanager* shop = Shop();
  eng::Transform* extras = epicExtras.get();
  // The hierarchy is indexed by skin first and plane second. An index outside either level returns
  // quietly, so a skin need not have an extra for each plane.
  if (!shop || !extras || skinNo < 0 || skinNo >= extras->childCount()) return;
  eng::Transform* skin = extras->GetChild(skinNo);
  if (planeNo < 0 || planeNo >= skin->childCount()) return;
  eng::GameObject* extra = skin->GetChild(planeNo)->gameObject();
  eng::Debug::Log("Plane Name is : " + extra->name());
  eng::Renderer* renderer = extra->GetComponent<eng::Renderer>();
  eng::Sprite* texture = shop->SetJetSkin();
  if (!renderer || !texture) return;
  if (eng::Material* own = renderer->material()) own->set_mainTexture(texture);
}

void planeCntrlr::OffPlane() {
  stopPlane = true;
  if (planeParent) planeParent->SetActive(false);
}

void planeCntrlr::OnPlane() {
  stopPlane = false;
  if (planeParent) planeParent->SetActive(true);
}

void planeCntrlr::RefreshPlaneVisualsFromUpgradeTier(bool bounce) {
  // Tier visuals belong to the global upgrade stats; with that feature off the plane keeps its
  // present look.
  if (!UpgradeStatsManager::IsFeatureEnabled() || !planeParent) return;
  eng::Transform* root = planeParent->transform();
  const int plane = SelectedPlane();
  if (plane < 0 || plane >= root->childCount()) return;
  eng::Transform* model = root->GetChild(plane);
  ShowVariantAndSkin(model, plane);
  if (!bounce) return;
  // The punch acts on the model, not on planeParent or this object, so it does not mix with the
  // scale tween in ResetHealth.
  eng::tw::PunchScale(model, _tierUpgradePunchScale, _tierUpgradePunchDuration, _tierUpgradePunchVibrato,
                      _tierUpgradePunchElasticity)
      .SetLink(model->gameObject());
  if (VibrationManager* haptics = VibrationManager::instance.get())
    haptics->PlaySmallConsecutiveHaptics(2, GetTierUpgradeHapticInterval());
  if (rC) rC->PlayTierUpgradeEffects("FUEL TANK UPGRADED");
}

float planeCntrlr::GetTierUpgradeHapticInterval() const {
  return _tierUpgradeHapticInterval > 0 ? _tierUpgradeHapticInterval : kDefaultTierHapticInterval;
}

void planeCntrlr::FadeVol() {
  // Going through set_Speed also reports the 0 to the shared player data, which a plain write to
  // _speed would not. stopPlane stays as it was, so a later speed above or below 0 can move the
  // plane again.
  set_Speed(0);
  transform()->set_position(eng::Vec3::zero);
  FadeJet(_preStartJetVolumeMultiplier, 1);
}

// ---- boss fight ---------------------------------------------------------------

void planeCntrlr::HidePlaneBody() {
  if (planeParent) planeParent->SetActive(false);
}

std::string planeCntrlr::SetBossName() const {
  const gamemanager* gm = gamemanager::Instance.get();
  // The boss level of bM comes first, then the game manager's, then 0. Despite its name the method
  // stores nothing, and an index without a name gives an empty string.
  const int at = bM ? bM->baseLevelNo : (gm ? gm->baseLevelNo : 0);
  const std::string* name = CheckedIndex::At(bossName, at, "bossName", const_cast<planeCntrlr*>(this));
  return name ? *name : std::string();
}

void planeCntrlr::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  // isDOne lets a single "End" contact through; a second one would run another BossAttack over the
  // first.
  if (go->CompareTag("End") && !isDOne) {
    if (enemyHolder) enemyHolder->SetActive(false);
    StartBossFight();
  } else if (go->CompareTag("base")) {
    if (missilesObj) missilesObj->SetActive(true);
  }
}

void planeCntrlr::StartBossFight() {
  isDOne = true;
  // The scrolling background is stopped before the approach, during which the plane flies by its
  // own speed.
  if (bM && bM->BgMove) bM->BgMove->set_enabled(false);
  StartCoroutine(BossAttack());
}

// Runs the approach in three steps: at 0 s shooting stops and the plane flies at its default
// speed, at 1 s it halts and sC changes position, at 2 s the rotation starts, the plane moves to
// height 0.55 and the boss pictures and name are filled in.
eng::Routine planeCntrlr::BossAttack() {
  if (sC) sC->StopSHooting();
  if (bS) bS->StartFight();
  set_Speed(_defaultFlySpeed);
  co_await eng::Wait{1};
  // stopPlane halts FlyStep, while the speed of 0 that follows tells the shared player data that
  // the plane stands still.
  stopPlane = true;
  set_Speed(0);
  if (sC) sC->ChangePos();
  co_await eng::Wait{1};
  if (bossFightRotateAnim) bossFightRotateAnim->set_enabled(true);
  // This is an absolute world height reached in 0.4 s, not an offset from the current one.
  eng::tw::MoveY(transform(), 0.55f, 0.4f).SetLink(gameObject());
  const gamemanager* gm = gamemanager::Instance.get();
  const int at = gm ? gm->baseLevelNo : 0;
  if (bM) {
    if (eng::Sprite* s = CheckedIndex::Get(bM->bossPrite, at, "bossPrite", this)) {
      if (BossImg) BossImg->sprite = s;
      if (FightBossImg) FightBossImg->sprite = s;
    }
  }
  if (bossNameText) bossNameText->text = "DEFEAT " + SetBossName() + " !";
}

// Both ways into the fight meet here: the free start arrives through the _startBossFight signal,
// the rewarded one by a direct call from GrantRvBoss.
void planeCntrlr::StartBossFightFromSignal() {
  if (sC) {
    eng::tw::LocalRotate(sC->transform(), eng::Vec3::zero, 0.5f).SetLink(sC->gameObject());
    sC->targetRotation = eng::Vec3::zero;
  }
  if (bS) bS->PlayBossFIghtButton();
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const IngameUI* ui = IngameUI::Instance.get();
    // The stored level number counts from 0, so a stored 4 is reported as level 5; without a HUD
    // level 1 is reported.
    analytics->OptionalLevelStarted(SetBossName(), ui ? ui->levelNoPref + 1 : 1);
  }
}

void planeCntrlr::StartBossFightNoRV() {
  if (_hideBossFightRvPanel) _hideBossFightRvPanel->Raise();
  // The fight begins through this signal, which OnEnable ties to StartBossFightFromSignal; if the
  // channel is unset, this route starts nothing.
  if (_startBossFight) _startBossFight->Raise();
}

void planeCntrlr::RvBossAttack() {
  admanager* ads = admanager::Instance.get();
  if (!ads) return;
  const IngameUI* ui = IngameUI::Instance.get();
  // The ad's result can arrive after the plane is gone, so the callback keeps a Ref and checks it
  // before granting the fight.
  eng::Ref<planeCntrlr> self = this;
  ads->OnRewardButtonClicked(
      "BOSSFIGHT_RV",
      [self](bool earned) {
        // An ad that was not completed leaves the panel up, so the player can still choose either
        // start.
        if (self && earned) self->GrantRvBoss();
      },
      ui ? ui->BossSkipItsObj.get() : nullptr, false);
}

void planeCntrlr::GrantRvBoss() {
  if (_hideBossFightRvPanel) _hideBossFightRvPanel->Raise();
  StartBossFightFromSignal();
}

void planeCntrlr::StopBossFight() {
  if (bS) bS->StopBossFight();
  if (sC) eng::tw::LocalRotate(sC->transform(), eng::Vec3::zero, 0.5f).SetLink(sC->gameObject());
}

void planeCntrlr::ShowHealthBarForAWhile() {
  IngameUI* hud = IngameUI::Instance.get();
  eng::RectTransform* bar = hud ? hud->healthContainer.get() : nullptr;
  // A bar that is already active is left alone, so no hide is scheduled for one that something
  // else has shown.
  if (!bar || bar->gameObject()->activeSelf()) return;
  hud->EnableHealthContainer(true);
  _healthBarHide.Kill();
  _healthBarHide = eng::tw::DelayedCall(3,
                                        [] {
                                          // The HUD is looked up again when the delay ends, since
                                          // the one that showed the bar may no longer exist.
                                          if (IngameUI* live = IngameUI::Instance.get())
                                            live->EnableHealthContainer(false);
                                        })
                       .SetLink(gameObject())
                       .handle();
}
