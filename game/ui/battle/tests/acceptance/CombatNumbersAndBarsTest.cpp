// A small battle headless on the controlled clock, as the HUD will see it: a mission scene
// root with the battle camera of "camera/CameraRig.prefab", the hero from its factory, two
// gunmen and a boss of the bundled rows, every hit through the creatures' hit pipeline. The
// test opens the screen hero bar and the boss bar and drives the world hero bar after the
// camera, as the HUD root will. In order: the four kinds of world labels rise, fade and go
// back to their pool; an enemy's bar binds at its first hit and hides 3 s after the last
// change; a hit on the hero gives a red screen label and three tips leave the queue half a
// second apart; the boss bar shows 2 s after the boss with "ShowBossHpBar" and the world
// hero bar stays up; after "WaveEnd" and the scene leave the pools are empty and the tips
// dropped.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/battle/UIBossHpBar.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/battle/UiHurtNumberScreen.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

constexpr int32_t GunmanRow = 1;
constexpr int32_t BossRow = 540;

int bossBarEvents = 0;
void OnShowBossHpBar(const EventArg&) { ++bossBarEvents; }

class CombatNumbersAndBars : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    CombatNumbersAndBars() : kit(53) {
        resources.StartDatabase();
        TestUiRoot::Make();
        XUI_CacheMissionUi::ClearAll();
        XUI_CacheInstance::ClearAll();
        UiHurtNumberX::Clear();
        UiChrHp::showBoss = false;
        bossBarEvents = 0;
        GameEventCenter::AddListener("ShowBossHpBar", &OnShowBossHpBar);
    }
    ~CombatNumbersAndBars() override {
        GameEventCenter::RemoveListener("ShowBossHpBar", &OnShowBossHpBar);
        XUI_CacheMissionUi::ClearAll();
        XUI_CacheInstance::ClearAll();
        UiHurtNumberX::Clear();
        GamePlayer::SetActiveCharacter(nullptr);
        UiChrHp::showBoss = false;
    }

    // One frame of the running game: the engine's frame, the session's tick (the hero's
    // tips), then the world hero bar after the camera.
    void Frame() {
        kit.Step(1);
        GamePlayer::Update();
        if (UiChrHp* bar = heroBar.Get()) bar->AfterCameraUpdate();
    }
    bool FramesUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void Seconds(float s) {
        const float end = engine::Time::GameTime() + s - 1e-4f;
        while (engine::Time::GameTime() < end) Frame();
    }

    // A hit of the hero's through the pipeline; the hit points it took.
    int64_t Shoot(Creature* target, bool head = false) {
        DamageParam* d = DamageParamPool::Create(1, hero->GetAtk(), hero);
        if (!d) return -1;
        d->HitHead = head;
        const int64_t before = target->AttrMgr()->GetCurHp();
        target->Hit(hero, 1, hero->Center(), d, EDamageType::Bullet);
        return before - target->AttrMgr()->GetCurHp();
    }
    static XUI_CacheMissionUi::List& WorldInUse() {
        return XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType());
    }
    static XUI_CacheMissionUi::List& WorldIdle() {
        return XUI_CacheMissionUi::GetCachePool(UiHurtNumberX::StaticType());
    }
    static XUI_CacheInstance::List& ScreenInUse() {
        return XUI_CacheInstance::GetActiveInstances(UiHurtNumberScreen::StaticType());
    }
    static float Alpha(const engine::Component* c) {
        const auto* g = c ? c->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return g ? g->Alpha() : 1.0f;
    }
    // The world label that the hit made (it may wait for the template).
    UiHurtNumberX* LabelAfter(const std::function<void()>& hit) {
        const size_t before = hurtCalls.numbers.size();
        std::vector<engine::Ref<UiHurtNumberX>> known;
        for (const auto& r : WorldInUse()) known.emplace_back(static_cast<UiHurtNumberX*>(r.Get()));
        hit();
        EXPECT_EQ(hurtCalls.numbers.size(), before + 1) << "one number asked for";
        UiHurtNumberX* found = nullptr;
        FramesUntil([&] {
            for (const auto& r : WorldInUse()) {
                auto* w = static_cast<UiHurtNumberX*>(r.Get());
                bool old = false;
                for (const auto& k : known) old = old || k.Get() == w;
                if (!old) found = w;
            }
            return found != nullptr;
        });
        return found;
    }

    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
    engine::Ref<UiChrHp> heroBar;
};

