/*
 * Combines the answers of many fight triggers into one, so combat code can ask a single object.
 * The constructor stores the trigger sources in two orders, and each hook then hands a small
 * lambda to one of the walk helpers, which visits the sources in order and the triggers inside
 * each. The helper chosen sets the rule for combining: add everything, take the first positive
 * answer, stop at the first true, or notify everyone. Index walks tolerate a trigger list that
 * changes during a hook, while enumeration walks end at such a change. The trigger lists stay with
 * their sources and are fetched afresh for each walk, so a trigger added between two calls takes
 * part in the next one.
 */
#include "game/combat/triggers/FightTriggerMgr.h"

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Containers.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/kernel/Conditionable.h"
#include "game/kernel/Dbg.h"

namespace {

using Sources = std::vector<IFightTriggerMgr*>;

// The index walk: reads the source's list again before every count check and every
// fetch (a source hands out one list object for its life, so holding that object reads
// every change a hook makes). `ask` answers true to stop the walk; the result is
// whether it stopped.
template <class F>
inline bool IndexWalk(const Sources& sources, F&& ask) {
    // Sources are used without a null check because the constructor has already left null ones
    // out.
    for (IFightTriggerMgr* source : sources) {
        // Bind a reference here, not a copy. A copy would freeze the list and hide triggers that a
        // hook adds or removes.
        const engine::CheckedList<IFightTrigger*>& list = source->GetFightTriggers();
        // Count is read on each pass, so a trigger appended by a hook is still reached in this
        // walk, and a shortened list is not read past its end. The index itself is not adjusted:
        // if A in [A, B, C] removes itself and the rest move up, the next index is 1, which is C.
        for (size_t i = 0; i < list.Count(); ++i) {
            IFightTrigger* trigger = list[i];
            // The null test comes first so that an empty slot is skipped without calling ask. A
            // true answer leaves both loops at once, so later sources are not visited either.
            if (trigger && ask(trigger)) return true;
        }
    }
    return false;
}

// The first answer above 0 in walk order, else 0.
template <class T, class F>
inline T FirstPositive(const Sources& sources, F&& ask) {
    T answer = 0;
    IndexWalk(sources, [&](IFightTrigger* t) {
        // Each ask overwrites the previous answer, so after a walk that did not stop this holds
        // the last rule's reply, which may be negative.
        answer = ask(t);
        return answer > 0;
    });
    // The second test turns a leftover negative reply into 0. Answers -1, 0, -2 give 0, and
    // answers 0, 3, 5 give 3 without asking the third rule.
    return answer > 0 ? answer : 0;
}

// Integer sums wrap, as the rules' integer arithmetic always has.
template <class T>
inline T Add(T a, T b) {
    // Signed overflow is undefined in C++, so integers are added in their unsigned form, where
    // wrapping is defined. Floating types have no unsigned form and need the other branch.
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        // For int32_t, 2147483647 + 1 comes back as -2147483648.
        return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
    } else {
        return a + b;
    }
}

// One subtotal per source in list order (an index walk), the subtotals added in source order.
template <class T, class F>
inline T SumWalk(const Sources& sources, F&& ask) {
    // Grouping by source matters for floating types because rounding depends on the order of
    // addition. With one source holding 100000000 and another holding 4 and 4, float subtotals
    // give 100000008, while one running float sum would lose each 4 and stay at 100000000.
    T total = 0;
    for (IFightTriggerMgr* source : sources) {
        const engine::CheckedList<IFightTrigger*>& list = source->GetFightTriggers();
        // The subtotal starts again at 0 for each source, so an empty list or one of null entries
        // adds nothing.
        T subtotal = 0;
        for (size_t i = 0; i < list.Count(); ++i) {
            IFightTrigger* trigger = list[i];
            if (trigger) subtotal = Add<T>(subtotal, ask(trigger));
        }
        total = Add<T>(total, subtotal);
    }
    return total;
}

