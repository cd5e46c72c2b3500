#pragma once
// A hostage on its own: only the hero's bullets (and its own or a direct death) can hurt
// it; rescuing it (it leaves by itself) drops gold by the hero, killing it takes gold
// from the mission. Its worth is a share (GoldPer) of the wave's gold per monster.

#include <cstdint>

#include "game/enemies/MonsterHuman.h"

class MonsterHostage : public MonsterHuman {
    ENGINE_COMPONENT(MonsterHostage, MonsterHuman)
public:
    class Param : public MonsterHuman::Param {
        ENGINE_TYPE(Param, MonsterHuman::Param)
    public:
        float LostHp = 0;
        // The hostage's worth as a share of the wave's gold per monster.
        float GoldPer = 0;
    };

    // Tips of a rescue and of a kill ({0}: the gold), and their colours.
    static constexpr const char* RescueTip = "救人质金币+{0}";
    static constexpr const char* KilledTip = "人质死金币-{0}";
    static inline const engine::Color RescueTipColor{1, 0.9215686f, 0.0156863f, 1};
    static inline const engine::Color KilledTipColor{1, 0, 0, 1};

    // The unit's parameter object as a hostage's; null for none or another class.
    Param* Params() const;

    // The hostages' hit rule: only direct and self deaths, and bullets of the hero.
    static bool AcceptsHit(Creature* attacker, EDamageType type);
    // The hostage's worth in gold in the running wave: GoldPer of the wave's gold per
    // monster (0 when the wave's events make no monsters).
    static int64_t Reward(float goldPer);

    void InitAlways(bool enableRigibody) override;
    // A hit the rule refuses takes nothing and shows nothing (its record is released).
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void OnEnterDie(EDamageType type) override;
};
