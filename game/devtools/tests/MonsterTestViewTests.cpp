// The monster test view over the bundled template: its list by class, the spawn in front
// of the hero, the buff switches, the hit-point buttons and kill all; and the overlay's X.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Button.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/DebugMain.h"
#include "game/devtools/UiMonsterTestView.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// What a test needs from one CreateMonster call: its arguments 0, 2 and 4, and whether argument 5,
// the creator, was given.
struct Spawned {
    int32_t id;
    int32_t level;
    engine::Vector3 position;
    bool withCreator;
};
std::vector<Spawned> spawned;

// Runs the monster view on the combat kit with a UI root and an active hero. The view is reached
// through its static Instance, which is cleared before and after each test so that Show builds a
// new one. Tests fire the widgets' events directly and read the result from the list, the buffs or
// the hit points.
class MonsterTestView : public CombatTest {
protected:
    MonsterTestView() {
        kit.EnsureResources();
        TestUiRoot::Make();
        UiMonsterTestView::Instance = nullptr;
        // The spawn test works from this place: 5 ahead of x 1 is the x 6 it expects, with z still
        // 2.
        hero = kit.SpawnCharacter({.name = "Hero", .position = {1, 0, 2}});
        GamePlayer::SetActiveCharacter(hero);
        spawned.clear();
    }
    ~MonsterTestView() override {
        // Drops the patches of a test that stopped at a failed ASSERT before it could remove its
        // own.
        hp::RemoveAllPatches();
        UiMonsterTestView::Instance = nullptr;
        GamePlayer::SetActiveCharacter(nullptr);
        Operator::CurOperator = EOperator::Mobile;
    }

    // Waits up to 120 frames, because the grid is not there as soon as Show returns. If the time
    // runs out, the result is null or a view that has no grid yet.
    UiMonsterTestView* Open() {
        UiMonsterTestView::Show();
        for (int i = 0; i < 120 && !(UiMonsterTestView::Instance.Get() && Started()); ++i) kit.Step();
        return View();
    }
    // Looks the component up anew on each call, so it follows Instance and is null when there is
    // no view.
    UiMonsterTestView* View() {
        engine::GameObject* go = UiMonsterTestView::Instance.Get();
        return go ? go->GetComponent<UiMonsterTestView>() : nullptr;
    }
    bool Started() { return View() && View()->Grid(); }
    // The entries' texts, in list order.
    std::vector<std::string> Entries() {
        // Without a view or a grid the result is empty, just as for an empty list; tests therefore
        // assert Open() first.
        std::vector<std::string> out;
        engine::GameObject* grid = View() ? View()->Grid() : nullptr;
        if (!grid) return out;
        for (engine::Transform* child : grid->GetTransform()->Children()) {
            engine::Transform* label = child->Find("Text");
            XUI_Text* text = label ? label->GetGameObject()->GetComponent<XUI_Text>() : nullptr;
            // An entry without a label keeps its place in the result, so the comparison shows
            // which one it is.
            out.push_back(text ? text->GetBaseText() : "<no text>");
        }
        return out;
    }
    // Invokes the click event itself, with no pointer or hit test involved. The view must already
    // be open, since View() is used unchecked.
    void Press(const char* name) {
        engine::Transform* t = View()->GetGameObject()->GetTransform()->Find(name);
        ASSERT_TRUE(t) << name;
        engine::Button* b = t->GetGameObject()->GetComponent<engine::Button>();
        ASSERT_TRUE(b) << name;
        b->onClick.Invoke();
    }
    void Switch(const char* name, bool on) {
        engine::Transform* t = View()->GetGameObject()->GetTransform()->Find(name);
        ASSERT_TRUE(t) << name;
        XUI_Toggle* toggle = t->GetGameObject()->GetComponent<XUI_Toggle>();
        ASSERT_TRUE(toggle) << name;
        // Fires the event with the wanted value and does not set the toggle, so the handler runs
        // whatever state the toggle was in.
        toggle->onValueChanged.Invoke(on);
    }
    // The bundled rows of the class, as the list writes them.
    static std::vector<std::string> RowsOf(const std::string& className) {
        std::vector<std::string> out;
        // Uses the view's own class filter, so a comparison with it checks the list's order and
        // text; the limits of each class are checked separately, by id.
        for (MonsterDeploy* row : TableMgr::GetTable<MonsterDeploy>())
            if (UiMonsterTestView::InClass(className, row->id)) out.push_back(std::to_string(row->id) + row->name);
        return out;
    }

    Character* hero = nullptr;
};

