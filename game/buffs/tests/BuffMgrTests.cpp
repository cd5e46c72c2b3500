// The buff manager and the buff object: the add decision with its cool-down and hero
// events, the lifecycle order of the effect object, durations and overrides, the buff
// pools, and removal while buffs update and remove.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffFactory.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Pool.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/fps/FpsArmsMgr.h"

ENGINE_REGISTER(BuffENDAttr) { r.Nested<BuffENDAttr::Param>(); }
ENGINE_REGISTER(BuffENDAttr::Param) { r.Field("Factor", &BuffENDAttr::Param::Factor); }

namespace {

const std::vector<std::string> Rows = {
    BuffRow(101, "Cover", "Buff", 0, 10, "END", "{}", 1, "d", "t", "", "effect/remove"),
    BuffRow(102, "Mutex", "Buff", 0, 10, "END", "{}", 1),
    BuffRow(103, "Overlap", "Buff", 0, 10, "END", "{}", 3),
    BuffRow(104, "Cover", "Buff", 5, 0, "END", "{}", 1),
    BuffRow(105, "Overlap", "Buff", 5, 10, "END", "{}", 3),
    BuffRow(106, "Cover", "Control", 0, 10, "END", "{}", 1),
    BuffRow(107, "Cover", "DeBuff", 0, 10, "END", "{}", 1),
    BuffRow(108, "Cover", "Buff", 0, 10, "END", "", 1),
    BuffRow(109, "Overlap", "Buff", 0, 10, "END", "{}", 0),
    BuffRow(110, "Cover", "Buff", 0, 0, "END", "{\"Factor\":0.25}", 1),
    BuffRow(111, "Cover", "Buff", 0, 0, "AddCirtDamage", "{}", 1),
    BuffRow(112, "Cover", "Buff", 0, 10, "END", "{}", 1, "d", "t", "effect/body"),
    BuffRow(113, "Cover", "Buff", 0, 1, "END", "{}", 1),
    BuffRow(114, "Overlap", "Buff", 0, 0, "CureOnce", "{\"CureFactor\":0.1}", 3),
};

class BuffMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        caster = kit->SpawnCreature({.name = "Caster"});
        target = kit->SpawnCreature({.name = "Target", .position = {3, 0, 0}});
        BuffRecord::calls.clear();
        BuffRecord::onUpdate = nullptr;
        BuffRecord::onRealRemove = nullptr;
    }
    void TearDown() override {
        BuffRecord::onUpdate = nullptr;
        BuffRecord::onRealRemove = nullptr;
        GameEventCenter::ClearListener();
        kit.reset();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    static inline std::vector<std::string> events;
    static void OnAdd(const EventArg& a) { events.push_back("add " + std::to_string(std::any_cast<int32_t>(a))); }
    static void OnRemove(const EventArg& a) {
        events.push_back("remove " + std::to_string(std::any_cast<Buff*>(a)->Deploy->id));
    }
    static float Now() { return engine::Time::GameTime(); }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* caster = nullptr;
    TestCreature* target = nullptr;
};