// One enumeration of each source's list. A change of the list under the enumeration
// ends the whole walk: logged, with what the walk has by then (the trigger that made
// the change has been asked). A like error from anything else is not ours to catch.
template <class F>
inline void EnumerateWalk(const Sources& sources, const char* hook, F&& ask) {
    for (IFightTriggerMgr* source : sources) {
        engine::CheckedList<IFightTrigger*>& list = source->GetFightTriggers();
        // Taken before the loop, so that the handler can tell a change to this list from an error
        // about some other list.
        const uint64_t version = list.Version();
        try {
            for (IFightTrigger* trigger : list) {
                if (trigger) ask(trigger);
            }
        } catch (const engine::CollectionModifiedError& e) {
            // An unchanged version means the error came from elsewhere, such as a hook that
            // changed a different list while enumerating it. The bare throw passes the same
            // exception on to the caller.
            if (list.Version() == version) throw;
            // The hook text is the method name passed in by the caller, so the log entry shows
            // which call was cut short.
            Dbg::LogError(std::string("FightTriggerMgr.") + hook +
                          ": a trigger list changed during the walk, which ends here: " + e.what());
            // Returning, rather than going on to the next source, leaves the remaining sources
            // unasked. What the lambda has gathered stays with the caller: if a rule answering 0.2
            // changes the list before a rule answering 0.3 is reached, the sum is 0.2.
            return;
        }
    }
}

// Whether a source is an equipment-affix manager: its registered class, or a base of it,
// is BattleWordMgr.
bool IsAffixSource(IFightTriggerMgr* source) {
    // This casts across from one interface to another base of the same object, which needs a
    // dynamic_cast. It yields null for a source that is not a Conditionable, and such a source
    // counts as an ordinary one.
    const auto* described = dynamic_cast<const Conditionable*>(source);
    if (!described) return false;
    // Climbing the base types lets a class derived from BattleWordMgr count as well. The loop ends
    // when a type has no base.
    for (const engine::TypeInfo* type = &described->GetType(); type; type = type->Base()) {
        // The match is on the exact registered name, so renaming that class without changing this
        // text would move its sources out of the first group in _unDeadOrder.
        if (type->FullName() == "BattleWordMgr") return true;
    }
    return false;
}

}  // namespace

// Builds both source orders once. Only pointers are kept, so each source must stay alive for as
// long as this manager is used, and a source listed twice is asked twice.
FightTriggerMgr::FightTriggerMgr(std::vector<IFightTriggerMgr*> triggerMgrArr) {
    for (IFightTriggerMgr* source : triggerMgrArr) {
        // Filtering here keeps the walks free of null checks on sources. The order of the
        // remaining ones is kept, since it decides which rule answers first.
        if (source) {
            _triggerMgrArr.push_back(source);
        } else {
            Dbg::LogError("FightTriggerMgr: a null trigger source is left out");
        }
    }
    // Two passes put the affix sources in front and keep the given order within each group. If B
    // and D are affix sources, A, B, C, D becomes B, D, A, C.
    for (IFightTriggerMgr* source : _triggerMgrArr) {
        if (IsAffixSource(source)) _unDeadOrder.push_back(source);
    }
    // The opposite test adds the rest, so both lists hold the same sources and differ only in
    // order.
    for (IFightTriggerMgr* source : _triggerMgrArr) {
        if (!IsAffixSource(source)) _unDeadOrder.push_back(source);
    }
}

// Decides from the damage type alone, without asking any trigger, so it can be called without a
// manager.
bool FightTriggerMgr::CheckCanTrigger(EDamageType damageType) {
    // The arguments repeat the class, the method name and the parameters in order. Keep them in
    // step when a signature changes, here and in the HOTFIX lines below.
    HOTFIX_STATIC(FightTriggerMgr, CheckCanTrigger, damageType);
    switch (damageType) {
        // The cases down to ExtraBullet share one return. FireBuff, for instance, falls through to
        // false.
        case EDamageType::BuffCommon:
        case EDamageType::FireBuff:
        case EDamageType::PoisonBuff:
        case EDamageType::ElectricBuff:
        case EDamageType::IceBuff:
        case EDamageType::BuffHitKillAoe:
        case EDamageType::PhysicsBuff:
        case EDamageType::DirectDie:
        case EDamageType::AirBomb:
        case EDamageType::BounceBullet:
        case EDamageType::LineRendererBullet:
        case EDamageType::ExtraBullet: return false;
        // A type not listed above may trigger, so a new damage type is allowed until it is added
        // to the list.
        default: return true;
    }
}