TEST_F(MonsterTestView, ClassRangesAndTheListRebuiltPerClass) {
    // The cases sit on the edges of the ranges: Box takes 3000 to 4999 and MonsterSwitch 5000 to
    // 9999. The id 10000 is in neither MonsterSwitch nor MonsterDoodad, which starts at 10001. An
    // unknown class contains nothing.
    const struct {
        const char* cls;
        int32_t id;
        bool in;
    } ranges[] = {{"Monster", 2999, true},
                  {"Monster", 3000, false},
                  {"Box", 3000, true},
                  {"Box", 4999, true},
                  {"Box", 5000, false},
                  {"MonsterSwitch", 5000, true},
                  {"MonsterSwitch", 9999, true},
                  {"MonsterSwitch", 10000, false},
                  {"MonsterDoodad", 10000, false},
                  {"MonsterDoodad", 10001, true},
                  {"Nothing", 1, false}};
    for (const auto& r : ranges) EXPECT_EQ(UiMonsterTestView::InClass(r.cls, r.id), r.in) << r.cls << " " << r.id;

    ASSERT_TRUE(Open());
    // Without this, two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(RowsOf("Monster").empty());
    EXPECT_EQ(Entries(), RowsOf("Monster")) << "the first frame lists the Monster class";
    EXPECT_EQ(Entries().front(), "1" + TableMgr::GetDeploy<MonsterDeploy>(1)->name) << "id and name together";
    // The list is read straight after the press, with no step between, so the old entries must
    // leave the grid within the click itself.
    Press("MonsterDebuffBox");
    EXPECT_EQ(Entries(), std::vector<std::string>{}) << "no bundled box rows: an empty list";
    Press("MonsterDoodadClass");
    EXPECT_EQ(Entries(), RowsOf("MonsterDoodad")) << "the old entries are gone";
    Press("MonsterClass");
    EXPECT_EQ(Entries(), RowsOf("Monster"));
}

TEST_F(MonsterTestView, AnEntrySpawnsItsRowFiveAheadOfTheHeroAtTheWaveLevel) {
    // A yaw of 90 turns forward to +x, so 5 ahead of (1, 0, 2) is (6, 0, 2).
    hero->GetTransform()->SetEulerAngles({0, 90, 0});  // facing +x
    ASSERT_TRUE(hp::InstallPatch("MonsterFactory.CreateMonster", [](hp::Call& call) {
        spawned.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(2), call.Arg<engine::Vector3>(4),
                           call.Arg<Creature*>(5) != nullptr});
        call.SetVoidResult();
    }));
    ASSERT_TRUE(Open());
    engine::GameObject* grid = View()->Grid();
    ASSERT_GT(grid->GetTransform()->ChildCount(), 0);
    // The first entry belongs to row 1, as the list test shows, hence the id expected below.
    grid->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].id, 1);
    EXPECT_EQ(spawned[0].level, 1) << "outside a mission";
    // Compared with a tolerance, because the turn by 90 degrees is not exact in floating point.
    EXPECT_NEAR(spawned[0].position.x, 6, 1e-4);
    EXPECT_NEAR(spawned[0].position.z, 2, 1e-4);
    EXPECT_TRUE(spawned[0].withCreator);

    // In a mission's third wave the level is the prop row's (bundled prop_1: wave 3 → 3).
    kit.StartMission({.id = 1, .type = ESceneType::Normal, .waveCount = 3});
    ASSERT_TRUE(kit.MissionWaves());
    // The wave is set by hand, so the level can be read without playing through the first two
    // waves.
    kit.MissionWaves()->CurWave = kit.MissionWave(3);
    EXPECT_EQ(UiMonsterTestView::SpawnLevel(), 3);
    kit.MissionWaves()->CurWave = nullptr;
    EXPECT_EQ(UiMonsterTestView::SpawnLevel(), 1) << "no current wave";
}

