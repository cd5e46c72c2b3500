/*
 * Registers the hero and profile-default records, builds the unlock hint of a hero, and finds a
 * player's level from total experience. Two results are kept after first use: each hero row holds
 * its own attribute table, and one sorted list of level rows serves the whole process. The profile
 * defaults are single records read from row 1 of their tables.
 */
#include "game/config/RoleDeploy.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"

// id and name are missing here because RoleDeploy does not declare them; they come from its base
// classes.
ENGINE_REGISTER(RoleDeploy) {
    r.Field("nick", &RoleDeploy::nick);
    r.Field("streetId", &RoleDeploy::streetId);
    r.Field("defaultUnlock", &RoleDeploy::defaultUnlock);
    r.Field("wayToUnlock", &RoleDeploy::wayToUnlock);
    r.Field("unlockPrice", &RoleDeploy::unlockPrice);
    r.Field("desc", &RoleDeploy::desc);
    r.Field("say", &RoleDeploy::say);
    r.Field("hero2d", &RoleDeploy::hero2d);
    r.Field("heroViewImage", &RoleDeploy::heroViewImage);
    r.Field("FightModel", &RoleDeploy::FightModel);
    r.Field("HeroViewModel", &RoleDeploy::HeroViewModel);
    r.Field("modelscale", &RoleDeploy::modelscale);
    r.Field("fightAnimator", &RoleDeploy::fightAnimator);
    r.Field("uiAnimator", &RoleDeploy::uiAnimator);
    r.Field("head", &RoleDeploy::head);
    r.Field("icon", &RoleDeploy::icon);
    r.Field("squareIcon", &RoleDeploy::squareIcon);
    r.Field("LevelUpNeedItem", &RoleDeploy::LevelUpNeedItem);
    r.Field("LevelUpGold", &RoleDeploy::LevelUpGold);
    r.Field("UnLockItemId", &RoleDeploy::UnLockItemId);
    r.Field("MaxLevel", &RoleDeploy::MaxLevel);
    r.Field("SkillId", &RoleDeploy::SkillId);
    r.Field("UnLockMissionId", &RoleDeploy::UnLockMissionId);
    r.Field("HeroViewGunId", &RoleDeploy::HeroViewGunId);
    r.Field("ShowSound", &RoleDeploy::ShowSound);
    r.Field("WinStartAction", &RoleDeploy::WinStartAction);
    r.Field("WinLoopAction", &RoleDeploy::WinLoopAction);
    r.Field("UnLockTips", &RoleDeploy::UnLockTips);
    r.Field("IsOpen", &RoleDeploy::IsOpen);
    r.Field("SkillVideo", &RoleDeploy::SkillVideo);
    r.Field("WeaponVideo", &RoleDeploy::WeaponVideo);
    r.Field("BackgroundModel", &RoleDeploy::BackgroundModel);
}

ENGINE_REGISTER(LevelDeploy) {
    r.Field("id", &LevelDeploy::id);
    r.Field("NeedExp", &LevelDeploy::NeedExp);
}

ENGINE_REGISTER(DefaultEquipDeploy) {
    r.Field("Id", &DefaultEquipDeploy::Id);
    r.Field("GunItemId", &DefaultEquipDeploy::GunItemId);
}

ENGINE_REGISTER(DefaultDataDeploy) {
    r.Field("id", &DefaultDataDeploy::id);
    r.Field("DefaultGold", &DefaultDataDeploy::DefaultGold);
}

namespace {
// Replaces every "{0}", not just the first. The search resumes behind the inserted value, so a
// value that itself contains "{0}" is not expanded again and the loop ends. With "A{0}B{0}" and
// "12", the first hit at 1 gives "A12B{0}", the search goes on from 3, and the result is "A12B12".
std::string ReplaceFirstArg(std::string text, const std::string& value) {
    size_t at = text.find("{0}");
    while (at != std::string::npos) {
        text.replace(at, 3, value);
        at = text.find("{0}", at + value.size());
    }
    return text;
}
}  // namespace

