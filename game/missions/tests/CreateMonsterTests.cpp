// Enemy creation in the wave script: the spawn slots and their region groups, the single
// creation event and its counts, the mission's creation queue, and the endless and versus
// plans of the multi-monster event.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneWriter.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionCreateMultiMonsterEvent.h"
#include "game/missions/MissionMonsterRegionRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/WaveScriptTree.h"
#include "game/missions/waves/MissionMonsterAIProp.h"
#include "game/missions/waves/MissionMonsterCreateQueue.h"
#include "game/missions/waves/MonsterGroupData.h"
#include "game/missions/waves/MonsterTriggerData.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"

// Runs the active mission's creation queue once per late frame, as the mission's late
// tick does.
class QueueDriver : public engine::Component {
    ENGINE_COMPONENT(QueueDriver, engine::Component)
public:
    // Without an active mission this does nothing, so a test may end the mission while the
    // driver's node lives on.
    void OnLateUpdate() override {
        if (Mission* mission = Mission::ActiveMission()) mission->MonsterCreateQueue()->OnLateUpdate();
    }
};
ENGINE_REGISTER_COMPONENT(QueueDriver) {}

namespace {

// The model shared by the rows that can be made; Broken names another path so that its creation
// fails.
constexpr const char* Car = "monster/armoredcar/armoredcar.prefab";
// A mission of the tests' own (its prop table is the tests').
constexpr int32_t MissionId = 77;

// Rows by purpose: counted once (kind 1), a splitting kind counted twice (kind 1), an
// uncounted kind, a row whose model is missing (the factory makes nothing), a kind 2
// counted three times.
enum Row : int32_t { Grunt = 201, Splitter = 202, Uncounted = 203, Broken = 204, Heavy = 205 };

// Builds the enemy table as text: a header line, tabs between the columns and a CRLF after each
// row. The count becomes calcWaveCount, the share one unit has in an event's counts, and the kind
// becomes GroupDataType, which a group must match to receive the enemy in an endless plan.
std::string MonsterTable() {
    std::string t = "id\tsz_name\tmodel\tentityClass\tcalcWaveCount\tGroupDataType\r\n";
    const auto row = [&](int32_t id, const char* name, const char* model, int count, int kind) {
        t += std::to_string(id) + "\t" + name + "\t" + model + "\tMonsterBase\t" + std::to_string(count) + "\t" +
             std::to_string(kind) + "\r\n";
    };
    row(Grunt, "Grunt", Car, 1, 1);
    row(Splitter, "Splitter", Car, 2, 1);
    row(Uncounted, "Uncounted", Car, 0, 1);
    row(Broken, "Broken", "monster/none.prefab", 1, 1);
    row(Heavy, "Heavy", Car, 3, 2);
    return t;
}

// Wave 1 serves two endless rows; wave 2 one with short columns and an enemy of no group.
std::string EndlessTable() {
    // Row 1 has five enemies of kind 1. Row 2 pairs 201 of kind 1 with 205 of kind 2, so over
    // groups of kind 1 alone its plan shrinks to one enemy. Row 3 names two enemies but only one
    // delay.
    return "id\twave\tdelay\tmonsterId\theight\r\n"
           "1\t[1]\t[0,0,0,0,0]\t[201,201,201,201,201]\t[0,0,0,0,0]\r\n"
           "2\t[1]\t[0,1]\t[201,205]\t[1,1]\r\n"
           "3\t[2]\t[0]\t[205,201]\t[2,2]\r\n";
}

// One row for mission 77, wave 1: two enemies due at once and a third after 5 s. Their level 3
// differs from the 4 of the mission's prop row, so a test can tell which table a level came from.
std::string PvpTable() {
    return "id\tmission\twave\tdelay\tmonsterId\theight\tlevel\taddonId\r\n"
           "7\t77\t1\t[0,0,5]\t[201,201,201]\t[0,0,0]\t[3,3,3]\t1\r\n";
}

// Every "MonsterCreate" and "MonsterDie" sent, with the game time of each.
struct Heard {
    // Static because the listeners are plain functions without an object; the fixture's
    // constructor empties the lists. The pointers are not owned.
    static inline std::vector<MonsterBase*> created;
    // Where each unit stood and which way it faced (yaw) when it was announced.
    static inline std::vector<engine::Vector3> createdAt;
    static inline std::vector<float> createdYaw;
    // Holds one entry per event and not per unit: the splitting test gets six entries from three
    // units.
    static inline std::vector<MonsterBase*> died;
    static void OnCreate(const EventArg& a) {
        // The cast by value throws if the event carries another type, so a changed payload cannot
        // pass unnoticed.
        auto* unit = std::any_cast<MonsterBase*>(a);
        created.push_back(unit);
        // Taken at the moment of the event, since a unit may have moved by the time the test looks
        // at it.
        createdAt.push_back(unit->GetTransform()->Position());
        createdYaw.push_back(unit->GetTransform()->EulerAngles().y);
    }
    static void OnDie(const EventArg& a) { died.push_back(std::any_cast<MonsterBase*>(a)); }
};

// Gives each test a mission, a wave script tree and the recorded events. A test builds its nodes
// with BuildWave, Slot and Multi, sets kinds and ids, then calls Start, which plans and fires the
// events from what it finds; AwaitUnits lets the units arrive. Changes made to the tree after
// Start need authoring and a reset by hand.
class CreateMonsterTest : public ::testing::Test {
protected:
    CreateMonsterTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster/monster", MonsterTable()},
               {"battle/mission/endless/endless_monster", EndlessTable()},
               {"battle/mission/pvp/pvp_monster", PvpTable()},
               {"battle/mission/mission_prop/prop_77", "id\tlevel\r\n1\t4\r\n"}}) {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        Heard::created.clear();
        Heard::createdAt.clear();
        Heard::createdYaw.clear();
        Heard::died.clear();
        GameEventCenter::AddListener("MonsterCreate", &Heard::OnCreate);
        GameEventCenter::AddListener("MonsterDie", &Heard::OnDie);
        deploy.id = MissionId;
        deploy.SceneType = ESceneType::Normal;
        mission.SetMissionDeploy(&deploy);
        driver = engine::GameObject::Create("QueueDriver")->AddComponent<QueueDriver>();
        // A seed of 0 leaves the endless plan to its computed seed. Both switches are static, so
        // the destructor sets them back as well and a forced seed or an open match does not reach
        // the next test.
        EndlessMgr::DebugRandomSeed = 0;
        PVPMgr::OutsideMatch = true;
    }
    ~CreateMonsterTest() override {
        // The mission ends while its record is alive.
        if (Mission* running = Mission::ActiveMission()) engine::Object::DestroyNow(running->GetGameObject());
        GameEventCenter::RemoveListener("MonsterCreate", &Heard::OnCreate);
        GameEventCenter::RemoveListener("MonsterDie", &Heard::OnDie);
        MissionWaveMgr::WaveMgr()->Clear();
        MonsterFactory::ClearAll();
        EndlessMgr::DebugRandomSeed = 0;
        PVPMgr::OutsideMatch = true;
    }

    // A spawn slot below group whose child nodes carry the given names; each gets one
    // point, at x along the slot's row, 0.5 m high.
    MonsterTriggerData* Slot(MonsterGroupData* group, const std::string& name, const std::vector<std::string>& kids,
                             float x) {
        auto* slot = tree.Add<MonsterTriggerData>(name, group->GetGameObject());
        for (const std::string& kid : kids) {
            engine::GameObject* node = tree.Node(kid, slot->GetGameObject());
            node->GetTransform()->SetPosition({x, 0, 10});
            // A yaw of 90 differs from the default 0, so a unit that ignored the facing of its
            // born group would be noticed.
            node->GetTransform()->SetEulerAngles({0, 90, 0});
            auto* point = tree.Add<MissionBaseRegion>("P", node);
            // This height must come back as the unit's BornExtraHeight.
            point->Height = 0.5f;
        }
        return slot;
    }
    // Wave 1 of a region, its monster root with `groups` groups of `slots` slots each
    // (kind 1), and a creation event of monster on the first group (none when monster is 0).
    void BuildWave(int groups, int slots, int32_t monster) {
        // The nodes are only built here; nothing is shown or fired before Start, which leaves a
        // test free to add slots or change kinds.
        mgr = tree.Add<MissionWaveMgr>("region_a");
        wave = tree.Add<MissionWaveRoot>("1", mgr->GetGameObject());
        wave->WaveId = 1;
        root = tree.Add<MissionMonsterRegionRoot>("Monsters", wave->GetGameObject());
        for (int g = 0; g < groups; ++g) {
            auto* group = tree.Add<MonsterGroupData>("Group" + std::to_string(g + 1), root->GetGameObject());
            group->GroupDataType = 1;
            // Groups lie 10 m apart and slots 2 m apart: the second slot of the second group
            // stands at x = 10 + 2 = 12. With up to five slots a group no two slots share a place.
            for (int s = 0; s < slots; ++s)
                Slot(group, "Trigger" + std::to_string(s + 1), {"Born_1", "Random_1", "Out_1"},
                     static_cast<float>(g * 10 + s * 2));
            // The member list needs the qualifier because the parameter of the same name, a
            // number, hides it.
            this->groups.push_back(group);
        }
        if (monster) {
            event = tree.Add<MissionCreateMonsterEvent>("Spawn", wave->GetGameObject());
            event->MonsterGroupData = this->groups.front();
            event->MonsterId = monster;
        }
    }
    // Authors and shows the tree and starts the wave (the events reset and fire).
    void Start(int32_t waveId = 1) {
        // The order matters: the tree is authored and shown, the region is announced to the
        // manager, and only then is the wave of the given id started.
        tree.Activate();
        MissionWaveMgr::MissionInitFinish(mgr->GetGameObject(), false);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mgr->StartWave(waveId, false));
    }
    // A multi-monster event on the wave, in a mission of the scene type.
    MissionCreateMultiMonsterEvent* Multi(ESceneType type) {
        // The mission was given the address of this record in the constructor. The type has to be
        // set before Start, because the event's plan depends on the scene type.
        deploy.SceneType = type;
        return tree.Add<MissionCreateMultiMonsterEvent>("Multi", wave->GetGameObject());
    }
    // The plan as (monster, group) pairs.
    static std::vector<std::pair<int32_t, MonsterGroupData*>> PlanOf(const MissionCreateMultiMonsterEvent* e) {
        std::vector<std::pair<int32_t, MonsterGroupData*>> out;
        // Groups are compared by pointer. Level, delay, height and buff are left out, so tests
        // that care about them read the list itself.
        for (const auto& info : e->_createInfoList) out.emplace_back(info.monsterId, info.groupData.Get());
        return out;
    }
    // Steps frames (no game time) until n units came, at most 120 frames; then more
    // frames for answers that should not come.
    void AwaitUnits(size_t n, int extra = 0) {
        const float scale = engine::Time::TimeScale();
        // These steps run at the current time scale, because the creation queue follows game time.
        // Too few units after 120 frames is not reported here; the caller has to check the size.
        for (int i = 0; i < 120 && Heard::created.size() < n; ++i) kit.Step();
        // Only the extra frames run at scale 0: pending loads may still finish in them, but no
        // timer or queue turn comes due through them.
        engine::Time::SetTimeScale(0);
        kit.Step(extra);
        engine::Time::SetTimeScale(scale);
    }
    // The unit dies through its own hit manager, so the event that made it learns of the death by
    // the regular path. Tests that need a death without a unit call OnMonsterDestroy instead.
    static void Kill(MonsterBase* unit) { unit->HitMgr()->SelfDie(0, false, false); }

    BundledResources resources;
    CombatTestKit kit;
    WaveScriptTree tree;
    // Declared after the kit and so destroyed before it, which is why the destructor ends the
    // mission by hand first.
    MissionDeploy deploy;
    // Dangles once the mission's node is destroyed; code that runs after that has to ask
    // Mission::ActiveMission().
    Mission& mission = MissionScene();
    QueueDriver* driver = nullptr;
    MissionWaveMgr* mgr = nullptr;
    MissionWaveRoot* wave = nullptr;
    MissionMonsterRegionRoot* root = nullptr;
    std::vector<MonsterGroupData*> groups;
    MissionCreateMonsterEvent* event = nullptr;
};

