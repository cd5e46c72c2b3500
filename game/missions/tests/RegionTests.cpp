// Region variants and region roots: the variant the device hash picks and its fallback,
// the cover root's per-wave covers (hit points, shared covers placed by the hero areas),
// the hero cover nearest to an area, the hero's way into cover, box-throw pairs, the
// cover test of a region group and the roots' authoring.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/SceneWriter.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GameWorld.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionBlindageRegionGroup.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"
#include "game/missions/scene/MissionBornRegionRoot.h"
#include "game/missions/scene/MissionBoxVectorRegionRoot.h"
#include "game/missions/scene/MissionCameraTargetRoot.h"
#include "game/missions/scene/MissionRegionChoice.h"
#include "game/missions/tests/WaveScriptTree.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Attaches first and places second: the parent is set with false, then the local position is
// written, so `local` is an offset from the parent. With a null parent the object stays a root and
// the same values are its world position.
GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local = {}) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
    go->GetTransform()->SetLocalPosition(local);
    return go;
}

// ---- Region variants ----

class RegionChoiceTest : public CombatTest {
protected:
    // The variants are stored in the order a, b, c, so an index into `variants` equals the index
    // of that name in the full list of three names used below.
    RegionChoiceTest() {
        root = GameObject::Create("RegionRoot");
        for (const char* name : {"region_a", "region_b", "region_c"}) variants.push_back(Child(root, name));
    }
    // The hash and the wave manager are static state that outlives the fixture. Both are put back
    // here, or the next test would start with this test's hash and with references to its objects.
    ~RegionChoiceTest() override {
        GameWorld::CRC32 = 0;
        MissionWaveMgr::WaveMgr()->Clear();
    }
    // Reads the object's own active flag, in the order of `variants`, so that one comparison
    // covers the variant shown as well as those hidden.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* v : variants) shown.push_back(v->ActiveSelf());
        return shown;
    }
    GameObject* root = nullptr;
    std::vector<GameObject*> variants;
};

// Checks the bare index arithmetic first, then a full load with hash 7 and three names: 7 % 3 = 1,
// so region_b is shown. A name list of length 0 gives -1 instead of a division by zero.
TEST_F(RegionChoiceTest, TheDeviceHashModuloTheNamesPicksTheVariantAndHidesTheOthers) {
    EXPECT_EQ(MissionRegionChoice::ChooseIndex(7, 3), 1);
    // The largest 64-bit value is 18446744073709551615, whose remainder by 10 is 5. As a signed
    // number it would be -1 and the remainder would be negative, hence no valid index.
    EXPECT_EQ(MissionRegionChoice::ChooseIndex(0xFFFFFFFFFFFFFFFFull, 10), 5) << "unsigned 64-bit";
    EXPECT_EQ(MissionRegionChoice::ChooseIndex(12345, 1), 0);
    EXPECT_EQ(MissionRegionChoice::ChooseIndex(7, 0), -1);

    GameObject* common = GameObject::Create("Common");
    // The component sits on the variant that will be chosen, so the check on CommObject below
    // shows that the load picks up the shared covers of that variant.
    variants[1]->AddComponent<MissionWaveMgr>()->CommObject = common;
    // A wave on the stack stands for one left from an earlier mission. The load has to drop the
    // pointer, since the object is gone when the test body ends, before the fixture's destructor
    // runs.
    MissionWaveRoot stale;
    MissionWaveMgr::WaveMgr()->CurWave = &stale;
    GameWorld::CRC32 = 7;
    engine::LogCapture log;
    EXPECT_EQ(MissionRegionChoice::LoadRegion(root, {"region_a", "region_b", "region_c"}, true), variants[1]);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "加载关卡region：region_b"));
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    EXPECT_EQ(mgr->CurWave, nullptr) << "the last mission's wave is forgotten";
    EXPECT_EQ(mgr->InitRegion.Get(), variants[1]);
    EXPECT_TRUE(mgr->InitInsert);
    EXPECT_EQ(mgr->CommObject.Get(), common) << "the variant's shared covers";

    // With one name the index is 7 % 1 = 0, whatever the hash. That 0 counts in the names passed
    // in, not in the scene's children, so the result is the third variant. It was hidden by the
    // first load and is shown again, while region_b is hidden.
    EXPECT_EQ(MissionRegionChoice::LoadRegion(root, {"region_c"}, false), variants[2]) << "one name always";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

// The fallback shows the first name's variant but hides nothing. The flags start as false, true,
// false and end as true, true, false: region_b is not in the list and stays visible, and region_c
// stays hidden as it was.
TEST_F(RegionChoiceTest, AMissingVariantFallsBackToTheFirstNameAndLeavesTheOthersAsStored) {
    variants[0]->SetActive(false);
    variants[2]->SetActive(false);
    GameWorld::CRC32 = 4;  // index 1 of 3: "region_x" is not in the scene
    engine::LogCapture log;
    EXPECT_EQ(MissionRegionChoice::LoadRegion(root, {"region_a", "region_x", "region_c"}, false), variants[0]);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "配置错误的关卡region,尝试读取index为0的节点：region_x"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
}