// The add decision over cool-down, an active buff of the id, its cover type and layers:
// each case adds its id once, steps `wait` seconds and adds it again.
TEST_F(BuffMgrTest, AddDecisionFollowsCoolDownActiveBuffCoverTypeAndLayers) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t firstAdds;  // adds before the tested one
        float wait;         // seconds between the first adds and the tested one
        size_t buffs;       // buffs of the id after the tested add
        int32_t layers;     // layers of the first buff of the id
        bool sameBuff;      // the first buff of the id is still the first one made
        float cdEnd;        // the id's cool-down end, relative to the first add (0: none)
    };
    const Case cases[] = {
        {"new", 101, 0, 0, 1, 1, true, 0},
        {"cover replaces", 101, 1, 1, 1, 1, false, 0},
        {"mutex refused", 102, 1, 1, 1, 1, true, 0},
        {"overlap stacks", 103, 1, 1, 1, 2, true, 0},
        {"overlap at the limit", 103, 3, 1, 1, 3, true, 0},
        {"cool-down refuses a cover", 104, 1, 3, 1, 1, true, 5},
        {"cool-down over: cover", 104, 1, 5.1f, 1, 1, false, 10.1f},
        {"cool-down refuses an overlap", 105, 1, 3, 1, 1, true, 5},
        {"layer limit 0 takes one layer", 109, 1, 1, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        TestCreature* t = kit->SpawnCreature({.name = c.name});
        BuffMgr* buffs = t->BuffMgr();
        const float start = Now();
        for (int i = 0; i < c.firstAdds; ++i) buffs->Add(c.id, caster, 0, nullptr);
        Buff* first = buffs->GetBuffById(c.id);
        const int32_t firstIndex = first ? first->BuffIndex : 0;
        kit->StepSeconds(c.wait);
        const float before = Now();
        buffs->Add(c.id, caster, 0, nullptr);
        size_t count = 0;
        for (Buff* b : buffs->BuffList) count += b->Deploy->id == c.id;
        EXPECT_EQ(count, c.buffs) << c.name;
        Buff* now = buffs->GetBuffById(c.id);
        ASSERT_TRUE(now) << c.name;
        EXPECT_EQ(now->LayerCount, c.layers) << c.name;
        if (c.firstAdds > 0) EXPECT_EQ(now->BuffIndex == firstIndex, c.sameBuff) << c.name;
        if (c.cdEnd > 0) {
            EXPECT_NEAR(buffs->CdEndTime(c.id) - start, c.cdEnd, 0.05f) << c.name;
        } else {
            EXPECT_EQ(buffs->CdEndTime(c.id), 0) << c.name;
        }
        // Every layer change and overlap restarts the time, also at the limit; refusals do not.
        if (c.id == 103) EXPECT_NEAR(now->TimeStart(), before, 1e-4f) << c.name;
        if (c.id == 102) EXPECT_NEAR(now->TimeStart(), start, 1e-4f) << c.name;
    }
}

TEST_F(BuffMgrTest, EarlyExitsAddNothingAndSendNoEventWhileRefusalsStillAnnounce) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero"});
    ASSERT_TRUE(hero->CheckIsSelf());
    events.clear();
    GameEventCenter::AddListener("LocalCharacterAddBuff", &OnAdd);
    GameEventCenter::AddListener("LocalCharacterRemoveBuff", &OnRemove);
    BuffMgr* buffs = hero->BuffMgr();
    {
        engine::LogCapture log;
        buffs->Add(101, nullptr, 0, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "buff释放者不能为空,buffid：101"));
        buffs->Add(0, caster, 0, nullptr);
        buffs->Add(999, caster, 0, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "AddBuff Error, 配置表没有这个Id:999"));
        hero->ImmuneMgr()->Set(EImmuneState::Control | EImmuneState::DeBuff, true);
        buffs->Add(106, caster, 0, nullptr);
        buffs->Add(107, caster, 0, nullptr);
        hero->ImmuneMgr()->Set(EImmuneState::Control | EImmuneState::DeBuff, false);
    }
    EXPECT_TRUE(buffs->BuffList.empty());
    EXPECT_TRUE(events.empty());

    buffs->Add(102, caster, 0, nullptr);
    buffs->Add(102, caster, 0, nullptr);  // mutex: refused, announced all the same
    Buff* mutex = buffs->GetBuffById(102);
    buffs->RemoveBuffById(102);
    EXPECT_EQ(events, (std::vector<std::string>{"add 102", "add 102", "remove 102"}));
    EXPECT_FALSE(buffs->HasBuffId(102));
    EXPECT_TRUE(mutex->IsRemoved());

    // At zero hit points nothing is added.
    hero->AttrMgr()->SetHp(0);
    buffs->Add(101, caster, 0, nullptr);
    EXPECT_FALSE(buffs->HasBuffId(101));
    EXPECT_EQ(events.size(), 3u);
    // A monster never announces.
    target->BuffMgr()->Add(101, caster, 0, nullptr);
    EXPECT_TRUE(target->BuffMgr()->HasBuffId(101));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(BuffMgrTest, EffectObjectSeesTheLifecycleInOrder) {
    BuffMgr* buffs = target->BuffMgr();
    // A cold pool: the object is made (Init once), then started.
    buffs->Add(103, caster, 0, nullptr);
    Buff* b = buffs->GetBuffById(103);
    ASSERT_TRUE(b && b->BuffAttr);
    EXPECT_EQ(BuffRecord::calls,
              (std::vector<std::string>{"Init L0", "SetExtraParam L1", "BeforeStart L1", "AfterStart L1"}));
    EXPECT_TRUE(buffs->GetFightTriggers().Contains(b->BuffAttr));
    BuffRecord::calls.clear();
    buffs->Add(103, caster, 0, nullptr);
    buffs->Add(103, caster, 0, nullptr);
    EXPECT_EQ(BuffRecord::calls, (std::vector<std::string>{"BeforeRemove(false) L1", "AfterRemoved L1",
                                                           "BeforeStart L2", "AfterStart L2", "BeforeRemove(false) L2",
                                                           "AfterRemoved L2", "BeforeStart L3", "AfterStart L3"}));
    BuffRecord::calls.clear();
    buffs->Add(103, caster, 0, nullptr);  // at the limit: the time only
    EXPECT_TRUE(BuffRecord::calls.empty());

    // Death reaches the effect; updates stop while dying.
    buffs->OnEnterDie();
    EXPECT_EQ(BuffRecord::calls, (std::vector<std::string>{"OnEnterDie L3"}));
    BuffRecord::calls.clear();

    // The trigger leaves the list between BeforeRemove(true) and AfterRemoved.
    IFightTrigger* trigger = b->BuffAttr;
    BuffRecord::onRealRemove = [&](Buff*) {
        BuffRecord::calls.push_back(buffs->GetFightTriggers().Contains(trigger) ? "listed" : "gone");
    };
    buffs->Add(101, caster, 0, nullptr);
    buffs->ClearAll();
    EXPECT_EQ(BuffRecord::calls,
              (std::vector<std::string>{"Init L0", "SetExtraParam L1", "BeforeStart L1", "AfterStart L1",
                                        "BeforeRemove(true) L1", "listed", "AfterRemoved L1", "OnDestroy L1",
                                        "BeforeRemove(true) L3", "listed", "AfterRemoved L3", "OnDestroy L3"}));
    EXPECT_TRUE(buffs->BuffList.empty());
    EXPECT_EQ(buffs->GetFightTriggers().Count(), 0u);
}

