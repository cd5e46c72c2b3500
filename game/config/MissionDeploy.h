#pragma once
// Mission records: the mission, its waves, drops, the dynamic difficulty curve, sounds,
// new enemies, per-wave prop levels, the lost-mission links and the battle levels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/SceneDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/Conditionable.h"

// A mission: a scene row with the mission's own columns. Table "battle/mission/mission".
class MissionDeploy : public SceneDeploy {
    ENGINE_TYPE(MissionDeploy, SceneDeploy)
public:
    MissionDeploy() { SceneClass = "Mission"; }

    bool AutoAttack = false;
    bool AutoSelect = false;
    int32_t SoundId = 0;
    std::vector<std::string> Regions;
    int32_t MissionNo = 0;
    int32_t WaveCount = 0;
    ESceneType SceneType = ESceneType::None;
    int32_t AdRebornCount = 0;
    float BuffMaxDpsFac = 0;
    float BuffMaxHpFac = 0;
    float AdTripleProb = 0;
    float passedMin = 0;
    float passedMax = 0;
    int32_t masterCount = 0;
    std::string AStarPath;
    std::vector<std::vector<int32_t>> masterPool;
    int32_t enterGuideId = 0;

    // The largest MissionNo of the table; 0 for an empty table.
    static int32_t GetMaxMissionNo();
    static bool IsMissionType(int32_t missionId, int32_t mType);
    // Rows with min <= MissionNo <= max, in table order; an empty result is logged.
    static std::vector<MissionDeploy*> GetMissionDeployByMissionNo(int32_t min, int32_t max);
};

// Lucky-event kinds offered after a wave, paired by index with their weights.
struct StoryWeight {
    ENGINE_RECORD(StoryWeight)
public:
    std::vector<int32_t> ids;
    std::vector<int32_t> weights;
};

