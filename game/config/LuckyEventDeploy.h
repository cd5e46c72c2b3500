#pragma once
// Lucky-event and lucky-ad records: events with two choices, angel and devil offers, the
// prize wheel, trial weapons and skills, and the ad offers between waves. All tables are
// under "battle/luckyInfo/".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/kernel/Conditionable.h"

enum class ELuckyAd : int32_t { None = 0, RecoverHp = 1, Debris = 2 };
ENGINE_ENUM(ELuckyAd, None, RecoverHp, Debris)

enum class ELuckyReward : int32_t { None = 0, Debris = 1, Other = 2 };
ENGINE_ENUM(ELuckyReward, None, Debris, Other)

enum class EEventRoomType : int32_t { None = 0, AType = 1, BType = 2 };
ENGINE_ENUM(EEventRoomType, None, AType, BType)

enum class EEventType : int32_t {
    Nothing = 0,
    GetBuff = 1,
    AddAtk = 2,
    AddHp = 3,
    LoseHp = 4,
    ChangeBuff_1 = 5,
    ChangeBuff_2 = 6,
    LoseBuff = 7,
    SpecificBuff = 8,
    AddFullHp = 9,
};
ENGINE_ENUM(EEventType, Nothing, GetBuff, AddAtk, AddHp, LoseHp, ChangeBuff_1, ChangeBuff_2, LoseBuff, SpecificBuff,
            AddFullHp)

enum class EImagePath : int32_t {
    Icon = 0,
    IconBuff = 1,
    IconStreet = 2,
    BattleBuff = 3,
    IconSeason = 4,
    IconHero = 5,
    IconHead = 6,
    Battle = 7,
    Public = 8,
    Guide = 9,
    BattleMonster = 10,
    BattleLucky = 11,
    BattleSniper = 12,
    Shop = 13,
    BgStreet = 14,
    TimingBox = 15,
    BattleEndC1 = 16,
    BattleEndC2 = 17,
    BattleEndC3 = 18,
    BattleEndC4 = 19,
    BattleEndC5 = 20,
    BattleEndC6 = 21,
    BattleEndC7 = 22,
};
ENGINE_ENUM(EImagePath, Icon, IconBuff, IconStreet, BattleBuff, IconSeason, IconHero, IconHead, Battle, Public, Guide,
            BattleMonster, BattleLucky, BattleSniper, Shop, BgStreet, TimingBox, BattleEndC1, BattleEndC2, BattleEndC3,
            BattleEndC4, BattleEndC5, BattleEndC6, BattleEndC7)

