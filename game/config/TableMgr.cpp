/*
 * Keeps a registry from record class names to table paths, loads tables through TableDatabase, and
 * draws weighted random rewards from item pools. A lookup turns a class name into its TypeInfo,
 * finds the path in the map returned by Paths, and lets TableDatabase load or reuse the cached
 * table. Preloading walks a fixed list of class names, one group per frame, and uses the same
 * lookup to warm that cache. The reward draws all end in RandomOneReward and share two static
 * scratch vectors, so two draws must not overlap in time.
 */
#include "game/config/TableMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Common.h"

// Scratch list of weight intervals, rebuilt at the start of each RandomOneReward call. Nothing in
// it is meant to outlive that call; being static, it keeps its capacity between draws.
std::vector<TableMgr::RandomIdData> TableMgr::_dropPool;
// Ids that later draws of the same RandomReward call must skip. RandomOne and RandomReward clear
// it before drawing, because an earlier RandomReward may have left ids in it.
std::vector<int32_t> TableMgr::_exceptItemId;

namespace {

using Registry = engine::StringMap<std::string>;

// Assigns through operator[], so registering a name again replaces its path instead of failing or
// adding a second entry.
void Register(Registry& paths, std::string_view className, std::string_view url) {
    paths[std::string(className)] = std::string(url);
}

// The registered tables, in registration order.
void FillRegistry(Registry& paths) {
    // Binds the target map so that a row needs just the class name and the path. Paths are written
    // without the "tables/" prefix and the ".tab" extension, as TableDatabase::Load takes them.
    auto _ = [&](std::string_view className, std::string_view url) { Register(paths, className, url); };
    _("PropDeploy", "battle/prop/prop_list");
    _("CameraDeploy", "battle/camera/camera");
    _("BattleWordDeploy", "battle/battle_words/battle_words");
    _("BeforeFightDeploy", "battle/before_fight/before_fight");
    _("ScreenHitRedDeploy", "battle/battle_ui/character_hit_red");
    _("BattleEffectDeploy", "battle/battle_ui/battle_effect_path");
    _("SelfTalkDeploy", "battle/battle_ui/selfTalk");
    _("MissionEndLinkDeploy", "battle/battle_ui/mission_end_link");
    _("BuffDeploy", "battle/buff/buff");
    _("BuffMasterDeploy", "battle/buff/buffMaster");
    _("BuffConfDeploy", "battle/buff/buffConf");
    _("BulletDeploy", "battle/bullet/bullet");
    _("CharacterSkillDeploy", "battle/character/CharacterSkill");
    _("PassivitySkillDeploy", "battle/character/CharacterPassivitys");
    _("RoleDeploy", "battle/character/character");
    _("AbilityDeploy", "battle/character/ability");
    _("DefaultEquipDeploy", "battle/default_equip/default_equip");
    _("ItemDeploy", "battle/item/item");
    _("ItemSkinDeploy", "battle/item/item_skin");
    _("ItemSkinCfgDeploy", "battle/item/item_skin_cfg");
    _("OrnamentDeploy", "battle/item/ornament");
    _("OrnamentBuffDeploy", "battle/item/ornament_buff");
    _("ConsumeItemDeploy", "battle/item/consume_item");
    _("GrenadesDeploy", "battle/grenades/grenadesList");
    _("NormalBoomActionDeploy", "battle/grenades/action/NormalBoomAction");
    _("GunRecoilDeploy", "battle/gun/gunRecoil");
    _("GunCartridgeDeploy", "battle/gun/gunCartridge");
    _("GunDeploy", "battle/gun/gunList");
    _("GunTypeDeploy", "battle/gun/gunType");
    _("GunMuzzleDeploy", "battle/gun/gun_muzzle");
    _("CreatureHitDeploy", "battle/hit/creaturehit");
    _("TeamLogicRuleDeploy", "battle/rule/teamLogic");
    _("AttrConstDeploy", "battle/rule/attrConst");
    _("MonsterDeploy", "battle/monster/monster");
    _("MonsterIntensityDeploy", "battle/monster/monster_intensity");
    _("MonsterPropDeploy", "battle/monster/monster_prop");
    _("MonsterPropEndlessDeploy", "battle/monster/monster_prop_endless");
    _("MonsterSkillDeploy", "battle/monster_ai/monster_skill");
    _("MonsterAIDeploy", "battle/monster_ai/monster_ai");
    _("MonsterInfoDeploy", "battle/monster/monster_info");
    _("MissionDeploy", "battle/mission/mission");
    _("MissionGoldDropDeploy", "battle/mission/mission_gold_drop");
    _("MissionExpDropDeploy", "battle/mission/mission_exp_drop");
    _("MissionWaveDeploy", "battle/mission/mission_wave");
    _("MissionItemDropDeploy", "battle/mission/mission_item_drop");
    _("MissionFirstPassDropDeploy", "battle/mission/mission_firstpass_drop");
    _("DifficultyDeploy", "battle/mission/difficulty");
    _("MissionDifficultyDeploy", "battle/mission/mission_difficulty");
    _("DifficultyPlusDeploy", "battle/mission/difficulty_plus");
    _("MissionNewMonsterDeploy", "battle/mission/mission_new_monster");
    _("EndlessRoundDeploy", "battle/mission/endless/endless_round");
    _("EndlessRewardDeploy", "battle/mission/endless/endless_reward");
    _("EndlessCfgDeploy", "battle/mission/endless/endless_cfg");
    _("EndlessMonsterDeploy", "battle/mission/endless/endless_monster");
    _("EndlessStageDeploy", "battle/mission/endless/endless_stage");
    _("EndlessAddonDeploy", "battle/mission/endless/endless_addon");
    _("EndlessRankRewardDeploy", "battle/mission/endless/endless_rank_reward");
    _("PVPMonsterDeploy", "battle/mission/pvp/pvp_monster");
    _("PVPTierDeploy", "battle/mission/pvp/pvp_tier");
    _("PVPCfgDeploy", "battle/mission/pvp/pvp_cfg");
    _("BoxShootDeploy", "battle/mission/BoxShoot/boxShoot");
    _("SoundDeploy", "battle/sound/sound");
    // The class name is a lookup key, and kPreloadSteps repeats it with this same spelling; a
    // change has to be made in both places.
    _("EneityMeterialDeploy", "battle/sound/_eneity_material");
    _("MissionSoundDeploy", "battle/sound/mission/mission_sound");
    _("CreatureSoundDeploy", "battle/sound/creature/creature_sound");
    _("GunSoundDeploy", "battle/sound/gun/gun_sound");
    _("BulletSoundDeploy", "battle/sound/bullet/bullet_sound");
    _("EffectSoundDeploy", "battle/sound/effect/effect");
    _("FracturedHitEffectDeploy", "battle/physics_break/physics_break_effect");
    _("FracturedDieEffectDeploy", "battle/physics_break/physics_break_die");
    _("FracturedForceDeploy", "battle/physics_break/physics_break_force");
    // The path equals TableDatabase::LanguageTable, the table whose cells the loader does not
    // localise. Moving the file means changing both texts together.
    _("LanguageDeploy", "ui/language/Language");
    _("LoadingTipDeploy", "ui/loading/loadingTips");
    _("FaceDeploy", "ui/face/face");
    _("BoxDeploy", "ui/box/box");
    _("MainBoxDeploy", "ui/box/mainBox");
    _("GuideDeploy", "ui/guide/guide");
    _("OperateDeploy", "ui/operate/operate");
    _("DefaultDataDeploy", "ui/defaultData/defaultData");
    _("LevelDeploy", "ui/role/level");
    _("InitMailDeploy", "ui/mail/initMail");
    _("FightNumberDeploy", "ui/role/fight_number");
    _("PVPBoxDeploy", "ui/box/PVP_box");
    _("DelayedBoxSpeedUpDeploy", "ui/box/box_speed_up");
    _("SceneDeploy", "system/scene");
    _("BattleLevelDeploy", "battle/battle_exp/level");
    _("RougeLikePoolDeploy", "battle/rougelikeBuff/poolConf");
    _("RougeLikeMissionPoolDeploy", "battle/rougelikeBuff/missionPool");
    _("RougeLikeBuffRarityPoolDeploy", "battle/rougelikeBuff/buffRarityPool");
    _("LuckyTryWeaponDeploy", "battle/luckyInfo/lucky_tryWeapon");
    _("LuckyTrySkillDeploy", "battle/luckyInfo/lucky_trySkill");
    _("LuckyAngelBuffDeploy", "battle/luckyInfo/lucky_angel_buff");
    _("LuckyAngelCureDeploy", "battle/luckyInfo/lucky_angel_cure");
    _("LuckyDevilBuffDeploy", "battle/luckyInfo/lucky_devil_buff");
    _("LuckyDevilLostHpDeploy", "battle/luckyInfo/lucky_devil_lostHp");
    _("LuckyZhuanPanDeploy", "battle/luckyInfo/lucky_zhuanpan");
    _("LuckyZhuanPanEndlessDeploy", "battle/luckyInfo/lucky_zhuanpan_endless");
    _("LuckyEventPoolDeploy", "battle/luckyInfo/lucky_event_pool");
    _("LuckyEventDeploy", "battle/luckyInfo/lucky_event");
    _("LuckyEventBuffDeploy", "battle/luckyInfo/lucky_event_buff");
    _("LuckyEventAttributeDeploy", "battle/luckyInfo/lucky_event_attribute");
    _("LuckyDevilExtraBuffDeploy", "battle/luckyInfo/lucky_devil_extra_buff");
    _("LuckyAdDeploy", "battle/luckyInfo/lucky_ad");
    _("LuckyAdRewardDeploy", "battle/luckyInfo/lucky_ad_reward");
    _("LuckyAdHpDeploy", "battle/luckyInfo/lucky_ad_hp");
    _("LuckyAdProbDeploy", "battle/luckyInfo/lucky_ad_prob");
    _("LuckyAdHpEventDeploy", "battle/luckyInfo/lucky_ad_hp_event");
    _("AutoGunHitRateDeploy", "battle/autoplay/autoGunHitRate");
    _("AutoCommonDeploy", "battle/autoplay/autoCommon");
    _("SeasonDeploy", "ui/season/seasonList");
    _("SeasonBoxStyleDeploy", "ui/season/seasonRewardBoxStyle");
    _("StreetListDeploy", "ui/street/streetList");
    _("StreetMissionDeploy", "ui/street/streetMission");
    _("StreetTaskPoolDeploy", "ui/street/streetTaskPool");
    _("ShopListDeploy", "ui/shop/shoplist");
    _("ShopDiamondAdDeploy", "ui/shop/shopDiamondAd");
    _("RechargeDeploy", "ui/recharge/recharge");
    _("RechargeTimingBoxDeploy", "ui/recharge/recharge_timing_box");
    _("RechargeShopSalesDeploy", "ui/recharge/shop_sales_box");
    _("RechargeNoAdsDeploy", "ui/recharge/recharge_noads");
    _("RechargeSwitchDeploy", "ui/recharge/recharge_switch");
    _("VipDeploy", "ui/recharge/vip");
    _("SubscribeTextDeploy", "ui/recharge/subscribe_text");
    _("Day7SettingDeploy", "ui/7day/7DaySettings");
    _("Day7RewardsDeploy", "ui/7day/7DayRewards");
    _("CommentDeploy", "system/comment");
    _("AdSettingDeploy", "ui/ad/adSettings");
    // The key is the whole class name; no "Deploy" suffix is added or required by the lookup.
    _("TypeToPlacement", "ui/ad/adPlacement");
    _("HttpDeploy", "system/http");
}

// Groups of tables to load, one group per frame. The size 8 is also part of the return type of
// TableMgr::PreloadSteps, so adding a group changes both. A name here needs a known record type
// and a registered path, or GetTableByName logs an error and that table is not preloaded.
const std::array<std::vector<std::string_view>, 8> kPreloadSteps = {{
    {"CommentDeploy", "HttpDeploy", "ItemDeploy", "CharacterSkillDeploy", "RoleDeploy", "MissionDeploy",
     "MonsterDeploy", "TeamLogicRuleDeploy"},
    {"GunCartridgeDeploy", "CreatureHitDeploy", "GunRecoilDeploy", "GunDeploy", "MonsterIntensityDeploy"},
    {"BuffDeploy", "BulletDeploy", "ScreenHitRedDeploy"},
    {"SoundDeploy", "MonsterSkillDeploy"},
    {"BattleEffectDeploy", "EneityMeterialDeploy", "MissionSoundDeploy", "CreatureSoundDeploy", "GunSoundDeploy",
     "BulletSoundDeploy", "EffectSoundDeploy"},
    {"MonsterPropDeploy", "PropDeploy"},
    {"LanguageDeploy"},
    {"SceneDeploy", "AdSettingDeploy"},
}};

// Spreads the loading over frames: a group is loaded in one go, then the routine waits for the
// next frame. A table that fails to load is logged by GetTableByName and does not stop the others.
engine::Routine PreloadRoutine() {
    for (size_t step = 0; step < kPreloadSteps.size(); ++step) {
        // The returned table is dropped on purpose: the useful effect is that TableDatabase now
        // has it cached under its path.
        for (std::string_view name : kPreloadSteps[step]) TableMgr::GetTableByName(name);
        // Runs within the last step, before the final wait, so the tables outside the registry are
        // loaded too by the time the routine ends.
        if (step + 1 == kPreloadSteps.size()) TableMgr::OtherTablePreload();
        co_await engine::NextFrame();
    }
}

// Awaits TableMgr::DoPreload instead of PreloadRoutine, which keeps the HOTFIX_STATIC line of
// DoPreload in the path.
engine::Routine StartPreloadRoutine() { co_await TableMgr::DoPreload(); }

// A table of a record class known only by name, loaded by path outside the registry.
void LoadByPath(std::string_view className, const std::string& path) {
    // The type must be found first, since Load takes it by reference and needs it to build the
    // records.
    const engine::TypeInfo* type = Common::GetType(className);
    if (!type) {
        engine::Log::Error("配置表记录类型不存在:" + std::string(className) + " " + path);
        return;
    }
    // Just the success is tested; the table itself stays reachable through the cache by its path.
    if (!TableDatabase::Load(*type, path, true)) engine::Log::Error("配置表不存在:" + path);
}

}  // namespace

