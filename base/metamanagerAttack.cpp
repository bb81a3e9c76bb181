// The meta manager's side of enemy attacks: telling the win panel that the
// base was attacked, and naming the opponent of an attack level.
#include <string>

#include "base/MetaDataSaver.h"
#include "base/attack/AttackHooks.h"
#include "base/attack/OponnentManager.h"
#include "base/attack/TimeCalculater.h"
#include "base/metamanager.h"
#include "engine/camera/Renderer.h"
#include "engine/math/random/Random.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextMesh.h"
#include "foundation/GameHooks.h"

ENG_METHODS(metamanager, CheckBaseAttack, SetEnemyAvatar)

namespace {
// False when the levelKind hook is unset or returns null, so a scene without a level kind counts
// as a non-attack scene.
bool IsAttackScene() {
  if (!GameHooks::levelKind) return false;
  const auto kind = GameHooks::levelKind();
  return kind && kind->attack;
}
// An empty list yields a default T, such as an empty name or a null sprite. Otherwise Range must
// exclude its upper bound, because size() itself is not a valid index.
template <class T>
T Pick(const std::vector<T>& list) {
  return list.empty() ? T{} : list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// A missing timer counts as 0 pending attacks. With no recorded damage and the danger flag at 1,
// one shield against two pending attacks goes on, while two shields against two returns.
void metamanager::CheckBaseAttack() {
  const TimeCalculater* timer = baseTimer.get();
  const int pending = timer ? timer->BaseAttackLeftNoPref : 0;
  if (!(attackedBaseNoPref != 0 || (isBaseDangerpref == 1 && shieldNoPref < pending))) return;
  // An attack level leaves both the brick counter and the win panel untouched.
  if (IsAttackScene()) return;
  if (eng::GameObject* bricks = brickUIObj.get()) bricks->SetActive(true);
  if (AttackHooks::showBaseAttacked) AttackHooks::showBaseAttacked();
}

void metamanager::SetEnemyAvatar() {
  // Name and flag are drawn independently, so their indices need not match. A revenge overwrites
  // both.
  std::string name = Pick(names);
  eng::Ref<eng::Sprite> flag = Pick(flagSprite);
  MetaDataSaver* store = revengeData.get();
  if (store && store->metaData.isRevenge) {
    const int i = store->metaData.revengeNo;
    name = store->GetEnemyName(i);
    const int flagNo = store->GetFlgNo(i);
    // A stored flag number outside the list clears the flag, so the randomly drawn one never
    // stands beside the avenged enemy's name.
    flag = flagNo >= 0 && flagNo < static_cast<int>(flagSprite.size()) ? flagSprite[static_cast<std::size_t>(flagNo)]
                                                                       : eng::Ref<eng::Sprite>();
    // An index without a loot entry gives 0 instead of reading past the list.
    const int loot = i >= 0 && i < store->GetLootCount() ? store->metaData.loots[static_cast<std::size_t>(i)] : 0;
    if (eng::Text* t = MenuRevengeText.get()) {
      t->text = "Revenge";
      t->fontSize = 180;
    }
    if (eng::Text* t = newwinRevengeText.get()) t->text = "Revenge";
    if (eng::Text* t = newwinRevengeText1.get()) t->text = "Completed !";
    if (OponnentManager* panel = opM.get()) panel->SetRevenge(name, flag.get(), loot);
  }
  // From here both cases share one path, and a missing label is skipped.
  if (eng::Text* t = enemyUIName.get()) t->text = name;
  if (eng::TextMesh* t = baseEnemyName.get()) t->text = name;
  if (eng::TextMesh* t = baseEnemyLoot.get()) t->text = name;
  if (eng::SpriteRenderer* r = baseFlagSprite.get()) r->sprite = flag;
  opponentName = name;
  opponentFlag = flag;
}
