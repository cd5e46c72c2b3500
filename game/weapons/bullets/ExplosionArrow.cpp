/*
 * Splits a hit into two stages: the overridden DoBulletBomb only marks the arrow as stopped, and
 * OnUpdate sets off the base class's explosion once the wait is over. _bStop ties the stages
 * together: it halts the movement tween, turns further hits into no-ops and opens the countdown,
 * so ShootImpl has to clear it for every new shot.
 */
#include "game/weapons/bullets/ExplosionArrow.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/bullets/BulletBombBreak.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(ExplosionArrow) {
    r.Family("Bullet");
    r.Nested<ExplosionArrow::Param>();
}
ENGINE_REGISTER(ExplosionArrow::Param) { r.Field("WaitTime", &ExplosionArrow::Param::WaitTime); }

namespace {

// The first-person aim ray: obstacles, ground, enemy covers, monsters and their bullets.
constexpr int32_t AimMask = 101120;
constexpr float AimLength = 1000.0f;

}  // namespace

void ExplosionArrow::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(ExplosionArrow, ShootImpl, from, toward);
    const int32_t id = Deploy() ? Deploy()->id : 0;
    if (!MasterIsSelf())
        Dbg::LogError("配置错误，ExplosionArrow是能给主角使用，怪请用Bullet，ID：" + std::to_string(id));
    GameObjectTools::SetLayer(GetTransform(), Layers::Entity, "");
    _bStop = false;
    // The split fan leaves this arrow's own direction as it is.
    if (_splitTiming == SplitOpportunity::Shoot) BulletSplit(from, toward);
    Vector3 end = from + toward * FiringRange();
    Vector3 start = from;
    // In first person the aim ray runs from the original point, while the flight begins at the
    // converted one. Without a hit, end stays at firing range. Split arrows keep the plain line.
    if (XGameSetting::UseFps && !IsSplitBullet) {
        start = GameUtility::TransFpsCameraPosToWorldCameraPos(MasterCreature(), from);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, toward.Normalized(), &hit, AimLength, AimMask,
                                     engine::QueryTriggers::Ignore))
            end = hit.point;
    }
    BaseBullet::ShootImpl(start, end);
    InitEndTime();
    _shootPos = GetTransform()->Position();
    _shootHeadPos = GetBulletHead()->Position();
    _direction = (end - start).Normalized();
    _bPlayedFlySound = false;
}

void ExplosionArrow::UpdateMoveTween() {
    HOTFIX(ExplosionArrow, UpdateMoveTween);
    if (!_bStop) Bullet::UpdateMoveTween();
}

void ExplosionArrow::OnUpdate() {
    HOTFIX(ExplosionArrow, OnUpdate);
    if (BBombed) return;
    Bullet::OnUpdate();
    // Tested again because Bullet::OnUpdate can end or stop the arrow within this same call.
    if (!engine::IsAlive(this) || !BShooted || !_bStop || BBombed) return;
    // Only the position follows, not the rotation: an arrow stopped 1.5 above a creature at x = 10
    // sits 1.5 above it at x = 12.
    if (engine::Transform* father = _father.Get()) GetTransform()->SetPosition(father->Position() + _localPos);
    auto* param = dynamic_cast<Param*>(Params);
    const float wait = param ? param->WaitTime : 0.0f;
    // Calls the base version by name, since this class's override returns at once while _bStop is
    // set. The comparison is strict, so even a wait of 0 explodes on a later frame than the stop.
    if (engine::Time::GameTime() - _stoptime > wait) BaseBullet::DoBulletBomb(nullptr, nullptr, true);
}

void ExplosionArrow::DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy) {
    HOTFIX(ExplosionArrow, DoBulletBomb, hitInfo, creature, bDestroy);
    if (_bStop) return;
    _bStop = true;
    _stoptime = engine::Time::GameTime();
    if (engine::IsAlive(creature)) {
        _father = creature->GetTransform();
        _localPos = GetTransform()->Position() - creature->GetTransform()->Position();
    }
}

bool ExplosionArrow::Bomb(const BulletHitInfo* hitInfo, Creature* creature) {
    HOTFIX(ExplosionArrow, Bomb, hitInfo, creature);
    BulletBombBreak::BreakChunks(this);
    return Bullet::Bomb(hitInfo, creature);
}

void ExplosionArrow::OnPreDestroy() {
    HOTFIX(ExplosionArrow, OnPreDestroy);
    Bullet::OnPreDestroy();
    // DoBulletBomb sets this link only for a living creature and ShootImpl leaves it alone, so a
    // link kept here could drag a later arrow after the old creature.
    _father = nullptr;
}