// Adds the shares of all rules for this gun and gives 0 when there are none.
float FightTriggerMgr::OnCalcGunHeadDamageFactor(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnCalcGunHeadDamageFactor, gun);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcGunHeadDamageFactor(gun); });
}

// Summed in double, unlike the float factors around it, so the hook's precision is kept through
// both the subtotals and the total.
double FightTriggerMgr::OnCalcReduceDmgPercent(DamageParam* damageParam) {
    HOTFIX(FightTriggerMgr, OnCalcReduceDmgPercent, damageParam);
    return SumWalk<double>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcReduceDmgPercent(damageParam); });
}

float FightTriggerMgr::OnCalcAtkFactor() {
    HOTFIX(FightTriggerMgr, OnCalcAtkFactor);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcAtkFactor(); });
}

float FightTriggerMgr::OnCalcMissionGoldDrop() {
    HOTFIX(FightTriggerMgr, OnCalcMissionGoldDrop);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcMissionGoldDrop(); });
}

// Notifies every rule through the index walk, which stays usable if a rule changes its source's
// list while reacting.
void FightTriggerMgr::AfterCastSkill(CharacterSkillData* skill) {
    HOTFIX(FightTriggerMgr, AfterCastSkill, skill);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterCastSkill(skill);
        // False means carry on. Returning true here would keep the news from all later rules, and
        // the same holds for the other notifications below.
        return false;
    });
}

void FightTriggerMgr::OnShoot(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnShoot, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnShoot(gun);
        return false;
    });
}

void FightTriggerMgr::OnBeforeShoot(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnBeforeShoot, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnBeforeShoot(gun);
        return false;
    });
}

void FightTriggerMgr::OnHurt(int64_t hurtValue) {
    HOTFIX(FightTriggerMgr, OnHurt, hurtValue);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnHurt(hurtValue);
        return false;
    });
}

// Every rule receives the same damageParam pointer, so what one rule writes to the object is seen
// by the rules after it.
void FightTriggerMgr::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(FightTriggerMgr, AfterMakeDamage, beHitter, damageParam);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterMakeDamage(beHitter, damageParam);
        return false;
    });
}

// Rules run in source order and then list order, which matters when two of them change the same
// field of damageParam.
void FightTriggerMgr::BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(FightTriggerMgr, BeforeMakeDamage, beHitter, damageParam);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->BeforeMakeDamage(beHitter, damageParam);
        return false;
    });
}

// Both arguments go to each rule unchanged, so a rule decides for itself whether the gun type or a
// manual reload concerns it.
float FightTriggerMgr::OnCalcReloadSpeedFactor(GunType gunType, bool manual) {
    HOTFIX(FightTriggerMgr, OnCalcReloadSpeedFactor, gunType, manual);
    return SumWalk<float>(_triggerMgrArr,
                          [&](IFightTrigger* t) { return t->OnCalcReloadSpeedFactor(gunType, manual); });
}

float FightTriggerMgr::OnCalcFireSpeedFactor(GunType gunType) {
    HOTFIX(FightTriggerMgr, OnCalcFireSpeedFactor, gunType);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcFireSpeedFactor(gunType); });
}

// Shares of 0.1 and 0.05 give 0.15. The sum is not limited here, so it can go above 1 or below 0.
float FightTriggerMgr::OnCalcCritRate() {
    HOTFIX(FightTriggerMgr, OnCalcCritRate);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcCritRate(); });
}

float FightTriggerMgr::OnCalcCritDamage() {
    HOTFIX(FightTriggerMgr, OnCalcCritDamage);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcCritDamage(); });
}

