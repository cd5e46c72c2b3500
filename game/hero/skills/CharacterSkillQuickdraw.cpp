/*
 * Runs a timed sequence of aiming and then shooting, with Update working beside it. LogicCast
 * starts DoSkill, which sets up the slowed aiming phase, waits it out in real time and goes on to
 * DoEndSkill for the shots. While _inAim is true, Update adds enemies to _lockList and raises
 * their damage; DoEndSkill then reads that list in the order the marks were made. FinishFiring
 * closes the sequence, either after the last shot or through ResetMasterState when it is cut
 * short.
 */
#include "game/hero/skills/CharacterSkillQuickdraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/ui/battle/UIMonsterSkull.h"
#include "game/ui/battle/UiQuickdrawTime.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/GunSoundMgr.h"

ENGINE_REGISTER(CharacterSkillQuickdraw) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillQuickdraw::Param>();
}
ENGINE_REGISTER(CharacterSkillQuickdraw::Param) {
    r.Field("TimeScale", &CharacterSkillQuickdraw::Param::TimeScale);
    r.Field("FireRate", &CharacterSkillQuickdraw::Param::FireRate);
    r.Field("MaxCount", &CharacterSkillQuickdraw::Param::MaxCount);
    r.Field("AimTime", &CharacterSkillQuickdraw::Param::AimTime);
}

