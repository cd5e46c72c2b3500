/*
 * Runs a repeating cycle that puts a replacement head on the carrier's humanoid enemies and takes
 * it off again. BeforeStart arms the first change, and OnUpdate then compares game time with two
 * deadlines, one for the next change and one for the revert. _bChanging links the two: it blocks a
 * new change while one runs and allows the timed revert. Each change and each revert gathers its
 * own enemy list, so no enemy pointers are kept between frames.
 */
#include "game/buffs/effects/BuffChangeEnemyHeadAttr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHumanBase.h"
#include "game/kernel/GameUtility.h"

ENGINE_REGISTER(BuffChangeEnemyHeadAttr) { r.Nested<BuffChangeEnemyHeadAttr::Param>(); }
ENGINE_REGISTER(BuffChangeEnemyHeadAttr::Param) {
    r.Field("Interval", &BuffChangeEnemyHeadAttr::Param::Interval);
    r.Field("ContTime", &BuffChangeEnemyHeadAttr::Param::ContTime);
    r.Field("HeadPrefab", &BuffChangeEnemyHeadAttr::Param::HeadPrefab);
    r.Field("HeadDieEffect", &BuffChangeEnemyHeadAttr::Param::HeadDieEffect);
}

float BuffChangeEnemyHeadAttr::Param::GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffChangeEnemyHeadAttr::Param, GetContTime, buffDeploy, master, layerCount);
    // Layers stretch how long a change lasts, not how often it comes: a ContTime of 4 at 2 layers
    // gives 8 seconds.
    return ContTime * static_cast<float>(layerCount);
}

std::string BuffChangeEnemyHeadAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeEnemyHeadAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {BuffEffectText::Number(Interval),
                                     BuffEffectText::Number(GetContTime(buffDeploy, master, layerCount))});
}

void BuffChangeEnemyHeadAttr::BeforeStart() {
    HOTFIX(BuffChangeEnemyHeadAttr, BeforeStart);
    BuffAttr::BeforeStart();
    _nextChangeTime = engine::Time::GameTime() + FirstChangeDelay;
}

void BuffChangeEnemyHeadAttr::OnUpdate() {
    HOTFIX(BuffChangeEnemyHeadAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Param* p = ParamsAs<Param>();
    if (!p) return;
    const float now = engine::Time::GameTime();
    if (now > _nextChangeTime) {
        // The deadline moves on even when the change is skipped. With Interval 10 and a change
        // lasting 12 seconds, one begun at 3 ends at 15, so the deadline at 13 is passed over and
        // the next change comes at about 23. Counting from now rather than from the old deadline
        // means a long frame causes no burst of catch-up changes.
        _nextChangeTime = now + p->Interval;
        if (!_bChanging) ChangeEnemyHead();
    }
    // A _nextRevertTime of 0 means no change has happened yet. The revert is tested after the
    // change, so when both fall due in one update the change is skipped and the heads stay off
    // until the next interval.
    if (_nextRevertTime > 0 && now > _nextRevertTime && _bChanging) RevertEnemyHead();
}

void BuffChangeEnemyHeadAttr::AfterRemoved() {
    HOTFIX(BuffChangeEnemyHeadAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    // Runs whether or not a change is active, so a removal in the middle of a change does not wait
    // for the timer.
    RevertEnemyHead();
}

void BuffChangeEnemyHeadAttr::ChangeEnemyHead() {
    HOTFIX(BuffChangeEnemyHeadAttr, ChangeEnemyHead);
    Param* p = ParamsAs<Param>();
    if (!p) return;
    _bChanging = true;
    // The end is fixed here from the layers held at this moment; OnUpdate only compares against
    // it.
    _nextRevertTime = engine::Time::GameTime() +
                      p->GetContTime(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers());
    for (MonsterHumanBase* enemy : GetEnemys()) enemy->AddHeadPrefab(p->HeadPrefab, p->HeadDieEffect);
}

void BuffChangeEnemyHeadAttr::RevertEnemyHead() {
    HOTFIX(BuffChangeEnemyHeadAttr, RevertEnemyHead);
    _bChanging = false;
    for (MonsterHumanBase* enemy : GetEnemys()) enemy->RemoveHeadPrefab();
}

std::vector<MonsterHumanBase*> BuffChangeEnemyHeadAttr::GetEnemys() {
    HOTFIX(BuffChangeEnemyHeadAttr, GetEnemys);
    Creature* master = GetMaster();
    std::vector<MonsterHumanBase*> enemies;
    for (MonsterBase* m : MonsterBase::EntitySet.Find([master](MonsterBase* m) {
             // The liveness test has to come first, because the tests after it dereference the
             // entity. The dynamic_cast here is what makes the static_cast in the loop below
             // valid.
             return engine::IsAlive(m) && !m->InCache && !m->InDie() && dynamic_cast<MonsterHumanBase*>(m) &&
                    GameUtility::CanDamage<MonsterBase>(master, m) && !m->ImmuneMgr()->Has(EImmuneState::NotEnemy);
         }))
        enemies.push_back(static_cast<MonsterHumanBase*>(m));
    return enemies;
}
