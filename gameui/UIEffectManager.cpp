/*
 * Turns a currency grant into a particle flight and credits the balance as the flight lands. The
 * Play methods put each burst, with its amount, particle count, callback and source word, into a
 * queue for its currency. AddBrick, AddCash and AddSkipIts count single arrivals, and the first
 * arrival credits the burst's whole amount. The PlayFinished methods credit what is still open and
 * run the callbacks. When nothing can fly, the credit and the callback happen inside the Play call
 * itself.
 */
#include "gameui/UIEffectManager.h"

#include <string>
#include <utility>

#include "base/metamanager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/EconomyManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

ENG_COMPONENT(UIEffectManager, eng::Behaviour)
ENG_FIELDS(UIEffectManager, cashParticle, brickParticle, skipItsParticle, cardsParticle, canVibrate, vM, aM)
ENG_METHODS(UIEffectManager, AddBrick, AddCash, AddSkipIts, BricksParticlePlayFinished, CashParticlePlayFinished,
            SkipItsParticlePlayFinished, Vibrate, SetEventSystem)

namespace {
// A burst whose grant reported its money movement already has no source
// word and reports nothing; one that is itself the credit reports once, under
// its grant's source word.
void ReportEarned(int amount, int balance, std::string_view currency, std::string_view source) {
  // An empty word means the grant has already been reported; a second report would count the same
  // money twice.
  if (source.empty()) return;
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(false, amount, balance, source, currency, "NO SHOP");
}

// The brick credit always reports (through the economy); without a word of
// its own it is a shop grant.
std::string_view BrickSource(std::string_view source) { return source.empty() ? "shop" : source; }
}  // namespace

void UIEffectManager::Awake() {
  // Both managers are fetched once here. If one is missing, its sound or vibration is skipped and
  // the credits still work.
  vM = VibrationManager::instance.get();
  aM = AudioManager::instance.get();
}

void UIEffectManager::OnDestroy() {
  // Bursts still in the air when the scene goes are credited, so nothing the
  // player was granted is lost; their callbacks belong to the closing scene.
  for (Kind kind : {Kind::Bricks, Kind::Cash, Kind::SkipIts}) {
    // The queue is emptied before crediting, so the loop walks its own list. A moved-from deque
    // has no guaranteed content, hence the explicit clear.
    std::deque<Burst> open = std::move(Pending(kind));
    Pending(kind).clear();
    for (const Burst& b : open)
      if (!b.credited) Credit(kind, b.amount, b.source);
  }
}

std::deque<UIEffectManager::Burst>& UIEffectManager::Pending(Kind kind) {
  switch (kind) {
    case Kind::Bricks: return _brickBursts;
    case Kind::Cash: return _cashBursts;
    // Leaves the switch for the shared return below, so the function ends in a valid reference on
    // every path.
    case Kind::SkipIts: break;
  }
  return _skipItsBursts;
}

void UIEffectManager::PlayBrickParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target,
                                        std::function<void()> act, std::string_view source) {
  // These fields hold the latest call only. Crediting reads the amount stored in each burst, so 50
  // bricks followed by 1,000 are credited as two separate sums.
  AddBrickVal = addVal;
  // Copied before the move below, which may leave act empty.
  _callback1 = act;
  Play(Kind::Bricks, addVal, Count, Pos, Target, std::move(act), source);
}

void UIEffectManager::PlayCashParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target,
                                       std::function<void()> act, std::string_view source) {
  AddCashVal = addVal;
  _callback2 = act;
  Play(Kind::Cash, addVal, Count, Pos, Target, std::move(act), source);
}

void UIEffectManager::PlaySkipItsParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target,
                                          std::function<void()> act, std::string_view source) {
  AddSKipItsVal = addVal;
  _callback3 = act;
  Play(Kind::SkipIts, addVal, Count, Pos, Target, std::move(act), source);
}

