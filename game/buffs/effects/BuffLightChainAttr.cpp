/*
 * Lets a bullet hit spread as beams to creatures near the one that was hit. AfterBulletHitEnemy
 * makes the roll, DoChain picks the targets, ShootBullet works out damage and bullet row from the
 * layers, and ShootBeam has the factory build the beam and fires it in the callback. The static
 * helpers take all they need as arguments, so they work without an instance of this effect. Since
 * a beam may be made at once or later, creatures and transforms are held as Refs across that step.
 */
#include "game/buffs/effects/BuffLightChainAttr.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(BuffLightChainAttr) { r.Nested<BuffLightChainAttr::Param>(); }
ENGINE_REGISTER(BuffLightChainAttr::Param) {
    using P = BuffLightChainAttr::Param;
    r.Field("ChainProb", &P::ChainProb);
    r.Field("EnemyCount", &P::EnemyCount);
    r.Field("ChainBulletId", &P::ChainBulletId);
    r.Field("SearchRadius", &P::SearchRadius);
    r.Field("DamageFactor", &P::DamageFactor);
}

int32_t BuffLightChainAttr::Param::GetEnemyCount(int32_t layerCount) {
    HOTFIX(BuffLightChainAttr::Param, GetEnemyCount, layerCount);
    // Grows linearly: EnemyCount 2 at 3 layers allows 6 beams.
    return EnemyCount * layerCount;
}

float BuffLightChainAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 bool noEquip) {
    HOTFIX(BuffLightChainAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int32_t BuffLightChainAttr::Param::GetChainBulletByLayer(int32_t layerCount) {
    HOTFIX(BuffLightChainAttr::Param, GetChainBulletByLayer, layerCount);
    return BuffLightChainAttr::ChainBulletOf(ChainBulletId, layerCount);
}

std::string BuffLightChainAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffLightChainAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {std::to_string(GetEnemyCount(layerCount)),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

bool BuffLightChainAttr::HasChainBullets(const std::vector<int32_t>& ids, BuffDeploy* deploy, const char* kind) {
    HOTFIX_STATIC(BuffLightChainAttr, HasChainBullets, ids, deploy, kind);
    if (!ids.empty()) return true;
    // One set shared by every caller for the life of the process, keyed by row id only: a second
    // kind with the same id stays quiet, and calls without a deploy all share id 0.
    static std::set<int32_t> logged;
    const int32_t rowId = deploy ? deploy->id : 0;
    if (logged.insert(rowId).second)
        Dbg::LogError("buff " + std::to_string(rowId) + ": " + kind + " without ChainBulletId");
    return false;
}

void BuffLightChainAttr::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(BuffLightChainAttr, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    BuffAttr::AfterBulletHitEnemy(bullet, hitCreature, hitInfo);
    auto* human = dynamic_cast<IHuman*>(GetMaster());
    Param* p = ParamsAs<Param>();
    if (!human || !p) return;
    // ChainProb is used as it stands; layers add targets and damage but do not make the chain more
    // likely.
    if (engine::Random::Value() < p->ChainProb) DoChain(human, hitCreature);
}

void BuffLightChainAttr::DoChain(IHuman* human, Creature* hitCreature) {
    HOTFIX(BuffLightChainAttr, DoChain, human, hitCreature);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!human || !hitCreature || !master || !p) return;
    // Stops before the search, since ChainBulletOf would give row 0 for an empty list.
    if (!HasChainBullets(p->ChainBulletId, MasterBuff ? MasterBuff->Deploy : nullptr, "LightChain")) return;
    // Every beam starts at this one slot, so the chain fans out from the hit creature and does not
    // hop from target to target.
    engine::Transform* start = hitCreature->GetCommSlotObj(CommonSlot::Center);
    const int32_t most = p->GetEnemyCount(Layers());
    int32_t count = 0;
    // Copied refs: a beam's creation may run at once and change the world.
    std::vector<engine::Ref<Creature>> found;
    // Targets are taken in the order the search returns them; nothing here sorts by distance.
    for (Creature* c : GameUtility::FindCircleDamage<Creature>(hitCreature->Center(), p->SearchRadius, master))
        found.emplace_back(c);
    for (engine::Ref<Creature>& ref : found) {
        Creature* c = ref.Get();
        // Get is null for a creature destroyed since the search, for instance by an earlier beam
        // of this loop. The hit creature is skipped because it is the beam's origin.
        if (!c || c == hitCreature || c == master || !CheckCanHitCreature(c)) continue;
        ShootBullet(human, start, c);
        // At least one beam when a target exists, whatever the product.
        if (++count >= most) break;
    }
}

bool BuffLightChainAttr::CheckCanHitCreature(Creature* creature) {
    HOTFIX(BuffLightChainAttr, CheckCanHitCreature, creature);
    // Whether damage is allowed is judged for the attacker, which need not be the carrier; the
    // master only has to exist.
    return CanChainTo(GetMaster(), GetAttacker(), creature);
}

int32_t BuffLightChainAttr::ChainBulletOf(const std::vector<int32_t>& ids, int32_t layerCount) {
    HOTFIX_STATIC(BuffLightChainAttr, ChainBulletOf, ids, layerCount);
    if (ids.empty()) return 0;
    const int32_t idx = layerCount - 1;
    // With three entries, 2 layers pick index 1 and 5 layers the last entry. A count of 0 or less
    // gives a negative index and also ends at the last entry, not the first.
    if (idx >= 0 && idx < static_cast<int32_t>(ids.size())) return ids[idx];
    return ids.back();
}

bool BuffLightChainAttr::CanChainTo(Creature* master, Creature* attacker, Creature* creature) {
    HOTFIX_STATIC(BuffLightChainAttr, CanChainTo, master, attacker, creature);
    if (!master || !creature) return false;
    if (creature->ImmuneMgr()->Has(EImmuneState::BulletHit)) return false;
    // Tested per target just before its beam, so an immunity gained while earlier beams were
    // created still counts.
    return GameUtility::CanDamage<Creature>(attacker, creature);
}

void BuffLightChainAttr::ShootBullet(IHuman* human, engine::Transform* start, Creature* target) {
    HOTFIX(BuffLightChainAttr, ShootBullet, human, start, target);
    Param* p = ParamsAs<Param>();
    if (!human || !p || !target) return;
    Creature* creature = human->GetCreature();
    // The beam is created in the name of the human's master gun; without one there is no shot.
    Gun* gun = human->GunMgr() ? human->GunMgr()->GetMasterGun() : nullptr;
    if (!gun) {
        Dbg::LogError("BuffBounceBulletAttr ShootBulle, MasterGun is Null. " +
                      (creature && creature->GetGameObject() ? creature->GetGameObject()->Name() : std::string()));
        return;
    }
    // The effect's share times the gun's own factor: 0.2 at 3 layers is 0.6, and a gun factor of
    // 1.5 makes it 0.9. A gun without data counts as 1.
    const float factor = p->GetDamageFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) *
                         (gun->GunData ? gun->GunData->DamageFactor : 1.0f);
    ShootBeam(gun, p->GetChainBulletByLayer(Layers()), creature ? creature->TeamType : ::TeamType::Self, factor, start,
              target, false);
}

void BuffLightChainAttr::ShootBeam(Gun* gun, int32_t bulletId, ::TeamType team, float factor, engine::Transform* start,
                                   Creature* target, bool atAutoAttackSlot) {
    HOTFIX_STATIC(BuffLightChainAttr, ShootBeam, gun, bulletId, team, factor, start, target, atAutoAttackSlot);
    // The callback may run after either object has gone, so raw pointers must not be captured;
    // team and factor are plain copies from the time of the call.
    const engine::Ref<engine::Transform> from(start);
    const engine::Ref<Creature> to(target);
    BulletFactory::CreateBullet(bulletId, gun, [from, to, team, factor, atAutoAttackSlot](BaseBullet* made) {
        engine::Transform* s = from.Get();
        if (!made || !s) return;
        // Set before Shoot, so the beam already has its team and split setting when it starts.
        made->NeedSplit = false;
        made->SetTeamType(team);
        auto* beam = dynamic_cast<LineRendererBullet*>(made);
        // Only a LineRendererBullet can be shot between two points here; a row of another bullet
        // type is given back to the factory and logged.
        if (!beam) {
            BulletFactory::DestroyBullet(made, true);
            Dbg::LogError("LightChangeBullet 分裂的子弹必须是 LineRendererBullet");
            return;
        }
        Creature* t = to.Get();
        // Fallback when the target has gone: Shoot then gets a null target and the start point
        // itself as its aim.
        engine::Vector3 aim = s->Position();
        if (t) aim = atAutoAttackSlot ? t->GetCommonSlot(CommonSlot::AutoAttackAim)->Position() : t->Center();
        beam->Shoot(s, t, aim, factor);
    });
}
