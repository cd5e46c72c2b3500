#include "game/missions/FightPoolWarmer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonBinding.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/CreatureHitDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/hero/skills/CharacterSkillShield.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/ui/battle/UiHurtNumberScreen.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunPools.h"

void FightPoolWarmer::Warm() {
    HOTFIX_STATIC(FightPoolWarmer, Warm);
    ParkFightViews();
    for (int32_t gun : FightGuns()) GunPools::Warm(TableMgr::GetDeploy<GunDeploy>(gun));
    // The hurt numbers and the enemies' head displays, as many as a fight shows at once.
    UiHurtNumberX::Warm();
    UiHurtNumberScreen::Warm();
    XUI_CacheMissionUi::Warm<UIMonsterHUD>(UIMonsterHUD::PrefabPath, UIMonsterHUD::MaxCacheCount);
    XUI_CacheMissionUi::Warm<UIMonsterHudIcon>(UIMonsterHudIcon::PrefabPath, UIMonsterHudIcon::MaxCacheCount);
    // The shield's hit effect plays on each absorbed hit, a burst of them quicker than one
    // load answers, so each would load and make its own.
    if (auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter()))
        for (IFightTrigger* skill : hero->SkillMgr()->GetFightTriggers())
            if (auto* shield = dynamic_cast<CharacterSkillShield*>(skill))
                if (const CharacterSkillShield::Param* p = shield->GetParams())
                    EffectFactory::Warm(p->HitUiEffect, ShieldHitEffects);
    // The creatures' hit and death effect tables are otherwise read from the package at the
    // first hit or death of the fight that names a row of them.
    for (const char* table : {CreatureHitEffectDeploy::HitEffectTable, CreatureHitEffectDeploy::DieEffectTable,
                              CreatureHitEffectDeploy::BulletHitObstacleTable})
        TableDatabase::Load<CreatureHitEffectDeploy>(table);
    // A prop's hit effect goes back at once: one parked instance serves every hit.
    for (const FracturedHitEffectDeploy* row : TableMgr::GetTable<FracturedHitEffectDeploy>())
        if (row) EffectFactory::Warm(row->path, 1);
}

void FightPoolWarmer::ParkFightViews() {
    HOTFIX_STATIC(FightPoolWarmer, ParkFightViews);
    for (std::string_view name : FightViews) {
        const auto it = XUI_Manager::RegisteredUi.find(std::string(name));
        if (it == XUI_Manager::RegisteredUi.end()) continue;
        // A view already made stays cached: its first show copies nothing.
        const engine::TypeInfo* type = it->second.ResolveType();
        if (type && XUI_Manager::GetInstance(*type)) continue;
        ResourcesDatabase::Park(it->second.ViewPath, 1);
    }
}

std::vector<int32_t> FightPoolWarmer::FightGuns() {
    HOTFIX_STATIC(FightPoolWarmer, FightGuns);
    std::vector<int32_t> guns;
    auto add = [&guns](int32_t id) {
        if (id > 0 && std::find(guns.begin(), guns.end(), id) == guns.end()) guns.push_back(id);
    };
    if (auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); hero && hero->EquipsData)
        for (const auto& [slot, data] : hero->EquipsData->GetEquipsGun())
            if (data && data->GunDeploy) add(data->GunDeploy->id);
    for (MissionCreateMonsterEvent* event : engine::GameObject::FindObjectsOfType<MissionCreateMonsterEvent>(true)) {
        const MonsterDeploy* monster = event->MonsterId > 0 ? TableMgr::GetDeploy<MonsterDeploy>(event->MonsterId)
                                                            : nullptr;
        const int32_t item = monster ? GunItemOf(monster->extra_param) : 0;
        if (const ItemDeploy* row = item > 0 ? TableMgr::GetDeploy<ItemDeploy>(item) : nullptr) add(row->tableId);
    }
    return guns;
}

int32_t FightPoolWarmer::GunItemOf(std::string_view extraParam) {
    HOTFIX_STATIC(FightPoolWarmer, GunItemOf, extraParam);
    if (extraParam.empty()) return 0;
    // The enemy's own parameter cache reads the text for its class; this only peeks at one key.
    nlohmann::json json;
    if (!engine::ParseJson(extraParam, json) || !json.is_object()) return 0;
    const auto it = json.find("GunItemId");
    return it != json.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}