void UIEffectManager::Play(Kind kind, int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target,
                           std::function<void()> act, std::string_view source) {
  eng::UIParticle* emitter = kind == Kind::Bricks ? brickParticle.get()
                             : kind == Kind::Cash ? cashParticle.get()
                                                  : skipItsParticle.get();
  // Played before the emitter is checked, so a grant credited at once is heard too.
  if (AudioManager* audio = aM.get()) audio->Play("cash");
  eng::ParticleSystem* system = nullptr;
  if (emitter) {
    emitter->gameObject()->SetActive(true);
    system = emitter->particleSystem();
  }
  if (!system || Count <= 0) {
    // Nothing will fly: the burst lands at once.
    if (!system) eng::Debug::LogWarning("UIEffectManager:: no particle emitter for this currency; credited at once.");
    // Credited before the callback, which can then rely on the new balance. A Count of zero or
    // less also ends here, since no arrival would ever trigger the credit.
    Credit(kind, addVal, source);
    if (act) act();
    return;
  }
  system->transform()->set_position(Pos);
  if (system->isPlaying()) {
    // The emitter is still busy with an earlier burst: its first burst has
    // fired (or is about to fire for that burst), so these particles are
    // emitted now.
    system->Emit(Count);
  } else {
    // SetBurst writes to slot 0, so an emitter without bursts needs that slot added first. The
    // whole Count is then released at time 0.
    if (system->emission.bursts.empty()) system->emission.bursts.push_back({});
    system->emission.SetBurst(0, {0.f, Count});
    system->Play();
  }
  eng::UIParticleAttractor* attractor = emitter->GetComponentInChildren<eng::UIParticleAttractor>(true);
  if (attractor) {
    attractor->destination = Target;
    // An emitter already assigned to the attractor is kept; only an empty slot is filled.
    if (!attractor->target) attractor->target = emitter;
  }
  Burst burst;
  burst.amount = addVal;
  burst.particles = Count;
  burst.callback = std::move(act);
  burst.source = std::string(source);
  // Queued after the particles are emitted, so arrivals must be delivered after this call; an
  // earlier one would find no burst to count towards.
  Pending(kind).push_back(std::move(burst));
}

void UIEffectManager::AddBrick() { Landed(Kind::Bricks); }
void UIEffectManager::AddCash() { Landed(Kind::Cash); }
void UIEffectManager::AddSkipIts() { Landed(Kind::SkipIts); }
void UIEffectManager::BricksParticlePlayFinished() { Finished(Kind::Bricks); }
void UIEffectManager::CashParticlePlayFinished() { Finished(Kind::Cash); }
void UIEffectManager::SkipItsParticlePlayFinished() { Finished(Kind::SkipIts); }

// With bursts of 10 and 50 particles in the air, arrivals 1 to 10 count for the first and arrival
// 11 for the second. Arrivals 1 and 11 credit their burst's full amount, and the rest are just
// counted. An arrival with no open burst is ignored.
void UIEffectManager::Landed(Kind kind) {
  // Particles land in the order they were emitted, so each arrival belongs
  // to the oldest burst that still has particles in the air.
  for (Burst& b : Pending(kind)) {
    if (b.landed >= b.particles) continue;
    ++b.landed;
    if (!b.credited) {
      // Marked before crediting, so the burst is paid once even if the credit leads back here.
      b.credited = true;
      Credit(kind, b.amount, b.source);
    }
    return;
  }
}

void UIEffectManager::Finished(Kind kind) {
  // The queue is taken over before any callback runs. A callback may start a new burst of the same
  // currency, and that one must join the fresh queue, not the list being walked.
  std::deque<Burst> done = std::move(Pending(kind));
  Pending(kind).clear();
  for (Burst& b : done) {
    // Covers a burst none of whose particles was counted as landed: it is credited now, ahead of
    // its callback.
    if (!b.credited) {
      b.credited = true;
      Credit(kind, b.amount, b.source);
    }
    if (b.callback) b.callback();
  }
}