// The map is built and filled on the first call, so a lookup made before InitTableUrl already sees
// the built-in paths. The reference is to the one shared map, and later registrations change it in
// place.
engine::StringMap<std::string>& TableMgr::Paths() {
    HOTFIX_STATIC(TableMgr, Paths);
    static Registry paths = [] {
        Registry r;
        FillRegistry(r);
        return r;
    }();
    return paths;
}

// Writes the built-in paths again over the current map. A built-in name that was redirected gets
// its original path back, while names added beyond the built-in list stay.
void TableMgr::InitTableUrl() {
    HOTFIX_STATIC(TableMgr, InitTableUrl);
    FillRegistry(Paths());
}

// Registers under the full name, the key GetTable tries first.
void TableMgr::_(const engine::TypeInfo& type, const std::string& url) {
    HOTFIX_STATIC(TableMgr, _, type, url);
    Register(Paths(), type.FullName(), url);
}

// Stores the name exactly as given. For GetTable to find it, it must equal the type's full name or
// its bare name.
void TableMgr::_(std::string_view className, const std::string& url) {
    HOTFIX_STATIC(TableMgr, _, className, url);
    Register(Paths(), className, url);
}

// Gives null for an unregistered name. The pointer refers to the string inside the shared
// registry, not to a copy, so use it before registering anything else.
const std::string* TableMgr::PathOf(std::string_view className) {
    HOTFIX_STATIC(TableMgr, PathOf, className);
    auto& paths = Paths();
    auto it = paths.find(className);
    return it == paths.end() ? nullptr : &it->second;
}

