#pragma once
// The attack warning and weak-point circle of one enemy: an exclamation effect over its
// head while one of its skills starts an attack (the flag the off-screen arrow reads),
// and the red circle on its centre for rows with a weak point. Made lazily by its enemy,
// which drives it from its frame, death and pre-destroy steps.
//
//   unit->HudAtkWarn()->ShowWarn();        // a skill starts its attack
//   unit->HudAtkWarn()->SetAtkWarnEnd();   // any skill stops

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/presentation/Effect.h"

class MonsterBase;

class UIMonsterHudAttackWarn {
public:
    static constexpr const char* effectUrl = "effect/explode/jingtanhao.prefab";
    static constexpr const char* weeknessPoint = "effect/Buff/biaoji_hong.prefab";
    // The circle of a gas enemy before the player has learnt to shoot its weak point.
    static constexpr const char* weeknessPoint2 = "effect/Buff/biaoji_hong2.prefab";
    // How long the enemy skills wait between ShowWarn and the shot.
    static constexpr float ShowWarnTime = 0.99f;
    // A warning left on longer than this (game time) turns itself off.
    static constexpr float MaxWarnSeconds = 10.0f;

    explicit UIMonsterHudAttackWarn(MonsterBase* monster);
    ~UIMonsterHudAttackWarn();

    void ShowWarn();
    void SetAtkWarnEnd();
    void ShowWeeknessCircle();
    void OnUpdate();
    void OnEnterDie();
    void OnPreDestroy();

    bool InAttackWarn() const { return _inAttackWarn; }
    // The effects shown, or null.
    Effect* WarnEffect() const;
    Effect* WeeknessEffect() const;

private:
    // An effect taken from the factory, with the hand-out it came from: once it went back
    // to its pool by itself (or was handed to someone else) it is no longer ours.
    struct Held {
        engine::Ref<Effect> effect;
        int32_t handOut = 0;
        // Requests made; an arrival of an older one is stale.
        int32_t ticket = 0;
    };
    bool OwnerUsable() const;
    // Asks for the exclamation (on Top) or the circle (on Center, scaled).
    void Request(bool circle, const char* path, float scale);

    engine::Ref<MonsterBase> _monster;
    bool _inAttackWarn = false;
    float _startAtkTime = 0;
    Held _warnEffect;
    Held _weeknessEffect;
    // Read by an effect that arrives after this object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
