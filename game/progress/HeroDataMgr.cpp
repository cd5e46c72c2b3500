/*
 * Keeps a cached entry with attributes and combat power for each hero in the role table, and
 * changes the hero part of the player profile. Init builds the cache in two passes, passives first
 * and then attributes, which find the passives through HeroList. The attribute getters run Init
 * when needed, while GetHeroInfoById expects it to have run. Ownership sits in two separate lists,
 * hero ids in UnlockHeros and streets in streetsOfUnlockedHeroes, and each has its own checks.
 * Methods that change the owned, worn or street hero rebuild the cache and save the profile.
 */
#include "game/progress/HeroDataMgr.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. The value must fit in 64 bits.
int64_t Trunc(float v) { return static_cast<int64_t>(v); }

}  // namespace

HeroDataMgr::HeroInfo::HeroInfo(RoleDeploy* deploy) : HeroId(deploy ? deploy->id : 0), Deploy(deploy) {}

void HeroDataMgr::HeroInfo::Refresh() {
    HOTFIX(HeroInfo, Refresh);
    RefreshPassivity();
}

// Rebuilds the list from the skill rows for this hero, each with its level. Attributes computed
// earlier do not follow until RefreshProps runs.
void HeroDataMgr::HeroInfo::RefreshPassivity() {
    HOTFIX(HeroInfo, RefreshPassivity);
    PassivityList.clear();
    for (const auto& [row, level] : PassivitySkillDeploy::GetDeploysByHeroId(HeroId))
        PassivityList.push_back(PasivityInfo{HeroId, level, row});
}

// Computes the attributes from property record 1 plus the passives, then the combat power from the
// results. RefreshPassivity must have run, and this entry must already be in HeroList, because the
// passives are looked up there by id.
void HeroDataMgr::HeroInfo::RefreshProps() {
    HOTFIX(HeroInfo, RefreshProps);
    // Cleared first so that the early returns below leave zeros and not the numbers of an earlier
    // refresh.
    Atk = Hp = Reduce = FightNumber = 0;
    PassivityAttrData = {};
    // A hero without its property table (logged by the table load) or its record 1 has
    // zero attributes.
    TableT<CharacterPropDeploy> props = Deploy ? Deploy->PropsTable() : TableT<CharacterPropDeploy>();
    const CharacterPropDeploy* base = props ? props.GetSection(1) : nullptr;
    if (!base) {
        if (props) Dbg::LogError("英雄属性表没有1级属性，heroid:" + std::to_string(HeroId));
        return;
    }
    Atk = base->Atk;
    Hp = base->Hp;
    Reduce = base->Reduce;
    PassivityAttrData = GetHeroPassivityAttr(HeroId);
    // Flat bonuses go in before the percentages, so the percentages raise them too. Base 100 with
    // AddAtk 20 and AtkPercent 0.5 gives 120 and then 180; the other order would give 170.
    Atk += PassivityAttrData.AddAtk;
    Hp += PassivityAttrData.AddHp;
    Reduce += PassivityAttrData.AddReduce;
    Atk = Trunc((1.0f + PassivityAttrData.AtkPercent) * static_cast<float>(Atk));
    Hp = Trunc((1.0f + PassivityAttrData.HpPercent) * static_cast<float>(Hp));
    Reduce = Trunc((1.0f + PassivityAttrData.ReduceDmgPercent) * static_cast<float>(Reduce));
    const FightNumberDeploy* scores = FightNumberDeploy::Deploy();
    // Without the score row the attributes stay valid and only FightNumber remains 0.
    if (!scores) {
        Dbg::LogError("RefreshProps: no combat power row 1, heroid:" + std::to_string(HeroId));
        return;
    }
    // Each product is cut on its own before adding. Atk 181 at score 1.5 gives 271 and Hp 1002 at
    // 0.25 gives 250, so with no Reduce the power is 521, though the uncut sum is 522.
    FightNumber = Trunc(scores->AtkScore * static_cast<float>(Atk)) + Trunc(scores->HpScore * static_cast<float>(Hp)) +
                  Trunc(scores->ReduceScore * static_cast<float>(Reduce));
}

// Returns the profile's own hero record, so a change through the pointer changes the profile. Null
// means that no profile exists, and callers must test for it.
HeroData* HeroDataMgr::Data() {
    HOTFIX_STATIC(HeroDataMgr, Data);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) {
        Dbg::LogWarning("HeroDataMgr.Data: no profile");
        return nullptr;
    }
    // First use on a profile without a hero record: it starts with street 1 unlocked and no owned
    // heroes, and is saved at once.
    if (!profile->HeroData) {
        profile->HeroData.emplace();
        profile->HeroData->streetsOfUnlockedHeroes.push_back(1);
        PlayerDataMgr::SavePlayerData();
    }
    return &*profile->HeroData;
}