TEST_F(CreateMonsterTest, AuthoringSortsASlotsGroupsByTheFirstPieceOfTheirNamesAndNamesTheEvent) {
    BuildWave(1, 0, Grunt);
    // The names probe the sorting rule. Empty pieces are skipped, so _Born counts as Born, and
    // case matters, so born_1 is not sorted.
    MonsterTriggerData* slot = Slot(groups[0], "Trigger1",
                                    {"Born_1", "Born", "_Born", "born_1", "First_1", "Random_2", "Out_1", "Other"}, 0);
    auto* unset = tree.Add<MissionCreateMonsterEvent>("Unset", wave->GetGameObject());
    // This one has a group but no table row for its id 999, while the one above has neither group
    // nor id; each gap has its own text in the name.
    auto* unknown = tree.Add<MissionCreateMonsterEvent>("Unknown", wave->GetGameObject());
    unknown->MonsterGroupData = groups[0];
    unknown->MonsterId = 999;
    unknown->Delay = 2;
    engine::LogCapture log;
    // Only the authoring step runs and no wave starts, so the lists and names below are its work
    // alone.
    tree.Author();

    const auto names = [](const MonsterTriggerData::GroupList& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g->GetGameObject()->Name());
        return out;
    };
    EXPECT_EQ(names(slot->Born), (std::vector<std::string>{"Born_1", "Born", "_Born"}));
    EXPECT_EQ(names(slot->First), (std::vector<std::string>{"First_1"}));
    EXPECT_EQ(names(slot->Random), (std::vector<std::string>{"Random_2"}));
    EXPECT_EQ(names(slot->Out), (std::vector<std::string>{"Out_1"}));
    EXPECT_EQ(slot->All.size(), 8u) << "born_1 and Other join All only";
    ASSERT_EQ(slot->Born[0]->PosGroup.size(), 1u) << "a sorted group gathers its points";
    // Index 3 is born_1, since All keeps the order of the child nodes.
    EXPECT_TRUE(slot->All[3]->PosGroup.empty()) << "an unsorted one does not";
    EXPECT_EQ(groups[0]->Triggers.size(), 1u);
    ASSERT_EQ(root->GroupDatas.size(), 1u);
    EXPECT_EQ(root->GroupDatas[0].Get(), groups[0]);
    EXPECT_EQ(root->WaveRoot.Get(), wave);

    EXPECT_EQ(event->Name(), "[0延迟]刷怪_Grunt_Group1");
    EXPECT_EQ(unset->Name(), "[0延迟]刷怪_未配置点");
    EXPECT_EQ(unknown->Name(), "[2延迟]刷怪_无怪物_Group1");
    // The reported path already holds the new name, so the renaming comes before the report.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Root/region_a/1/[0延迟]刷怪_未配置点/"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "条件或事件未配置：Root/region_a/1/[2延迟]刷怪_无怪物_Group1/"));
    EXPECT_EQ(unset->GetSelectMonsterGroupData(), nullptr);
    EXPECT_EQ(unknown->GetSelectMonsterGroupData(), groups[0]);
    EXPECT_EQ(groups[0]->GetSelectMonsterGroupData(), groups[0]);

    log.Clear();
    const std::string before = event->Name();
    tree.Author();
    EXPECT_EQ(event->Name(), before) << "a second run changes nothing";
    // Authoring rebuilds the lists instead of adding to them; otherwise Born would now hold 6.
    EXPECT_EQ(slot->Born.size(), 3u);
}