// A rule on the hero that lengthens every buff's duration.
class DurationRule : public FightTriggerBase {
public:
    float OnGetBuffDurationFactor(Creature*, BuffDeploy*) override { return 0.5f; }
};

TEST_F(BuffMgrTest, DurationsLayerLimitsAndExpiry) {
    BuffMgr* buffs = target->BuffMgr();
    // Without a hero the factor is 0.
    buffs->Add(101, caster, 0, nullptr);
    EXPECT_FLOAT_EQ(buffs->GetBuffById(101)->BuffDuration, 10);
    buffs->ClearAll();

    TestCreature* hero = kit->SpawnHero({.name = "Hero"});
    DurationRule rule;
    hero->BuffMgr()->GetFightTriggers().Add(&rule);
    GamePlayer::SetActiveCharacter(hero);
    struct Case {
        const char* name;
        bool duration;
        float durationValue;
        bool layers;
        float layersValue;
        float expectDuration;
        int32_t expectLimit;
    };
    const Case cases[] = {
        {"hero factor", false, 0, false, 0, 15, 3}, {"duration override", true, 4, false, 0, 4, 3},
        {"limit 2.6", false, 0, true, 2.6f, 15, 3}, {"limit 2.5", false, 0, true, 2.5f, 15, 2},
        {"limit 3.5", false, 0, true, 3.5f, 15, 4},
    };
    for (const Case& c : cases) {
        BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
        if (c.duration) p->WriteBuffParam(EBuffParam::Duration, c.durationValue);
        if (c.layers) p->WriteBuffParam(EBuffParam::MaxLayerCount, c.layersValue);
        buffs->Add(103, caster, 0, p);
        Buff* b = buffs->GetBuffById(103);
        ASSERT_TRUE(b) << c.name;
        EXPECT_FLOAT_EQ(b->BuffDuration, c.expectDuration) << c.name;
        EXPECT_EQ(b->MaxLayerCount, c.expectLimit) << c.name;
        EXPECT_EQ(b->DynamicParam, p) << c.name;
        buffs->RemoveBuffById(103);
        EXPECT_TRUE(p->GetInPool()) << c.name << ": the set goes back with the buff";
    }

    // An overlap reads no overrides; its set goes back to the pool at once.
    buffs->Add(103, caster, 0, nullptr);
    BuffDynamicParam* late = BuffDynamicParam::GetFromPool();
    late->WriteBuffParam(EBuffParam::Duration, 1);
    buffs->Add(103, caster, 0, late);
    EXPECT_FLOAT_EQ(buffs->GetBuffById(103)->BuffDuration, 15);
    EXPECT_TRUE(late->GetInPool());

    // Expiry: alive before 15 s, gone at 15 s; a permanent row stays.
    buffs->Add(104, caster, 0, nullptr);
    kit->StepSeconds(14.8f);
    EXPECT_TRUE(buffs->HasBuffId(103));
    EXPECT_NEAR(buffs->GetBuffById(103)->DurationProgress(), 14.8f / 15, 0.01f);
    kit->StepSeconds(0.4f);
    EXPECT_FALSE(buffs->HasBuffId(103));
    EXPECT_TRUE(buffs->HasBuffId(104));
    hero->BuffMgr()->GetFightTriggers().Remove(&rule);
    GamePlayer::SetActiveCharacter(nullptr);
}