// Looks up the path by full name, then by bare name, so an entry under the full name wins when
// both exist. Returns null, after logging, both when no path is registered and when the table
// cannot be loaded; callers have to check.
std::shared_ptr<Table> TableMgr::GetTable(const engine::TypeInfo& type) {
    HOTFIX_STATIC(TableMgr, GetTable, type);
    const std::string* path = PathOf(type.FullName());
    if (!path) path = PathOf(type.Name());  // a record class inside a namespace
    if (!path) {
        engine::Log::Error("table " + type.FullName() + " not init url");
        return nullptr;
    }
    std::shared_ptr<Table> t = TableDatabase::Load(type, *path, true);
    if (!t) {
        engine::Log::Error("配置表不存在:" + *path);
        engine::Log::Error("can not open " + *path + " table");
    }
    return t;
}

// An unknown class logs the same text that GetTable logs for an unregistered path, so that message
// can mean either case.
std::shared_ptr<Table> TableMgr::GetTableByName(std::string_view className) {
    HOTFIX_STATIC(TableMgr, GetTableByName, className);
    const engine::TypeInfo* type = Common::GetType(className);
    if (!type) {
        engine::Log::Error("table " + std::string(className) + " not init url");
        return nullptr;
    }
    return GetTable(*type);
}

const std::array<std::vector<std::string_view>, 8>& TableMgr::PreloadSteps() {
    HOTFIX_STATIC(TableMgr, PreloadSteps);
    return kPreloadSteps;
}

