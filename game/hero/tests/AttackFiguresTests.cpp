// The hero's attack figures (single precision, truncated toward zero) and its head-shot
// healing with the marker that flies to the HP bar.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/HeadCurePoint.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

// A hero whose attack source is fixed: the figures built on it must follow.
class FixedSourceHero : public Character {
    ENGINE_COMPONENT(FixedSourceHero, Character)
public:
    // With a rate of 4 and a head factor of 2, figures that ask this method come to 1000, 250 and
    // 500. One that worked out the base formula itself would ignore it.
    int64_t GetAtkSource() override { return 1000; }
};
ENGINE_REGISTER_COMPONENT(FixedSourceHero) {}

namespace {

const char* const Marker = "ui/prefabsx/missionUI/UiHeadCurePoint.prefab";

// Fixture with one hero and an open HP bar. Attributes sets the hero's side of the figures,
// HoldGun or LoadoutGun the weapon's side, and the getters are then compared with results worked
// out by hand. The bar is static state, so it is opened for each test and closed afterwards; its
// position, 100 along z, is the end point of the marker's flight.
class AttackFigures : public CombatTest {
protected:
    AttackFigures() {
        hero = kit.SpawnCharacter({.name = "Hero", .hp = 1000});
        UiChrHp2D::Opened = true;
        UiChrHp2D::RootPos = {0, 0, 100};
    }
    ~AttackFigures() override { UiChrHp2D::Opened = false; }

    // The attributes: creature attack a, attack-source factor f, extra attack e.
    void Attributes(int64_t a, float f, int64_t e) {
        auto flat = std::make_shared<AttrData>();
        flat->Hp = 1000;
        flat->Atk = e;
        auto pct = std::make_shared<AttrPercentData>();
        pct->AtkPercent = f;
        hero->SetChrAttrData(flat, pct);
        hero->AttrMgr()->InitCharacterProperty(*hero->EquipsData, *flat, *pct);
        // Comes last, so that the creature attack is exactly a, whatever the set-up before it has
        // stored.
        hero->AttrMgr()->SetAtk(a);
    }
    // A held gun of the bundled gun table with the given attack and shots per second.
    Gun* HoldGun(int64_t atk, float fireRate, float headFactor = 1) {
        GunDeploy* row = TableMgr::GetDeploy<GunDeploy>(1);
        Gun* gun = MakeGun(row, hero);
        gun->GunData->Atk = atk;
        gun->GunData->FireRate = fireRate;
        // The head factor belongs to the table row, which is shared by the guns made here. Writing
        // it on each call, with 1 as the default, keeps an earlier case's factor from leaking into
        // the next.
        row->headDamageFac = headFactor;
        hero->GunMgr()->MasterGun = gun;
        return gun;
    }
    // A Weapon1 record in the loadout.
    std::shared_ptr<GunData> LoadoutGun(int64_t atk, float fireRate) {
        auto data = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
        data->Atk = atk;
        data->FireRate = fireRate;
        // Replaces the map entry with a new record. The hero may still hold the earlier one, which
        // the cache test relies on.
        hero->EquipsData->LoadedEquips[EEquipSlot::Weapon1] = data;
        return data;
    }

