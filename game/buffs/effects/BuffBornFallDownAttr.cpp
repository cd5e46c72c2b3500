/*
 * Stages a unit's arrival from above. AfterStart lifts it, OnMoveStart notes where it was told to
 * go and switches its AI off, OnUpdate watches the height, and ReachGround plays the landing and
 * after AiDelay gives control back. fallingDown gates the middle steps and is cleared on landing,
 * so each start lands once.
 */
#include "game/buffs/effects/BuffBornFallDownAttr.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(BuffBornFallDownAttr) { r.Nested<BuffBornFallDownAttr::Param>(); }
ENGINE_REGISTER(BuffBornFallDownAttr::Param) {}

std::string BuffBornFallDownAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffBornFallDownAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffBornFallDownAttr::AfterStart() {
    HOTFIX(BuffBornFallDownAttr, AfterStart);
    BuffAttr::AfterStart();
    fallingDown = true;
    // A reused effect must not walk to another unit's target.
    _targetPos = engine::Vector3::Zero;
    // A separate flag is needed because the zero vector may also be a real destination.
    _hasTarget = false;
    // Other kinds of carrier are not lifted, though fallingDown is set for them too.
    if (auto* unit = dynamic_cast<MonsterHuman*>(GetMaster())) {
        engine::Transform* t = unit->GetTransform();
        t->SetPosition(t->Position() + engine::Vector3::Up * RaiseHeight);
    }
}

void BuffBornFallDownAttr::OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(BuffBornFallDownAttr, OnMoveStart, targetPos, moveEnd);
    BuffAttr::OnMoveStart(targetPos, moveEnd);
    if (!fallingDown) return;
    auto* unit = dynamic_cast<MonsterHuman*>(GetMaster());
    if (!unit || unit->InDie()) return;
    // A further move order during the fall replaces the target, so the last one is followed after
    // landing.
    _targetPos = targetPos;
    _hasTarget = true;
    // Keeps the AI from steering the unit in mid-air; ReachGround's delayed call turns it on
    // again.
    if (MonsterAiMgr* ai = unit->AiMgr()) ai->SetEnable(false);
    if (ThirdPersonController* c = unit->ActionController())
        c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::FallDown1, 1.0f);
}

void BuffBornFallDownAttr::OnUpdate() {
    HOTFIX(BuffBornFallDownAttr, OnUpdate);
    BuffAttr::OnUpdate();
    if (!fallingDown) return;
    Creature* master = GetMaster();
    if (!master) return;
    const engine::Vector3 pos = master->GetTransform()->Position();
    const engine::Vector3 ground = engine::Navigation::NearestPoint(pos);
    // Only the height difference to the nearest navigation point counts, above or below; sideways
    // distance is ignored.
    if (std::fabs(ground.y - pos.y) < LandHeight) ReachGround();
}

void BuffBornFallDownAttr::ReachGround() {
    HOTFIX(BuffBornFallDownAttr, ReachGround);
    Dbg::LogWarning("ReachGround");
    // Cleared before the cast, so a carrier that is not a MonsterHuman also stops being checked.
    fallingDown = false;
    auto* unit = dynamic_cast<MonsterHuman*>(GetMaster());
    if (!unit) return;
    if (ThirdPersonController* c = unit->ActionController())
        c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::FallDown2, 1.0f);
    // The delayed call works on copies and never touches the buff, which may be gone or restarted
    // by then.
    const engine::Ref<MonsterHuman> ref(unit);
    const uint64_t uid = unit->UniqueId;
    const bool hasTarget = _hasTarget;
    const engine::Vector3 target = _targetPos;
    engine::Tweens::DelayedCall(
        AiDelay,
        [ref, uid, hasTarget, target] {
            MonsterHuman* landed = ref.Get();
            // Within the delay the unit may have been destroyed, put in the cache or reused under
            // a new id; in each case its AI is left alone.
            if (!landed || landed->UniqueId != uid || landed->InCache) return;
            // The AI comes back even when no move was ordered; only the walk depends on a target.
            if (MonsterAiMgr* ai = landed->AiMgr()) ai->SetEnable(true);
            if (hasTarget) landed->AutoMoveMgr()->StartAutoMove(target, 0, [] {});
        },
        true);
}
