/*
 * Throws a fan of grenades at ground points chosen at the cast. LogicCast turns the aim into one
 * direction per delay, ThrowGrenades fixes the target point, and DoThrow waits before telling the
 * hero to throw.
 */
#include "game/hero/skills/CharacterSkillGrenades.h"

#include <cstddef>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/hero/Character.h"
#include "game/kernel/GameUtility.h"

ENGINE_REGISTER(CharacterSkillGrenades) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillGrenades::Param>();
}
ENGINE_REGISTER(CharacterSkillGrenades::Param) {
    using P = CharacterSkillGrenades::Param;
    r.Field("ForwardDist", &P::ForwardDist);
    r.Field("GrenadeId", &P::GrenadeId);
    r.Field("Delay", &P::Delay);
    r.Field("Angle", &P::Angle);
}

void CharacterSkillGrenades::LogicCast() {
    HOTFIX(CharacterSkillGrenades, LogicCast);
    CharacterSkill::LogicCast();
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p) return;
    // Read once, so the whole fan spreads around the aim at the cast even though the throws come
    // later.
    const engine::Vector3 forward = AimForward(hero);
    // Copied: a throw could in principle reach the row.
    const std::vector<float> delays = p->Delay;
    for (size_t i = 0; i < delays.size(); ++i) {
        // With Angle 20 and three delays the yaws are -20, 0 and 20; a fourth delay would give 20
        // again. A single delay throws just the left one.
        const float angle = i == 0 ? -p->Angle : i == 1 ? 0.0f : p->Angle;
        ThrowGrenades(engine::Quaternion::AngleAxis(angle, engine::Vector3::Up) * forward, delays[i]);
    }
}

void CharacterSkillGrenades::ThrowGrenades(const engine::Vector3& direction, float delay) {
    HOTFIX(CharacterSkillGrenades, ThrowGrenades, direction, delay);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p) return;
    // The point is settled before the wait, so the hero's movement during the delay doesn't shift
    // it.
    const engine::Vector3 point = GameUtility::GetGroundPos(
        hero->GetTransform()->Position() + direction * p->ForwardDist, 500, true);
    // On the hero itself: a pending throw outlives the skill's effect and its slot.
    engine::Routines::Start(*hero, DoThrow(delay, point));
}

// The point is taken by value because the caller's local is gone by the time the wait ends.
engine::Routine CharacterSkillGrenades::DoThrow(float delay, engine::Vector3 point) {
    HOTFIX_ROUTINE(CharacterSkillGrenades, DoThrow, delay, point);
    // Read before waiting: after the wait only the frame's own copies are used.
    const engine::Ref<Character> master = Master;
    const Param* p = GetParams();
    const int32_t grenadeId = p ? p->GrenadeId : 0;
    co_await engine::WaitSeconds(delay);
    // If the hero is gone after the wait, the throw is dropped.
    if (Character* hero = master.Get()) hero->ThrowGrenades(grenadeId, point, nullptr);
}