// Prefers the store held by the game manager and searches the scene otherwise. The result can be
// null, so callers must check it.
IapDataSaver* UIEffectManager::FindStoreState() {
  if (gamemanager* gm = gamemanager::Instance.get())
    if (IapDataSaver* store = gm->iapData.get()) return store;
  return eng::Object::FindObjectOfType<IapDataSaver>();
}

void UIEffectManager::Credit(Kind kind, int amount, std::string_view source) {
  IngameUI* hud = IngameUI::Instance.get();
  switch (kind) {
    case Kind::Bricks: {
      EconomyManager* economy = hud ? hud->eM.get() : nullptr;
      if (economy) {
        // This path does not call ReportEarned, because SaveIapBricks already reports; doing both
        // would report the bricks twice.
        economy->AddBricks(amount);
        economy->SaveIapBricks(amount, BrickSource(source));  // saves and reports the transaction
        // The HUD's metamanager comes first, with the economy's as the fallback.
        metamanager* meta = hud->metaM ? hud->metaM.get() : economy->metaM.get();
        if (meta) meta->CheckbaseIndicator(false);
      } else {
        // Without an economy the saved balance is changed directly. A missing entry counts as 0.
        const int balance = StoredValues::AddToBalance(eng::Prefs::GetInt(ProgressionPrefKeys::Bricks, 0), amount);
        eng::Prefs::SetInt(ProgressionPrefKeys::Bricks, balance);
        ReportEarned(amount, balance, "bricks", BrickSource(source));
      }
      break;
    }
    case Kind::Cash: {
      if (hud) {
        hud->AddCash(static_cast<float>(amount));
        // Read after AddCash, so the reported balance includes this amount.
        ReportEarned(amount, hud->cashPref, "cash", source);
        ArmoryUI* armory = hud->armorUI.get();
        if (IapCanvas* store = armory ? armory->iapCanvas.get() : nullptr) store->CheckCardsEconomy();
        if (armory) armory->CheckCardsEconomy();
      } else {
        const int balance = StoredValues::AddToBalance(eng::Prefs::GetInt(RunPrefKeys::Cash, 0), amount);
        eng::Prefs::SetInt(RunPrefKeys::Cash, balance);
        ReportEarned(amount, balance, "cash", source);
      }
      break;
    }
    case Kind::SkipIts: {
      IapDataSaver* store = FindStoreState();
      // Bricks and cash can fall back to saved preferences, but tickets are kept in the store
      // state alone, so without it the loss is logged with its amount.
      if (!store) {
        eng::Debug::LogError("UIEffectManager:: no store-state store in the scene; " + std::to_string(amount) +
                             " skip tickets not credited.");
        break;
      }
      store->AddSkipIts(amount);  // saves the store-state file
      // The count is read after the tickets are added, so the report carries the new balance.
      ReportEarned(amount, store->GetSkipItsCount(), "videoTickets", source);
      if (gamemanager* gm = gamemanager::Instance.get()) gm->CheckMenuSkipIts();
      if (ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr) armory->CheckMenuEconomy();
      break;
    }
  }
}

// Pulses on every second call: a call that finds canVibrate true clears it and stays silent, and
// the next sets it and vibrates. This thins out the pulses when calls come in quick succession.
void UIEffectManager::Vibrate() {
  if (canVibrate) {
    canVibrate = false;
    return;
  }
  canVibrate = true;
  if (VibrationManager* haptics = vM.get()) haptics->LootVibrate();
}

void UIEffectManager::SetEventSystem(bool isOn) {
  // The search runs once. Keeping the reference lets an object switched off here be switched on
  // again without another search.
  if (!_eventSystemLooked) {
    _eventSystemLooked = true;
    _gloableEventSystem = eng::GameObject::Find("/EventSystem");
  }
  if (eng::GameObject* input = _gloableEventSystem.get()) input->SetActive(isOn);
}