TEST_F(BuffMgrTest, PoolKeepsTwentyPerIdOldestFirstAndReusesTheEffectObject) {
    std::vector<TestCreature*> carriers;
    std::vector<Buff*> made;
    for (int i = 0; i < 21; ++i) {
        carriers.push_back(kit->SpawnCreature({.name = "C" + std::to_string(i)}));
        carriers.back()->BuffMgr()->Add(101, caster, 0, nullptr);
        made.push_back(carriers.back()->BuffMgr()->GetBuffById(101));
    }
    for (TestCreature* c : carriers) c->BuffMgr()->RemoveBuffById(101);
    ASSERT_EQ(BuffFactory::GetPool(101).size(), 20u) << "the 21st return is dropped";
    for (int i = 0; i < 20; ++i) {
        carriers[i]->BuffMgr()->Add(101, caster, 0, nullptr);
        EXPECT_EQ(carriers[i]->BuffMgr()->GetBuffById(101), made[i]) << "oldest first: " << i;
    }
    // The reused object kept its effect and the effect's fields (Init ran once).
    auto* attr = dynamic_cast<BuffENDAttr*>(made[0]->BuffAttr);
    ASSERT_TRUE(attr);
    EXPECT_EQ(attr->inits, 1);
    EXPECT_EQ(attr->uses, 2);
    EXPECT_EQ(made[0]->Master.Get(), carriers[0]);
}

// More buffs of one row end than its pool keeps: the ones the full pool refuses are
// freed only after the walk that removed them (an expiry in the update walk, a cure-once
// buff removing itself on its new layer), never under it (the sanitizers would stop).
TEST_F(BuffMgrTest, BuffsRefusedByAFullPoolAreFreedAfterTheWalkThatEndedThem) {
    struct Case {
        const char* name;
        int32_t row;
        bool secondAdd;  // the second add overlaps; otherwise the buff expires
    };
    for (const Case& c : {Case{"expiry", 113, false}, Case{"cure once on a new layer", 114, true}}) {
        SCOPED_TRACE(c.name);
        BuffFactory::ClearStatic();
        std::vector<TestCreature*> carriers;
        for (int i = 0; i < 22; ++i) {
            carriers.push_back(kit->SpawnCreature({.name = std::string("C") + std::to_string(i)}));
            carriers.back()->BuffMgr()->Add(c.row, caster, 0, nullptr);
            ASSERT_TRUE(carriers.back()->BuffMgr()->HasBuffId(c.row));
        }
        if (c.secondAdd)
            for (TestCreature* carrier : carriers) carrier->BuffMgr()->Add(c.row, caster, 0, nullptr);
        kit->StepSeconds(1.5f);
        for (TestCreature* carrier : carriers) EXPECT_FALSE(carrier->BuffMgr()->HasBuffId(c.row));
        EXPECT_EQ(BuffFactory::GetPool(c.row).size(), 20u);
        EXPECT_EQ(BuffFactory::ParkedCount(), 0u) << "the two refused buffs are freed after the update";
    }
}