// Three ways to end without a region. The call returns null, logs an error, leaves the visible
// variants alone and still clears the region remembered from before.
TEST_F(RegionChoiceTest, NoUsableVariantGivesNoWaveManager) {
    struct Case {
        const char* what;
        bool withRoot;
        std::vector<std::string> names;
        const char* error;
    };
    // With hash 1 the last case picks index 1 % 2 = 1, "y". It is missing, and so is the fallback
    // "x", which ends in the same message as an empty name list.
    const Case cases[] = {
        {"no names", true, {}, "关卡未配置任何region"},
        {"no root", false, {"region_a"}, "场景的RegionRoot节点没有打开"},
        {"no variant of the names", true, {"x", "y"}, "关卡未配置任何region"},
    };
    for (const Case& c : cases) {
        // Set to a real object before each case, so that the null found afterwards proves the load
        // cleared it and not merely that it was never set.
        MissionWaveMgr::WaveMgr()->InitRegion = variants[0];
        GameWorld::CRC32 = 1;
        engine::LogCapture log;
        EXPECT_EQ(MissionRegionChoice::LoadRegion(c.withRoot ? root : nullptr, c.names, false), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.what;
        EXPECT_EQ(MissionWaveMgr::WaveMgr()->InitRegion.Get(), nullptr) << c.what << ": cleared first";
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true})) << c.what;
    }
}

// ---- The cover root ----

// Mission 1 of three waves; wave 2 doubles nothing: hero covers x1.5, enemy covers x0.7.
// Wave 3 has no row.
std::string WaveTable() {
    std::string t =
        "id\tmission\twave\tcenterHitRatelimit\tattack\twait\tcharacterCoverHpFactor\tmonsterCoverHpFactor\t"
        "coverAddHurtInterval\tcoverAddHurtFactor\tjs_luckyStoryType\tevent_pool_id\treachLevel\tmonsterHpFac\t"
        "monsterAtkFac\tcustomBuff\r\n";
    // The seventh and eighth values are the two cover factors. The empty value after the 0 of
    // coverAddHurtFactor is js_luckyStoryType; its tab has to stay, or the columns behind it would
    // shift by one.
    t += "1\t1\t1\t-1\t4\t2\t1\t1\t1\t0\t\t0\t0\t1\t1\t\r\n";
    t += "2\t1\t2\t-1\t4\t2\t1.5\t0.7\t1\t0\t\t0\t0\t1\t1\t\r\n";
    return t;
}

// A region with a wave manager and shared covers, and wave 2 with its cover root (one hero
// and one enemy cover of its own) and one hero area at the origin.
class CoverRootTest : public ::testing::Test {
protected:
    // The kit comes first because the tables and the engine state it sets up are needed by the
    // objects created in the body. Its seed is taken from the test's name, so a given test runs
    // with the same seed each time.
    CoverRootTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/mission/mission_wave", WaveTable()}}) {
        // The mission gets the address of this member, not a temporary. Tests can therefore change
        // the record in place, as one does with WaveCount, and the mission has to be destroyed
        // before the member is.
        missionRow.id = 1;
        missionRow.WaveCount = 3;
        missionRow.SceneType = ESceneType::Normal;
        mission = GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(&missionRow);  // the active scene from its creation

        region = GameObject::Create("region_a");
        mgr = region->AddComponent<MissionWaveMgr>();
        common = Child(region, "CommObject");
        mgr->CommObject = common;
        GameObject* waveGo = Child(region, "Wave2");
        wave = waveGo->AddComponent<MissionWaveRoot>();
        // Wave 2 is the row whose factors differ from 1, so a cover that missed its factor would
        // show in the numbers.
        wave->WaveId = 2;
        coverRoot = Child(waveGo, "CoverRoot")->AddComponent<MissionBlindageObjectRoot>();
        areas = Child(waveGo, "BlindageRoot")->AddComponent<MissionBlindageRegionRoot>();
        area = Child(areas->GetGameObject(), "Area0")->AddComponent<MissionBlindageRegionGroup>();
        // Both own covers carry 1001 and 999, which makes the products fractional (1501.5 and
        // 699.3) and tells the two fields apart: the hero factor on the wrong field would give
        // 1498, not 1501.
        ownHero = Cover(coverRoot->GetGameObject(), "OwnHero", {0, 0, 3}, ::CreatureType::Character, 1001, 999);
        ownEnemy = Cover(coverRoot->GetGameObject(), "OwnEnemy", {0, 0, 12}, ::CreatureType::Monster, 1001, 999);
        wave->UpdateData();  // the authoring step: the wave gathers its sub-roots
    }
    ~CoverRootTest() override {
        // The mission ends while its record is alive.
        if (Mission* running = Mission::ActiveMission()) engine::Object::DestroyNow(running->GetGameObject());
        // The manager is reached statically and outlives this fixture. Clearing it keeps the next
        // test from seeing this region or wave.
        MissionWaveMgr::WaveMgr()->Clear();
    }

    // A fracturing object with a cover below it, its eight stand points and the two
    // hit-point bar anchors: side 1 at -x, side 2 at +x; the hero's at -z, the enemies' at +z.
    FracturedObject* Cover(GameObject* parent, const std::string& name, const Vector3& at, ::CreatureType type,
                           int64_t charHp, int64_t monsHp) {
        GameObject* go = Child(parent, name, at);
        // `at` is a world position. Child has just written it as a local one, so it is set again
        // here to hold for a parent that is not at the origin.
        go->GetTransform()->SetPosition(at);
        auto* obj = go->AddComponent<FracturedObject>();
        obj->Char_MaxHp = charHp;
        obj->Mons_MaxHp = monsHp;
        // Has to be the first child: the layer checks look at child 0 to see that a layer change
        // reaches the objects below the root.
        Child(go, "Mesh");
        GameObject* coverGo = Child(go, "Cover");
        coverGo->AddComponent<engine::BoxCollider>();
        auto* cover = coverGo->AddComponent<SceneCover>();
        cover->CreatureType = type;
        cover->ChrLeft1 = Child(coverGo, "ChrLeft1", {-1.2f, 0, -0.6f})->GetTransform();
        cover->ChrRight1 = Child(coverGo, "ChrRight1", {-0.4f, 0, -0.6f})->GetTransform();
        cover->ChrLeft2 = Child(coverGo, "ChrLeft2", {0.4f, 0, -0.6f})->GetTransform();
        cover->ChrRight2 = Child(coverGo, "ChrRight2", {1.2f, 0, -0.6f})->GetTransform();
        cover->MonsterLeft1 = Child(coverGo, "MonsterLeft1", {-1.2f, 0, 0.6f})->GetTransform();
        cover->MonsterRight1 = Child(coverGo, "MonsterRight1", {-0.4f, 0, 0.6f})->GetTransform();
        cover->MonsterLeft2 = Child(coverGo, "MonsterLeft2", {0.4f, 0, 0.6f})->GetTransform();
        // Off the row on purpose: the other enemy points have z = 0.6, this one has x = 1.6 and z
        // = 0.2. The pair on side 2 thus spans 1.2 in x and 0.4 in z, so a box fitted along x
        // alone would fail.
        cover->MonsterRight2 = Child(coverGo, "MonsterRight2", {1.6f, 0, 0.2f})->GetTransform();
        cover->LowHudPos1 = Child(coverGo, "LowHudPos1", {-0.8f, 1, -0.6f})->GetTransform();
        cover->LowHudPos2 = Child(coverGo, "LowHudPos2", {0.8f, 1, -0.6f})->GetTransform();
        return obj;
    }
    // The true argument takes in inactive objects. It is needed because the tests also ask for the
    // cover of an object the reset has just hidden.
    static SceneCover* CoverOf(FracturedObject* obj) {
        return obj->GetGameObject()->GetComponentInChildren<SceneCover>(true);
    }
    // An unset reference becomes "-", so that a table of cases can state "no point" as plain text
    // next to the point names.
    static std::string Name(const engine::Ref<engine::Transform>& t) { return t ? t->GetGameObject()->Name() : "-"; }

    // Declared first, so it is built before the record and the scene objects and destroyed after
    // the record. The raw pointers below own nothing; the objects belong to the scene.
    CombatTestKit kit;
    MissionDeploy missionRow;
    Mission* mission = nullptr;
    GameObject* region = nullptr;
    MissionWaveMgr* mgr = nullptr;
    GameObject* common = nullptr;
    MissionWaveRoot* wave = nullptr;
    MissionBlindageObjectRoot* coverRoot = nullptr;
    MissionBlindageRegionRoot* areas = nullptr;
    MissionBlindageRegionGroup* area = nullptr;
    FracturedObject* ownHero = nullptr;
    FracturedObject* ownEnemy = nullptr;
};

