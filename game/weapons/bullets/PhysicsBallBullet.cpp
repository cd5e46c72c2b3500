/*
 * Throws a rigid-body ball and decides when it explodes. ShootImpl picks the start and end points,
 * launches the base and then adds the impulse; from there physics moves the ball, while
 * OnContactEnter and OnUpdate watch for a contact or the end of its life. Both lead to
 * DoBulletBomb with no creature given. BBombed and BShooted gate both paths, so a waiting or
 * exploded ball ignores them.
 */
#include "game/weapons/bullets/PhysicsBallBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/bullets/BulletBombBreak.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PhysicsBallBullet) {
    r.Family("Bullet");
    r.Nested<PhysicsBallBullet::Param>();
}
ENGINE_REGISTER(PhysicsBallBullet::Param) {
    r.Field("StartForce", &PhysicsBallBullet::Param::StartForce);
    r.Field("LiveTime", &PhysicsBallBullet::Param::LiveTime);
    r.Field("UpForce", &PhysicsBallBullet::Param::UpForce);
    r.Field("CollisionBomb", &PhysicsBallBullet::Param::CollisionBomb);
}

namespace {

// The first-person aim ray: obstacles, ground, enemy covers, monsters and their bullets.
constexpr int32_t AimMask = 101120;
// Independent of FiringRange: the aim point may lie beyond the bullet's own range.
constexpr float AimLength = 1000.0f;
// Share of the bounce impulse kept for the next bounce.
constexpr float BounceDecay = 0.8f;

}  // namespace

PhysicsBallBullet::Param* PhysicsBallBullet::BallParams() const {
    HOTFIX(PhysicsBallBullet, BallParams);
    return dynamic_cast<Param*>(Params);
}

void PhysicsBallBullet::Init(IDamageSource* source) {
    HOTFIX(PhysicsBallBullet, Init, source);
    BaseBullet::Init(source);
    GameObjectTools::SetLayer(GetTransform(), Layers::Entity, "");
    _rigidBody = GetGameObject()->GetComponent<engine::Rigidbody>();
    if (!_rigidBody)
        Dbg::LogError("PhysicsBallBullet RigidBody == null, id:" + std::to_string(Deploy() ? Deploy()->id : 0));
}

void PhysicsBallBullet::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(PhysicsBallBullet, ShootImpl, from, toward);
    Vector3 end = from + toward * FiringRange();
    Vector3 start = from;
    if (MasterIsSelf() && XGameSetting::UseFps) {
        // Only the launch point moves to the world camera's view; the ray below still starts at
        // the original position. The throw direction is then taken from the moved start to the
        // point the ray hit, so the ball heads for what the player aimed at.
        start = GameUtility::TransFpsCameraPosToWorldCameraPos(MasterCreature(), from);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, toward.Normalized(), &hit, AimLength, AimMask,
                                     engine::QueryTriggers::Ignore))
            end = hit.point;
    }
    Param* param = BallParams();
    // Loaded again for every shot, because the bounces of the last one have shrunk it.
    _upForce = param ? param->UpForce : 0.0f;
    _shootTime = engine::Time::GameTime();
    BaseBullet::ShootImpl(start, end);
    // The direction is normalized, so the distance to the aim point does not change the strength.
    // An impulse is divided by the mass: a StartForce of 20 on a mass of 2 adds 10 units per
    // second.
    if (engine::Rigidbody* body = _rigidBody.Get())
        body->AddForce((end - start).Normalized() * (param ? param->StartForce : 0.0f), engine::ForceMode::Impulse);
}

void PhysicsBallBullet::OnUpdate() {
    HOTFIX(PhysicsBallBullet, OnUpdate);
    // A ball handed out but not yet shot has no life running.
    if (BBombed || !BShooted) return;
    BaseBullet::OnUpdate();
    Param* param = BallParams();
    // With a LiveTime of 3, a ball shot at game time 12 explodes in the first frame after 15.
    // Without parameters there is no time limit here.
    if (param && param->CollisionBomb == 0 && engine::Time::GameTime() - _shootTime > param->LiveTime)
        DoBulletBomb(nullptr, nullptr, true);
}

void PhysicsBallBullet::OnContactEnter(const engine::ContactInfo& contact) {
    HOTFIX(PhysicsBallBullet, OnContactEnter, contact);
    // Physics may report several contacts for one ball, so those after the explosion are dropped
    // here.
    if (BBombed || !BShooted || !contact.gameObject) return;
    Param* param = BallParams();
    const bool groundBombs = param && param->CollisionBomb == 1;
    const int32_t layer = contact.gameObject->Layer();
    bool explode = false;
    if (layer == Layers::Ground) {
        if (!groundBombs) {
            // The push comes before the decay: an UpForce of 10 gives bounces of 10, 8 and 6.4.
            if (engine::Rigidbody* body = _rigidBody.Get())
                body->AddForce(Vector3::Up * _upForce, engine::ForceMode::Impulse);
            _upForce *= BounceDecay;
            return;
        }
        explode = true;
    } else if (MasterIsSelf()) {
        // Contacts with other layers neither explode the ball nor push it; physics alone handles
        // them.
        explode = layer == Layers::CoverMonster || layer == Layers::Monster;
    } else {
        explode = layer == Layers::Character || layer == Layers::CoverChr;
    }
    if (explode) DoBulletBomb(nullptr, nullptr, true);
}

bool PhysicsBallBullet::Bomb(const BulletHitInfo* hitInfo, Creature* creature) {
    HOTFIX(PhysicsBallBullet, Bomb, hitInfo, creature);
    BulletBombBreak::BreakChunks(this);
    return BaseBullet::Bomb(hitInfo, creature);
}

void PhysicsBallBullet::OnPreDestroy() {
    HOTFIX(PhysicsBallBullet, OnPreDestroy);
    BaseBullet::OnPreDestroy();
    // An impulse adds to the velocity the body already has, so speed left from this throw would
    // bend the next one from the pool.
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetVelocity(Vector3::Zero);
}