    Character* hero = nullptr;
};

// The source is a + trunc(a x f) + e + the gun's attack. The attack is the source times 1 +
// trigger + clip factor, the fire-rate figure is the source divided by the rate, and the head
// figure multiplies that quotient before truncating: 1100 / 3 x 2.5 gives 916, where the already
// truncated 366 would give 915.
TEST_F(AttackFigures, TheFormulaTable) {
    struct Case {
        const char* name;
        int64_t a;
        float f;
        int64_t e;
        std::optional<int64_t> gunAtk;  // a held gun with this attack, or none
        float fireRate;
        float headFactor;
        float trigger;
        bool highClip;
        float highReload;
        int64_t source;
        int64_t atk;
        int64_t fireRateDmg;
        int64_t fireRateDmgHead;
    };
    const Case cases[] = {
        // S = 1000 + trunc(1000 x 0.5) + 7; trunc(1.25 x 1507) = 1883.
        {"no gun record", 1000, 0.5f, 7, std::nullopt, 0, 0, 0.25f, false, 0, 1507, 1883, 0, 0},
        // 2^24 + 1 has no float: the attack loses its last unit, the source keeps it.
        {"single precision", 16777216, 0, 0, 1, 1, 1, 0, false, 0, 16777217, 16777216, 16777216, 16777216},
        // (1 - 1.5) x 1001 = -500.5 goes to -500, not -501.
        {"toward zero", 1000, 0, 0, 1, 1, 1, -1.5f, false, 0, 1001, -500, 1001, 1001},
        // 1100 / 3 = 366.67 -> 366; 366.67 x 2.5 = 916.67 -> 916.
        {"fire rate and head factor", 1000, 0, 0, 100, 3, 2.5f, 0, false, 0, 1100, 1100, 366, 916},
        // The high-damage clip adds its factor to the triggers': trunc(1.75 x 1100).
        {"high-damage clip", 1000, 0, 0, 100, 3, 1, 0.25f, true, 0.5f, 1100, 1925, 366, 366},
        {"a clip that is not high adds nothing", 1000, 0, 0, 100, 3, 1, 0.25f, false, 0.5f, 1100, 1375, 366, 366},
        // A rate of 0 or less would divide into infinity: no figure.
        {"fire rate 0", 1000, 0, 0, 100, 0, 1, 0, false, 0, 1100, 1100, 0, 0},
        {"negative fire rate", 1000, 0, 0, 100, -2, 1, 0, false, 0, 1100, 1100, 0, 0},
    };
    // One rule serves the whole table; only its factor changes from case to case.
    TestRule* rule = kit.AddRule(hero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->GunMgr()->MasterGun = nullptr;
        hero->EquipsData->LoadedEquips.clear();
        // Runs after the gun and the loadout are gone, so that no cached weapon record survives
        // into this case, and before Attributes, so that the reset cannot touch the new values.
        hero->ResetAll();
        Attributes(c.a, c.f, c.e);
        if (c.gunAtk) {
            Gun* gun = HoldGun(*c.gunAtk, c.fireRate, c.headFactor);
            gun->ClipMgr()->IsHighDamageClip = c.highClip;
            // Written in each case with a gun, even as 0, because it sits on the shared row and
            // would otherwise keep the value of an earlier case.
            gun->Deploy->HighReloadDamage = c.highReload;
        }
        rule->atkFactor = c.trigger;
        EXPECT_EQ(hero->GetAtkSource(), c.source);
        EXPECT_EQ(hero->GetAtk(), c.atk);
        EXPECT_EQ(hero->GetFireRateDmg(), c.fireRateDmg);
        EXPECT_EQ(hero->GetFireRateDmgHead(), c.fireRateDmgHead);
    }
}

TEST_F(AttackFigures, TheHeldGunComesBeforeTheCachedWeapon1Record) {
    Attributes(1000, 0, 0);
    // Nothing is held, so the Weapon1 record counts: 1000 + 50 = 1050, and 1050 / 5 = 210.
    auto first = LoadoutGun(50, 5);
    EXPECT_EQ(hero->GetGunData(), first.get());
    EXPECT_EQ(hero->GetAtkSource(), 1050);
    EXPECT_EQ(hero->GetFireRateDmg(), 210);
    // The record is kept: a later loadout change is not seen until the hero is reset.
    LoadoutGun(70, 5);
    EXPECT_EQ(hero->GetGunData(), first.get());
    // A held gun is looked at before the cached record, so it takes effect without a reset.
    Gun* held = HoldGun(100, 4);
    EXPECT_EQ(hero->GetGunData(), held->GunData.get());
    EXPECT_EQ(hero->GetAtkSource(), 1100);
    hero->GunMgr()->MasterGun = nullptr;
    // Drops the cached record but keeps the attack of 1000. The next query finds the second
    // record: 1000 + 70.
    hero->ResetAll();
    EXPECT_EQ(hero->GetAtkSource(), 1070);
    hero->EquipsData->LoadedEquips.clear();
    hero->ResetAll();
    EXPECT_EQ(hero->GetGunData(), nullptr);
}

TEST_F(AttackFigures, EveryFigureAsksTheSourceVirtually) {
    engine::GameObject* go = engine::GameObject::Create("Fixed");
    auto* fixed = go->AddComponent<FixedSourceHero>();
    // This hero is made by hand and not by the kit, so it needs a loadout object before a record
    // can be put into it.
    fixed->SetEquipData(std::make_shared<EquipsLoadedData>());
    auto data = DataOf(TableMgr::GetDeploy<GunDeploy>(1));
    data->FireRate = 4;
    data->GunDeploy->headDamageFac = 2;
    fixed->EquipsData->LoadedEquips[EEquipSlot::Weapon1] = data;
    EXPECT_EQ(fixed->GetAtk(), 1000);
    EXPECT_EQ(fixed->GetFireRateDmg(), 250);
    EXPECT_EQ(fixed->GetFireRateDmgHead(), 500);
}

TEST_F(AttackFigures, TheOrnamentBonusPerBuff) {
    EXPECT_EQ(hero->GetBuffEquipAddFactor(5), 0) << "no loadout bonuses yet";
    // The bonuses are empty until a loadout supplies them. Both that state and an id without an
    // entry must read as 0, so callers need not check first.
    hero->EquipBuffAdd = std::map<int32_t, float>{{5, 0.25f}};
    EXPECT_EQ(hero->GetBuffEquipAddFactor(5), 0.25f);
    EXPECT_EQ(hero->GetBuffEquipAddFactor(6), 0);
}

// ---- Head-shot healing ----

TEST_F(AttackFigures, AHeadHitHealsAShareOfTheAttackAndSendsTheMarker) {
    // Healing and marker are expected separately, as either can happen without the other.
    struct Case {
        const char* name;
        bool gun;
        float cure;
        bool onItself;
        bool barOpen;
        int64_t hp;  // from 500
        bool marker;
    };
    const Case cases[] = {
        {"a tenth of 1100", true, 0.1f, false, true, 610, true},
        {"a gun that heals nothing still shows the marker", true, 0, false, true, 500, true},
        {"no gun", false, 0.1f, false, true, 500, false},
        {"its own head", true, 0.1f, true, true, 500, false},
        {"without the HP bar there is nowhere to fly", true, 0.1f, false, false, 610, false},
    };
    // With the gun's 100 the attack is 1100, and a tenth of it is 110: from 500 to 610.
    Attributes(1000, 0, 0);
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gun of the case before would otherwise still heal in the case without one.
        hero->GunMgr()->MasterGun = nullptr;
        if (c.gun) HoldGun(100, 3)->Deploy->HitHeadCure = c.cure;
        UiChrHp2D::Opened = c.barOpen;
        // Half of the full 1000, which leaves room for the 110 without reaching the maximum.
        hero->AttrMgr()->SetHp(500);
        kit.effectsCreated.clear();
        DamageParam d;
        d.HitHead = true;
        hero->AttackEnemy(c.onItself ? static_cast<Creature*>(hero) : enemy, &d);
        EXPECT_EQ(hero->AttrMgr()->GetCurHp(), c.hp);
        // The whole list is compared, so a marker created twice fails as well.
        EXPECT_EQ(kit.effectsCreated == std::vector<std::string>{Marker}, c.marker);
    }
}