// Returns a routine instead of loading everything before returning; the tables arrive over several
// frames as it is resumed.
engine::Routine TableMgr::StartPreload() {
    HOTFIX_STATIC(TableMgr, StartPreload);
    return StartPreloadRoutine();
}

engine::Routine TableMgr::DoPreload() {
    HOTFIX_STATIC(TableMgr, DoPreload);
    return PreloadRoutine();
}

// Both tables use the same record class, and the registry holds one path per class name, so they
// are loaded by path instead. Fetching them later also has to go by path, not through GetTable.
void TableMgr::OtherTablePreload() {
    HOTFIX_STATIC(TableMgr, OtherTablePreload);
    LoadByPath("CreatureHitEffectDeploy", "battle/hit/creaturehit_effect");
    LoadByPath("CreatureHitEffectDeploy", "battle/hit/bulletHitObstacleEffect");
}

// Draws one id with a chance proportional to its weight; pool entries are {id, weight}. The
// weights are laid end to end as intervals and a random number picks one. With {101,30}, {102,50},
// {103,20} and 102 excepted, 101 covers 0 to 30 and 103 covers 30 to 50, so a draw of 35 gives
// 103. A result of 0 means nothing could be drawn, so 0 is not usable as an item id.
int32_t TableMgr::RandomOneReward(const Pool& itemIdPool, const std::vector<int32_t>& exceptItemId) {
    HOTFIX_STATIC(TableMgr, RandomOneReward, itemIdPool, exceptItemId);
    // exceptItemId may be _exceptItemId itself; _dropPool is only ours.
    _dropPool.clear();
    float total = 0;
    for (const auto& pair : itemIdPool) {
        // Entries without a weight are ignored, and elements after the second are not read.
        if (pair.size() < 2) continue;
        int32_t id = pair[0];
        // An excepted id adds no weight, so the remaining entries share the whole range. If an id
        // occurs twice in the pool, both entries are skipped.
        if (std::find(exceptItemId.begin(), exceptItemId.end(), id) != exceptItemId.end()) continue;
        RandomIdData d;
        d.ItemId = id;
        d.StartProb = total;
        // With weights of zero or more the intervals join without gaps or overlaps. A weight of 0
        // gives an empty interval, which the half-open test below cannot hit.
        d.EndProb = total + static_cast<float>(pair[1]);
        total = d.EndProb;
        _dropPool.push_back(d);
    }
    // The number is drawn even when nothing can come out, so that a seeded run's later
    // numbers do not depend on whether a pool happened to be empty.
    const float r = engine::Random::Range(0.0f, total);
    // The total is also 0 when entries exist but all their weights are 0.
    if (_dropPool.empty() || !(total > 0)) return 0;
    for (const RandomIdData& d : _dropPool) {
        if (d.StartProb <= r && r < d.EndProb) return d.ItemId;
    }
    // The range draw includes the total itself: it belongs to the last drawable entry.
    for (auto it = _dropPool.rbegin(); it != _dropPool.rend(); ++it) {
        // Empty intervals are passed over, so a trailing entry of weight 0 is not handed out: with
        // {101,30}, {102,0} and a draw of exactly 30, the result is 101.
        if (it->EndProb > it->StartProb) return it->ItemId;
    }
    return 0;
}