// A separate total from OnCalcCritRate: each asks its own hook, and neither includes the other.
float FightTriggerMgr::OnCalcWordCritRate() {
    HOTFIX(FightTriggerMgr, OnCalcWordCritRate);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcWordCritRate(); });
}

float FightTriggerMgr::OnCalcWordCirtDamageFactor() {
    HOTFIX(FightTriggerMgr, OnCalcWordCirtDamageFactor);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcWordCirtDamageFactor(); });
}

float FightTriggerMgr::OnCalcCureFactor() {
    HOTFIX(FightTriggerMgr, OnCalcCureFactor);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcCureFactor(); });
}

float FightTriggerMgr::OnCalcGunMaxClipCount() {
    HOTFIX(FightTriggerMgr, OnCalcGunMaxClipCount);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcGunMaxClipCount(); });
}

// Rules that slow monsters can answer below 0, and the total may then be negative as well.
float FightTriggerMgr::OnCalcMonsterMoveSpeed() {
    HOTFIX(FightTriggerMgr, OnCalcMonsterMoveSpeed);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcMonsterMoveSpeed(); });
}

float FightTriggerMgr::OnCalcMoveSpeed() {
    HOTFIX(FightTriggerMgr, OnCalcMoveSpeed);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcMoveSpeed(); });
}

float FightTriggerMgr::OnCalcCoverShield() {
    HOTFIX(FightTriggerMgr, OnCalcCoverShield);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcCoverShield(); });
}

float FightTriggerMgr::OnCalcAddMonsterIdleTime() {
    HOTFIX(FightTriggerMgr, OnCalcAddMonsterIdleTime);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcAddMonsterIdleTime(); });
}

float FightTriggerMgr::OnCalcBulletBreakForceFac() {
    HOTFIX(FightTriggerMgr, OnCalcBulletBreakForceFac);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcBulletBreakForceFac(); });
}

float FightTriggerMgr::GetLocalRebornInvincibleSec() {
    HOTFIX(FightTriggerMgr, GetLocalRebornInvincibleSec);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->GetLocalRebornInvincibleSec(); });
}

float FightTriggerMgr::GetGunBulletFactor(Gun* gun) {
    HOTFIX(FightTriggerMgr, GetGunBulletFactor, gun);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->GetGunBulletFactor(gun); });
}

float FightTriggerMgr::OnCalcSkillCd(CharacterSkillData* skill) {
    HOTFIX(FightTriggerMgr, OnCalcSkillCd, skill);
    return SumWalk<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCalcSkillCd(skill); });
}

// Layers from different rules stack: 1 and 2 give 3. A sum beyond the int32_t range wraps.
int32_t FightTriggerMgr::OnGetSkillExtraMaxLayer(CharacterSkillData* skill) {
    HOTFIX(FightTriggerMgr, OnGetSkillExtraMaxLayer, skill);
    return SumWalk<int32_t>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnGetSkillExtraMaxLayer(skill); });
}

// Item ids cannot be added, so one rule has to win. It is the earliest with an id above 0, and 0
// means that no rule named an item.
int32_t FightTriggerMgr::OnGetWordCirtItemId() {
    HOTFIX(FightTriggerMgr, OnGetWordCirtItemId);
    return FirstPositive<int32_t>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnGetWordCirtItemId(); });
}

// Gathers every replacement id instead of choosing one. Answers 0, 7, -1, 7 give {7, 7}: order and
// duplicates are kept. Each rule sees the original oldBulletId, not an id proposed by an earlier
// rule.
std::optional<std::vector<int32_t>> FightTriggerMgr::OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) {
    HOTFIX(FightTriggerMgr, OnCheckChangeBullet, gun, oldBulletId);
    std::optional<std::vector<int32_t>> ids;
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        const int32_t id = t->OnCheckChangeBullet(gun, oldBulletId);
        if (id > 0) {
            // The vector is created only with the first valid id, so a result that has a value
            // holds at least one id, and no value means no change.
            if (!ids) ids.emplace();
            ids->push_back(id);
        }
        return false;
    });
    return ids;
}