// Runs the reset several times on the same two covers. The result is computed afresh from
// Char_MaxHp and Mons_MaxHp each time, so the factors do not pile up: a second run gives 1501
// again and not 1.5 x 1501.
TEST_F(CoverRootTest, TheWavesCoversTakeTheirRowsFactorsTruncatedAndTheWaveId) {
    // Balance group B: hero covers get the plain Char_MaxHp x characterCoverHpFactor.
    coverRoot->ResetWaveCover();
    EXPECT_EQ(ownHero->MaxHp, 1501) << "1.5 x 1001 = 1501.5, truncated";
    EXPECT_EQ(ownHero->CurrHp, 1501);
    EXPECT_EQ(ownEnemy->MaxHp, 699) << "0.7 x 999 = 699.3, truncated";
    EXPECT_EQ(CoverOf(ownHero)->WaveId, 2);
    EXPECT_EQ(CoverOf(ownEnemy)->WaveId, 2);

    missionRow.WaveCount = 1;  // one wave: the same plain product
    coverRoot->ResetWaveCover();
    EXPECT_EQ(ownHero->MaxHp, 1501);

    wave->WaveId = 3;  // no row for wave 3: factors 1
    engine::LogCapture log;
    coverRoot->ResetWaveCover();
    EXPECT_EQ(ownHero->MaxHp, 1001);
    EXPECT_EQ(ownEnemy->MaxHp, 999);
    EXPECT_EQ(CoverOf(ownHero)->WaveId, 3);

    ownEnemy->GetGameObject()->SetActive(false);
    // A marker that no product here gives: with factor 1 the reset would write 999. Finding 5
    // afterwards shows that the hidden object was passed over.
    ownEnemy->MaxHp = 5;
    coverRoot->ResetWaveCover();
    EXPECT_EQ(ownEnemy->MaxHp, 5) << "hidden objects of the wave keep theirs";
}

