#pragma once
// Battle presentation records: the battle camera (single row, key 1), the red flash when
// hurt, battle effect paths, talk lines, the pre-battle item offer and the automatic-play
// speeds.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/kernel/Conditionable.h"

// The battle camera. Table "battle/camera/camera", one row (id 1).
class CameraDeploy : public Conditionable {
    ENGINE_TYPE(CameraDeploy, Conditionable)
public:
    int32_t id = 0;
    float aimSpeedX = 0;
    float aimSpeedY = 0;
    float fPow = 0;
    float DefaultFov = 0;
    float AimFov = 0;
    float DefualtXOffset = 0;
    float NotFightXOffset = 0;
    float DefaultDistance = 0;
    float AimDistance = 0;
    float DefaultAnchorY = 0;
    float ZoomInSpeed = 0;
    float ZoomOutSpeed = 0;
    float LookMonsterSpeed = 0;

    // The row with key 1.
    static CameraDeploy* Inst();
};

// The screen's red flash by remaining hit points. Table "battle/battle_ui/character_hit_red".
class ScreenHitRedDeploy : public Conditionable {
    ENGINE_TYPE(ScreenHitRedDeploy, Conditionable)
public:
    int32_t id = 0;
    float hpPercent = 0;
    bool bLoop = false;
    float amount = 0;
    float loopMinAmount = 0;
    float minAmount = 0;
    float distorition = 0;
    bool autoFade = false;
    float fadeSpeed = 0;
    float light = 0;
    float ShakeRedius = 0;
    float ShakeSec = 0;
};

// A battle effect's resource path by effect type. Table "battle/battle_ui/battle_effect_path".
class BattleEffectDeploy : public Conditionable {
    ENGINE_TYPE(BattleEffectDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string path;

    // The path of that effect type; none when the table or the row is missing.
    static std::optional<std::string> GetPath(int32_t type);
};

// A line the hero says to itself. Table "battle/battle_ui/selfTalk".
class SelfTalkDeploy : public Conditionable {
    ENGINE_TYPE(SelfTalkDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string talk;
};

// An item offered before a fight. Table "battle/before_fight/before_fight".
class BeforeFightDeploy : public Conditionable {
    ENGINE_TYPE(BeforeFightDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t ItemId = 0;
};

// Speeds of automatic play. Table "battle/autoplay/autoCommon".
class AutoCommonDeploy : public Conditionable {
    ENGINE_TYPE(AutoCommonDeploy, Conditionable)
public:
    int32_t id = 0;
    float AutoAttackSpeed = 0;
    float AutoSelectSpeed = 0;
    float AutoAimSpeed = 0;
};