// The manager's walk runs each buff's Update, so a patch on it takes over the frame.
TEST_F(BuffMgrTest, APatchOnBuffUpdateRunsInTheManagersWalk) {
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(101, caster, 0, nullptr);
    buffs->Add(103, caster, 0, nullptr);
    static std::vector<int32_t> patched;
    patched.clear();
    hp::InstallPatch(
        "Buff.Update", +[](hp::Call& call) { patched.push_back(static_cast<Buff*>(call.self)->Deploy->id); });
    std::vector<int32_t> updated;
    BuffRecord::onUpdate = [&](Buff* b) { updated.push_back(b->Deploy->id); };
    buffs->Update();
    hp::InstallPatch("Buff.Update", nullptr);
    EXPECT_EQ(patched, (std::vector<int32_t>{103, 101}));
    EXPECT_TRUE(updated.empty()) << "the patch replaced the bodies";
}

// Under a patch the progress moves only where the patch runs the buff's own update.
TEST_F(BuffMgrTest, UnderAPatchProgressFollowsTheBodiesThatRun) {
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(101, caster, 0, nullptr);
    buffs->Add(103, caster, 0, nullptr);
    kit->StepSeconds(1);
    Buff* skipped = buffs->GetBuffById(101);
    Buff* run = buffs->GetBuffById(103);
    const float kept = skipped->DurationProgress();
    hp::InstallPatch(
        "Buff.Update", +[](hp::Call& call) {
            if (static_cast<Buff*>(call.self)->Deploy->id == 103) call.Body();
        });
    kit->StepSeconds(1);
    hp::InstallPatch("Buff.Update", nullptr);
    EXPECT_EQ(skipped->DurationProgress(), kept);
    EXPECT_EQ(run->DurationProgress(), (Now() - run->TimeStart()) / 10);
    kit->Step(1);
    EXPECT_EQ(skipped->DurationProgress(), (Now() - skipped->TimeStart()) / 10);
}

TEST_F(BuffMgrTest, BuffsRemovingThemselvesAndOthersInTheirUpdateSkipNoBuff) {
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(101, caster, 0, nullptr);
    buffs->Add(102, caster, 0, nullptr);
    buffs->Add(103, caster, 0, nullptr);
    std::vector<int32_t> updated;
    // The last buff removes itself and the first one; the middle one is still updated.
    BuffRecord::onUpdate = [&](Buff* b) {
        updated.push_back(b->Deploy->id);
        if (b->Deploy->id == 103) {
            buffs->RemoveBuffById(101);
            b->Remove();
        }
    };
    kit->Step(1);
    EXPECT_EQ(updated, (std::vector<int32_t>{103, 102}));
    ASSERT_EQ(buffs->BuffList.size(), 1u);
    EXPECT_EQ(buffs->BuffList[0]->Deploy->id, 102);
}

// Removals, an overlap and an add made by a buff in its update: the walk goes on at the same
// index of the changed list, with each buff's own effect, and a buff restarted before the
// walk reaches it shows its new start.
TEST_F(BuffMgrTest, ChangesMadeDuringTheWalkKeepEveryBuffOnItsOwnTick) {
    BuffMgr* buffs = target->BuffMgr();
    for (int32_t id : {101, 102, 103, 110}) buffs->Add(id, caster, 0, nullptr);
    kit->StepSeconds(1);
    Buff* first = buffs->GetBuffById(101);
    Buff* overlapped = buffs->GetBuffById(103);
    ASSERT_GT(overlapped->DurationProgress(), 0.05f);
    std::vector<int32_t> updated;
    BuffRecord::onUpdate = [&](Buff* b) {
        updated.push_back(b->Deploy->id);
        if (b->Deploy->id != 110) return;
        buffs->RemoveBuffById(102);
        buffs->Add(103, caster, 0, nullptr);
        buffs->Add(113, caster, 0, nullptr);
        b->Remove();
    };
    kit->Step(1);
    EXPECT_EQ(updated, (std::vector<int32_t>{110, 113, 103, 101}));
    std::vector<int32_t> listed;
    for (Buff* b : buffs->BuffList) listed.push_back(b->Deploy->id);
    EXPECT_EQ(listed, (std::vector<int32_t>{101, 103, 113}));
    EXPECT_EQ(overlapped->LayerCount, 2);
    EXPECT_EQ(overlapped->DurationProgress(), 0.0f) << "restarted at this frame's time";
    EXPECT_EQ(first->DurationProgress(), (Now() - first->TimeStart()) / 10);
    EXPECT_EQ(buffs->GetBuffById(113)->DurationProgress(), 0.0f);
    updated.clear();
    kit->Step(1);
    EXPECT_EQ(updated, (std::vector<int32_t>{113, 103, 101}));
}