// Rules compete here: the first answer above 0 is used and the rest are not asked.
int32_t FightTriggerMgr::OnCheckChangeGunBallistic(bool hitCover) {
    HOTFIX(FightTriggerMgr, OnCheckChangeGunBallistic, hitCover);
    return FirstPositive<int32_t>(_triggerMgrArr,
                                  [&](IFightTrigger* t) { return t->OnCheckChangeGunBallistic(hitCover); });
}

// Although this is a count, answers do not stack. Rules answering 2 and 3 give 2.
int32_t FightTriggerMgr::OnAddSkillAirExplosionCount() {
    HOTFIX(FightTriggerMgr, OnAddSkillAirExplosionCount);
    return FirstPositive<int32_t>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnAddSkillAirExplosionCount(); });
}

// Takes the first positive answer rather than a sum, so 0.2 followed by 0.5 gives 0.2.
float FightTriggerMgr::OnCheckAddMissionFirstItem() {
    HOTFIX(FightTriggerMgr, OnCheckAddMissionFirstItem);
    return FirstPositive<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckAddMissionFirstItem(); });
}

float FightTriggerMgr::OnCheckAddMissionNormalItem() {
    HOTFIX(FightTriggerMgr, OnCheckAddMissionNormalItem);
    return FirstPositive<float>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckAddMissionNormalItem(); });
}

// Counts do stack here, unlike those of OnAddSkillAirExplosionCount: 2 and 3 give 5.
int32_t FightTriggerMgr::OnGetSlashSkillAddCount() {
    HOTFIX(FightTriggerMgr, OnGetSlashSkillAddCount);
    return SumWalk<int32_t>(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnGetSlashSkillAddCount(); });
}

// Each rule gets the same hurtValue, so bonuses do not build on one another. The result is the
// added part alone and does not contain hurtValue.
int64_t FightTriggerMgr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(FightTriggerMgr, OnCheckAddDamage, hurtValue, d, behitter);
    return SumWalk<int64_t>(_triggerMgrArr,
                            [&](IFightTrigger* t) { return t->OnCheckAddDamage(hurtValue, d, behitter); });
}

bool FightTriggerMgr::OnCheckReloadThorwGun(float& outDamageFactor, float& radius) {
    HOTFIX(FightTriggerMgr, OnCheckReloadThorwGun, outDamageFactor, radius);
    // Cleared before the walk so that the caller gets zeros, not its own old values, when there
    // are no triggers to ask.
    outDamageFactor = 0.0f;
    radius = 0.0f;
    // The outputs are passed by reference through the walk. After a true answer no later rule can
    // overwrite them, so they hold what the accepting rule left there.
    return IndexWalk(_triggerMgrArr,
                     [&](IFightTrigger* t) { return t->OnCheckReloadThorwGun(outDamageFactor, radius); });
}

// One rule in favour is enough, and a rule that answers false cannot veto it.
bool FightTriggerMgr::CheckIsInfinityClip(Gun* gun) {
    HOTFIX(FightTriggerMgr, CheckIsInfinityClip, gun);
    return IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) { return t->CheckIsInfinityClip(gun); });
}

// Uses _unDeadOrder, so affix sources are asked before all others. Order matters because the first
// true ends the walk, and any effect a later rule has in this hook then does not happen.
bool FightTriggerMgr::OnCheckUnDead() {
    HOTFIX(FightTriggerMgr, OnCheckUnDead);
    return IndexWalk(_unDeadOrder, [&](IFightTrigger* t) { return t->OnCheckUnDead(); });
}

// Rules after the first true are not called, so this hook cannot be relied on to tell every rule
// about a hit. AfterHitMe does reach them all.
bool FightTriggerMgr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                  EDamageType damageType) {
    HOTFIX(FightTriggerMgr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    return IndexWalk(_triggerMgrArr,
                     [&](IFightTrigger* t) { return t->BeforeHitMe(attacker, attackPos, damageParam, damageType); });
}

void FightTriggerMgr::AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                 EDamageType damageType) {
    HOTFIX(FightTriggerMgr, AfterHitMe, attacker, attackPos, damageParam, damageType);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterHitMe(attacker, attackPos, damageParam, damageType);
        return false;
    });
}