TEST_F(MonsterTestView, SwitchesAndHitPointButtonsActOnTheHerosEnemiesOnly) {
    // The 1000 hit points make the later results easy to follow: 40 percent is 400.
    MonsterBase* a = kit.SpawnMonster({.name = "A", .position = {0, 0, 5}, .hp = 1000});
    MonsterBase* b = kit.SpawnMonster({.name = "B", .position = {3, 0, 5}, .hp = 1000});
    MonsterBase* friendOfHero = kit.SpawnMonster({.name = "F", .position = {6, 0, 5}, .team = TeamType::Self});
    ASSERT_TRUE(a && b && friendOfHero);
    ASSERT_TRUE(Open());

    Switch("character_wudi", true);
    EXPECT_TRUE(hero->BuffMgr()->HasBuffId(1));
    Switch("character_wudi", false);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(1));

    // The switches pass their buffs to ToggleBuff: patrol 5, maximum hit points 3, stop-move 4.
    static std::vector<std::pair<int, bool>> toggled;
    // Static so that the patch can reach it without a capture, and therefore emptied by hand.
    toggled.clear();
    ASSERT_TRUE(hp::InstallPatch("UiMonsterTestView.ToggleBuff", [](hp::Call& call) {
        toggled.emplace_back(call.Arg<int>(0), call.Arg<bool>(1));
        // Runs the real method after recording the call, so the buffs are applied as well and the
        // checks below can look for them.
        call.Body();
    }));
    Switch("patrol", true);
    Switch("maxhp", true);
    Switch("stopmove", true);
    Switch("patrol", false);
    EXPECT_EQ(toggled, (std::vector<std::pair<int, bool>>{{5, true}, {3, true}, {4, true}, {5, false}}));
    hp::InstallPatch("UiMonsterTestView.ToggleBuff", nullptr);

    // Off removes every buff of the id, whoever added it, and nothing else; the hero's
    // team is left alone.
    EXPECT_TRUE(a->BuffMgr()->HasBuffId(3));
    EXPECT_FALSE(friendOfHero->BuffMgr()->HasBuffId(3));
    // Replaces the buff the switch gave with one added on the monster's own behalf, so that the
    // two monsters hold it from different sources.
    b->BuffMgr()->RemoveBuffById(3);
    b->BuffMgr()->Add(3, b, 0, nullptr);
    a->BuffMgr()->Add(1, a, 0, nullptr);
    UiMonsterTestView::ToggleBuff(3, false);
    EXPECT_FALSE(a->BuffMgr()->HasBuffId(3));
    EXPECT_FALSE(b->BuffMgr()->HasBuffId(3));
    EXPECT_TRUE(a->BuffMgr()->HasBuffId(1)) << "only that id goes";
    // Taken off again, so that the hit-point and kill checks start without this extra buff.
    a->BuffMgr()->RemoveBuffById(1);

    Press("hp40");
    // 1000 × 0.4 = 400, read at once after the press. Buff 2 arrives with the same press.
    EXPECT_EQ(a->AttrMgr()->GetCurHp(), 400);
    EXPECT_TRUE(a->BuffMgr()->HasBuffId(2));
    EXPECT_EQ(friendOfHero->AttrMgr()->GetCurHp(), friendOfHero->AttrMgr()->GetFullHp());
    Press("add100000Hp");
    // Despite the button's name the value is set and not added: the full hit points go from 1000
    // to 100000, not to 101000.
    EXPECT_EQ(a->AttrMgr()->GetFullHp(), 100000);
    EXPECT_EQ(b->AttrMgr()->GetCurHp(), 100000);
    EXPECT_NE(friendOfHero->AttrMgr()->GetFullHp(), 100000);

    Press("killall");
    EXPECT_TRUE(a->InDie());
    EXPECT_TRUE(b->InDie());
    EXPECT_FALSE(friendOfHero->InDie());

    Press("close");
    // Closing only deactivates the object. Instance still points to it, which lets Show bring the
    // same view back.
    EXPECT_FALSE(UiMonsterTestView::Instance->ActiveSelf());
    UiMonsterTestView::Show();
    EXPECT_TRUE(UiMonsterTestView::Instance->ActiveSelf()) << "shown again, not made again";
}

TEST_F(MonsterTestView, TheOverlaysXOpensItThenHidesAndShowsIt) {
    Mission* mission = kit.StartMission({.id = 1, .type = ESceneType::Debug, .waveCount = 1});
    DebugMain* overlay = mission->GetGameObject()->AddComponent<DebugMain>();
    overlay->X();
    // X has already asked for the view; Open() shows it once more and waits until its grid exists,
    // so the next X finds a finished view to hide.
    ASSERT_TRUE(Open());
    EXPECT_EQ(XUI_Manager::GetInstance<UiMonsterTestView>(), View());
    overlay->X();
    EXPECT_FALSE(UiMonsterTestView::Instance->ActiveSelf());
    overlay->X();
    EXPECT_TRUE(UiMonsterTestView::Instance->ActiveSelf());
}

TEST_F(MonsterTestView, AViewWithoutItsWidgetsSkipsThem) {
    // Built by hand on an object without children, so none of the widgets the view looks for can
    // be found.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    UiMonsterTestView* view = bare->AddComponent<UiMonsterTestView>();
    kit.Step(2);
    EXPECT_EQ(view->Grid(), nullptr);
    // This call and the next have no expectation of their own; the test passes if they return
    // without a grid to fill or an enemy to change.
    view->ShowGrad("Monster");
    UiMonsterTestView::lockHp(0.2f);
    EXPECT_EQ(view->CharacterAtStart(), hero);
}

}  // namespace