TEST_F(CreateMonsterTest, ThreeSlotsOfASplittingKindCountSixAndTheSixthDeathEndsTheBatch) {
    BuildWave(1, 3, Splitter);
    Start();
    // Three slots times a calcWaveCount of 2 give 6, known before a unit exists. SumCount is the
    // part still to come and AliveCount the part on the field; once the three units are there, the
    // 6 has moved from the first to the second.
    EXPECT_EQ(event->SumCount, 6);
    EXPECT_EQ(event->OriginCount, 6);
    EXPECT_EQ(event->GetCurWaveLeftMonsterCount(), 6);
    EXPECT_EQ(event->GetSumExpMonsterCount(), 6);
    EXPECT_TRUE(event->DieAction) << "the wave root bound its death handler";
    AwaitUnits(3);
    ASSERT_EQ(Heard::created.size(), 3u);
    EXPECT_EQ(event->SumCount, 0);
    EXPECT_EQ(event->AliveCount, 6);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_FALSE(event->IsAllDie());
    for (size_t i = 0; i < 3; ++i) {
        MonsterBase* unit = Heard::created[i];
        // Units and slots are paired by index, so the loop also demands that the units come in
        // slot order.
        MonsterTriggerData* slot = groups[0]->Triggers[i].Get();
        EXPECT_EQ(unit->CreateData(), event);
        EXPECT_FLOAT_EQ(unit->BornExtraHeight, 0.5f);
        const engine::Vector3 at = slot->Born[0]->PosGroup[0]->GetTransform()->Position();
        EXPECT_NEAR(Heard::createdAt[i].x, at.x, 1e-3) << "placed at its slot's born point";
        EXPECT_NEAR(Heard::createdAt[i].z, at.z, 1e-3);
        EXPECT_NEAR(Heard::createdYaw[i], 90, 1e-2) << "facing as its born group";
    }
    // Three deaths of the units, three of the sons a split would call up.
    for (MonsterBase* unit : std::vector<MonsterBase*>(Heard::created)) Kill(unit);
    // A death takes off one and not the unit's whole share of 2: 6 - 3 = 3. The rest is left for
    // the sons.
    EXPECT_EQ(event->AliveCount, 3);
    // The handler is called directly with a unit that has already died; here it only serves to
    // lower the count.
    for (int i = 0; i < 2; ++i) event->OnMonsterDestroy(Heard::created[0]);
    EXPECT_FALSE(event->IsAllDie());
    event->OnMonsterDestroy(Heard::created[0]);
    EXPECT_TRUE(event->IsAllDie());
    EXPECT_EQ(Heard::died.size(), 6u);
    event->OnMonsterDestroy(Heard::created[0]);
    EXPECT_EQ(Heard::died.size(), 6u) << "a death with none alive changes nothing and sends nothing";
    EXPECT_EQ(event->AliveCount, 0);

    event->DoReset();
    EXPECT_EQ(event->SumCount, 6) << "a reset plans again";
    EXPECT_EQ(event->AliveCount, 0);
}