// The progress readers see is the share of the duration elapsed at the buff's last tick:
// it holds from one tick to the next (an overlap or a new duration shows from the next
// tick on) and stays as it was once the buff is removed.
TEST_F(BuffMgrTest, ProgressIsTheElapsedShareAtTheLastTick) {
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(103, caster, 0, nullptr);
    buffs->Add(110, caster, 0, nullptr);  // permanent
    Buff* b = buffs->GetBuffById(103);
    EXPECT_EQ(b->DurationProgress(), 0.0f) << "not ticked yet";
    kit->StepSeconds(2);
    const float ticked = (Now() - b->TimeStart()) / 10;
    EXPECT_EQ(b->DurationProgress(), ticked);
    EXPECT_NEAR(ticked, 0.2f, 0.01f);
    EXPECT_EQ(buffs->GetBuffById(110)->DurationProgress(), 0.0f);

    buffs->Add(103, caster, 0, nullptr);  // overlap: the time restarts
    EXPECT_EQ(b->DurationProgress(), ticked);
    kit->StepSeconds(1);
    EXPECT_EQ(b->DurationProgress(), (Now() - b->TimeStart()) / 10);

    const float before = b->DurationProgress();
    b->SetBuffDuration(20);
    EXPECT_EQ(b->DurationProgress(), before);
    kit->Step(1);
    EXPECT_EQ(b->DurationProgress(), (Now() - b->TimeStart()) / 20);

    const float last = b->DurationProgress();
    buffs->RemoveBuffById(103);
    kit->StepSeconds(1);
    EXPECT_EQ(b->DurationProgress(), last) << "the pooled buff keeps its last value";
}

// Buffs listed and unlisted by hand (test kits do): the walk ticks what the list holds and
// never an object taken off it.
TEST_F(BuffMgrTest, TheWalkFollowsBuffsListedByHand) {
    struct Counting : BuffAttr {
        int32_t updates = 0;
        void OnUpdate() override { ++updates; }
    };
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(110, caster, 0, nullptr);
    Counting firstAttr;
    Counting secondAttr;
    auto first = std::make_unique<Buff>();
    first->BuffAttr = &firstAttr;
    buffs->BuffList.push_back(first.get());
    kit->Step(2);
    EXPECT_EQ(firstAttr.updates, 2);
    // Swapped for another object between two walks: the same size, another last buff.
    auto second = std::make_unique<Buff>();
    second->BuffAttr = &secondAttr;
    buffs->BuffList.back() = second.get();
    first.reset();
    kit->Step(1);
    EXPECT_EQ(secondAttr.updates, 1);
    EXPECT_EQ(firstAttr.updates, 2);
    buffs->BuffList.pop_back();
    second.reset();
    kit->Step(1);
    buffs->Add(101, caster, 0, nullptr);
    kit->Step(1);
    EXPECT_EQ(buffs->BuffList.size(), 2u);
    EXPECT_EQ(secondAttr.updates, 1);
}

