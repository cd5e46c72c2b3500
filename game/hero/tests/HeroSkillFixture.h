#pragma once
// The real hero on the controlled clock with a skill table of the test's own: a record of a
// row equipped in the skill slot, charged, and cast through the skill manager, as the
// skill button does. Effects are bare objects made at once (the kit's creator) unless a test
// holds them back (HoldEffects) to hand them over later.
//
//   HeroSkillFixture f(SkillTable);
//   CharacterSkillData* s = f.Equip(3);
//   f.Cast(s);                        // charged first; fails the test when refused

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/progress/ItemSourceData.h"

class HeroSkillFixture {
public:
    // skillTable: the text of "battle/character/CharacterSkill"; more: further tables.
    explicit HeroSkillFixture(const std::string& skillTable, std::map<std::string, std::string> more = {})
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              WithSkills(skillTable, std::move(more))) {
        hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
        if (!hero) return;
        GamePlayer::SetActiveCharacter(hero);
        Mission::InitFinish = true;
        // The near aim: at the hero, looking along +z.
        nearAim = engine::GameObject::Create("Near");
        CameraMain::SetNear(nearAim->GetTransform());
    }
    ~HeroSkillFixture() {
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
        CameraMain::SetNear(nullptr);
    }
    HeroSkillFixture(const HeroSkillFixture&) = delete;
    HeroSkillFixture& operator=(const HeroSkillFixture&) = delete;

    // A record of the row in the skill slot (replacing the hero's own), loaded.
    CharacterSkillData* Equip(int32_t row) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = 700 + static_cast<uint64_t>(row);
        item->Tid = row;
        item->ItemId = 40001;
        item->Level = 1;
        auto record = std::make_shared<CharacterSkillData>();
        record->SetData(item);
        hero->EquipsData->LoadedEquips[EEquipSlot::Skill] = record;
        hero->SkillMgr()->Init();
        return record.get();
    }
    // Charges the record (its first charge comes on the first update) and casts it.
    void Cast(CharacterSkillData* s) {
        for (int i = 0; i < 5 && s->CurrLayer == 0; ++i) kit.Step();
        ASSERT_TRUE(hero->SkillMgr()->CheckCanCast(s));
        hero->SkillMgr()->CastSkill(s);
    }
    template <class T>
    static T* SkillOf(CharacterSkillData* s) {
        return s ? dynamic_cast<T*>(s->Skill.get()) : nullptr;
    }
    static float Now() { return engine::Time::GameTime(); }

    // From now on created effects wait in Held until Release hands them over.
    void HoldEffects() {
        EffectFactory::SetCreator([this](const std::string& name, EffectFactory::CreatedNotify notify) {
            held.emplace_back(name, std::move(notify));
        });
    }
    // Makes and hands over every held effect, in order; the effects made, by name.
    std::vector<std::pair<std::string, engine::Ref<Effect>>> ReleaseEffects() {
        std::vector<std::pair<std::string, engine::Ref<Effect>>> made;
        auto pending = std::move(held);
        held.clear();
        for (auto& [name, notify] : pending) {
            auto* effect = engine::GameObject::Create(name)->AddComponent<Effect>();
            made.emplace_back(name, effect);
            if (notify) notify(effect);
        }
        return made;
    }

    CombatTestKit kit;
    Character* hero = nullptr;
    engine::GameObject* nearAim = nullptr;
    std::vector<std::pair<std::string, EffectFactory::CreatedNotify>> held;

private:
    static std::map<std::string, std::string> WithSkills(const std::string& skillTable,
                                                         std::map<std::string, std::string> more) {
        more["battle/character/CharacterSkill"] = skillTable;
        return more;
    }
};