// Two rows take part: the mission and item ids come from this row, while the argument supplies the
// open flag and the ready-made tip. A mission id above 0 decides the outcome alone, so the
// argument may then be null.
std::string RoleDeploy::GetUnLockTips(const RoleDeploy* roleDeploy) const {
    HOTFIX(RoleDeploy, GetUnLockTips, roleDeploy);
    if (UnLockMissionId > 0) {
        MissionDeploy* mission = TableMgr::GetDeploy<MissionDeploy>(UnLockMissionId);
        if (!mission) {
            Dbg::LogError("RoleDeploy " + std::to_string(id) + ": unlock mission " + std::to_string(UnLockMissionId) +
                          " not found");
            return std::string();
        }
        // The text shows the mission's MissionNo, not its id: MissionNo 12 gives "通过第12章解锁". The
        // number goes in after G::R, so the text handed to G::R stays the same for every mission.
        return ReplaceFirstArg(G::R("通过第{0}章解锁"), std::to_string(mission->MissionNo));
    }
    if (!roleDeploy || !roleDeploy->IsOpenItem()) return std::string();
    // A tip text on the argument row takes priority over the generated item hint, and no item is
    // looked up.
    if (!roleDeploy->UnLockTips.empty()) return roleDeploy->UnLockTips;
    ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(UnlockId());
    if (!item) {
        Dbg::LogError("RoleDeploy " + std::to_string(id) + ": unlock item " + std::to_string(UnlockId()) +
                      " not found");
        return std::string();
    }
    return ReplaceFirstArg(G::R("使用{0}解锁"), item->name);
}

TableT<CharacterPropDeploy> RoleDeploy::PropsTable() {
    HOTFIX(RoleDeploy, PropsTable);
    // For id 7 the path is "battle/character/chr_prop_7". Only a successful load ends the
    // attempts, so a missing table costs a load and a log entry at each call.
    if (!_propsTable) {
        _propsTable = TableDatabase::Load<CharacterPropDeploy>("battle/character/chr_prop_" + std::to_string(id));
        if (!_propsTable) engine::Log::Error("未配置英雄属性表，heroid:" + std::to_string(id));
    }
    return _propsTable;
}

namespace {
// The deploys are plain pointers to rows of the table; keep shares ownership of that table so that
// they stay valid as long as the list.
struct SortedLevels {
    bool built = false;
    std::vector<LevelDeploy*> deploys;
    std::shared_ptr<Table> keep;
};
SortedLevels& Levels() {
    static SortedLevels levels;
    return levels;
}
}  // namespace

int32_t LevelDeploy::GetLevelByExp(int32_t exp) {
    HOTFIX_STATIC(LevelDeploy, GetLevelByExp, exp);
    SortedLevels& l = Levels();
    if (!l.built) {
        // Set before loading, so the list is built once only. If the first call finds no rows,
        // later calls also return 1.
        l.built = true;
        TableT<LevelDeploy> table = TableMgr::GetTable<LevelDeploy>();
        l.keep = table.table;
        for (LevelDeploy* row : table)
            if (row) l.deploys.push_back(row);
        // The backward search below needs ascending NeedExp, whatever the order in the table.
        // Being stable, the sort leaves rows with equal NeedExp in table order, so the later one
        // wins.
        std::stable_sort(l.deploys.begin(), l.deploys.end(),
                         [](const LevelDeploy* a, const LevelDeploy* b) { return a->NeedExp < b->NeedExp; });
    }
    // Starting from the highest requirement, the first row that exp reaches is the answer. With
    // NeedExp 0, 100 and 250 for levels 1, 2 and 3, an exp of 120 skips 250 and stops at 100,
    // giving level 2.
    for (auto it = l.deploys.rbegin(); it != l.deploys.rend(); ++it)
        if ((*it)->NeedExp <= exp) return (*it)->id;
    return 1;
}

DefaultEquipDeploy* DefaultEquipDeploy::Deploy() {
    HOTFIX_STATIC(DefaultEquipDeploy, Deploy);
    return TableMgr::GetDeploy<DefaultEquipDeploy>(1);
}

DefaultDataDeploy* DefaultDataDeploy::Deploy() {
    HOTFIX_STATIC(DefaultDataDeploy, Deploy);
    return TableMgr::GetDeploy<DefaultDataDeploy>(1);
}