// One wave of a mission. Table "battle/mission/mission_wave".
class MissionWaveDeploy : public Conditionable {
    ENGINE_TYPE(MissionWaveDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t mission = 0;
    int32_t wave = 0;
    int32_t centerHitRatelimit = 0;
    float attack = 0;
    float wait = 0;
    float characterCoverHpFactor = 0;
    float monsterCoverHpFactor = 0;
    float coverAddHurtInterval = 0;
    float coverAddHurtFactor = 0;
    std::vector<StoryWeight> luckyStoryType;  // a JSON cell
    int32_t event_pool_id = 0;
    int32_t reachLevel = 0;
    float monsterHpFac = 0;
    float monsterAtkFac = 0;
    // The wave's fixed buff offer; a present but empty list ("[]") means the wave offers
    // no buff choice, while a blank cell leaves it absent.
    std::optional<std::vector<int32_t>> customBuff;

    // The wave of a mission; an endless mission past its last wave gets its highest wave.
    static MissionWaveDeploy* GetDeployByWaveId(int32_t missionId, int32_t curWave);
    // Every wave row of the mission in table order (cached for the run).
    static const std::vector<MissionWaveDeploy*>& GetDeployTableByMission(int32_t mission);
};

// Three drop groups of a mission. Table "battle/mission/mission_item_drop".
class MissionItemDropDeploy : public Conditionable {
    ENGINE_TYPE(MissionItemDropDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<std::vector<int32_t>> ItemIdPool;
    std::vector<std::vector<int32_t>> ItemIdPool2;
    std::vector<std::vector<int32_t>> ItemIdPool3;
    std::vector<int32_t> BaseItemCount;
    std::vector<int32_t> BaseItemCount2;
    std::vector<int32_t> BaseItemCount3;
    std::vector<float> WaveItemCount;
    std::vector<float> WaveItemCount2;
    std::vector<float> WaveItemCount3;

    // Item ids of one item type that the missions numbered min..max can drop (a listing:
    // one entry per pool entry, duplicates kept).
    static std::vector<int32_t> GetDropItems(int32_t minMissionNo, int32_t maxMissionNo, int32_t itemType);
};

// Table "battle/mission/mission_gold_drop" (key: the street mission).
class MissionGoldDropDeploy : public Conditionable {
    ENGINE_TYPE(MissionGoldDropDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t TotalGoldCount = 0;
    int32_t IncreaseWaveCount = 0;
    int32_t IncreaseGold = 0;
};

// Table "battle/mission/mission_exp_drop" (key: the street mission).
class MissionExpDropDeploy : public Conditionable {
    ENGINE_TYPE(MissionExpDropDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t WaveExp = 0;
};

// The reward of a first pass. Table "battle/mission/mission_firstpass_drop".
class MissionFirstPassDropDeploy : public Conditionable {
    ENGINE_TYPE(MissionFirstPassDropDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Gold = 0;
    std::vector<std::vector<int32_t>> Items;
};

// The dynamic difficulty references of a mission. Table "battle/mission/mission_difficulty".
class MissionDifficultyDeploy : public Conditionable {
    ENGINE_TYPE(MissionDifficultyDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<float> constx;
    int64_t fightNumber = 0;
    int64_t normalATK = 0;
    int64_t normalDEF = 0;
    std::vector<float> difficulty;  // [min, max]
    float fightNumberFac = 0;
    int32_t fightNumberRevertCount = 0;
};

// The difficulty curve: rows 1, 2 and 3 are the settings at the lower bound, at 1 and at
// the upper bound. Table "battle/mission/difficulty".
class DifficultyDeploy : public Conditionable {
    ENGINE_TYPE(DifficultyDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string debugS;
    float debugN = 0;
    float debugHumanAttackMonsterTimeFac = 0;
    float debugMonsterAttackHumanTimeFac = 0;
    float view = 0;
    float humanAttackMonsterTime = 0;
    float monsterAttackHumanTime = 0;
    float blockShootWait = 0;
    float coverHP = 0;
    float monsterHPGrow = 0;
    float monsterAtkGrow = 0;
    float coverGrow = 0;
    bool limitedAtk = false;
    bool limitedDef = false;

    // A new record interpolated for the value n within [min, max]: rows 1 to 2 below 1,
    // rows 2 to 3 from 1 up. A side whose span is 0 gives the middle row. Null (logged)
    // when one of the three rows is missing.
    static std::unique_ptr<DifficultyDeploy> GetDeploy(float n, float min, float max);
};

// Table "battle/mission/difficulty_plus" (row 1).
class DifficultyPlusDeploy : public Conditionable {
    ENGINE_TYPE(DifficultyPlusDeploy, Conditionable)
public:
    int32_t id = 0;
    float start = 0;
    float end = 0;
    float humanAttackMonsterTimeFactor = 0;
    float monsterAttackHumanTimeFactor = 0;
};

// Table "battle/mission/mission_new_monster".
class MissionNewMonsterDeploy : public Conditionable {
    ENGINE_TYPE(MissionNewMonsterDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<int32_t> newMonster;
    int32_t autoShow = 0;
    std::vector<int32_t> bossId;
};

// The property level of each wave of one mission; one table per mission,
// "battle/mission/mission_prop/prop_" + mission id (key: the wave).
class MissionPropDeploy : public Conditionable {
    ENGINE_TYPE(MissionPropDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t level = 0;

    // The mission's prop table, loaded once (a failed load is remembered as none).
    static TableT<MissionPropDeploy> GetTable(int32_t missionId);
    static MissionPropDeploy* GetDeploy(int32_t missionId, int32_t waveId);
};

// No registered table.
class MissionScoreDeploy : public Conditionable {
    ENGINE_TYPE(MissionScoreDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t factorHead = 0;
    int32_t factorBody = 0;
};

// Table "battle/sound/mission/mission_sound" (key: MissionDeploy::SoundId).
class MissionSoundDeploy : public Conditionable {
    ENGINE_TYPE(MissionSoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<int32_t> loop_ambients;
    int32_t Bgm = 0;
    int32_t AudioReverbPreset = 0;
    float reverbZoneMix = 0;
};

// No registered table.
class MissionTriggerDeploy : public Conditionable {
    ENGINE_TYPE(MissionTriggerDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string triggerClass;
    std::string triggerParam;
    std::string conditionClass1;
    std::string conditionParam1;
    std::string conditionClass2;
    std::string conditionParam2;
    std::string conditionClass3;
    std::string conditionParam3;
    bool firstValid = false;
};

// One link of the lost-mission screen. Table "battle/battle_ui/mission_end_link".
class MissionEndLinkDeploy : public Conditionable {
    ENGINE_TYPE(MissionEndLinkDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t CurrencyType = 0;
    std::string Name;
    int32_t JumpTo = 0;
    std::string img;
};

// The in-mission levels. Table "battle/battle_exp/level".
class BattleLevelDeploy : public Conditionable {
    ENGINE_TYPE(BattleLevelDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t exp = 0;
};