// One reset places four shared covers by their distance to the single area at the origin. The
// distance decides the role, and the role decides layer, stand points, bar anchor and which hit
// points and factor apply.
TEST_F(CoverRootTest, SharedCoversServeTheHeroBelow2UnitsTheEnemiesBelow30AndAreHiddenBeyond) {
    // One row per side of the two limits. 1.9 serves the hero and exactly 2.0 already the enemies;
    // 29.9 is still shown and exactly 30.0 is hidden. The hidden row expects the values the cover
    // was created with: no type, layer 0, no points and 0 hit points.
    struct Case {
        float distance;
        bool shown;
        ::CreatureType type;
        int32_t layer;
        const char* left;
        const char* right;
        const char* hud;
        int64_t maxHp;
    };
    // The area lies at -x of every cover, so side 1 is nearer to it.
    const Case cases[] = {
        {1.9f, true, ::CreatureType::Character, 10, "ChrLeft1", "ChrRight1", "LowHudPos1", 1501},
        {2.0f, true, ::CreatureType::Monster, 11, "MonsterLeft2", "MonsterRight2", "-", 699},
        {29.9f, true, ::CreatureType::Monster, 11, "MonsterLeft2", "MonsterRight2", "-", 699},
        {30.0f, false, ::CreatureType::None, 0, "-", "-", "-", 0},
    };
    std::vector<FracturedObject*> shared;
    for (const Case& c : cases) {
        // Created with type None, so a role found after the reset can come from nowhere but the
        // distance rule.
        FracturedObject* obj = Cover(common, "Shared" + std::to_string(c.distance), {c.distance, 0, 0},
                                     ::CreatureType::None, 1001, 999);
        // Far apart in z so that every object has only the one area near it.
        shared.push_back(obj);
    }
    std::vector<const void*> resets;
    // Wraps DoReset for the life of this object and notes which instance it was called on. Body()
    // runs the real method; without that call the patch would replace the reset instead of
    // watching it.
    hp::ScopedPatch reset("FracturedObject.DoReset", [&](hp::Call& call) {
        resets.push_back(call.self);
        call.Body();
    });
    coverRoot->ResetWaveCover();
    // shared[i] was made from cases[i], so the two lists are read with one index.
    for (size_t i = 0; i < shared.size(); ++i) {
        const Case& c = cases[i];
        FracturedObject* obj = shared[i];
        SceneCover* cover = CoverOf(obj);
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(obj->GetGameObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(cover->CreatureType, c.type);
        EXPECT_EQ(obj->GetGameObject()->Layer(), c.layer) << "the cover's parent";
        EXPECT_EQ(obj->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject()->Layer(), c.layer) << "and below";
        EXPECT_EQ(Name(cover->LowLeftPos), c.left);
        EXPECT_EQ(Name(cover->LowRightPos), c.right);
        EXPECT_EQ(Name(cover->LowHudPos), c.hud);
        EXPECT_EQ(obj->MaxHp, c.maxHp);
        // Wave id and reset are checked for shown covers alone. The count of exactly 1 catches a
        // cover that is skipped as well as one that is reset twice in the same pass.
        if (c.shown) {
            EXPECT_EQ(cover->WaveId, 2);
            EXPECT_EQ(std::count(resets.begin(), resets.end(), obj), 1);
        }
    }
    // The box collider spans the chosen points: hero side 1 along x; enemy side 2 also in z.
    auto* heroBox = CoverOf(shared[0])->GetGameObject()->GetComponent<engine::BoxCollider>();
    // The centre is the middle of the two chosen points, here ChrLeft1 and ChrRight1: x = (-1.2 -
    // 0.4) / 2 = -0.8, and both have z = -0.6.
    EXPECT_NEAR(heroBox->Center().x, -0.8f, 1e-5f);
    EXPECT_EQ(heroBox->Center().y, 0);
    EXPECT_NEAR(heroBox->Center().z, -0.6f, 1e-5f);
    // The size is the distance between the points plus 0.5 on each horizontal axis: 0.8 + 0.5 =
    // 1.3 in x, and 0 + 0.5 in z because the hero's points lie in one row.
    EXPECT_NEAR(heroBox->Size().x, 1.3f, 1e-5f);
    EXPECT_EQ(heroBox->Size().y, 1);
    EXPECT_NEAR(heroBox->Size().z, 0.5f, 1e-5f);
    auto* enemyBox = CoverOf(shared[1])->GetGameObject()->GetComponent<engine::BoxCollider>();
    // The enemies use the side away from the area. MonsterLeft2 and MonsterRight2 give x = (0.4 +
    // 1.6) / 2 = 1.0 and z = (0.6 + 0.2) / 2 = 0.4, with sizes 1.2 + 0.5 = 1.7 and 0.4 + 0.5 =
    // 0.9.
    EXPECT_NEAR(enemyBox->Center().x, 1.0f, 1e-5f);
    EXPECT_NEAR(enemyBox->Center().z, 0.4f, 1e-5f);
    EXPECT_NEAR(enemyBox->Size().x, 1.7f, 1e-5f);
    EXPECT_NEAR(enemyBox->Size().z, 0.9f, 1e-5f);

    // The next wave may place it the other way: a hero cover turns into an enemy one.
    area->GetTransform()->SetPosition({-5, 0, 0});
    // With the area at x = -5 the first cover is 1.9 + 5 = 6.9 units away, past the hero's limit
    // of 2 but below 30. Its earlier role must not stick, since shared covers serve one wave after
    // another.
    coverRoot->ResetWaveCover();
    EXPECT_EQ(CoverOf(shared[0])->CreatureType, ::CreatureType::Monster);
    EXPECT_EQ(shared[0]->GetGameObject()->Layer(), 11);
    EXPECT_FALSE(shared[2]->GetGameObject()->ActiveSelf()) << "34.9 units now";
}

TEST_F(CoverRootTest, ASharedCoverWithoutItsStandPointsKeepsItsSettingButGetsHitPointsAndIsShown) {
    FracturedObject* obj = Cover(common, "Broken", {1, 0, 0}, ::CreatureType::Monster, 1001, 999);
    SceneCover* cover = CoverOf(obj);
    cover->ChrRight2 = nullptr;
    // Hidden beforehand, so that its being active at the end is the work of the reset.
    obj->GetGameObject()->SetActive(false);
    engine::LogCapture log;
    coverRoot->ResetWaveCover();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "掩体8个点配置错误Broken"));
    EXPECT_EQ(cover->CreatureType, ::CreatureType::Monster);
    EXPECT_EQ(obj->MaxHp, 699);
    EXPECT_TRUE(obj->GetGameObject()->ActiveSelf());
}