TEST_F(CreateMonsterTest, AnUncountedKindIsCreatedButNeverCounted) {
    BuildWave(1, 2, Uncounted);
    Start();
    // Two slots times a calcWaveCount of 0 give 0, yet both units are still made: creation goes by
    // the slots and not by the count.
    EXPECT_EQ(event->SumCount, 0);
    EXPECT_EQ(event->GetSumExpMonsterCount(), 0);
    EXPECT_TRUE(event->IsAllDie()) << "all dead from the reset on";
    AwaitUnits(2);
    ASSERT_EQ(Heard::created.size(), 2u);
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(event->AliveCount, 0);
    Kill(Heard::created[0]);
    EXPECT_TRUE(Heard::died.empty()) << "no MonsterDie while no counted unit is alive";
    EXPECT_TRUE(event->IsAllDie());
    // With debug set, one line a second of game time.
    engine::LogCapture log;
    event->debug = true;
    kit.StepSeconds(2.5f);
    size_t lines = 0;
    for (const engine::LogMessage& m : log.Messages())
        lines += m.text == "[cw]MissionCreateMonsterEvent Update() " + event->Name() + " isEnabled:True";
    // 2.5 s contain two whole seconds; a third line would need 3 s.
    EXPECT_EQ(lines, 2u);
    // The group's points are shown with the event's node.
    EXPECT_TRUE(groups[0]->bShowPoint);
    event->GetGameObject()->SetActive(false);
    EXPECT_FALSE(groups[0]->bShowPoint);
}

TEST_F(CreateMonsterTest, ASlotWithoutABornPointOrAUnitTheFactoryCannotMakeLowersOnlyTheCountStillToCome) {
    // Slot 1 has no born group; slot 2 a born group without points; slot 3 is whole.
    BuildWave(1, 0, Grunt);
    Slot(groups[0], "NoBorn", {"Random_1"}, 0);
    MonsterTriggerData* empty = Slot(groups[0], "EmptyBorn", {}, 2);
    // A bare node with a sorted name but no point below it: the born group exists and is empty.
    tree.Node("Born_1", empty->GetGameObject());
    Slot(groups[0], "Whole", {"Born_1"}, 4);
    engine::LogCapture log;
    Start();
    // The plan counts the three slots alike; a slot that cannot spawn is found out only when its
    // turn comes.
    EXPECT_EQ(event->SumCount, 3);
    // The ten further frames would show a unit wrongly made at one of the two bad slots.
    AwaitUnits(1, 10);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "刷怪点没有Born出生位置，不刷怪：Root/region_a/1/Monsters/Group1/NoBorn/"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Group1/EmptyBorn/"));
    EXPECT_EQ(Heard::created.size(), 1u);
    EXPECT_EQ(event->SumCount, 0);
    // If the two failed slots had been added here, the batch would wait for deaths that cannot
    // happen.
    EXPECT_EQ(event->AliveCount, 1) << "only the unit that came is alive";
    EXPECT_TRUE(event->IsFinish);
    Kill(Heard::created[0]);
    EXPECT_TRUE(event->IsAllDie()) << "the wave can be won";

    // A row whose unit the factory cannot make.
    auto* broken = tree.Add<MissionCreateMonsterEvent>("Broken", wave->GetGameObject());
    // With the same group, two slots fail for want of a born point and the third for want of a
    // model, so the count is lowered along both paths.
    broken->MonsterGroupData = groups[0];
    broken->MonsterId = Broken;
    tree.Author();
    // The wave is already running, so this late event is authored and reset by hand to get its
    // plan.
    broken->DoReset();
    EXPECT_EQ(broken->SumCount, 3);
    // A second unit does not come, so the wait runs through its 120 frames and 30 more before the
    // single unit is confirmed.
    AwaitUnits(2, 30);
    EXPECT_EQ(Heard::created.size(), 1u);
    EXPECT_EQ(broken->SumCount, 0);
    EXPECT_EQ(broken->AliveCount, 0);
    EXPECT_TRUE(broken->IsFinish);
    EXPECT_TRUE(broken->IsAllDie());
}