bool FightTriggerMgr::OnCheckCanRebuildCover(SceneCover* cover) {
    HOTFIX(FightTriggerMgr, OnCheckCanRebuildCover, cover);
    return IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckCanRebuildCover(cover); });
}

// Stops at the first rule that grants it, so a second rule able to do the same is left unasked for
// this call.
bool FightTriggerMgr::OnCheckResurgence() {
    HOTFIX(FightTriggerMgr, OnCheckResurgence);
    return IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckResurgence(); });
}

bool FightTriggerMgr::OnCheckCoverInvincible() {
    HOTFIX(FightTriggerMgr, OnCheckCoverInvincible);
    return IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckCoverInvincible(); });
}

// The answer is yes or no, so two rules in favour still give a single true.
bool FightTriggerMgr::OnCheckShootExtraBullet(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnCheckShootExtraBullet, gun);
    return IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) { return t->OnCheckShootExtraBullet(gun); });
}

bool FightTriggerMgr::CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerMgr, CheckBulletShootBack, bullet, attacker, hitInfo);
    return IndexWalk(_triggerMgrArr,
                     [&](IFightTrigger* t) { return t->CheckBulletShootBack(bullet, attacker, hitInfo); });
}

// Runs through every rule and returns nothing, so a rule cannot stop the others from here.
void FightTriggerMgr::BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerMgr, BeforeBulletHitEnemy, bullet, hitCreature, hitInfo);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->BeforeBulletHitEnemy(bullet, hitCreature, hitInfo);
        return false;
    });
}

void FightTriggerMgr::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerMgr, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterBulletHitEnemy(bullet, hitCreature, hitInfo);
        return false;
    });
}

// Unlike BeforeBulletHitEnemy, this one has an answer, and the first true ends the walk.
bool FightTriggerMgr::BeforeBulletHitSkillShield(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerMgr, BeforeBulletHitSkillShield, bullet, attacker, hitInfo);
    return IndexWalk(_triggerMgrArr,
                     [&](IFightTrigger* t) { return t->BeforeBulletHitSkillShield(bullet, attacker, hitInfo); });
}

void FightTriggerMgr::OnPressFireButton(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnPressFireButton, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnPressFireButton(gun);
        return false;
    });
}

void FightTriggerMgr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(FightTriggerMgr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterKilledEnemy(killedCreature, damageParam, damageType);
        return false;
    });
}

void FightTriggerMgr::OnLaserGunHotClipMax(LaserGun* gun) {
    HOTFIX(FightTriggerMgr, OnLaserGunHotClipMax, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnLaserGunHotClipMax(gun);
        return false;
    });
}

void FightTriggerMgr::BeforeGunReload(IHuman* character, Gun* gun, bool manua) {
    HOTFIX(FightTriggerMgr, BeforeGunReload, character, gun, manua);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->BeforeGunReload(character, gun, manua);
        return false;
    });
}

void FightTriggerMgr::OnReloadFinish(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnReloadFinish, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnReloadFinish(gun);
        return false;
    });
}

// The two health values are copies, so each rule gets the same numbers even if an earlier one
// changes the creature's health.
void FightTriggerMgr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(FightTriggerMgr, OnHpChange, master, currHp, fullHp);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnHpChange(master, currHp, fullHp);
        return false;
    });
}

void FightTriggerMgr::OnReleaseFireButton(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnReleaseFireButton, gun);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnReleaseFireButton(gun);
        return false;
    });
}

void FightTriggerMgr::OnWaveStart(int32_t waveId) {
    HOTFIX(FightTriggerMgr, OnWaveStart, waveId);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnWaveStart(waveId);
        return false;
    });
}

void FightTriggerMgr::OnWaveEnd() {
    HOTFIX(FightTriggerMgr, OnWaveEnd);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnWaveEnd();
        return false;
    });
}