namespace {

// Real time runs on unslowed during bullet time, so the charge keeps pace with the real-time wait
// in DoSkill.
float RealNow() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// Truncation toward zero, held inside the 64-bit range (a huge or broken value gives the
// nearest bound, never an undefined conversion).
int64_t TruncToInt64(float value) {
    if (std::isnan(value)) return 0;
    // Slightly below 2^63, which is about 9.223e18, so each value that reaches the plain
    // conversion fits.
    constexpr float limit = 9.2e18f;
    if (value >= limit) return std::numeric_limits<int64_t>::max();
    if (value <= -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

// A MaxCount of 3 with 2 granted by the triggers gives 5; without a hero the base count stands
// alone.
int32_t CharacterSkillQuickdraw::GetMaxCount() {
    HOTFIX(CharacterSkillQuickdraw, GetMaxCount);
    Character* master = Master.Get();
    return ParamsAs<Param>().MaxCount + (master ? master->Trigger()->OnGetSlashSkillAddCount() : 0);
}

// A mark whose enemy is gone resolves to null and matches no live monster, but it still takes up
// one of the places.
bool CharacterSkillQuickdraw::CheckContains(MonsterBase* monster) const {
    HOTFIX(CharacterSkillQuickdraw, CheckContains, monster);
    return std::any_of(_lockList.begin(), _lockList.end(),
                       [monster](const LockedEnemy& mark) { return mark.Enemy.Get() == monster; });
}

void CharacterSkillQuickdraw::LogicCast() {
    HOTFIX(CharacterSkillQuickdraw, LogicCast);
    CharacterSkill::LogicCast();
    // The state is set before the routine starts: DoSkill sets _inAim itself, and a reset placed
    // after the start could undo that.
    _realInCast = true;
    _inAim = false;
    _lockList.clear();
    StartRoutine(DoSkill());
    // Without a hero to run on there is no sequence to wait for.
    if (!RoutineRunning()) _realInCast = false;
}

engine::Routine CharacterSkillQuickdraw::DoSkill() {
    HOTFIX_ROUTINE(CharacterSkillQuickdraw, DoSkill);
    const Param& prm = ParamsAs<Param>();
    Character* master = Master.Get();
    if (!master) co_return;
    _inAim = true;
    if (engine::ColorGrading* grading = CameraMain::ColorGrading()) {
        grading->SetEnabled(true);
        grading->color = engine::Color(1, 0.8f, 0, 1);
    }
    UiQuickdrawTime::Show(prm.AimTime);
    // The bit stays set through the shooting as well, until FinishFiring clears it.
    master->StateMgr()->Set(EChrState::SkillQuickdraw, true);
    // Not cleared by the skill: it lapses by itself after the aiming time.
    TimeScaleManager::SetBulletTime(prm.TimeScale, prm.AimTime);
    // Waits in real seconds because game time is slowed here: at a TimeScale of 0.2, three real
    // seconds are only 0.6 game seconds.
    co_await engine::WaitRealSeconds(prm.AimTime);
    // Cleared before the shooting, so that Update neither adds marks nor changes damage while
    // DoEndSkill walks the list.
    _inAim = false;
    co_await DoEndSkill();
}

void CharacterSkillQuickdraw::Update() {
    HOTFIX(CharacterSkillQuickdraw, Update);
    CharacterSkill::Update();
    if (!_inAim) return;
    Character* master = Master.Get();
    if (!master || !SkillData) return;
    const Param& prm = ParamsAs<Param>();

    // A negative count is raised to 0 first; converted directly to size_t it would become a huge
    // capacity.
    const size_t capacity = static_cast<size_t>(std::max(GetMaxCount(), 0));
    if (_lockList.size() < capacity) {
        for (MonsterBase* enemy : CandidateEnemies(master)) {
            if (_lockList.size() >= capacity) break;
            if (CheckContains(enemy)) continue;
            if (!CameraMain::WorldPosInInScreen(enemy->GetTransform()->Position(), 0, 0)) continue;
            _lockList.push_back({enemy, nullptr, RealNow(), 0, false});
            // The callback keeps an index and not a pointer, since a later push_back may move the
            // elements. It tests the token before it touches any member, and compares the enemy
            // because the list may have been emptied and refilled by then.
            const size_t at = _lockList.size() - 1;
            std::weak_ptr<bool> alive = AliveToken();
            engine::Ref<MonsterBase> marked = enemy;
            UIMonsterSkull::Create(enemy, prm.AimTime, [this, alive, at, marked](UIMonsterSkull* skull) {
                if (!skull) return;
                // The mark may be gone by the time the marker comes.
                if (alive.expired() || at >= _lockList.size() || _lockList[at].Enemy != marked) {
                    skull->Release();
                    return;
                }
                _lockList[at].LockCircle = skull;
            });
        }
    }

    // Recomputed each frame, so a change of attack during the aiming alters the marks that are
    // still charging.
    const float full = SkillData->DamageFactor * static_cast<float>(GetAtk());
    const float now = RealNow();
    for (LockedEnemy& mark : _lockList) {
        if (mark.CanDie) continue;
        MonsterBase* enemy = mark.Enemy.Get();
        if (!enemy) continue;
        // No aiming time: the full charge at once.
        const float charged = prm.AimTime > 0 ? full * (now - mark.LockTime) / prm.AimTime : full;
        // With a full damage of 1000 and an AimTime of 2, a mark 0.5 s old holds 250. Against 200
        // hit points and 40 shield that is enough, so CanDie is set and the damage stays at 250
        // from then on.
        mark.Damage = TruncToInt64(charged);
        CreatureAttrMgr* attr = enemy->AttrMgr();
        if (mark.Damage >= attr->GetCurHp() + attr->GetCurShield()) {
            mark.CanDie = true;
            if (mark.LockCircle) mark.LockCircle->ShowSkull();
        }
    }
}

engine::Routine CharacterSkillQuickdraw::DoEndSkill() {
    HOTFIX_ROUTINE(CharacterSkillQuickdraw, DoEndSkill);
    const Param& prm = ParamsAs<Param>();
    UiQuickdrawTime::DoClose();
    CharacterSkillDeploy* deploy = Deploy();
    const int32_t hitId = deploy ? deploy->HitId : 0;
    for (size_t i = 0; i < _lockList.size(); ++i) {
        Character* master = Master.Get();
        if (!master) co_return;
        // The routine is suspended twice for each shot, so it keeps a reference and looks up the
        // enemy and the hero again after the first wait. An enemy already gone is skipped without
        // using up shooting time.
        const engine::Ref<MonsterBase> ref = _lockList[i].Enemy;
        UIMonsterSkull* skull = _lockList[i].LockCircle;
        MonsterBase* enemy = ref.Get();
        if (!enemy) {
            if (skull) skull->Release();
            continue;
        }
        CameraMain::SetAutoAttackPos(enemy->Center());
        // With a FireRate of 0.4, each shot has 0.2 s before it and 0.2 s after it, so three marks
        // take about 1.2 s of game time.
        co_await engine::WaitSeconds(prm.FireRate * 0.5f);
        master = Master.Get();
        if (!master) co_return;
        master->FpsArmsMgr()->PlayQuickdrawFire();
        // The gun supplies just the show; without one the damage is dealt all the same.
        if (Gun* gun = master->GunMgr()->GetMasterGun()) {
            gun->OnSelfShoot();
            gun->MuzzleMgr()->PlayMuzzle();
            gun->SoundMgr()->PlayFireSound();
        }
        if ((enemy = ref.Get())) {
            // Dying or pooled meanwhile, it is still passed on: the hit rules ignore it.
            const int64_t damage = std::max<int64_t>(_lockList[i].Damage, 0);
            // The amount is passed on as unsigned, so a negative charge is raised to 0 beforehand
            // and cannot turn into an enormous hit.
            enemy->Hit(master, hitId, enemy->GetTransform()->Position(),
                       DamageParamPool::Create(1, static_cast<uint64_t>(damage), master), EDamageType::CharacterSkill);
        }
        if (skull) skull->Release();
        co_await engine::WaitSeconds(prm.FireRate * 0.5f);
    }
    FinishFiring();
}

// The list holds plain pointers to the markers and does not release them, so callers deal with the
// markers before they come here.
void CharacterSkillQuickdraw::FinishFiring() {
    HOTFIX(CharacterSkillQuickdraw, FinishFiring);
    _lockList.clear();
    if (engine::ColorGrading* grading = CameraMain::ColorGrading()) {
        grading->SetEnabled(false);
        grading->color = engine::Color::White;
    }
    if (Character* master = Master.Get()) master->StateMgr()->Set(EChrState::SkillQuickdraw, false);
    CameraMain::SetAutoAttackPos(engine::Vector3());
    _realInCast = false;
}

void CharacterSkillQuickdraw::ResetMasterState() {
    HOTFIX(CharacterSkillQuickdraw, ResetMasterState);
    CharacterSkill::ResetMasterState();
    // ClearSkill calls this for idle skills too; without a running sequence there is nothing of
    // this skill's to restore.
    if (!_realInCast) return;
    // The routine is stopped first, so that it cannot resume and index a list that FinishFiring
    // has emptied.
    StopRoutines();
    _inAim = false;
    UiQuickdrawTime::DoClose();
    for (LockedEnemy& mark : _lockList)
        if (mark.LockCircle) mark.LockCircle->Release();
    FinishFiring();
}