TEST_F(CreateMonsterTest, TheQueueRunsOnePiecePerLateFrameCatchingUpFromZeroThenAQuarterSecondApart) {
    kit.StepSeconds(1.0f);
    mission.MonsterCreateQueue()->_nextCreatorMonsterTime = 0;  // a queue made at 1 s
    std::vector<int64_t> frames;
    std::vector<float> times;
    for (int i = 0; i < 8; ++i)
        mission.MonsterCreateQueue()->Add([&] {
            frames.push_back(engine::Time::FrameCount());
            times.push_back(engine::Time::GameTime());
        });
    // The limit of 80 frames keeps a stuck queue from hanging the test; the size check after it
    // reports the shortfall.
    for (int i = 0; i < 80 && frames.size() < 8; ++i) kit.Step();
    ASSERT_EQ(frames.size(), 8u);
    // Schedule 0, 0.25, ..., 1.0 lie at or before the game time: one piece per late frame.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << i;
    // Then the schedule leads and the pieces follow it 0.25 s apart.
    for (size_t i = 5; i < 8; ++i) {
        // More than one frame lies between these pieces, so it is the schedule and not the frame
        // rate that holds them back.
        EXPECT_GT(frames[i], frames[i - 1] + 1) << i;
        EXPECT_GE(times[i], 0.25f * static_cast<float>(i)) << i;
        // A piece runs in the first late frame that reaches its time. Piece 5 is due at 5 * 0.25 =
        // 1.25 s, and the 0.03 s leaves room for the length of a frame.
        EXPECT_LT(times[i], 0.25f * static_cast<float>(i) + 0.03f) << i;
    }

    // Two pieces added together to a caught-up, empty queue run 0.25 s apart; pending
    // work is dropped with OnDestroy.
    kit.StepSeconds(1.0f);
    times.clear();
    frames.clear();
    // Three pieces go in but only two are awaited, so one is still pending when the queue is
    // dropped.
    for (int i = 0; i < 3; ++i) mission.MonsterCreateQueue()->Add([&] { times.push_back(engine::Time::GameTime()); });
    for (int i = 0; i < 40 && times.size() < 2; ++i) kit.Step();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 0.25f, 0.021f);
    // The pending piece refers to a local list of this test, so it must not run after the test has
    // returned.
    mission.MonsterCreateQueue()->OnDestroy();
    // One second is four times the spacing, enough for the third piece to show if it had survived.
    kit.StepSeconds(1.0f);
    EXPECT_EQ(times.size(), 2u);
}

TEST_F(CreateMonsterTest, TwoEventsFiredTogetherHaveTheirTurnsAQuarterSecondApart) {
    BuildWave(2, 2, Grunt);
    auto* second = tree.Add<MissionCreateMonsterEvent>("Spawn2", wave->GetGameObject());
    second->MonsterGroupData = groups[1];
    second->MonsterId = Grunt;
    kit.StepSeconds(2.0f);
    // Caught up: the schedule a little ahead of the game time.
    mission.MonsterCreateQueue()->_nextCreatorMonsterTime = engine::Time::GameTime() + 0.1f;
    // Both events fire with the wave; it is the queue that has to keep their turns apart.
    Start();
    // The resource loads take frames; the requests are what the turns make.
    MonsterFactoryCalls spawns;
    std::vector<float> turnAt;
    for (int i = 0; i < 40 && spawns.requests.size() < 4; ++i) {
        // Requests made in one frame leave a single time in turnAt: four requests in two turns
        // give two entries.
        const size_t before = spawns.requests.size();
        kit.Step();
        if (spawns.requests.size() != before) turnAt.push_back(engine::Time::GameTime());
    }
    ASSERT_EQ(spawns.requests.size(), 4u);
    ASSERT_EQ(turnAt.size(), 2u) << "each event's units are requested in one turn";
    EXPECT_NEAR(turnAt[1] - turnAt[0], 0.25f, 0.021f);
    EXPECT_EQ(spawns.requests[0].level, 4) << "the level of the wave's prop row";
    EXPECT_TRUE(spawns.requests[0].enableRigibody);
}

using Select = MissionCreateMultiMonsterEvent::MonsterGroupDataSelect;

