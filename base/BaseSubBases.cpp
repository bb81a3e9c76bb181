// The row of miniatures: every environment laid out along x (the player's at
// 0, later ones at -40, -80, ..., earlier ones at +40, +80, ...), the browse
// arrows and what the screen shows for a viewed environment.
#include <string>

#include "base/Base.h"
#include "base/PlayerBase.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kSubBaseSpacing = 40;
const eng::Color kCompletedColor(0, 1, 0, 1);
const eng::Color kLockedColor(1, 0, 0, 1);

// A reference that yields null is skipped, so callers can pass optional scene objects without
// testing them.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// Expects the previous DummySubBase to be gone already, because the field is simply overwritten
// here. ResetSubBase destroys the old copy first and then calls this with isStart false.
void Base::LayOutSubBases(bool isStart) {
  const PlayerBase* screen = pB.get();
  const int count = static_cast<int>(subBases.size());
  currentSubBase = screen ? screen->playerBaseNoPref : 0;
  // An index outside the list falls back to 0, so the casts to size_t below never see a negative
  // number.
  if (currentSubBase < 0 || currentSubBase >= count) currentSubBase = 0;
  if (count == 0) return;
  eng::Material* locked = LockedMat.get();
  // The loop below gives the locked look only to indices above the current one, so index 0 can
  // never have received it and is skipped. The call comes before Instantiate so that the copy is
  // made from the miniature in its own look.
  if (!isStart && currentSubBase != 0)
    if (subBaseController* own = subBases[static_cast<std::size_t>(currentSubBase)].get()) own->SetOwnLook();
  for (int i = 0; i < count; ++i) {
    subBaseController* mini = subBases[static_cast<std::size_t>(i)].get();
    if (!mini || i == currentSubBase) continue;
    // With the player at index 2, index 3 lands at -40 and index 0 at +80.
    mini->SetPosition(-kSubBaseSpacing * static_cast<float>(i - currentSubBase));
    if (i > currentSubBase) mini->SetLockedLook(locked);
    if (isStart) mini->gameObject()->SetActive(true);
  }
  subBaseController* current = subBases[static_cast<std::size_t>(currentSubBase)].get();
  if (current) {
    eng::Transform* parent = subBaseParent ? subBaseParent->transform() : nullptr;
    if (eng::GameObject* copy = eng::Object::Instantiate(current->gameObject(), parent, true)) {
      DummySubBase = copy->GetComponent<subBaseController>();
      if (subBaseController* dummy = DummySubBase.get()) {
        // Emptied before SetLockedLook, so that call starts without entries carried over from the
        // source miniature.
        dummy->oldMaterial.clear();
        dummy->SetPosition(0);
        dummy->SetLockedLook(locked);
      }
      eng::Transform* t = copy->transform();
      // The childCount tests allow miniatures with fewer than two children.
      if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
      if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(true);
      copy->SetActive(false);
    }
    current->SetPosition(0);
    current->gameObject()->SetActive(false);
  }
  UpdateArrows();
}

// With three environments, index 0 shows only the next arrow, index 1 both and index 2 only the
// previous one. An empty list gives last = -1 and hides both at index 0.
void Base::UpdateArrows() {
  const int last = static_cast<int>(subBases.size()) - 1;
  Show(NextSubBaseArrow, currentSubBase < last);
  Show(prevSubBaseArrow, currentSubBase > 0);
}

void Base::NextSubBase() {
  if (currentSubBase >= static_cast<int>(subBases.size()) - 1) return;
  // The index changes first because the three calls after it read currentSubBase.
  ++currentSubBase;
  UpdateArrows();
  ViewSubBase();
  MoveCamera();
}

void Base::PrevSubBase() {
  // Stopping at 0 keeps the index valid for the unsigned conversions in ViewSubBase and
  // MoveCamera.
  if (currentSubBase <= 0) return;
  --currentSubBase;
  UpdateArrows();
  ViewSubBase();
  MoveCamera();
}

// The player's own environment gets the base panel and the revenge check; another one gets a
// status text and no revenge objects. With the player at 2, index 1 reads as completed in green
// and index 3 as locked in red.
void Base::ViewSubBase() {
  PlayerBase* screen = pB.get();
  const int own = screen ? screen->playerBaseNoPref : 0;
  if (eng::Text* name = baseNameText.get())
    name->text = currentSubBase < static_cast<int>(BasesName.size())
                     ? BasesName[static_cast<std::size_t>(currentSubBase)]
                     : std::string();
  eng::Text* info = baseInfoText.get();
  if (currentSubBase == own) {
    Show(basePanel, true);
    if (info) info->gameObject()->SetActive(false);
    if (screen) screen->CheckRevengeObj();
    return;
  }
  Show(basePanel, false);
  if (info) {
    info->gameObject()->SetActive(true);
    const bool earlier = currentSubBase < own;
    info->text = earlier ? "COMPLETED !" : "LOCKED !";
    info->color = earlier ? kCompletedColor : kLockedColor;
  }
  if (screen) screen->DisableRevengeObject();
}

void Base::MoveCamera() {
  eng::Transform* cam = Camera.get();
  if (!cam || currentSubBase >= static_cast<int>(subBases.size())) return;
  const subBaseController* mini = subBases[static_cast<std::size_t>(currentSubBase)].get();
  // The player's own environment stands at x = 0 (its miniature is hidden there).
  const int own = pB ? pB->playerBaseNoPref : 0;
  // Relies on the positions set by LayOutSubBases; an empty slot also sends the camera to 0.
  const float x = currentSubBase == own || !mini ? 0.f : mini->transform()->position().x;
  eng::tw::MoveX(cam, x, 0.8f).SetEase(eng::tw::Ease::OutBack).SetLink(cam->gameObject());
}

// Moves the row on after an environment change. playerBaseNoPref must already hold the new
// environment, since LayOutSubBases reads it, while prev names the one left behind, whose
// miniature was hidden. An out-of-range prev is ignored.
void Base::ResetSubBase(int prev) {
  Show(subBaseParent, false);
  if (prev >= 0 && prev < static_cast<int>(subBases.size()))
    if (subBaseController* mini = subBases[static_cast<std::size_t>(prev)].get()) mini->gameObject()->SetActive(true);
  if (subBaseController* dummy = DummySubBase.get()) eng::Object::Destroy(dummy->gameObject());
  DummySubBase = nullptr;
  LayOutSubBases(false);
}

void Base::EnableSubBase() { Show(subBaseParent, true); }
