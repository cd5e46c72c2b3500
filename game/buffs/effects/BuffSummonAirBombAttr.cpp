/*
 * Calls air strikes on random enemies while the carrier is a human in a fight. OnUpdate passes
 * through StrikeDue, the enemy search and the cooldown, then SummonAirBomb draws the targets and
 * DoSummon starts one delayed routine per bomb. Each routine checks master and target again after
 * its wait and hands over to Launch, which loads the missile and initialises it. The static
 * helpers take everything they need as arguments and the routines work on copies, so a bomb under
 * way does not read this buff's fields directly.
 */
#include "game/buffs/effects/BuffSummonAirBombAttr.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/explosives/AirBombMissile.h"

ENGINE_REGISTER(BuffSummonAirBombAttr) { r.Nested<BuffSummonAirBombAttr::Param>(); }
ENGINE_REGISTER(BuffSummonAirBombAttr::Param) {
    using P = BuffSummonAirBombAttr::Param;
    r.Field("Count", &P::Count);
    r.Field("Interval", &P::Interval);
    r.Field("Radius", &P::Radius);
    r.Field("Missile", &P::Missile);
    r.Field("BornY", &P::BornY);
    r.Field("DamageFactor", &P::DamageFactor);
    r.Field("BombEffect", &P::BombEffect);
    r.Field("HitId", &P::HitId);
}