TEST_F(CreateMonsterTest, GroupChoiceFillsFreeGroupsOfTheKindThenReusesFromTheOneBeforeTheStart) {
    BuildWave(3, 1, 0);
    // The kinds are now 1, 2, 1, and the cases below build on that.
    groups[1]->GroupDataType = 2;
    std::vector<Select> mixed{Select(groups[0]), Select(groups[1]), Select(groups[2])};
    struct Case {
        const char* name;
        std::vector<bool> selected;
        int32_t kind;
        int32_t n;
        int32_t expected;
    } cases[] = {
        {"first free of the kind from n", {false, false, false}, 1, 1, 2},
        {"wraps round", {false, false, true}, 1, 2, 0},
        {"all taken: the one before the start", {true, false, true}, 1, 1, 0},
        {"the one before the start is of another kind", {true, true, true}, 1, 2, 2},
        {"a single group of the kind", {false, true, false}, 2, 0, 1},
        {"no group of the kind", {false, false, false}, 3, 0, -1},
    };
    // The search starts at n modulo the number of groups and takes the first free group of the
    // kind, wrapping round. With none free it starts again one place earlier and takes the first
    // of the kind, free or not. In the fourth case n = 2 starts at group 2, finds none free, steps
    // back to group 1, which is of kind 2, and goes forward to group 2.
    for (const Case& c : cases) {
        for (size_t i = 0; i < mixed.size(); ++i) mixed[i].selected = c.selected[i];
        EXPECT_EQ(MissionCreateMultiMonsterEvent::ChooseGroup(mixed, c.kind, c.n), c.expected) << c.name;
    }
    EXPECT_EQ(MissionCreateMultiMonsterEvent::ChooseGroup({}, 1, 0), -1) << "no groups at all";

    // Five enemies of kind 1 over three groups of kind 1: 0, 1, 2, then 2 and 0.
    groups[1]->GroupDataType = 1;
    std::vector<Select> three{Select(groups[0]), Select(groups[1]), Select(groups[2])};
    std::vector<int32_t> taken;
    // After three rounds all groups are taken. n = 3 starts at group 0 and reuses the one before
    // it, group 2; n = 4 starts at group 1 and reuses group 0.
    for (int32_t n = 0; n < 5; ++n) {
        const int32_t i = MissionCreateMultiMonsterEvent::ChooseGroup(three, 1, n);
        // A result of -1 would turn into a huge index in the next line.
        ASSERT_GE(i, 0);
        three[static_cast<size_t>(i)].selected = true;
        taken.push_back(i);
    }
    EXPECT_EQ(taken, (std::vector<int32_t>{0, 1, 2, 2, 0}));
}

TEST_F(CreateMonsterTest, TheEndlessPlanIsFixedByItsSeedAndLeavesOutEnemiesOfNoGroup) {
    BuildWave(3, 1, 0);
    auto* multi = Multi(ESceneType::Endless);
    Start();
    const auto first = PlanOf(multi);
    ASSERT_FALSE(first.empty());
    multi->DoReset();
    EXPECT_EQ(PlanOf(multi), first) << "the same stage, wave and week give the same plan";

    // Debug seeds replace the computed one; find one that draws the five-enemy row.
    engine::LogCapture log;
    bool five = false;
    // Two rows serve wave 1 and the seed decides between them, so seeds are tried until one draws
    // the row of five.
    for (int32_t seed = 1; seed <= 20 && !five; ++seed) {
        EndlessMgr::DebugRandomSeed = seed;
        multi->DoReset();
        const auto plan = PlanOf(multi);
        multi->DoReset();
        EXPECT_EQ(PlanOf(multi), plan) << "seed " << seed;
        // The size tells the rows apart: five enemies from row 1, or only 201 from row 2.
        if (plan.size() == 5) {
            five = true;
            // The first three take the shuffled groups in turn; then 2 and 0 again.
            EXPECT_NE(plan[0].second, plan[1].second);
            EXPECT_NE(plan[1].second, plan[2].second);
            EXPECT_NE(plan[0].second, plan[2].second);
            EXPECT_EQ(plan[3].second, plan[2].second);
            EXPECT_EQ(plan[4].second, plan[0].second);
        } else {
            // The other row: its kind-2 enemy finds no group and is left out.
            EXPECT_EQ(plan.size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogType::Error,
                                     "无尽关怪205在wave1里找不到符合的GroupDataType. endless_monster.tab->id:2"));
        }
        // The enemy left out must not be counted either, or the wave would wait for a unit that is
        // not coming.
        EXPECT_EQ(multi->SumCount, static_cast<int32_t>(plan.size()));
        EXPECT_EQ(multi->OriginCount, multi->SumCount);
        for (const auto& info : multi->_createInfoList) EXPECT_EQ(info.level, 1) << "the stage";
    }
    // Without this the checks on the five-enemy row could be passed over unnoticed.
    EXPECT_TRUE(five);
}