// A rule that changes its trigger list in response to a kill does not end this walk, because it
// goes by index.
void FightTriggerMgr::OnKillMonster(MonsterBase* monster) {
    HOTFIX(FightTriggerMgr, OnKillMonster, monster);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnKillMonster(monster);
        return false;
    });
}

void FightTriggerMgr::OnShieldBreak() {
    HOTFIX(FightTriggerMgr, OnShieldBreak);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnShieldBreak();
        return false;
    });
}

void FightTriggerMgr::AfterChangeCover() {
    HOTFIX(FightTriggerMgr, AfterChangeCover);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->AfterChangeCover();
        return false;
    });
}

// Returns the first muzzle name that is not empty, or an empty text when no rule wants a change.
std::string FightTriggerMgr::OnCheckChangeMuzzle(Gun* gun) {
    HOTFIX(FightTriggerMgr, OnCheckChangeMuzzle, gun);
    std::string name;
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        // The walk continues only past an empty answer, so name is either empty or the winning
        // answer and needs no final check.
        name = t->OnCheckChangeMuzzle(gun);
        return !name.empty();
    });
    return name;
}

void FightTriggerMgr::OnHitCover(FracturedChunk* chunk, Creature* c) {
    HOTFIX(FightTriggerMgr, OnHitCover, chunk, c);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnHitCover(chunk, c);
        return false;
    });
}

void FightTriggerMgr::OnShieldHit(Creature* attack) {
    HOTFIX(FightTriggerMgr, OnShieldHit, attack);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnShieldHit(attack);
        return false;
    });
}

// All rules get the same callback, so if several of them call it, it runs several times.
void FightTriggerMgr::OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(FightTriggerMgr, OnMoveStart, targetPos, moveEnd);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnMoveStart(targetPos, moveEnd);
        return false;
    });
}

void FightTriggerMgr::OnMoveStop() {
    HOTFIX(FightTriggerMgr, OnMoveStop);
    IndexWalk(_triggerMgrArr, [&](IFightTrigger* t) {
        t->OnMoveStop();
        return false;
    });
}

// Adds in one running sum over all sources, without the per-source subtotals of SumWalk, and a
// rule must not change its trigger list in this hook if the rest are to count.
float FightTriggerMgr::OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) {
    HOTFIX(FightTriggerMgr, OnGetBuffDurationFactor, par, deploy);
    // Declared outside the walk and captured by reference, so the part already added is still
    // returned when the walk ends early.
    float sum = 0.0f;
    EnumerateWalk(_triggerMgrArr, "OnGetBuffDurationFactor",
                  [&](IFightTrigger* t) { sum += t->OnGetBuffDurationFactor(par, deploy); });
    return sum;
}

// Follows the same rule as OnGetBuffDurationFactor: 0 without triggers, and a partial sum after a
// list change.
float FightTriggerMgr::OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) {
    HOTFIX(FightTriggerMgr, OnGetCharacterSkillContTimeFactor, skillDataDeploy);
    float sum = 0.0f;
    EnumerateWalk(_triggerMgrArr, "OnGetCharacterSkillContTimeFactor",
                  [&](IFightTrigger* t) { sum += t->OnGetCharacterSkillContTimeFactor(skillDataDeploy); });
    return sum;
}

// With no sum to return, an early end shows only in the log. Rules already called keep their
// effects, and the remaining ones are not told.
void FightTriggerMgr::OnCharacterSkillShieldReduceDamage() {
    HOTFIX(FightTriggerMgr, OnCharacterSkillShieldReduceDamage);
    EnumerateWalk(_triggerMgrArr, "OnCharacterSkillShieldReduceDamage",
                  [&](IFightTrigger* t) { t->OnCharacterSkillShieldReduceDamage(); });
}

// The text passed here has to be kept equal to the method name by hand, since it is only used in
// the log.
void FightTriggerMgr::OnSkillWhaleBreak() {
    HOTFIX(FightTriggerMgr, OnSkillWhaleBreak);
    EnumerateWalk(_triggerMgrArr, "OnSkillWhaleBreak", [&](IFightTrigger* t) { t->OnSkillWhaleBreak(); });
}