// An event pool: [event id, weight] rows (a JSON cell). Table "lucky_event_pool".
class LuckyEventPoolDeploy : public Conditionable {
    ENGINE_TYPE(LuckyEventPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<std::vector<int32_t>> event_pool;
    float rate = 0;          // chance of an event (1 or more: always)
    float condition_hp = 0;  // below this hit-point fraction the event is event_id
    int32_t event_id = 0;
};

// An event with two choices. Table "lucky_event".
class LuckyEventDeploy : public Conditionable {
    ENGINE_TYPE(LuckyEventDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string event_des;
    EImagePath imagePath_0 = EImagePath::Icon;
    std::string icon;
    EEventType btn_a = EEventType::Nothing;
    EImagePath imagePath_a = EImagePath::Icon;
    std::string head_a;
    std::string btn_a_name;
    std::string select_btn_a_des;
    EEventType btn_b = EEventType::Nothing;
    EImagePath imagePath_b = EImagePath::Icon;
    std::string head_b;
    std::string btn_b_name;
    std::string select_btn_b_des;
    int32_t specific_buff_a = 0;
    int32_t specific_buff_b = 0;
};

// Table "lucky_event_buff".
class LuckyEventBuffDeploy : public Conditionable {
    ENGINE_TYPE(LuckyEventBuffDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t BuffId = 0;
    int32_t Prob = 0;
    EEventRoomType room_type = EEventRoomType::None;
};

// Table "lucky_event_attribute".
class LuckyEventAttributeDeploy : public Conditionable {
    ENGINE_TYPE(LuckyEventAttributeDeploy, Conditionable)
public:
    int32_t id = 0;
    EEventType event_type = EEventType::Nothing;
    int32_t value = 0;
    int32_t prob = 0;
};

// Table "lucky_angel_buff"; Prob_2_10 replaces Prob in wave 10 of mission 2.
class LuckyAngelBuffDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAngelBuffDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t BuffId = 0;
    float Prob = 0;
    float Prob_2_10 = 0;
};

// Table "lucky_angel_cure".
class LuckyAngelCureDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAngelCureDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Name;
    float Percent = 0;
    std::string Icon;
    std::string Desc;
};

// Table "lucky_devil_buff".
class LuckyDevilBuffDeploy : public Conditionable {
    ENGINE_TYPE(LuckyDevilBuffDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t BuffId = 0;
    float Prob = 0;
};

// Table "lucky_devil_extra_buff".
class LuckyDevilExtraBuffDeploy : public Conditionable {
    ENGINE_TYPE(LuckyDevilExtraBuffDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t BuffId = 0;
};

// Table "lucky_devil_lostHp".
class LuckyDevilLostHpDeploy : public Conditionable {
    ENGINE_TYPE(LuckyDevilLostHpDeploy, Conditionable)
public:
    int32_t id = 0;
    float LostHp = 0;
};

// A slot of the prize wheel. Table "lucky_zhuanpan".
class LuckyZhuanPanDeploy : public Conditionable {
    ENGINE_TYPE(LuckyZhuanPanDeploy, Conditionable)
public:
    enum class ELuckyZhuanPanKey : int32_t { Buff = 1, Money = 2, Cure = 3, CureFull = 4 };
    ENGINE_NESTED_ENUM(ELuckyZhuanPanKey, Buff, Money, Cure, CureFull)

    int32_t id = 0;
    std::string Name;
    ELuckyZhuanPanKey Key = static_cast<ELuckyZhuanPanKey>(0);
    std::vector<float> Value;
    std::string Icon;
    bool IsBig = false;
};

// The prize wheel of the endless mode. Table "lucky_zhuanpan_endless".
class LuckyZhuanPanEndlessDeploy : public LuckyZhuanPanDeploy {
    ENGINE_TYPE(LuckyZhuanPanEndlessDeploy, LuckyZhuanPanDeploy)
};

// A trial-weapon offer. Table "lucky_tryWeapon".
class LuckyTryWeaponDeploy : public Conditionable {
    ENGINE_TYPE(LuckyTryWeaponDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Mission = 0;
    std::vector<std::vector<int32_t>> GunItemId;
    int32_t ShowCount = 0;
    std::string Desc;
    int32_t Ad = 0;

    bool NeedWatchAd() const;
};

// A trial-skill offer: ShowCount skills drawn from [skill id, weight] rows. Table "lucky_trySkill".
class LuckyTrySkillDeploy : public Conditionable {
    ENGINE_TYPE(LuckyTrySkillDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Mission = 0;
    std::vector<std::vector<int32_t>> SkillId;
    int32_t ShowCount = 0;
    std::string Desc;
};

// From which wave a lucky ad may be offered. Table "lucky_ad".
class LuckyAdDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAdDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t wave = 0;
    std::vector<int32_t> no_show_wave;
};

// Table "lucky_ad_reward".
class LuckyAdRewardDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAdRewardDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t item_id = 0;
    int32_t count = 0;
    int32_t prob = 0;
    ELuckyReward type = ELuckyReward::None;
};

// Table "lucky_ad_hp".
class LuckyAdHpDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAdHpDeploy, Conditionable)
public:
    int32_t id = 0;
    float percent = 0;
    int32_t prob = 0;
};

// Table "lucky_ad_prob" (row 1: the hit-point ad).
class LuckyAdProbDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAdProbDeploy, Conditionable)
public:
    int32_t id = 0;
    ELuckyAd type = ELuckyAd::None;
    int32_t condition = 0;
    float prob = 0;
};

// Table "lucky_ad_hp_event".
class LuckyAdHpEventDeploy : public Conditionable {
    ENGINE_TYPE(LuckyAdHpEventDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string icon;
    std::string title;
    std::string desc;
    std::string btn_a;
    std::string btn_b;
};