int32_t TableMgr::RandomOne(const Pool& itemIdPool) {
    HOTFIX_STATIC(TableMgr, RandomOne, itemIdPool);
    _exceptItemId.clear();
    return RandomOneReward(itemIdPool, _exceptItemId);
}

// Makes one draw per element of itemGiveCount; the element is the amount given for that draw, not
// a weight. With {5, 1} the first id drawn gets 5 and the second gets 1.
engine::OrderedMap<int32_t, int32_t> TableMgr::RandomReward(const Pool& itemIdPool,
                                                            const std::vector<int32_t>& itemGiveCount, bool allowSame) {
    HOTFIX_STATIC(TableMgr, RandomReward, itemIdPool, itemGiveCount, allowSame);
    engine::OrderedMap<int32_t, int32_t> result;
    _exceptItemId.clear();
    for (int32_t count : itemGiveCount) {
        // The exception list is passed by reference, so an id pushed below is already excluded in
        // the next round.
        int32_t id = RandomOneReward(itemIdPool, _exceptItemId);
        if (id != 0) {
            if (!allowSame) _exceptItemId.push_back(id);
            // Assigns instead of adding: when allowSame lets an id come up again, the later count
            // replaces the earlier one, and the map has fewer entries than there were draws.
            result[id] = count;
        } else {
            // A failed draw is logged and the loop goes on. Two drawable ids with three counts and
            // allowSame false give two results and one logged error.
            engine::Log::Error("随机掉落物品，随机出来物品ID为0，是否配置错了？");
        }
    }
    return result;
}