std::vector<HeroDataInfo>* HeroDataMgr::UnlockHeros() {
    HOTFIX_STATIC(HeroDataMgr, UnlockHeros);
    HeroData* d = Data();
    return d ? &d->UnlockHeros : nullptr;
}

std::vector<int32_t>* HeroDataMgr::StreetsOfUnlockedHeroes() {
    HOTFIX_STATIC(HeroDataMgr, StreetsOfUnlockedHeroes);
    HeroData* d = Data();
    return d ? &d->streetsOfUnlockedHeroes : nullptr;
}

// Builds the cache anew from the role table. Clearing the list destroys the old entries, so
// pointers from GetHeroInfoById do not survive a second call.
void HeroDataMgr::Init() {
    HOTFIX_STATIC(HeroDataMgr, Init);
    HeroList.clear();
    for (RoleDeploy* row : TableMgr::GetTable<RoleDeploy>()) {
        if (!row) continue;
        auto info = std::make_unique<HeroInfo>(row);
        info->Refresh();
        HeroList[row->id] = std::move(info);
    }
    // A separate pass, because RefreshProps finds the passives through HeroList. Run before its
    // entry was stored, it would add no passive bonus.
    for (auto& [id, info] : HeroList) info->RefreshProps();
    _inited = true;
}

// Recomputes the entries in place, so pointers to them stay valid. Before Init the list is empty
// and this does nothing.
void HeroDataMgr::RefreshAllCacheHero() {
    HOTFIX_STATIC(HeroDataMgr, RefreshAllCacheHero);
    for (auto& [id, info] : HeroList) info->Refresh();
    for (auto& [id, info] : HeroList) info->RefreshProps();
}

HeroDataMgr::HeroInfo* HeroDataMgr::GetHeroInfoById(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, GetHeroInfoById, heroId);
    auto it = HeroList.find(heroId);
    if (it == HeroList.end()) {
        Dbg::LogError("GetHeroInfoById Error, no heroid:" + std::to_string(heroId));
        return nullptr;
    }
    return it->second.get();
}

// Adds up the hero's MainCity passives field by field; other passive types are left out.
// Percentages add and do not compound: 0.25 and 0.5 give 0.75. A hero not in the cache gives an
// empty sum without a log. A bonus field added to PassivityAttrData needs its own line here to
// count.
PassivityAttrData HeroDataMgr::GetHeroPassivityAttr(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, GetHeroPassivityAttr, heroId);
    PassivityAttrData sum;
    auto it = HeroList.find(heroId);
    if (it == HeroList.end()) return sum;
    for (const PasivityInfo& p : it->second->PassivityList) {
        if (!p.Deploy || p.Deploy->PassivityType != EPassivityType::MainCity) continue;
        const PassivityAttrData a = p.Deploy->GetExtraAttr(heroId, static_cast<float>(p.level));
        sum.AtkPercent += a.AtkPercent;
        sum.HpPercent += a.HpPercent;
        sum.ReduceDmgPercent += a.ReduceDmgPercent;
        sum.AddAtk += a.AddAtk;
        sum.AddHp += a.AddHp;
        sum.AddReduce += a.AddReduce;
        sum.ConsumeItem_ATK_AddFactor += a.ConsumeItem_ATK_AddFactor;
        sum.ConsumeItem_HP_AddFactor += a.ConsumeItem_HP_AddFactor;
        sum.OfflineCoin_AddFactor += a.OfflineCoin_AddFactor;
        sum.AirExplosionDamage_AddFactor += a.AirExplosionDamage_AddFactor;
    }
    return sum;
}

AttrData HeroDataMgr::GetAttrData() {
    HOTFIX_STATIC(HeroDataMgr, GetAttrData);
    // The worn hero is looked up in the cache, which must be built first. If its id has no entry,
    // as with id 0 when there is no profile, the error is logged and the default values are
    // returned.
    if (!_inited) Init();
    AttrData a;
    if (const HeroInfo* info = GetHeroInfoById(GetCurEquipHero())) {
        a.Hp = info->Hp;
        a.Atk = info->Atk;
        a.ReduceDmg = info->Reduce;
    }
    return a;
}

AttrPercentData HeroDataMgr::GetAttrPercentData() {
    HOTFIX_STATIC(HeroDataMgr, GetAttrPercentData);
    if (!_inited) Init();
    AttrPercentData p;
    if (const HeroInfo* info = GetHeroInfoById(GetCurEquipHero())) {
        p.HpPercent = info->HpPercent;
        p.AtkPercent = info->AtkPercent;
        p.ReducePercent = info->ReducePercent;
    }
    return p;
}

