#pragma once
// Shared by the affix-kind tests: a kit whose battle-word table holds the case's rows, the
// local hero with its affix manager, a dispatcher over those affixes alone, and a gun.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/boot/GamePlayer.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/tests/GunTestKit.h"

class AffixKitTest;

// One case of a family: the battle-word rows (id 1, 2, ... in order: class and JSON), and
// what it does with them.
struct AffixCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    std::function<void(AffixKitTest&)> run;
};

class AffixKitTest : public ::testing::TestWithParam<AffixCase> {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

public:
    static std::string Table(const AffixCase& c) {
        std::string text = "id\tRarity\tDesc\tRandomValue\tWordClass\tjs_Params\tBodyEffect\r\n";
        for (size_t i = 0; i < c.rows.size(); ++i)
            text += std::to_string(i + 1) + "\t1\tx\t0\t" + c.rows[i].first + "\t" + c.rows[i].second + "\t\r\n";
        return text;
    }

    // One area object the summoning affixes may call in (any bundled model serves).
    static constexpr const char* MonsterTable =
        "id\tsz_name\tmodel\tentityClass\r\n3001\tFirePatch\tmonster/armoredcar/turret.prefab\tDoodad\r\n";

    // Plain buff rows (no effect object) for the cases that add buffs by id.
    static constexpr const char* BuffTable =
        "id\tcoverType\r\n11\tCover\r\n12\tCover\r\n13\tCover\r\n41\tCover\r\n42\tCover\r\n51\tCover\r\n"
        "61\tCover\r\n71\tCover\r\n72\tCover\r\n73\tCover\r\n74\tCover\r\n77\tCover\r\n";

    AffixKitTest()
        : kit(CombatTest::SeedOf(GetParam().name), {{"battle/battle_words/battle_words", Table(GetParam())},
                                                    {"battle/monster/monster", MonsterTable},
                                                    {"battle/buff/buff", BuffTable}}) {
        savedHurtToHp_ = FightNumberMgr::HurtToHpFactor;
        FightNumberMgr::HurtToHpFactor = 1;
        // The mission is set up: the local hero ticks its affixes every frame.
        Mission::InitFinish = true;
        hero = kit.SpawnCharacter({.name = "Hero", .hp = 1000, .attack = 100});
        GamePlayer::SetActiveCharacter(hero);
        words = hero->BattleWordMgr();
        hurtCalls.numbers.clear();
        hurtCalls.tips.clear();
    }
    ~AffixKitTest() override {
        Mission::InitFinish = false;
        words->Reset();
        GamePlayer::SetActiveCharacter(nullptr);
        FightNumberMgr::HurtToHpFactor = savedHurtToHp_;
    }

    // An item (icon itemId) carrying the rows given, its affixes made live.
    EquipedDataBase* Equip(std::vector<int32_t> rowIds, int32_t itemId = 500) {
        auto item = std::make_shared<EquipedDataBase>();
        item->ItemId = itemId;
        item->WordList = std::move(rowIds);
        items.push_back(item);
        words->Add(item.get());
        return item.get();
    }
    // A gun held by the hero with a clip of clip bullets out of max.
    Gun* HeldGun(int32_t max, int32_t clip) {
        Gun* gun = MakeGun(gunRows.Row(9101), hero);
        gun->ClipMgr()->SetMaxClipCount(max);
        gun->ClipMgr()->SetClipCount(clip);
        return gun;
    }

    CombatTestKit kit;
    Character* hero = nullptr;
    BattleWordMgr* words = nullptr;
    // Asks the live affixes only, as the hero's dispatcher would.
    FightTriggerMgr Triggers() { return FightTriggerMgr({words}); }
    std::vector<std::shared_ptr<EquipedDataBase>> items;
    GunRows gunRows;

private:
    float savedHurtToHp_ = 0;
};

inline std::string CaseName(const ::testing::TestParamInfo<AffixCase>& info) { return info.param.name; }
// A case prints as its name (test lists show it rather than the case's bytes).
inline void PrintTo(const AffixCase& c, std::ostream* os) { *os << c.name; }