engine::OrderedMap<int32_t, int32_t> TableMgr::RandomIds(const Pool& itemIdPool, int32_t count, bool allowSame) {
    HOTFIX_STATIC(TableMgr, RandomIds, itemIdPool, count, allowSame);
    // Builds a list of count ones, so 3 becomes {1, 1, 1} and each drawn id gets the amount 1. The
    // test for count > 0 comes before the cast because a negative number would turn into a huge
    // size_t; zero or less gives an empty result.
    return RandomReward(itemIdPool, std::vector<int32_t>(count > 0 ? static_cast<size_t>(count) : 0, 1), allowSame);
}

// Converts {id, count} rows one for one, in order and without merging repeated ids.
std::vector<ItemIconData> TableMgr::RewardCfgToRewardList(const Pool& rewards) {
    HOTFIX_STATIC(TableMgr, RewardCfgToRewardList, rewards);
    std::vector<ItemIconData> list;
    list.reserve(rewards.size());
    for (const auto& pair : rewards) {
        ItemIconData d;
        // A short row yields zeros instead of being skipped, unlike in RandomOneReward, so list
        // positions keep matching the rows of the input.
        d.ItemId = pair.size() > 0 ? pair[0] : 0;
        d.ItemCount = pair.size() > 1 ? pair[1] : 0;
        list.push_back(d);
    }
    return list;
}