// A removal started from another removal's hooks no longer stops the outer one, and no buff
// is recycled twice.
TEST_F(BuffMgrTest, NestedRemovalsFinishEveryRemoval) {
    BuffMgr* buffs = target->BuffMgr();
    TestCreature* other = kit->SpawnCreature({.name = "Other"});
    other->BuffMgr()->Add(101, caster, 0, nullptr);
    other->BuffMgr()->Add(101, caster, 0, nullptr);  // cover: the first goes to the pool
    const size_t pooled = BuffFactory::GetPool(101).size();
    buffs->Add(103, caster, 0, nullptr);
    buffs->Add(110, caster, 0, nullptr);
    buffs->Add(104, caster, 0, nullptr);
    // Every real removal of the 103 buff removes 110 and 104 by type, and 103 again.
    BuffRecord::onRealRemove = [&](Buff* b) {
        if (b->Deploy->id != 103) return;
        buffs->RemoveAllBuffByType(BuffDeploy::EBuffType::Buff);
        buffs->RemoveBuffById(103);
    };
    buffs->RemoveAllBuffByType(BuffDeploy::EBuffType::Buff);
    EXPECT_TRUE(buffs->BuffList.empty());
    EXPECT_EQ(buffs->GetFightTriggers().Count(), 0u);
    EXPECT_EQ(BuffFactory::GetPool(103).size(), 1u);
    EXPECT_EQ(BuffFactory::GetPool(110).size(), 1u);
    EXPECT_EQ(BuffFactory::GetPool(104).size(), 1u);
    EXPECT_EQ(BuffFactory::GetPool(101).size(), pooled);
}

// An add's override goes into the effect's own copy: the row's record, other buffs of the
// row and the row's description keep the row's values.
TEST_F(BuffMgrTest, OverridesNeverWriteTheRowsSharedRecord) {
    BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
    p->WriteBuffAttr(EBuffAttrType::END, EBuffAttrParam::ChangeFactor, 0.9f);
    target->BuffMgr()->Add(110, caster, 0, p);
    TestCreature* plain = kit->SpawnCreature({.name = "Plain"});
    plain->BuffMgr()->Add(110, caster, 0, nullptr);
    auto* row = TableMgr::GetDeploy<BuffDeploy>(110);
    ASSERT_TRUE(row);
    auto* record = dynamic_cast<BuffENDAttr::Param*>(row->GetAttrParams());
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->Factor, 0.25f);
    EXPECT_FLOAT_EQ(target->Trigger()->OnCalcAtkFactor(), 0.9f);
    EXPECT_FLOAT_EQ(plain->Trigger()->OnCalcAtkFactor(), 0.25f);
    // The overridden object, reused without overrides, is back on the row's values.
    target->BuffMgr()->RemoveBuffById(110);
    plain->BuffMgr()->RemoveBuffById(110);
    target->BuffMgr()->Add(110, caster, 0, nullptr);
    EXPECT_FLOAT_EQ(target->Trigger()->OnCalcAtkFactor(), 0.25f);
}

TEST_F(BuffMgrTest, RowsWithoutEffectObjectLiveWithoutBehaviour) {
    engine::LogCapture log;
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(108, caster, 0, nullptr);  // empty parameters: no object, nothing logged
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    buffs->Add(111, caster, 0, nullptr);  // a kind without a class
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "buffAttrTypeClass is not exist:AddCirtDamage"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Create Buff Attr Error, getType is Null : AddCirtDamage"));
    ASSERT_EQ(buffs->BuffList.size(), 2u);
    EXPECT_EQ(buffs->BuffList[0]->BuffAttr, nullptr);
    EXPECT_EQ(buffs->BuffList[1]->BuffAttr, nullptr);
    EXPECT_EQ(buffs->GetFightTriggers().Count(), 0u);
    kit->StepSeconds(11);
    EXPECT_FALSE(buffs->HasBuffId(108)) << "it still expires";
    EXPECT_TRUE(buffs->HasBuffId(111));
    buffs->ClearAll();
    EXPECT_TRUE(buffs->BuffList.empty());
}

// Queries and the attack value.
TEST_F(BuffMgrTest, QueriesAndSourceAttack) {
    BuffMgr* buffs = target->BuffMgr();
    EXPECT_FALSE(buffs->CheckBuffIsLayerMax(103));
    buffs->Add(103, caster, 0, nullptr);
    buffs->Add(101, caster, 1200, nullptr);
    buffs->Add(106, caster, 0, nullptr);
    EXPECT_FALSE(buffs->CheckBuffIsLayerMax(103));
    EXPECT_TRUE(buffs->CheckBuffIsLayerMax(101));
    EXPECT_TRUE(buffs->HasControlBuff());
    EXPECT_TRUE(buffs->HasBuffAttr(EBuffAttrType::END));
    EXPECT_EQ(buffs->GetBuffById(101)->GetSourceAtk(), 1200);
    EXPECT_EQ(buffs->GetBuffById(103)->GetSourceAtk(), caster->GetAtkSource());
    EXPECT_EQ(buffs->GetMasterId(101), 1);
    engine::LogCapture log;
    EXPECT_EQ(buffs->GetMasterId(999), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "buff表中没有该id"));
    EXPECT_EQ(buffs->GetBuffById(103)->GetDebugStr(), buffs->GetBuffById(103)->Deploy->GetDesc(1, false));
}