// Covers two steps in order: authoring sorts the root's fracturing objects into a hero and an
// enemy list by their cover's type, and DoReset then handles both lists. Without the authoring run
// the lists would not hold the covers this test looks for.
TEST_F(CoverRootTest, TheResetResetsEnemyObjectsWithoutShieldAndTheHerosWithHisFactor) {
    Cover(common, "Shared", {1, 0, 0}, ::CreatureType::None, 10, 10);
    MissionAuthoring::Run(region);
    // The two are the root's own covers. The shared one hangs below CommObject, a sibling of the
    // wave, and so is not reached by a search below the cover root.
    EXPECT_EQ(coverRoot->SceneCovers.size(), 2u) << "the shared covers lie outside the root";
    ASSERT_EQ(coverRoot->ChrFracturedObjects.size(), 1u);
    ASSERT_EQ(coverRoot->MonsterFracturedObjects.size(), 1u);
    EXPECT_EQ(coverRoot->ChrFracturedObjects[0].Get(), ownHero);
    EXPECT_EQ(coverRoot->MonsterFracturedObjects[0].Get(), ownEnemy);
    EXPECT_EQ(CoverOf(ownHero)->WaveId, 2) << "the authoring step gives the wave's id";

    // Any value other than 0 would do: the 0 found later then proves that the reset wrote the
    // field on both objects.
    ownHero->LastShieldFac = ownEnemy->LastShieldFac = 9;
    std::vector<const void*> resets;
    hp::ScopedPatch reset("FracturedObject.DoReset", [&](hp::Call& call) {
        resets.push_back(call.self);
        call.Body();
    });
    coverRoot->DoReset();
    EXPECT_EQ(coverRoot->WaveRootEditor.Get(), wave);
    EXPECT_EQ(std::count(resets.begin(), resets.end(), ownEnemy), 1);
    EXPECT_EQ(ownEnemy->LastShieldFac, 0);
    EXPECT_EQ(std::count(resets.begin(), resets.end(), ownHero), 1);
    EXPECT_EQ(ownHero->LastShieldFac, 0) << "no hero: no extra shield";
    EXPECT_EQ(ownHero->CurrHp, 1501);
}

// The area at z = 10 is 7 units from the hero cover at z = 3 and 2 units from the enemy cover at z
// = 12. The type is tested before the distance counts, and the wave's own covers come before the
// shared ones.
TEST_F(CoverRootTest, TheAreasNearestHeroCoverComesFromItsWaveThenFromTheSharedOnes) {
    area->GetTransform()->SetPosition({0, 0, 10});
    EXPECT_EQ(area->FindNestedSceneCover(), nullptr) << "not authored: no covers listed";
    MissionAuthoring::Run(region);
    EXPECT_EQ(area->FindNestedSceneCover(), CoverOf(ownHero)) << "the enemy cover at 2 units is skipped";

    // Only 1 unit from the area, so nearer than the wave's cover at 7 units, and yet it comes
    // second. It is created after the authoring run and still found below, so the shared covers
    // are looked up at the time of the call.
    FracturedObject* shared = Cover(common, "Shared", {0, 0, 9}, ::CreatureType::Character, 1, 1);
    EXPECT_EQ(area->FindNestedSceneCover(), CoverOf(ownHero)) << "the wave's own covers first";
    // Leaves the wave with no hero cover at all. The search sees the change without a new
    // authoring run because it reads the type when it is called.
    CoverOf(ownHero)->CreatureType = ::CreatureType::Monster;
    EXPECT_EQ(area->FindNestedSceneCover(), CoverOf(shared)) << "then the shared ones";
    shared->GetGameObject()->SetActive(false);
    EXPECT_EQ(area->FindNestedSceneCover(), nullptr) << "hidden shared covers do not count";
}

// ---- The other roots ----

class RegionRootTest : public CombatTest {};

// The hero's way into cover follows from one distance: below 2 he runs, from 2 up to but not
// including 5 he jumps, and from 5 on he slides. With no area to measure to, he runs.
TEST_F(RegionRootTest, TheHeroEntersCoverByTheDistanceFromHisPathsEndToTheFirstArea) {
    WaveScriptTree tree;
    GameObject* waveGo = tree.Node("Wave1");
    waveGo->AddComponent<MissionWaveRoot>()->WaveId = 4;
    auto* born = tree.Add<MissionBornRegionRoot>("Born", waveGo);
    GameObject* end = nullptr;
    // After the loop `end` is the third and last child. It is the one moved below, because the
    // path's end is its last point.
    for (int i = 0; i < 3; ++i) end = tree.Node("P" + std::to_string(i), born->GetGameObject());
    EXPECT_EQ(born->GetEnterCoverType(), ENTER_COVER_TYPE::RUN_COVER) << "no hero area";
    // Drops the link to the wave before the tree grows. The wave name read after Activate shows
    // that the link has been found again.
    born->WaveRootEditor = nullptr;
    auto* areas = tree.Add<MissionBlindageRegionRoot>("Areas", waveGo);
    GameObject* first = tree.Node("A0", areas->GetGameObject());
    // A second area that must not be measured. In the first case it is about 3.98 units from the
    // path's end, which would give a jump, while the first area at 1.9 units gives a run.
    tree.Node("A1", areas->GetGameObject())->GetTransform()->SetPosition({0.5f, 0, 0});
    tree.Activate();
    EXPECT_EQ(born->GetWaveName(), "第4关");
    const std::pair<float, ENTER_COVER_TYPE> cases[] = {{1.9f, ENTER_COVER_TYPE::RUN_COVER},
                                                        {2.0f, ENTER_COVER_TYPE::JUMP_ROLL},
                                                        {4.9f, ENTER_COVER_TYPE::JUMP_ROLL},
                                                        {5.0f, ENTER_COVER_TYPE::SLID}};
    for (const auto& [d, type] : cases) {
        first->GetTransform()->SetPosition({-3, 0, 0});
        end->GetTransform()->SetPosition({-3, 0, d});
        EXPECT_EQ(born->GetEnterCoverType(), type) << d;
    }
    // A type set by hand wins over the distance. The path's end is put right on the first area,
    // where the distance 0 would otherwise give RUN_COVER.
    born->EnterCoverType = ENTER_COVER_TYPE::SLID;
    end->GetTransform()->SetPosition({-3, 0, 0});
    EXPECT_EQ(born->GetEnterCoverType(), ENTER_COVER_TYPE::SLID) << "a set type as it is";
}