// Finds an owned hero by id; null means not owned or no profile. The pointer leads into the
// vector, so it must not be held across UnlockHero, whose push_back may move the elements.
HeroDataInfo* HeroDataMgr::GetHeroDataById(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, GetHeroDataById, heroId);
    std::vector<HeroDataInfo>* heroes = UnlockHeros();
    if (!heroes) return nullptr;
    for (HeroDataInfo& h : *heroes)
        if (h.HeroId == heroId) return &h;
    return nullptr;
}

// Tells whether the player holds enough items to unlock the hero, and spends nothing. Heroes that
// are unknown, already owned, tied to a mission or not open give false without a log.
bool HeroDataMgr::CheckCanUnlock(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, CheckCanUnlock, heroId);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroId);
    if (!row || GetHeroDataById(heroId) || row->UnLockMissionId > 0 || !row->IsOpenItem()) return false;
    if (row->UnLockItemId.size() != 2) {
        Dbg::LogError("UnLockHero Error, UnLockItemId的配置不符合格式:" + std::to_string(heroId));
        return false;
    }
    // The pair is item id and needed count: {5001, 20} asks for at least 20 of item 5001.
    return ItemMgr::GetItemCount(row->UnLockItemId[0]) >= int64_t{row->UnLockItemId[1]};
}

// Adds the hero to the owned list. It neither looks at the price nor takes items, and it leaves
// the street list alone.
void HeroDataMgr::UnlockHero(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, UnlockHero, heroId);
    if (!TableMgr::GetDeploy<RoleDeploy>(heroId)) {
        Dbg::LogError("UnLockHero Error, 英雄ID不存在:" + std::to_string(heroId));
        return;
    }
    std::vector<HeroDataInfo>* heroes = UnlockHeros();
    if (!heroes) return;
    // Keeps the hero ids in the list unique.
    if (GetHeroDataById(heroId)) {
        Dbg::LogError("UnlockHero Error， 英雄已经解锁过，不能重复解锁。" + std::to_string(heroId));
        return;
    }
    heroes->push_back(HeroDataInfo{heroId});
    RefreshAllCacheHero();
    PlayerDataMgr::SavePlayerData();
    LogMgr::AddLog("log_hero", {"hero_id", std::to_string(heroId), "type", "1", "level", "1"});
}

// Unlocks the street of this hero, which is what CheckHeroUnlocked looks at. A street already
// listed is logged and not added twice.
void HeroDataMgr::RecordStreetOfUnlockedHero(int32_t heroID) {
    HOTFIX_STATIC(HeroDataMgr, RecordStreetOfUnlockedHero, heroID);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroID);
    if (!row) {
        Dbg::LogError("RecordStreetOfUnlockedHero Error, 英雄ID不存在:" + std::to_string(heroID));
        return;
    }
    std::vector<int32_t>* streets = StreetsOfUnlockedHeroes();
    if (!streets) return;
    if (std::find(streets->begin(), streets->end(), row->streetId) != streets->end()) {
        Dbg::LogError(engine::Format("已经解锁了第 {0} 街区的英雄，不能重复解锁", row->streetId));
        return;
    }
    streets->push_back(row->streetId);
    PlayerDataMgr::SavePlayerData();
}

// Goes by the hero's street, not by the owned ids, so one entry covers each hero of that street.
// As a new record starts with street 1, heroes with streetId 1 pass from the start. An unknown
// hero or a missing profile gives false.
bool HeroDataMgr::CheckHeroUnlocked(int32_t heroID) {
    HOTFIX_STATIC(HeroDataMgr, CheckHeroUnlocked, heroID);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroID);
    const std::vector<int32_t>* streets = row ? StreetsOfUnlockedHeroes() : nullptr;
    return streets && std::find(streets->begin(), streets->end(), row->streetId) != streets->end();
}

void HeroDataMgr::TryUnlockHeroByStreetProgress(int32_t streetID) {
    HOTFIX_STATIC(HeroDataMgr, TryUnlockHeroByStreetProgress, streetID);
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(streetID);
    if (!street) {
        Dbg::LogError("TryUnlockHeroByStreetProgress: no street row " + std::to_string(streetID));
        return;
    }
    const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(street->heroId);
    // A street without a hero, a hero already unlocked and one gained in another way are normal
    // cases, so they end here without a log.
    if (!hero || CheckHeroUnlocked(street->heroId) || hero->wayToUnlock != EWayToUnlock::Street) return;
    // Written with the profile's next save.
    if (std::vector<int32_t>* streets = StreetsOfUnlockedHeroes()) streets->push_back(streetID);
}

