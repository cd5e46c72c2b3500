/*
 * Launches grenades and passes on the report of their landing. The base class stores thrower,
 * record and callback, and its contact handlers run that callback. The parabolic kind also works
 * out a launch velocity and flight time from the cast offset and gives both to the entity together
 * with the callback. It then checks whether a tutorial prompt is due. Throw has to run first,
 * because the later steps read the fields it stores.
 */
#include "game/weapons/explosives/BaseGrenadesThrow.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/tutorial/GuideMgr.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"

ENGINE_REGISTER(BaseGrenadesThrow) { r.Family(BaseGrenadesThrow::Family); }
ENGINE_REGISTER(ParabolaThrow) { r.Family(BaseGrenadesThrow::Family); }

namespace {

// Obstacle, Ground, CoverChr and CoverMonster.
constexpr int32_t GroundMask = 3840;
constexpr float GroundRayLength = 100;
// The guides that teach evading an enemy grenade.
constexpr int32_t GuideEvadeGrenade = 2003;
constexpr int32_t GuideEvadeGrenadeAgain = 2004;

}  // namespace

// SetThrowData runs after Master is set but before the callback and the record are, so an override
// must not count on those two.
void BaseGrenadesThrow::Throw(IHuman* human, GrenadesData* data, std::function<void()> callBack) {
    HOTFIX(BaseGrenadesThrow, Throw, human, data, callBack);
    Master = human;
    SetThrowData();
    ThrowOverAction = std::move(callBack);
    ThrowData = data;
}

// The callback is not cleared after the call, so another contact reports again and the receiver
// must cope with repeats.
void BaseGrenadesThrow::OnColliderDelay(const engine::ContactInfo& collision, Physics_Mgr* mgr) {
    HOTFIX(BaseGrenadesThrow, OnColliderDelay, collision, mgr);
    if (ThrowOverAction) ThrowOverAction();
}

void BaseGrenadesThrow::OnColliderEnterFootStep(const engine::ContactInfo& collision, Physics_Mgr* mgr) {
    HOTFIX(BaseGrenadesThrow, OnColliderEnterFootStep, collision, mgr);
    if (ThrowOverAction) ThrowOverAction();
}

void ParabolaThrow::Throw(IHuman* human, GrenadesData* data, std::function<void()> callBack) {
    HOTFIX(ParabolaThrow, Throw, human, data, callBack);
    // The callback has been moved into ThrowOverAction by this call, so the code below uses the
    // member and not the parameter.
    BaseGrenadesThrow::Throw(human, data, std::move(callBack));
    GrenadesEntity* entity = data ? data->Entity.Get() : nullptr;
    if (!entity || !human) return;
    entity->GetTransform()->SetRotation(engine::Quaternion::Identity);
    const engine::Vector3 force = GetThrowForce(human, data, entity);
    // The factor 0.125 is 1 / VX: a horizontal distance of 12 at speed 8 takes 1.5 s. It must
    // change together with VX, here and in GetThrowForce, or the grenade misses its spot.
    const float t = engine::Vector3(data->CastDir.x, 0, data->CastDir.z).Magnitude() * 0.125f;
    if (t > 0) {
        entity->SetMoveForce(force, t, ThrowOverAction);
    } else if (ThrowOverAction) {
        // Straight up or down: no arc to run, so the grenade has landed already and its
        // fuse alone decides the blast.
        ThrowOverAction();
    }
    GuideGrenades();
}

// Solves height + vy * t - G / 2 * t * t = g for vy. With distance 16, t is 2; from height 1.5 to
// ground 0, vy is (10 - 1.5) / 2 = 4.25, and 1.5 + 8.5 - 10 gives 0 again. The result fits only a
// flight that uses the same G and the same t.
engine::Vector3 ParabolaThrow::GetThrowForce(IHuman* chr, GrenadesData* data, GrenadesEntity* entity) {
    HOTFIX(ParabolaThrow, GetThrowForce, chr, data, entity);
    const engine::Vector3 d(data->CastDir.x, 0, data->CastDir.z);
    const engine::Vector3 p = chr->TransForm()->Position() + d;
    engine::RaycastHit hit;
    engine::Vector3 ground;
    // Starts slightly above the thrower's own level, so a ceiling or upper floor higher than that
    // is not taken for the ground.
    if (engine::Physics::Raycast(p + engine::Vector3(0, 1.95f, 0), engine::Vector3::Down, &hit, GroundRayLength,
                                 GroundMask, engine::QueryTriggers::Ignore))
        ground = hit.point;
    float g = ground.y;
    // A zero vector stands for no hit. A real hit exactly at the origin also lands here and is
    // simply looked up again; if the second ray misses too, ground height 0 is used.
    if (MathUtility::IsVectorZero(ground)) {
        // Under the floor of a raised spot: look again from high above.
        g = 0;
        if (engine::Physics::Raycast(p + engine::Vector3(0, 30, 0), engine::Vector3::Down, &hit, GroundRayLength,
                                     GroundMask, engine::QueryTriggers::Ignore))
            g = hit.point.y;
    }
    const float t = d.Magnitude() * 0.125f;
    const float height = entity->GetTransform()->Position().y;
    // With no horizontal distance t is 0, and the test avoids dividing by it.
    const float vy = t > 0 ? (G * 0.5f * t * t - (height - g)) / t : 0;
    const engine::Vector3 dn = d.Normalized();
    return engine::Vector3(dn.x * VX, vy, dn.z * VX);
}

void ParabolaThrow::GuideGrenades() {
    HOTFIX(ParabolaThrow, GuideGrenades);
    if (!ThrowData || !ThrowData->Entity.Get() || !Master || Master->CheckIsSelf()) return;
    Mission* mission = Mission::ActiveMission();
    if (mission && mission->MissionDeploy() && mission->MissionDeploy()->SceneType == ESceneType::PVP) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    const engine::Vector3 heroPos = hero->GetTransform()->Position();
    bool due = false;
    // Looks at the aim circles of all monsters, not just the thrower's: one lying within 0.2 of
    // the hero is enough. The due test only skips further work, as the loop itself runs on.
    MonsterBase::EntitySet.ForEach([&](MonsterBase* m) {
        if (due || !m->AiMgr()) return;
        Effect* circle = m->AiMgr()->BlackBorad.GetEffect("AimCircle");
        // A circle back in its pool marks no current aim, so its position must not count.
        if (!circle || circle->InCache) return;
        if ((circle->GetTransform()->Position() - heroPos).Magnitude() <= 0.2f) due = true;
    });
    if (!due) return;
    int32_t guide = 0;
    // The second guide is offered only once the first is finished; when both are, the function
    // ends without touching the camera shake.
    if (!GuideMgr::IsFinished(GuideEvadeGrenade)) guide = GuideEvadeGrenade;
    else if (!GuideMgr::IsFinished(GuideEvadeGrenadeAgain)) guide = GuideEvadeGrenadeAgain;
    if (guide == 0) return;
    CameraMain::ClearShake();
    GuideMgr::TryShowGuide(guide, nullptr);
}