TEST_F(CombatNumbersAndBars, HitsNumbersBarsTipsAndTheBossBarThroughASmallBattle) {
    // ---- The battle: mission root, hero, battle camera, two gunmen and a boss ----
    Mission* mission = kit.StartMission();
    ASSERT_TRUE(mission);
    hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .hp = 100000, .attack = 100});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    mission->InitCamera();
    ASSERT_TRUE(FramesUntil([] { return CameraMain::Instance() != nullptr; }, 120)) << "no battle camera";
    ASSERT_TRUE(CameraMain::GetFpsCamera());
    MonsterBase* first = kit.SpawnMonsterOfRow(GunmanRow, {.name = "GunmanA", .position = {-2, 0, 10}, .hp = 100000});
    MonsterBase* second = kit.SpawnMonsterOfRow(GunmanRow, {.name = "GunmanB", .position = {2, 0, 10}, .hp = 100000});
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->Deploy()->showHurtNum && first->Deploy()->showHpHud);

    // The views the HUD root opens for these widgets.
    UiChrHp::Create([this](UiChrHp* bar) { heroBar = bar; });
    XUI_Manager::Show<UiChrHp2D>(nullptr);
    UIBossHpBar* bossBar = nullptr;
    XUI_Manager::Show<UIBossHpBar>([&bossBar](UIBossHpBar* v) { bossBar = v; });
    ASSERT_TRUE(FramesUntil([&] { return heroBar.Get() && bossBar && XUI_Manager::GetInstance<UiChrHp2D>(); }));
    Frame();

    // ---- 1. World labels: body, head shot, critical, cancelled ----
    EXPECT_EQ(first->Hud(), nullptr) << "no bar before the first hit";
    int64_t lost = 0;
    UiHurtNumberX* body = LabelAfter([&] { lost = Shoot(first); });
    ASSERT_NE(body, nullptr);
    ASSERT_GT(lost, 0);
    EXPECT_EQ(body->UiBind()->label->text(), std::to_string(lost));
    EXPECT_EQ(body->UiBind()->label->NumberStyle(), ENumberStyle::Default);
    EXPECT_EQ(Alpha(body->UiBind()->PreciseIcon.Get()), 0.0f);

    UiHurtNumberX* head = LabelAfter([&] { lost = Shoot(first, true); });
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->UiBind()->label->text(), std::to_string(lost));
    EXPECT_GT(Alpha(head->UiBind()->PreciseIcon.Get()), 0.0f) << "the head-shot mark";
    EXPECT_EQ(head->UiBind()->PreciseIcon->GetColor(), UiHurtNumberX::HitHeadColor);

    TestRule* heroRule = kit.AddRule(hero);
    heroRule->critRate = 1;
    heroRule->critDamage = 1;
    UiHurtNumberX* crit = LabelAfter([&] { lost = Shoot(first); });
    heroRule->critRate = 0;
    ASSERT_NE(crit, nullptr);
    EXPECT_EQ(crit->UiBind()->label->NumberStyle(), ENumberStyle::Cirt);
    EXPECT_EQ(crit->UiBind()->label->text(), std::to_string(lost));

    // A hit its target's rules take in full: nothing lost, "-0".
    TestRule* firstRule = kit.AddRule(first);
    firstRule->reducePercent = 1;
    UiHurtNumberX* cancelled = LabelAfter([&] { lost = Shoot(first); });
    firstRule->reducePercent = 0;
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(cancelled->UiBind()->label->text(), "-0");

    // They rise, fade and go back to the pool.
    const std::vector<engine::Ref<UiHurtNumberX>> labels = {body, head, crit, cancelled};
    const engine::Vector3 start = cancelled->GetTransform()->Position();
    ASSERT_TRUE(FramesUntil([&] { return cancelled->InFade(); }));
    EXPECT_GT(cancelled->GetTransform()->Position().y, start.y) << "risen";
    ASSERT_TRUE(FramesUntil([&] {
        for (const auto& l : labels)
            if (!l.Get() || !l.Get()->InCache) return false;
        return true;
    })) << "faded back to the pool";
    EXPECT_TRUE(WorldInUse().empty());
    EXPECT_EQ(WorldIdle().size(), 4u);

    // ---- 2. The enemy bar: bound at the first hit, hidden 3 s after the last change ----
    ASSERT_NE(first->Hud(), nullptr) << "the first hit bound a bar";
    EXPECT_EQ(first->Hud()->Master.Get(), first);
    EXPECT_EQ(second->Hud(), nullptr);
    LabelAfter([&] { Shoot(second); });
    ASSERT_TRUE(FramesUntil([&] { return second->Hud() != nullptr; }));
    UIMonsterHUD* bar = second->Hud();
    EXPECT_EQ(bar->Master.Get(), second);
    Frame();
    EXPECT_GT(Alpha(bar), 0.0f);
    Seconds(2.8f);
    EXPECT_GT(Alpha(bar), 0.0f) << "still within its 3 s";
    Seconds(0.4f);
    EXPECT_EQ(Alpha(bar), 0.0f) << "hidden 3 s after the last change";

    // ---- 3. The hero: a red screen label, then three tips half a second apart ----
    DamageParam* onHero = DamageParamPool::Create(1, first->GetAtk(), first);
    ASSERT_TRUE(onHero);
    const int64_t heroBefore = hero->AttrMgr()->GetCurHp();
    const size_t screenBefore = ScreenInUse().size();
    hero->Hit(first, 1, first->Center(), onHero, EDamageType::Bullet);
    ASSERT_EQ(ScreenInUse().size(), screenBefore + 1) << "the hero's label is made at once";
    auto* screen = static_cast<UiHurtNumberScreen*>(ScreenInUse().back().Get());
    EXPECT_EQ(screen->UiBind()->label->text(), std::to_string(heroBefore - hero->AttrMgr()->GetCurHp()));
    EXPECT_EQ(screen->UiBind()->PreciseIcon->GetColor(), UiHurtNumberX::LocalHurtColor);
    EXPECT_EQ(screen->RectTransform()->AnchoredPosition(), engine::Vector2(130, -200));
    EXPECT_TRUE(WorldInUse().empty()) << "no world label over the hero";

    Seconds(0.6f);  // the last tip shown is older than half a second
    for (const char* text : {"a", "b", "c"}) UiHurtNumberX::CreateBuffTips(hero, text, engine::Color::Yellow, 0, 0);
    const float raised = engine::Time::GameTime();
    std::vector<float> starts;
    std::vector<std::string> texts;
    size_t shown = ScreenInUse().size();
    // The session's tick of this frame comes first.
    GamePlayer::Update();
    for (int i = 0; i < 80 && starts.size() < 3; ++i) {
        if (ScreenInUse().size() > shown) {
            auto* s = static_cast<UiHurtNumberScreen*>(ScreenInUse().back().Get());
            starts.push_back(engine::Time::GameTime() - raised);
            texts.push_back(std::string(s->UiBind()->BuffLabel->GetText()));
        }
        shown = ScreenInUse().size();
        Frame();
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    const float frame = engine::Time::DeltaTime();
    EXPECT_FLOAT_EQ(starts[0], 0);
    EXPECT_NEAR(starts[1], 0.5f, frame + 1e-4f);
    EXPECT_NEAR(starts[2], 1.0f, 2 * frame + 1e-4f);

    // ---- 4. The boss bar 2 s after the boss, the world hero bar up meanwhile ----
    Seconds(3.2f);  // the hero's loss is more than 3 s old: its world bar is down
    ASSERT_FALSE(heroBar->CanShow());
    MonsterBase* boss = kit.SpawnMonsterOfRow(BossRow, {.name = "Boss", .position = {0, 0, 14}, .hp = 200000});
    ASSERT_TRUE(boss);
    boss->SetIntensity(MonsterIntensity::Boss);
    GameEventCenter::Send("MonsterCreate", boss);  // as the wave's creation event does
    EXPECT_EQ(bossBar->Monster(), boss);
    Seconds(1.9f);
    EXPECT_FALSE(bossBar->Bind()->Root->ActiveSelf());
    EXPECT_EQ(bossBarEvents, 0);
    Seconds(0.2f);
    EXPECT_TRUE(bossBar->Bind()->Root->ActiveSelf()) << "2 s after the boss";
    EXPECT_EQ(bossBarEvents, 1) << "\"ShowBossHpBar\" sent";
    EXPECT_EQ(bossBar->Bind()->Name->GetText(), boss->Deploy()->name);
    EXPECT_FALSE(XUI_Manager::GetInstance<UiChrHp2D>()->Bind()->Root->GetGameObject()->ActiveSelf())
        << "the screen hero bar makes way";
    Seconds(4.0f);
    EXPECT_TRUE(heroBar->CanShow()) << "the world hero bar stays up with the boss bar";
    EXPECT_EQ(boss->Hud(), nullptr) << "a boss gets no enemy bar";
    Shoot(boss);
    Frame();
    EXPECT_EQ(boss->Hud(), nullptr);

    // ---- 5. The wave's end and the scene leave ----
    GameEventCenter::Send("WaveEnd");
    EXPECT_FALSE(bossBar->Bind()->Root->ActiveSelf());
    EXPECT_FALSE(UiChrHp::showBoss);
    EXPECT_TRUE(XUI_Manager::GetInstance<UiChrHp2D>()->Bind()->Root->GetGameObject()->ActiveSelf());
    UiHurtNumberX::CreateBuffTips(hero, "d", engine::Color::Yellow, 0, 0);
    UiHurtNumberX::CreateBuffTips(hero, "e", engine::Color::Yellow, 0, 0);
    ASSERT_FALSE(UiHurtNumberX::_selfHurtList.empty());
    engine::Object::DestroyNow(mission->GetGameObject());  // the scene flow leaves the mission
    Frame();
    EXPECT_TRUE(UiHurtNumberX::_selfHurtList.empty()) << "the pending tips were dropped";
    for (const engine::TypeInfo* t :
         {&UiHurtNumberX::StaticType(), &UIMonsterHUD::StaticType(), &UiChrHp::StaticType()}) {
        EXPECT_TRUE(XUI_CacheMissionUi::GetActiveInstances(*t).empty()) << t->FullName();
        EXPECT_TRUE(XUI_CacheMissionUi::GetCachePool(*t).empty()) << t->FullName();
    }
    EXPECT_TRUE(ScreenInUse().empty());
    EXPECT_TRUE(XUI_CacheInstance::GetCachePool(UiHurtNumberScreen::StaticType()).empty());
    EXPECT_EQ(XUI_Manager::GetInstance<UIBossHpBar>(), nullptr);
}

}  // namespace