// Makes an owned hero the worn one and returns whether that hero is worn afterwards. Choosing the
// current hero again succeeds without a save or an event.
bool HeroDataMgr::SelectCurEquipHero(int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, SelectCurEquipHero, heroId);
    if (!GetHeroDataById(heroId)) {
        Dbg::LogError("SelectCurEquipHero Error, 英雄尚未解锁:" + std::to_string(heroId));
        return false;
    }
    if (GetCurEquipHero() == heroId) return true;
    // Data() needs no null test here, because finding the owned hero above already proved that
    // there is a profile.
    PlayerDataMgr::Data()->RoleId = heroId;
    RefreshAllCacheHero();
    PlayerDataMgr::SavePlayerData();
    // Sent after the id and the cache are updated, so a listener that asks for the worn hero or
    // its attributes gets the new ones.
    GameEventCenter::Send("OnSwitchHero", int32_t{heroId});
    return true;
}

int32_t HeroDataMgr::GetCurEquipHero() {
    HOTFIX_STATIC(HeroDataMgr, GetCurEquipHero);
    const PlayerData* profile = PlayerDataMgr::Data();
    return profile ? profile->RoleId : 0;
}

// Sets the hero of one street; the hero's row must name that same street. RoleId is not touched,
// so GetCurEquipHero still returns the same hero.
void HeroDataMgr::ChangeHero(int32_t streetId, int32_t heroId) {
    HOTFIX_STATIC(HeroDataMgr, ChangeHero, streetId, heroId);
    StreetInfo* street = StreetDataMgr::GetStreetInfo(streetId);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(heroId);
    if (!street || !row || row->streetId != streetId) {
        Dbg::LogError("不能切换到其他街区的hero");
        return;
    }
    street->HeroId = heroId;
    GameEventCenter::Send("OnSwitchHero", int32_t{heroId});
    RefreshAllCacheHero();
    PlayerDataMgr::SavePlayerData();
}

// Marks each non-default hero that has no entry yet as not viewed. Existing entries stay as they
// are: if hero 3 is false and the table gains hero 7, then 7 becomes true and 3 stays viewed.
// Repeated calls are therefore harmless to the marks.
void HeroDataMgr::CheckNewSkinAdded() {
    HOTFIX_STATIC(HeroDataMgr, CheckNewSkinAdded);
    HeroData* d = Data();
    if (!d) return;
    if (!d->skinsNeedToCheck) d->skinsNeedToCheck.emplace();
    for (const RoleDeploy* row : TableMgr::GetTable<RoleDeploy>())
        if (row && !row->defaultUnlock && !d->skinsNeedToCheck->Contains(row->id))
            (*d->skinsNeedToCheck)[row->id] = true;
    PlayerDataMgr::SavePlayerData();
}

bool HeroDataMgr::HaveUncheckedSkin(int32_t streetID) {
    HOTFIX_STATIC(HeroDataMgr, HaveUncheckedSkin, streetID);
    for (const RoleDeploy* row : TableMgr::GetTable<RoleDeploy>())
        if (row && !row->defaultUnlock && row->streetId == streetID && IsUncheckedSkin(row->id)) return true;
    return false;
}

bool HeroDataMgr::IsUncheckedSkin(int32_t heroID) {
    HOTFIX_STATIC(HeroDataMgr, IsUncheckedSkin, heroID);
    const HeroData* d = Data();
    // A map that was never filled and a hero without an entry both count as viewed.
    if (!d || !d->skinsNeedToCheck) return false;
    const bool* v = d->skinsNeedToCheck->Find(heroID);
    return v && *v;
}

void HeroDataMgr::SetSkinNeedCheckFalse(int32_t heroID) {
    HOTFIX_STATIC(HeroDataMgr, SetSkinNeedCheckFalse, heroID);
    HeroData* d = Data();
    if (!d) return;
    // The entry is written even if the hero had none, so a later CheckNewSkinAdded finds it and
    // does not mark the hero as new.
    if (!d->skinsNeedToCheck) d->skinsNeedToCheck.emplace();
    (*d->skinsNeedToCheck)[heroID] = false;
    PlayerDataMgr::SavePlayerData();
}

// Empties the cache only; the profile keeps its heroes. The next call to an attribute getter
// builds the cache again.
void HeroDataMgr::ResetForTesting() {
    HOTFIX_STATIC(HeroDataMgr, ResetForTesting);
    HeroList.clear();
    _inited = false;
}