// A body effect that arrives after its buff began its removal is destroyed, never shown.
TEST_F(BuffMgrTest, BodyEffectArrivingAfterRemovalIsDestroyed) {
    EffectFactory::SetAnswerLater(true);
    BuffMgr* buffs = target->BuffMgr();
    buffs->Add(112, caster, 0, nullptr);
    Buff* b = buffs->GetBuffById(112);
    buffs->RemoveBuffById(112);
    kit->Step(2);
    ASSERT_EQ(kit->effectsCreated, std::vector<std::string>{"effect/body"});
    ASSERT_EQ(kit->effects.size(), 1u);
    EXPECT_FALSE(kit->effects[0]) << "destroyed on arrival";
    EXPECT_EQ(b->GetBodyEffect(), nullptr);

    // Arriving in time, it is bound to the carrier and played; removal takes it away.
    buffs->Add(112, caster, 0, nullptr);
    kit->Step(2);
    Buff* live = buffs->GetBuffById(112);
    Effect* body = live->GetBodyEffect();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->playing);
    EXPECT_EQ(body->GetTransform()->Parent(), target->GetCommonSlot(CommonSlot::Center));
    buffs->RemoveBuffById(112);
    kit->Step(1);
    EXPECT_EQ(live->GetBodyEffect(), nullptr);
    EffectFactory::SetAnswerLater(false);
}

// The endless mission's pool (bundled: mission 1001, pool 2) counts the carried buffs it
// lists, an id listed twice twice.
TEST(BuffMgrEndless, CountsCarriedBuffsOfTheEndlessPool) {
    CombatTestKit kit(CombatTest::SeedOf("CountsCarriedBuffsOfTheEndlessPool"),
                      {{"battle/buff/buff", BuffTable(Rows)},
                       {"battle/rougelikeBuff/poolConf",
                        "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n"
                        "1\t110\t2\t10\t0\t0\t1\t1\r\n2\t110\t2\t10\t0\t0\t1\t1\r\n"
                        "3\t101\t2\t10\t0\t0\t1\t1\r\n4\t103\t1\t10\t0\t0\t1\t1\r\n"
                        "5\t102\t2\t10\t0\t0\t1\t1\r\n"}});
    TestCreature* c = kit.SpawnCreature({.name = "C"});
    EXPECT_EQ(c->BuffMgr()->GetEndlessBuffCount(), 0);
    for (int32_t id : {110, 101, 103}) c->BuffMgr()->Add(id, c, 0, nullptr);
    EXPECT_EQ(c->BuffMgr()->GetEndlessBuffCount(), 3);
}

// The hero's body effects hide while he aims in first-person view and show again after,
// unless they were switched off (the hero dead).
TEST_F(BuffMgrTest, HeroBodyEffectsHideInFirstPersonView) {
    Character* hero = kit->SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    hero->BuffMgr()->Add(112, caster, 0, nullptr);
    Effect* body = hero->BuffMgr()->GetBuffById(112)->GetBodyEffect();
    ASSERT_TRUE(body);
    kit->Step(1);
    EXPECT_TRUE(body->GetGameObject()->ActiveSelf());
    hero->FpsArmsMgr()->InFps = true;
    kit->Step(1);
    EXPECT_FALSE(body->GetGameObject()->ActiveSelf());
    hero->FpsArmsMgr()->InFps = false;
    kit->Step(1);
    EXPECT_TRUE(body->GetGameObject()->ActiveSelf());
    hero->BuffMgr()->EnableAllEffect(false);
    kit->Step(1);
    EXPECT_FALSE(body->GetGameObject()->ActiveSelf());
}

}  // namespace