namespace {

void Launch(engine::Ref<Creature> master, uint64_t masterUid, const engine::Vector3& pos,
            const BuffSummonAirBombAttr::Shot& shot, int64_t damage) {
    // The callback captures values, so the missile aims at the position and carries the damage
    // that were passed in, even if the target moves or dies while the asset loads.
    ResourcesDatabase::Load(shot.missile, [master, masterUid, pos, shot, damage](engine::AssetPtr asset) {
        Creature* m = master.Get();
        // The pointer alone is not enough: an object may be reused for another creature, and the
        // UniqueId taken at the start tells the two apart.
        if (!m || m->UniqueId != masterUid) return;
        engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
        if (!go) {
            Dbg::LogError("air strike missile not loaded: " + shot.missile);
            return;
        }
        auto* missile = go->GetComponent<AirBombMissile>();
        if (!missile) {
            Dbg::LogError("air strike missile without AirBombMissile: " + shot.missile);
            // The instance already exists at this point, so it has to be destroyed or it would
            // stay in the scene without anything driving it.
            engine::Object::Destroy(go);
            return;
        }
        missile->Init(m, damage, shot.hitId, shot.bombEffect, pos, shot.radius, shot.bornY);
    });
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine ShotRoutine(engine::Ref<Creature> master, uint64_t masterUid, engine::Ref<MonsterBase> target,
                            uint64_t targetUid, float delay, BuffSummonAirBombAttr::Shot shot,
                            std::function<int64_t()> damage) {
    co_await engine::WaitSeconds(delay);
    Creature* m = master.Get();
    MonsterBase* t = target.Get();
    // The bomb is dropped, not aimed elsewhere, when its target has gone back to the pool or its
    // object now stands for another monster.
    if (!m || m->UniqueId != masterUid || !t || t->UniqueId != targetUid || t->InCache) co_return;
    // Position and damage are both read after the wait, so the strike follows a target that moved
    // in the meantime and uses the figure that damage() gives at that moment.
    Launch(master, masterUid, t->GetTransform()->Position(), shot, damage());
}

}  // namespace

float BuffSummonAirBombAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    bool noEquip) {
    HOTFIX(BuffSummonAirBombAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int64_t BuffSummonAirBombAttr::Param::GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffSummonAirBombAttr::Param, GetDamageValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    // Based on the attack source figure: a factor of 0.5 on 301 gives 150.5, which is cut to 150.
    return engine::TruncToI64(GetDamageFactor(buffDeploy, master, layerCount, false) *
                              static_cast<float>(master->GetAtkSource()));
}

std::string BuffSummonAirBombAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSummonAirBombAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The placeholders are {0} the interval, {1} the bomb count and {2} the damage percentage.
    return Format(buffDeploy->desc,
                  {engine::ToString(Interval), std::to_string(Count),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

bool BuffSummonAirBombAttr::StrikeDue(Creature* master, RelayInterval& interval) {
    HOTFIX_STATIC(BuffSummonAirBombAttr, StrikeDue, master, interval);
    // A null master also ends here, as the cast then yields null; the interval is asked only for
    // humans.
    auto* human = dynamic_cast<IHuman*>(master);
    if (!human) return false;
    if (!interval.NextTime()) return false;
    ::StateMgr* states = human->StateMgr();
    return states && states->InFight();
}

std::vector<MonsterBase*> BuffSummonAirBombAttr::Enemies(Creature* master) {
    HOTFIX_STATIC(BuffSummonAirBombAttr, Enemies, master);
    // Dying and pooled monsters are filtered out because they may still be in EntitySet; CanDamage
    // then leaves those the master may hurt.
    return MonsterBase::EntitySet.Find([master](MonsterBase* m) {
        return engine::IsAlive(m) && !m->InCache && !m->InDie() && GameUtility::CanDamage<MonsterBase>(master, m);
    });
}

std::vector<MonsterBase*> BuffSummonAirBombAttr::DrawTargets(std::vector<MonsterBase*> enemies, int32_t n) {
    HOTFIX_STATIC(BuffSummonAirBombAttr, DrawTargets, enemies, n);
    std::vector<MonsterBase*> targets;
    // Takes up to n targets at random, without repeats while more than one enemy is left. An empty
    // list or an n of 0 or less gives no targets.
    for (int32_t k = 0; k < n && !enemies.empty(); ++k) {
        const int32_t idx = engine::Random::Range(0, static_cast<int32_t>(enemies.size()));
        targets.push_back(enemies[idx]);
        // The last enemy is kept, so the remaining bombs all fall on it: with n = 4 and enemies A
        // and B, drawing B first gives B, A, A, A.
        if (enemies.size() > 1) enemies.erase(enemies.begin() + idx);
    }
    return targets;
}

void BuffSummonAirBombAttr::StartShot(Creature* master, MonsterBase* target, int32_t i, const Shot& shot,
                                      std::function<int64_t()> damage) {
    HOTFIX_STATIC(BuffSummonAirBombAttr, StartShot, master, target, i, shot, damage);
    if (!master || !target) return;
    // The routine runs on the master, not on the buff. The bombs are half a second apart: i = 0,
    // 1, 2 wait 0, 0.5 and 1 s.
    engine::Routines::Start(
        *master, ShotRoutine(engine::Ref<Creature>(master), master->UniqueId, engine::Ref<MonsterBase>(target),
                             target->UniqueId, static_cast<float>(i) * 0.5f, shot, std::move(damage)));
}

int32_t BuffSummonAirBombAttr::StrikeCount() {
    HOTFIX(BuffSummonAirBombAttr, StrikeCount);
    Param* p = ParamsAs<Param>();
    // Without parameters the count is 0, and DrawTargets then returns nothing.
    return p ? p->Count : 0;
}

std::function<int64_t()> BuffSummonAirBombAttr::DamageReader() {
    HOTFIX(BuffSummonAirBombAttr, DamageReader);
    return DamageReaderOf(ParamsAs<Param>());
}

bool BuffSummonAirBombAttr::ReadShot(Shot& shot, float& interval) {
    HOTFIX(BuffSummonAirBombAttr, ReadShot, shot, interval);
    return ReadShotOf(ParamsAs<Param>(), shot, interval);
}

void BuffSummonAirBombAttr::OnUpdate() {
    HOTFIX(BuffSummonAirBombAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Creature* master = GetMaster();
    Shot shot;
    float interval = 0;
    if (!master || !ReadShot(shot, interval)) return;
    if (!StrikeDue(master, _interval)) return;
    std::vector<MonsterBase*> enemies = Enemies(master);
    // Leaving before the cooldown is touched means that an empty field does not use up a strike.
    if (enemies.empty()) return;
    const float now = engine::Time::GameTime();
    // This cooldown is separate from the _interval check in StrikeDue, and both must allow the
    // strike. With an interval of 5, a strike at 20 sets 25, and the next comes at the first due
    // update after 25.
    if (now > _nextSummonTime) {
        _nextSummonTime = now + interval;
        SummonAirBomb(std::move(enemies));
    }
}

void BuffSummonAirBombAttr::SummonAirBomb(std::vector<MonsterBase*> enemies) {
    HOTFIX(BuffSummonAirBombAttr, SummonAirBomb, enemies);
    const std::vector<MonsterBase*> targets = DrawTargets(std::move(enemies), StrikeCount());
    // The index in the drawn list becomes the bomb's place in the stagger, so a repeated target is
    // hit at different times.
    for (size_t i = 0; i < targets.size(); ++i) DoSummon(targets[i], static_cast<int32_t>(i));
}

void BuffSummonAirBombAttr::DoSummon(MonsterBase* e, int32_t i) {
    HOTFIX(BuffSummonAirBombAttr, DoSummon, e, i);
    Shot shot;
    float interval = 0;
    // The shot data is read again for each bomb; the interval is required by the call but not used
    // here.
    if (!ReadShot(shot, interval)) return;
    StartShot(GetMaster(), e, i, shot, DamageReader());
}