TEST_F(AttackFigures, TheMarkerClosesFiveTimesTheFrameTimeOfTheGapAndGoesWithinTen) {
    Attributes(1000, 0, 0);
    HoldGun(100, 3)->Deploy->HitHeadCure = 0.1f;
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}});
    DamageParam d;
    d.HitHead = true;
    hero->AttackEnemy(enemy, &d);
    ASSERT_FALSE(kit.effects.empty());
    // The reference reads as null once the effect is gone, which is how the end of the flight is
    // detected. The plain pointer to the point component may be used only while the effect is
    // still there.
    engine::Ref<Effect> effect = kit.effects.back();
    ASSERT_TRUE(effect.Get());
    HeadCurePoint* point = effect.Get()->GetGameObject()->GetComponent<HeadCurePoint>();
    ASSERT_TRUE(point && point->Inited());
    EXPECT_TRUE(effect.Get()->playing);
    EXPECT_EQ(effect.Get()->GetTransform()->Position(), engine::Vector3()) << "it starts at the zero point";
    // One frame of 0.02 s closes 5 x 0.02 = 0.1 of the gap of 100.
    kit.Step();
    EXPECT_NEAR(effect.Get()->GetTransform()->Position().z, 10.0f, 1e-3f) << "a tenth of the gap in one frame";
    // 100 x 0.9^32 = 3.43 is still out of reach (3.43^2 > 10); 100 x 0.9^33 = 3.09 is in.
    kit.Step(31);
    // Frame 32: the squared gap is about 11.8, still above 10. One frame later it is about 9.5 and
    // the marker is done.
    ASSERT_TRUE(effect.Get());
    EXPECT_TRUE(point->Inited());
    kit.Step();
    EXPECT_FALSE(effect.Get()) << "handed back short of its end point";
}

TEST_F(AttackFigures, ADisabledMarkerStopsFlying) {
    engine::GameObject* go = engine::GameObject::Create("Marker");
    Effect* effect = go->AddComponent<Effect>();
    auto* point = go->AddComponent<HeadCurePoint>();
    point->Init(effect, {0, 0, 100});
    go->SetActive(false);
    EXPECT_FALSE(point->Inited());
    // Switching the object on again must not resume the flight: a marker still flying would be at
    // z = 10 after the next step.
    go->SetActive(true);
    kit.Step();
    EXPECT_EQ(go->GetTransform()->Position(), engine::Vector3());
}

}  // namespace