TEST_F(CreateMonsterTest, EndlessCountsASplittingKindOnceAndShortColumnsAreZero) {
    BuildWave(2, 1, 0);
    // The kinds are now 2 and 1, one group for each enemy of row 3, so the plan is the same
    // however the groups are shuffled.
    groups[0]->GroupDataType = 2;
    // The row is picked by the wave's id, so the id has to change before Start plans the event.
    wave->WaveId = 2;
    auto* multi = Multi(ESceneType::Endless);
    engine::LogCapture log;
    Start(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "endless_monster.tab 行3 delay少了"));
    ASSERT_EQ(PlanOf(multi),
              (std::vector<std::pair<int32_t, MonsterGroupData*>>{{Heavy, groups[0]}, {Grunt, groups[1]}}));
    // The row has one delay for two enemies; the second takes 0 and is not dropped.
    EXPECT_EQ(multi->_createInfoList[1].delay, 0);
    EXPECT_EQ(multi->_createInfoList[1].height, 2);
    AwaitUnits(2);
    ASSERT_EQ(Heard::created.size(), 2u);
    // 205 has a calcWaveCount of 3, so counting by the column would give 3 + 1 = 4.
    EXPECT_EQ(multi->AliveCount, 2) << "one each, whatever the column says";
    EXPECT_EQ(multi->SumCount, 0);
    EXPECT_TRUE(multi->IsFinish);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "无尽关不支持刷分裂怪:205"));
    for (MonsterBase* unit : Heard::created) {
        EXPECT_EQ(unit->CreateDataMM(), multi);
        EXPECT_FLOAT_EQ(unit->BornExtraHeight, 2.0f) << "the plan's height replaces the authored one";
    }
    for (MonsterBase* unit : std::vector<MonsterBase*>(Heard::created)) Kill(unit);
    EXPECT_EQ(Heard::died.size(), 2u);
    EXPECT_TRUE(multi->IsAllDie());
    EXPECT_TRUE(log.Contains("waveid:2 all die _createInfoList.Count:2 AliveCount:0 SumCount:0"));
}

TEST_F(CreateMonsterTest, VersusRecordsWaitForTheMatchAndTheirDelays) {
    BuildWave(3, 1, 0);
    auto* multi = Multi(ESceneType::PVP);
    PVPMgr::OutsideMatch = false;
    Start();
    ASSERT_EQ(multi->_createInfoList.size(), 3u);
    for (const auto& info : multi->_createInfoList) EXPECT_EQ(info.buffId, 11) << "the buff of add-on row 1";
    MissionMonsterCreateQueue* queue = mission.MonsterCreateQueue();
    MonsterFactoryCalls spawns;
    // A released record is either waiting in the queue or already requested from the factory. The
    // sum finds it at both stages, so the checks do not depend on when the queue takes its turn.
    const auto released = [&] { return spawns.requests.size() + queue->_singleList.size(); };
    kit.Step();
    EXPECT_TRUE(multi->PreFinish) << "fired";
    EXPECT_EQ(released(), 0u) << "a timer needs game time strictly later than its start";
    kit.Step();
    EXPECT_EQ(released(), 2u) << "delays 0 and 0";
    // 4.9 s stays just short of the third delay, and the next 0.2 s carries the timer past 5 s.
    kit.StepSeconds(4.9f);
    EXPECT_EQ(released(), 2u);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(released(), 3u) << "delay 5";
    // Level 3 is the versus row's own, not the 4 of the mission's prop row.
    for (const MonsterFactoryCalls::Request& r : spawns.requests) EXPECT_EQ(r.level, 3);

    // Before the match starts timers run but nothing is queued; then all due records at once.
    PVPMgr::OutsideMatch = true;
    multi->DoReset();
    spawns.requests.clear();
    // Records left from the first run would be counted by released(), so the requests and the
    // queue are both emptied.
    queue->OnDestroy();
    // 6 s outlasts the longest delay of 5 s, so it is only the match that still holds the records
    // back.
    kit.StepSeconds(6.0f);
    EXPECT_TRUE(multi->PreFinish);
    EXPECT_EQ(released(), 0u);
    PVPMgr::OutsideMatch = false;
    kit.Step();
    EXPECT_EQ(released(), 3u);
}

TEST_F(CreateMonsterTest, AnotherModeKeepsItsPlanAndAnEmptyPlanIsNeverAllDead) {
    BuildWave(1, 1, 0);
    auto* multi = Multi(ESceneType::Normal);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "此场景不支持无尽刷怪 missionId:77"));
    EXPECT_TRUE(multi->_createInfoList.empty());
    // An empty plan does not count as beaten, unlike a plan whose counts have fallen to 0.
    EXPECT_FALSE(multi->IsAllDie());
    EXPECT_EQ(multi->Name(), "[0延迟]无尽刷怪");
}

TEST_F(CreateMonsterTest, APlannedGroupWithoutSlotsMakesNothingAndTheWaveCanStillBeWon) {
    BuildWave(1, 0, 0);
    auto* multi = Multi(ESceneType::Endless);
    // Fixes the draw. Both rows of wave 1 hold an enemy of kind 1, so the plan has at least one
    // entry whichever is drawn.
    EndlessMgr::DebugRandomSeed = 1;
    engine::LogCapture log;
    Start();
    ASSERT_FALSE(multi->_createInfoList.empty());
    // Kept now because SumCount falls to 0 as the turns fail; the later check shows that something
    // had been planned.
    const int32_t planned = multi->SumCount;
    kit.StepSeconds(3.0f);
    EXPECT_TRUE(Heard::created.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "刷怪点没有Born出生位置，不刷怪：Root/region_a/1/Monsters/Group1/(没有刷怪点)"));
    EXPECT_GT(planned, 0);
    EXPECT_EQ(multi->SumCount, 0);
    EXPECT_EQ(multi->AliveCount, 0);
    EXPECT_TRUE(multi->IsFinish);
    EXPECT_TRUE(multi->IsAllDie());
}