// The authoring step gathers the wave's sub-roots once, anywhere below it; their users read
// the gathered ones.
TEST_F(RegionRootTest, TheWaveGathersItsSubRootsAndTheBornPathReadsTheGatheredAreas) {
    WaveScriptTree tree;
    GameObject* waveGo = tree.Node("Wave1");
    auto* wave = waveGo->AddComponent<MissionWaveRoot>();
    auto* cameras = tree.Add<MissionCameraTargetRoot>("Cameras", waveGo);
    // Placed one level deeper than the other sub-roots, so gathering only the wave's direct
    // children would miss it.
    auto* areas = tree.Add<MissionBlindageRegionRoot>("Areas", tree.Node("Deep", waveGo));
    auto* born = tree.Add<MissionBornRegionRoot>("Born", waveGo);
    auto* boxes = tree.Add<MissionBoxVectorRegionRoot>("Boxes", waveGo);
    tree.Node("A0", areas->GetGameObject())->GetTransform()->SetPosition({0, 0, 0});
    // 6 units from the area's point at the origin, past the limit of 5, which is why the born path
    // answers SLID below.
    tree.Node("P0", born->GetGameObject())->GetTransform()->SetPosition({0, 0, 6});
    tree.Activate();
    EXPECT_EQ(wave->CameraTargetRoot.Get(), cameras);
    EXPECT_EQ(wave->BlindageRegionRoot.Get(), areas);
    EXPECT_EQ(wave->BornRegionRoot.Get(), born);
    EXPECT_EQ(wave->boxVectorRegionRoot.Get(), boxes);
    EXPECT_EQ(born->GetEnterCoverType(), ENTER_COVER_TYPE::SLID);
    // The areas are still in the tree, only the gathered field is emptied. RUN_COVER as the answer
    // shows that the born path reads that field and does not search the tree again.
    wave->BlindageRegionRoot = nullptr;
    EXPECT_EQ(born->GetEnterCoverType(), ENTER_COVER_TYPE::RUN_COVER) << "no gathered area";
}

