#include "game/weapons/bullets/RpgBullet.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(RpgBullet) { r.Family("Bullet"); }

float RpgBullet::SwingHeight(float d, float D) {
    HOTFIX_STATIC(RpgBullet, SwingHeight, d, D);
    // A flight of no length (shot from the target) does not swing.
    if (!(D > 0)) return 0;
    return static_cast<float>(2.0 * std::sin(std::numbers::pi * static_cast<double>(d) / static_cast<double>(D)));
}

void RpgBullet::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(RpgBullet, ShootImpl, from, toward);
    Bullet::ShootImpl(from, toward);
    startPos = from;
    // Without a hero the rocket faces the end of its flight line.
    Creature* hero = GamePlayer::ActiveCharacter();
    targetPos = hero ? hero->GetTransform()->Position() : from + toward * FiringRange();
    offsetHandle = nullptr;
    engine::Transform* self = GetTransform();
    if (self->ChildCount() < 1) {
        Dbg::LogError("RpgBullet model has no child to swing, id:" + std::to_string(Deploy() ? Deploy()->id : 0));
        return;
    }
    engine::Transform* roll = self->GetChild(0);
    roll->SetLocalEulerAngles(Vector3(0, 0, static_cast<float>(engine::Random::Range(-90, 90))));
    if (roll->ChildCount() > 0) offsetHandle = roll->GetChild(0);
}

void RpgBullet::OnUpdate() {
    HOTFIX(RpgBullet, OnUpdate);
    if (!BShooted) return;
    Bullet::OnUpdate();
    // A hit or the end of the flight may have sent it back to its pool.
    if (!engine::IsAlive(this) || !BShooted || BBombed) return;
    engine::Transform* handle = offsetHandle.Get();
    if (!handle) return;
    const float d = Vector3::Distance(targetPos, GetTransform()->Position());
    const float D = Vector3::Distance(targetPos, startPos);
    handle->SetLocalPosition(Vector3::Up * SwingHeight(d, D));
    handle->LookAt(targetPos);
}