TEST_F(CreateMonsterTest, WithoutAnActiveMissionAFiredEventQueuesNothingAndStaysUnfinished) {
    BuildWave(1, 1, Grunt);
    // The fixture's mission reference must not be used after this line.
    engine::Object::DestroyNow(mission.GetGameObject());  // the mission ends: no queue is left
    ASSERT_EQ(Mission::ActiveMission(), nullptr);
    Start();
    kit.StepSeconds(1.0f);
    // PreFinish says that the event has fired, IsFinish that its creation work is done. Without a
    // queue to take the work only the first is reached, and the one planned unit stays in
    // SumCount.
    EXPECT_TRUE(event->PreFinish);
    EXPECT_FALSE(event->IsFinish);
    EXPECT_TRUE(Heard::created.empty());
    EXPECT_EQ(event->SumCount, 1);
}

TEST_F(CreateMonsterTest, TheCreationScriptTravelsThroughASceneFile) {
    BuildWave(1, 2, Splitter);
    event->Intensity = MonsterIntensity::Boss;
    // The tree has not been shown yet, so the search has to include inactive nodes.
    MonsterTriggerData* slot = groups[0]->GetGameObject()->GetComponentInChildren<MonsterTriggerData>(true);
    ASSERT_TRUE(slot);
    MissionMonsterAIProp ai;
    ai.name = "slot1";
    ai.TriggerData = slot;
    MissionMonsterAIPoint point;
    // The group component is put on the Born_1 node before authoring. The checks at the end want
    // this link and the slot's Born entry to be one component, so authoring has to take up the
    // existing one.
    point.RegionGroup =
        slot->GetGameObject()->GetTransform()->Children()[0]->GetGameObject()->AddComponent<MissionBaseRegionGroup>();
    point.PosGroups.push_back(MissionMonsterAIPointAIData{});
    point.PosGroups.back().id = 3;
    ai.BornAI.push_back(point);
    event->AIDatas.push_back(ai);
    tree.Add<MissionCreateMultiMonsterEvent>("Multi", wave->GetGameObject());
    // Fills the lists of slots, groups and points; captured before this step, the scene would lack
    // them.
    tree.Author();

    // The scene gets a fixed name, so the texts of two captures differ only if their trees do.
    const auto write = [](engine::GameObject* root) {
        engine::SceneDesc desc{"Creation", {}};
        desc.roots.push_back(engine::Capture(*root));
        std::string text, error;
        EXPECT_TRUE(engine::SceneWriter::Write(desc, "", text, error)) << error;
        return text;
    };
    const std::string text = write(tree.root);
    auto asset = engine::TemplateReader::ReadScene(text, "scenes/Creation.corvex");
    ASSERT_TRUE(asset);
    // Loaded beside the current scene, which leaves the original tree in place.
    engine::Scene* made = engine::Scenes::ActivateNow(*asset->Desc(), engine::LoadMode::Additive);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Roots().size(), 1u);
    engine::GameObject* root = made->Roots()[0];
    // Equal text would not reveal a field the writer leaves out both times, so the checks below
    // look at the objects that were read.
    EXPECT_EQ(write(root), text) << "read and written again: the same text";

    auto* readEvent = root->GetComponentInChildren<MissionCreateMonsterEvent>(true);
    auto* readRoot = root->GetComponentInChildren<MissionMonsterRegionRoot>(true);
    ASSERT_TRUE(readEvent && readRoot);
    EXPECT_EQ(readEvent->MonsterId, Splitter);
    EXPECT_EQ(readEvent->Intensity, MonsterIntensity::Boss);
    ASSERT_EQ(readRoot->GroupDatas.size(), 1u);
    MonsterGroupData* readGroup = readRoot->GroupDatas[0].Get();
    // The link must lead to the group in the tree that was read, not to the original one.
    EXPECT_EQ(readEvent->MonsterGroupData.Get(), readGroup);
    EXPECT_EQ(readGroup->GroupDataType, 1);
    ASSERT_EQ(readGroup->Triggers.size(), 2u);
    MonsterTriggerData* readSlot = readGroup->Triggers[0].Get();
    ASSERT_EQ(readSlot->Born.size(), 1u);
    ASSERT_EQ(readSlot->Born[0]->PosGroup.size(), 1u);
    EXPECT_FLOAT_EQ(readSlot->Born[0]->PosGroup[0]->Height, 0.5f);
    EXPECT_EQ(readSlot->Random.size(), 1u);
    EXPECT_EQ(readSlot->Out.size(), 1u);
    // The three child nodes of the slot: Born_1, Random_1 and Out_1.
    EXPECT_EQ(readSlot->All.size(), 3u);
    ASSERT_EQ(readEvent->AIDatas.size(), 1u);
    EXPECT_EQ(readEvent->AIDatas[0].TriggerData.Get(), readSlot);
    ASSERT_EQ(readEvent->AIDatas[0].BornAI.size(), 1u);
    EXPECT_EQ(readEvent->AIDatas[0].BornAI[0].RegionGroup.Get(), readSlot->Born[0].Get());
    ASSERT_EQ(readEvent->AIDatas[0].BornAI[0].PosGroups.size(), 1u);
    EXPECT_EQ(readEvent->AIDatas[0].BornAI[0].PosGroups[0].id, 3);
    EXPECT_EQ(readEvent->AIDatas[0].name, "slot1");
    EXPECT_TRUE(root->GetComponentInChildren<MissionCreateMultiMonsterEvent>(true));
}

}  // namespace