// No repeat means not the same pair twice in a row; a pair may return later. Three sizes are
// tried: none gives null and an error, one is returned again and again, and three must change with
// each draw.
TEST_F(RegionRootTest, BoxThrowPairsNeverRepeatExceptASinglePairAndNoneIsNull) {
    WaveScriptTree tree;
    auto* boxes = tree.Add<MissionBoxVectorRegionRoot>("Boxes");
    // A child without the pair component. Authoring does not add one, so the list stays empty and
    // the draw has nothing to return.
    tree.Node("NotAPair", boxes->GetGameObject());
    tree.Activate();
    engine::LogCapture log;
    EXPECT_EQ(boxes->GetRandomPointPair(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no box-throw pair"));

    auto* only = tree.Add<BoxThrowData>("Pair0", boxes->GetGameObject());
    // The list is filled by authoring and not by the draw, so the step has to run again after
    // pairs are added.
    tree.Author();
    EXPECT_EQ(boxes->pointPairList.size(), 1u);
    EXPECT_EQ(boxes->GetRandomPointPair(), only);
    EXPECT_EQ(boxes->GetRandomPointPair(), only) << "a single pair is drawn again";

    for (int i = 1; i < 3; ++i) tree.Add<BoxThrowData>("Pair" + std::to_string(i), boxes->GetGameObject());
    tree.Author();
    ASSERT_EQ(boxes->pointPairList.size(), 3u);
    // Filled from the second draw on: the first pair counts only when it comes up again. That
    // makes a size of 3 proof that a pair is not shut out for good once it has been drawn.
    std::set<BoxThrowData*> seen;
    BoxThrowData* last = boxes->GetRandomPointPair();
    for (int i = 0; i < 60; ++i) {
        BoxThrowData* next = boxes->GetRandomPointPair();
        ASSERT_NE(next, last);
        seen.insert(next);
        last = next;
    }
    EXPECT_EQ(seen.size(), 3u);
}

// Authoring treats bare children in two ways. A child of a group or of the camera root gets the
// missing component, while a bare child of the area root or of an area is left out of the list.
TEST_F(RegionRootTest, AuthoringGathersPointsTriggersAreasAndCameraPointsAndASecondRunChangesNothing) {
    WaveScriptTree tree;
    auto* areas = tree.Add<MissionBlindageRegionRoot>("Areas");
    auto* area = tree.Add<MissionBlindageRegionGroup>("Area", areas->GetGameObject());
    tree.Node("NoArea", areas->GetGameObject());
    auto* group = tree.Add<MissionBaseRegionGroup>("Group", area->GetGameObject());
    tree.Node("NoGroup", area->GetGameObject());
    tree.Add<MissionBaseRegion>("P0", group->GetGameObject())->Height = 0.5f;
    tree.Node("P1", group->GetGameObject());
    auto* cameras = tree.Add<MissionCameraTargetRoot>("Cameras");
    tree.Add<MissionCameraPosData>("C0", cameras->GetGameObject())->High = 3;
    tree.Node("C1", cameras->GetGameObject());

    // The second run finds what the first one made. Lists that were appended to would have
    // doubled, and P1 would carry two point components; the values set by hand must also survive
    // both runs.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        tree.Author();
        ASSERT_EQ(areas->blindageRegionGroups.size(), 1u);
        EXPECT_EQ(areas->blindageRegionGroups[0].Get(), area);
        ASSERT_EQ(area->Triggers.size(), 1u);
        EXPECT_EQ(area->Triggers[0].Get(), group);
        ASSERT_EQ(group->PosGroup.size(), 2u) << "a point added to the child without one";
        EXPECT_EQ(group->PosGroup[0]->Height, 0.5f);
        EXPECT_EQ(group->PosGroup[1]->GetGameObject()->Name(), "P1");
        EXPECT_EQ(group->GetGameObject()
                      ->GetTransform()
                      ->GetChild(1)
                      ->GetGameObject()
                      ->GetComponents<MissionBaseRegion>()
                      .size(),
                  1u)
            << "one point only";
        ASSERT_EQ(cameras->Pos.size(), 2u);
        EXPECT_EQ(cameras->Pos[0]->High, 3);
        // C1 had no component, so this is the value a newly added camera point starts with, next
        // to the 3 set by hand on C0.
        EXPECT_EQ(cameras->Pos[1]->High, 1.8f);
    }
}

// Cover is decided by a ray from the group's single point toward the main camera. Distance, side
// and layer of the wall are varied one after the other, then the number of points.
TEST_F(RegionRootTest, OnlyASinglePointWithACoverOnTheCamerasSideIsACoverGroup) {
    GameObject* camGo = GameObject::Create("Camera");
    // The tag marks this camera as the main one, which gives the ray its direction, here toward
    // -z.
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    camGo->GetTransform()->SetPosition({0, 1, -10});
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(10);
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.2f});

    auto* group = GameObject::Create("Group")->AddComponent<MissionBaseRegionGroup>();
    MissionBaseRegion* point = Child(group->GetGameObject(), "P0")->AddComponent<MissionBaseRegion>();
    group->PosGroup = {point};
    struct Case {
        float wallZ;
        int32_t layer;
        bool cover;
    };
    // The point is at the origin; the ray starts 0.5 up and runs 1 unit toward the camera.
    const Case cases[] = {
        {-0.6f, 10, true}, {-0.6f, 11, true}, {-0.6f, 9, false}, {-1.4f, 10, false}, {0.6f, 10, false}};
    for (const Case& c : cases) {
        wall->SetLayer(c.layer);
        wall->GetTransform()->SetPosition({0, 0.5f, c.wallZ});
        // A step runs between moving the wall and casting the ray, so that physics has taken over
        // the wall's new place and layer.
        kit.Step();
        EXPECT_EQ(group->CheckIsCover(), c.cover) << c.wallZ << " on layer " << c.layer;
    }
    // The last case left the wall behind the point. It goes back to a place that gives cover, so
    // the results below depend on the claim and the number of points alone.
    wall->SetLayer(10);
    wall->GetTransform()->SetPosition({0, 0.5f, -0.6f});
    kit.Step();
    MonsterBase* unit = kit.SpawnMonster({.name = "Unit"});
    group->SetData(unit);
    EXPECT_TRUE(group->IsCover) << "claiming works it out";
    // The wall still stands in the way, so the added point alone turns the answer to false.
    group->PosGroup.push_back(Child(group->GetGameObject(), "P1")->AddComponent<MissionBaseRegion>());
    EXPECT_FALSE(group->CheckIsCover()) << "two points are never a cover group";
    // An empty group must answer false without reading a first point.
    group->PosGroup.clear();
    EXPECT_FALSE(group->CheckIsCover());
}

// The last two arguments are the band's limits as fractions of the screen. At x = 0.1 w + 10 a
// circle of radius 10 touches the limit exactly and fails. At y = 0.9 h - 5 it reaches 5 beyond
// the upper limit and fails too.
TEST_F(RegionRootTest, TheScreenTestNeedsTheWholeCircleStrictlyInsideTheBand) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    EXPECT_TRUE(MissionBaseRegionRoot::IsInScreen({w / 2, h / 2, 0}, 10, 0.1f, 0.9f));
    EXPECT_FALSE(MissionBaseRegionRoot::IsInScreen({w * 0.1f + 10, h / 2, 0}, 10, 0.1f, 0.9f)) << "touching";
    EXPECT_FALSE(MissionBaseRegionRoot::IsInScreen({w / 2, h * 0.9f - 5, 0}, 10, 0.1f, 0.9f));
}

}  // namespace

