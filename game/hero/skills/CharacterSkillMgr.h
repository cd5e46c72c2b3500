#pragma once
// The hero's active skills, as far as the combat rules and the hero's life use them: a
// source of fight triggers (asked after the hero's buffs, passives and affixes), the
// loaded skill record and the manager's moments. The active-skill framework replaces it;
// until then no skill is made: a record whose row names a skill class counts as loaded,
// one whose row names none is logged and left out, the moments are recorded (Calls, in
// order) and the cool-down cuts kept.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/Common.h"

class CharacterSkillMgr : public IFightTriggerMgr {
public:
    explicit CharacterSkillMgr(Character* master = nullptr) : _master(master) {}

    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _fightTriggers; }

    // Loads every skill record of the loadout in slot order. A row that names no skill
    // class is logged and its record left out; the others go on loading.
    void Init() {
        Calls.push_back("Init");
        Loaded.clear();
        EquipsLoadedData* equips = _master ? _master->EquipsData.get() : nullptr;
        if (!equips) return;
        for (const auto& [slot, item] : equips->LoadedEquips) {
            auto* data = dynamic_cast<CharacterSkillData*>(item.get());
            if (!data) continue;
            const std::string cls = data->Deploy ? data->Deploy->Class : std::string();
            const engine::TypeInfo* type = Common::GetType(cls);
            if (!type || !Common::IsType(&CharacterSkill::StaticType(), type)) {
                engine::Log::Error(fmt::format("skill表配置了{0}没有的技能类型,请检查配置文件", cls));
                continue;
            }
            Loaded.push_back(data);
        }
    }
    void OnUpdate() { Calls.push_back("OnUpdate"); }
    // Ends the effect of the slot's skill when it is casting.
    void StopSkill(EEquipSlot slot) { Calls.push_back("StopSkill"); }
    void ResetAllSkillCd() { Calls.push_back("ResetAllSkillCd"); }
    // Empties the trigger list.
    void Reset() {
        Calls.push_back("Reset");
        _fightTriggers.Clear();
    }
    void OnDestroy() {
        Calls.push_back("OnDestroy");
        _fightTriggers.Clear();
    }

    // Moves every equipped skill's cool-down end by percent x that skill's full cool-down
    // (a negative percent makes the skills ready sooner). Recorded for now.
    void SubSkillCdPercent(float percent) { SubSkillCdPercents.push_back(percent); }
    std::vector<float> SubSkillCdPercents;

    std::vector<std::string> Calls;
    // The records that loaded, in order.
    std::vector<CharacterSkillData*> Loaded;

private:
    Character* _master;
    engine::CheckedList<IFightTrigger*> _fightTriggers;
};