namespace {

// A wave tree with every region root, written as a scene and read back: the fields the
// game reads survive.
TEST_F(RegionRootTest, RegionRootsAndCoversTravelThroughASceneFile) {
    WaveScriptTree tree;
    GameObject* waveGo = tree.Node("Wave1");
    waveGo->AddComponent<MissionWaveRoot>()->WaveId = 1;
    GameObject* coverRoot = tree.Add<MissionBlindageObjectRoot>("CoverRoot", waveGo)->GetGameObject();
    GameObject* objGo = tree.Node("Crate", coverRoot);
    auto* obj = objGo->AddComponent<FracturedObject>();
    obj->Char_MaxHp = 1200;
    obj->Mons_MaxHp = 800;
    auto* cover = tree.Add<SceneCover>("Cover", objGo);
    cover->CreatureType = ::CreatureType::Character;
    // Two of the cover's references are set, a stand point and a bar anchor. After reading they
    // have to point at the objects of the new tree.
    cover->ChrLeft1 = tree.Node("ChrLeft1", cover->GetGameObject())->GetTransform();
    cover->LowHudPos2 = tree.Node("LowHudPos2", cover->GetGameObject())->GetTransform();
    auto* areas = tree.Add<MissionBlindageRegionRoot>("Areas", waveGo);
    auto* area = tree.Add<MissionBlindageRegionGroup>("Area", areas->GetGameObject());
    auto* group = tree.Add<MissionBaseRegionGroup>("Group", area->GetGameObject());
    tree.Add<MissionBaseRegion>("P0", group->GetGameObject())->Height = 0.25f;
    tree.Add<MissionBornRegionRoot>("Born", waveGo)->EnterCoverType = ENTER_COVER_TYPE::JUMP_ROLL;
    auto* boxes = tree.Add<MissionBoxVectorRegionRoot>("Boxes", waveGo);
    auto* pair = tree.Add<BoxThrowData>("Pair", boxes->GetGameObject());
    pair->spawnPoint = tree.Node("Spawn", pair->GetGameObject())->GetTransform();
    pair->directionPoint = tree.Node("Toward", pair->GetGameObject())->GetTransform();
    tree.Add<MissionCameraTargetRoot>("Cameras", waveGo);
    // Authoring runs before the capture so that the gathered lists and the cover's wave id are
    // part of the written scene.
    tree.Author();

    // Captures a tree as the single root of a scene and returns its text. It checks with EXPECT
    // because an ASSERT needs a function that returns nothing, while this one returns the string.
    const auto write = [](GameObject* root) {
        engine::SceneDesc desc{"Regions", {}};
        desc.roots.push_back(engine::Capture(*root));
        std::string text, error;
        EXPECT_TRUE(engine::SceneWriter::Write(desc, "", text, error)) << error;
        return text;
    };
    const std::string text = write(tree.root);
    auto asset = engine::TemplateReader::ReadScene(text, "scenes/Regions.corvex");
    ASSERT_TRUE(asset);
    // Loaded next to the existing scene, so the first tree stays alive and the copy can be
    // compared with it.
    engine::Scene* made = engine::Scenes::ActivateNow(*asset->Desc(), engine::LoadMode::Additive);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Roots().size(), 1u);
    GameObject* root = made->Roots()[0];
    // Equal text shows that what is written can be read back unchanged. It would not show a field
    // that is left out both times, which is why single fields are checked below.
    EXPECT_EQ(write(root), text) << "read and written again: the same text";

    auto* readRoot = root->GetComponentInChildren<MissionBlindageObjectRoot>(true);
    ASSERT_TRUE(readRoot);
    ASSERT_EQ(readRoot->SceneCovers.size(), 1u);
    SceneCover* readCover = readRoot->SceneCovers[0].Get();
    ASSERT_TRUE(readCover);
    // A different object from the original, so the list's reference was resolved inside the tree
    // just read and does not lead back to the source tree.
    EXPECT_NE(readCover, cover);
    EXPECT_EQ(readCover->CreatureType, ::CreatureType::Character);
    // Not set by hand on the cover: authoring copied it from the wave root's WaveId of 1 before
    // the scene was written.
    EXPECT_EQ(readCover->WaveId, 1);
    ASSERT_TRUE(readCover->ChrLeft1);
    EXPECT_EQ(readCover->ChrLeft1->GetGameObject()->Name(), "ChrLeft1");
    ASSERT_TRUE(readCover->LowHudPos2);
    EXPECT_EQ(readCover->LowHudPos2->GetGameObject()->Name(), "LowHudPos2");
    ASSERT_EQ(readRoot->ChrFracturedObjects.size(), 1u);
    EXPECT_EQ(readRoot->ChrFracturedObjects[0]->Char_MaxHp, 1200);
    EXPECT_EQ(readRoot->ChrFracturedObjects[0]->Mons_MaxHp, 800);

    auto* readAreas = root->GetComponentInChildren<MissionBlindageRegionRoot>(true);
    ASSERT_EQ(readAreas->blindageRegionGroups.size(), 1u);
    ASSERT_EQ(readAreas->blindageRegionGroups[0]->Triggers.size(), 1u);
    // Follows the gathered lists from area root to area to group to point, so a link lost at one
    // of these levels ends the test at a size check before it is used.
    MissionBaseRegionGroup* readGroup = readAreas->blindageRegionGroups[0]->Triggers[0].Get();
    ASSERT_EQ(readGroup->PosGroup.size(), 1u);
    EXPECT_EQ(readGroup->PosGroup[0]->Height, 0.25f);
    EXPECT_EQ(root->GetComponentInChildren<MissionBornRegionRoot>(true)->EnterCoverType, ENTER_COVER_TYPE::JUMP_ROLL);
    auto* readBoxes = root->GetComponentInChildren<MissionBoxVectorRegionRoot>(true);
    ASSERT_EQ(readBoxes->pointPairList.size(), 1u);
    EXPECT_EQ(readBoxes->pointPairList[0]->spawnPoint->GetGameObject()->Name(), "Spawn");
    EXPECT_EQ(readBoxes->pointPairList[0]->directionPoint->GetGameObject()->Name(), "Toward");
}

}  // namespace
