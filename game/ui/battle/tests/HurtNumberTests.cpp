// Floating damage numbers and combat tips: world labels over enemies (pooled, 10 alive,
// rising and fading with a constant apparent size), screen labels over the local hero,
// and the hero's tips paced one per 0.5 s of game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/ui/battle/UiHurtNumberScreen.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/ui/battle/tests/HurtNumberFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

using Color = engine::Color;

class HurtNumbers : public HurtNumberFixture {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // Clear drops waiting tips but keeps the time of the last one, so that time is set by hand. At
    // -100 the 0.5 s spacing has long passed and a test's first tip is not held back.
    void SetUp() override {
        HurtNumberFixture::SetUp();
        UiHurtNumberX::Clear();
        UiHurtNumberX::_lastShowSelfTime = -100.0f;
    }
    // Runs in reverse of SetUp: the label state is cleared while the camera rig and the pools of
    // the base fixture still exist.
    void TearDown() override {
        UiHurtNumberX::Clear();
        HurtNumberFixture::TearDown();
    }

    // World labels live in the mission pool, screen labels in the instance pool below. These
    // helpers return the live lists, so a size must be copied before the call it is compared with.
    static XUI_CacheMissionUi::List& WorldInUse() {
        return XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType());
    }
    static XUI_CacheMissionUi::List& WorldIdle() {
        return XUI_CacheMissionUi::GetCachePool(UiHurtNumberX::StaticType());
    }
    static XUI_CacheInstance::List& ScreenInUse() {
        return XUI_CacheInstance::GetActiveInstances(UiHurtNumberScreen::StaticType());
    }
    // The newest world label once one more than `before` is in use.
    UiHurtNumberX* NewWorldLabel(size_t before) {
        // The first label waits for its template to load, later ones may be there at once. New
        // labels join at the back of the list. Null means none appeared in the 400 frames.
        if (!StepUntil([&] { return WorldInUse().size() > before; })) return nullptr;
        return static_cast<UiHurtNumberX*>(WorldInUse().back().Get());
    }
    UiHurtNumberX* HitEnemy(const DamageParam& d) {
        // Counted before the request, because an idle label is placed within the call and would
        // otherwise be missed.
        const size_t before = WorldInUse().size();
        UiHurtNumberX::CreateHurtNumber(enemy, enemy->Center(), &d);
        return NewWorldLabel(before);
    }
    UiHurtNumberScreen* HitHero(const DamageParam& d) {
        const size_t before = ScreenInUse().size();
        UiHurtNumberX::CreateHurtNumber(hero, hero->Center(), &d);
        // No frame is stepped: a screen label is made within the call or not at all, and null
        // reports the latter.
        if (ScreenInUse().size() <= before) return nullptr;
        return static_cast<UiHurtNumberScreen*>(ScreenInUse().back().Get());
    }
};

// Sets the value alone, so each case states just the fields in which it differs from a plain hit.
DamageParam Damage(int64_t value) {
    DamageParam d;
    d.HurtValue = value;
    return d;
}

TEST_F(HurtNumbers, WorldLabelsShowTheHitAsItWas) {
    struct Case {
        const char* what;
        DamageParam d;
        std::string text;
        ENumberStyle style;
        Color color;
        bool precise, cureMark;
        float scale;
    };
    // Applies a setter to a copy of a plain hit, which lets a table row hold its changes inline.
    auto with = [](int64_t v, auto set) {
        DamageParam d = Damage(v);
        set(d);
        return d;
    };
    const Color black(0, 0, 0, 1);
    // The text is the value plus the shield part, 100 + 20 = 120. A hit of 0 or less reads "-0",
    // while a heal takes a plus sign, even at 0. From 12345 the text is shortened to "12.3K".
    const std::vector<Case> cases = {
        {"body", Damage(120), "120", ENumberStyle::Default, UiHurtNumberX::DefaultColor, false, false, 1},
        {"shield part counts", with(100, [](DamageParam& d) { d.ShieldHurtValue = 20; }), "120", ENumberStyle::Default,
         UiHurtNumberX::DefaultColor, false, false, 1},
        {"head shot", with(120, [](DamageParam& d) { d.HitHead = true; }), "120", ENumberStyle::Default,
         UiHurtNumberX::HitHeadColor, true, false, 1},
        {"cancelled", Damage(0), "-0", ENumberStyle::Default, UiHurtNumberX::DefaultColor, false, false, 1},
        {"negative", Damage(-5), "-0", ENumberStyle::Default, UiHurtNumberX::DefaultColor, false, false, 1},
        {"heal of 0", with(0, [](DamageParam& d) { d.IsCure = true; }), "+0", ENumberStyle::Default,
         UiHurtNumberX::CureColor, false, true, 1},
        {"head-shot heal",
         with(50,
              [](DamageParam& d) {
                  // Healing wins over the head shot: the label takes the cure color and the cure
                  // mark, and the precise mark stays hidden.
                  d.IsCure = true;
                  d.HitHead = true;
              }),
         "+50", ENumberStyle::Default, UiHurtNumberX::CureColor, false, true, 1},
        {"critical grenade",
         with(300,
              [](DamageParam& d) {
                  // The critical style wins over the grenade's Fire style, and a critical label is
                  // drawn at 1.3 times the size.
                  d.IsCirt = true;
                  d.DamageType = EDamageType::Grenades;
              }),
         "300", ENumberStyle::Cirt, UiHurtNumberX::DefaultColor, false, false, 1.3f},
        {"grenade", with(300, [](DamageParam& d) { d.DamageType = EDamageType::Grenades; }), "300", ENumberStyle::Fire,
         UiHurtNumberX::DefaultColor, false, false, 1},
        {"critical heal",
         with(40,
              [](DamageParam& d) {
                  // A critical heal gets the larger size but not the critical style.
                  d.IsCure = true;
                  d.IsCirt = true;
              }),
         "+40", ENumberStyle::Default, UiHurtNumberX::CureColor, false, true, 1.3f},
        {"the hit's style", with(9, [](DamageParam& d) { d.HurtNumberStyle = ENumberStyle::Fire; }), "9",
         ENumberStyle::Fire, UiHurtNumberX::DefaultColor, false, false, 1},
        {"black custom", with(7, [&](DamageParam& d) { d.HurtNumberColor = black; }), "7", ENumberStyle::Default, black,
         false, false, 1},
        {"custom over a head shot",
         with(7,
              [](DamageParam& d) {
                  // A custom color replaces the head-shot color, yet the precise mark still shows
                  // and takes the custom color too. Color and mark are decided separately.
                  d.HitHead = true;
                  d.HurtNumberColor = UiHurtNumberX::ExtraBulletColor;
              }),
         "7", ENumberStyle::Default, UiHurtNumberX::ExtraBulletColor, true, false, 1},
        {"large", Damage(12345), "12.3K", ENumberStyle::Default, UiHurtNumberX::DefaultColor, false, false, 1},
    };
    for (const Case& c : cases) {
        UiHurtNumberX* w = HitEnemy(c.d);
        ASSERT_NE(w, nullptr) << c.what;
        xHurtNumBind* b = w->UiBind();
        EXPECT_EQ(b->label->text(), c.text) << c.what;
        EXPECT_EQ(b->label->NumberStyle(), c.style) << c.what;
        EXPECT_EQ(b->label->Images().empty() ? c.color : b->label->Images()[0]->GetColor(), c.color) << c.what;
        EXPECT_EQ(b->PreciseIcon->GetColor(), c.color) << c.what;
        EXPECT_TRUE(Shown(b->label.Get())) << c.what;
        EXPECT_EQ(Shown(b->PreciseIcon.Get()), c.precise) << c.what;
        EXPECT_EQ(Shown(b->EnemyIcon.Get()), c.cureMark) << c.what;
        if (c.cureMark) EXPECT_EQ(b->EnemyIcon->GetColor(), UiHurtNumberX::CureColor) << c.what;
        EXPECT_FALSE(Shown(b->BuffLabel.Get())) << c.what;
        EXPECT_FLOAT_EQ(w->CurrScale(), c.scale) << c.what;
        EXPECT_TRUE(w->InMove()) << c.what;
        // Hands the label back before the next case. The table has more rows than the 10 labels
        // that can be alive; past that limit a label is taken over, the list stops growing and
        // HitEnemy would wait in vain.
        w->DestroyHurtNumber();
    }
}

TEST_F(HurtNumbers, RandomDamageIsRedOnlyAboveOneAndAHalf) {
    // 1.5 itself is still white and 1.51 is red. A factor of 0 means no random damage, so the
    // percentage is hidden.
    const struct {
        float ranDmg;
        bool shown;
        Color color;
    } cases[] = {{1.5f, true, Color::White}, {1.51f, true, Color(1, 0, 0, 1)}, {0.0f, false, Color::White}};
    for (const auto& c : cases) {
        DamageParam d = Damage(10);
        d.HurtNumberRanDmg = c.ranDmg;
        UiHurtNumberX* w = HitEnemy(d);
        ASSERT_NE(w, nullptr);
        XUI_NumberImage* pct = w->UiBind()->RandomDmg.Get();
        EXPECT_EQ(Shown(pct), c.shown) << c.ranDmg;
        if (c.shown) {
            EXPECT_EQ(pct->text(), XUI_Utility::ToPercent(c.ranDmg, 0)) << c.ranDmg;
            ASSERT_FALSE(pct->Images().empty());
            EXPECT_EQ(pct->Images()[0]->GetColor(), c.color) << c.ranDmg;
            // Placed after the value's characters ("10": two).
            EXPECT_FLOAT_EQ(pct->RectTransform()->AnchoredPosition().x, w->UiBind()->label->width() * 3);
        }
        // Returned so that the next case finds the in-use count back at its start.
        w->DestroyHurtNumber();
    }
}

TEST_F(HurtNumbers, TheHeroGetsARedScreenLabelAndNoWorldLabel) {
    const Color black(0, 0, 0, 1);
    // White in the custom field counts as no custom color: the plain case turns red, the head shot
    // and the heal take their own colors. Black is a real choice and is kept.
    const struct {
        const char* what;
        bool cure, head;
        Color custom;
        Color expected;
        std::string text;
    } cases[] = {
        {"plain", false, false, Color::White, UiHurtNumberX::LocalHurtColor, "80"},
        {"head shot", false, true, Color::White, UiHurtNumberX::HitHeadColor, "80"},
        {"heal", true, false, Color::White, UiHurtNumberX::CureColor, "+80"},
        {"black custom", false, false, black, black, "80"},
    };
    for (const auto& c : cases) {
        DamageParam d = Damage(80);
        d.IsCure = c.cure;
        d.HitHead = c.head;
        d.HurtNumberColor = c.custom;
        UiHurtNumberScreen* s = HitHero(d);  // made within the call
        ASSERT_NE(s, nullptr) << c.what;
        xHurtNumBind* b = s->UiBind();
        EXPECT_EQ(b->label->text(), c.text) << c.what;
        EXPECT_EQ(b->PreciseIcon->GetColor(), c.expected) << c.what;
        EXPECT_EQ(Shown(b->PreciseIcon.Get()), c.head) << c.what;
        // The start point is measured from the middle of the screen's left edge, as the anchor (0,
        // 0.5) says: 130 to the right and 200 down.
        EXPECT_EQ(s->RectTransform()->AnchoredPosition(), engine::Vector2(130, -200)) << c.what;
        EXPECT_EQ(s->RectTransform()->AnchorMin(), engine::Vector2(0, 0.5f)) << c.what;
        EXPECT_EQ(s->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::SelfHurt)) << c.what;
    }
    // World labels can appear some frames after the request, so a few steps are needed before
    // their absence means something.
    kit->Step(3);
    EXPECT_TRUE(WorldInUse().empty());
    EXPECT_TRUE(WorldIdle().empty());
}

TEST_F(HurtNumbers, AScreenLabelRisesFadesAndGoesBack) {
    UiHurtNumberScreen* s = HitHero(Damage(30));
    ASSERT_NE(s, nullptr);
    // Held to show at the end that the label was put back and not destroyed.
    engine::Ref<UiHurtNumberScreen> ref = s;
    float lastY = -200;
    ASSERT_TRUE(StepUntil([&] {
        const float y = s->RectTransform()->AnchoredPosition().y;
        // Compared with the frame before, starting from the label's first height of -200, so a
        // single step downwards fails.
        EXPECT_GE(y, lastY);
        lastY = y;
        return !s->InMove();
    }));
    EXPECT_TRUE(s->InFade());
    // From -200 to 30 is a rise of 230. The tolerance of 2.3 is a hundredth of it, as the move may
    // stop slightly short.
    EXPECT_NEAR(s->RectTransform()->AnchoredPosition().y, 30, 2.3f);
    ASSERT_TRUE(StepUntil([&] { return s->InCache; }));
    EXPECT_EQ(ref.Get(), s);
    // The text is emptied on return, so a reused label cannot show its old number.
    EXPECT_EQ(s->UiBind()->label->text(), "");
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiHurtNumberScreen::StaticType()).size(), 1u);
}

TEST_F(HurtNumbers, AWorldLabelRisesFadesAndKeepsItsApparentSize) {
    HitEnemy(Damage(1))->DestroyHurtNumber();  // an idle label: the next one is placed within the call
    const DamageParam d55 = Damage(55);
    UiHurtNumberX::CreateHurtNumber(enemy, enemy->Center(), &d55);
    ASSERT_EQ(WorldInUse().size(), 1u);
    auto* w = static_cast<UiHurtNumberX*>(WorldInUse().back().Get());
    engine::Camera* camera = rig->camera;
    const engine::Vector3 start = w->GetTransform()->Position();
    // Offsets grow with the camera's distance, in units of a tenth of it: u is about 1 here, and
    // at 20 units it would be 2.
    const float u = engine::Vector3::Distance(enemy->Center(), camera->GetTransform()->Position()) / 10;
    // Started 0.3 u to 0.5 u to the right of the hit (the camera looks along +z).
    const float right = start.x - enemy->Center().x;
    EXPECT_GE(right, 0.3f * u - 1e-4f);
    EXPECT_LE(right, 0.5f * u + 1e-4f);
    // The height of the rise is random as well, between 0.4 u and 1.0 u, so the test checks a
    // range.
    const float rise = engine::Vector3::Distance(w->TargetPos(), start);
    EXPECT_GE(rise, 0.4f * u - 1e-4f);
    EXPECT_LE(rise, 1.0f * u + 1e-4f);

    // Narrowed after the label was made, to show that the scale is worked out again during the
    // flight and not fixed at the start.
    camera->fieldOfView = 30;
    kit->Step(1);
    const float d = engine::Vector3::Distance(w->GetTransform()->Position(), camera->GetTransform()->Position());
    // The scale grows with distance and field of view, which cancels perspective. At a distance of
    // 9 and a field of 30 the factor is 9 / 3 * 30 / 60 = 1.5, so 0.003 becomes 0.0045.
    EXPECT_NEAR(w->GetTransform()->LocalScale().x, w->DefaultLocalScale().x * d / 3 * 30 / 60, 1e-5f);
    EXPECT_FLOAT_EQ(w->DefaultLocalScale().x, 0.003f);  // the template's

    ASSERT_TRUE(StepUntil([&] { return !w->InMove(); }));
    EXPECT_TRUE(w->InFade());
    // The move ends near its target and not exactly on it: 0.02 squared units is a distance of
    // about 0.14.
    EXPECT_LT((w->GetTransform()->Position() - w->TargetPos()).SqrMagnitude(), 0.02f);
    ASSERT_TRUE(StepUntil([&] { return w->InCache; }));
    EXPECT_TRUE(WorldInUse().empty());
    EXPECT_EQ(WorldIdle().size(), 1u);
    EXPECT_EQ(w->UiBind()->label->text(), "");
}

// The parts of a label's object tree: its objects and their components.
size_t Parts(const engine::Component* label) {
    // The argument true takes in inactive children, so a part created hidden is counted as well.
    return label->GetGameObject()->GetComponentsInChildren<engine::Component>(true).size();
}

TEST_F(HurtNumbers, WarmedLabelsShowTheirFirstNumbersWithoutMakingParts) {
    // Fills both idle lists up to their limits, so the first hits of a fight find labels ready.
    UiHurtNumberX::Warm();
    UiHurtNumberScreen::Warm();
    ASSERT_EQ(WorldIdle().size(), static_cast<size_t>(UiHurtNumberX::MaxCacheCount));
    ASSERT_EQ(XUI_CacheInstance::GetCachePool(UiHurtNumberScreen::StaticType()).size(),
              static_cast<size_t>(UiHurtNumberScreen::MaxCount));
    auto* world = static_cast<UiHurtNumberX*>(WorldIdle().front().Get());
    auto* screen = static_cast<UiHurtNumberScreen*>(
        XUI_CacheInstance::GetCachePool(UiHurtNumberScreen::StaticType()).front().Get());
    // Counted before any number is shown; the comparison at the end reveals an object or component
    // added by the first use.
    const size_t worldParts = Parts(world), screenParts = Parts(screen);

    // The longest numbers a fight shows, each taken from the front of its idle list.
    DamageParam d = Damage(1234);
    // Makes the percentage visible too, so its characters must also have been prepared in advance.
    d.HurtNumberRanDmg = 1.6f;
    ASSERT_EQ(HitEnemy(d), world);
    EXPECT_EQ(world->UiBind()->label->text().size(), xHurtNumBind::PrimedChars);  // "1.23K"
    DamageParam cure = Damage(999);
    cure.IsCure = true;
    ASSERT_EQ(HitHero(cure), screen);
    // "+999" has four characters, one fewer than were prepared, which leaves a spare image to
    // examine below.
    EXPECT_EQ(screen->UiBind()->label->text(), "+999");
    EXPECT_EQ(Parts(world), worldParts);
    EXPECT_EQ(Parts(screen), screenParts);

    // The images kept past the text stay hidden.
    const auto& images = world->UiBind()->label->Images();
    ASSERT_EQ(images.size(), xHurtNumBind::PrimedChars);
    const auto& screenImages = screen->UiBind()->label->Images();
    ASSERT_EQ(screenImages.size(), xHurtNumBind::PrimedChars);
    // The fifth image is kept for a later, longer number and is hidden by a scale of 0, not
    // destroyed.
    EXPECT_EQ(screenImages.back()->GetTransform()->LocalScale(), engine::Vector3(0, 0, 0));
    EXPECT_NE(screenImages.front()->GetTransform()->LocalScale(), engine::Vector3(0, 0, 0));
}

TEST_F(HurtNumbers, TheEleventhLabelTakesOverTheOldest) {
    std::vector<engine::Ref<UiHurtNumberX>> labels;
    // HitEnemy waits for each label to appear, so the ten enter the list in order, oldest first.
    // They must all still be alive when the eleventh is asked for.
    for (int i = 1; i <= 10; ++i) labels.emplace_back(HitEnemy(Damage(i)));
    ASSERT_EQ(WorldInUse().size(), 10u);
    const DamageParam eleventh = Damage(11);
    UiHurtNumberX::CreateHurtNumber(enemy, enemy->Center(), &eleventh);
    ASSERT_EQ(WorldInUse().size(), 10u);  // served within the call
    UiHurtNumberX* taken = static_cast<UiHurtNumberX*>(WorldInUse().back().Get());
    // The oldest label starts again with the new number and moves from the front of the list to
    // the back, leaving the second one as the oldest. The total stays at 10.
    EXPECT_EQ(taken, labels[0].Get());
    EXPECT_EQ(taken->UiBind()->label->text(), "11");
    EXPECT_TRUE(taken->InMove());
    EXPECT_EQ(WorldInUse().front().Get(), labels[1].Get());
}

TEST_F(HurtNumbers, ALabelForAGoneTargetGoesBackAtOnce) {
    DamageParam d = Damage(10);
    UiHurtNumberX::CreateHurtNumber(enemy, enemy->Center(), &d);  // the template loads
    d.HurtValue = 999;                                            // the record is reused meanwhile
    // Destroyed while the template is still loading, so the label finds no target when it is
    // ready. It must then go to the idle list without starting a move.
    engine::Object::DestroyNow(enemy->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return !WorldIdle().empty(); }));
    EXPECT_TRUE(WorldInUse().empty());
    auto* w = static_cast<UiHurtNumberX*>(WorldIdle().front().Get());
    EXPECT_TRUE(w->InCache);
    EXPECT_FALSE(w->InMove());
    EXPECT_EQ(hurtCalls.numbers.back().value, 10);  // copied at the call
}

TEST_F(HurtNumbers, NoNumberWithoutTargetRowOrShowHurtNum) {
    DamageParam d = Damage(10);
    // A missing target or a missing damage record ends the request before it is recorded, so the
    // list of numbers stays empty.
    UiHurtNumberX::CreateHurtNumber(nullptr, {}, &d);
    UiHurtNumberX::CreateHurtNumber(enemy, {}, nullptr);
    EXPECT_TRUE(hurtCalls.numbers.empty());
    // The switch is in the creature's table row. It silences numbers alone; the tip further down
    // still appears.
    enemy->Deploy()->showHurtNum = false;
    UiHurtNumberX::CreateHurtNumber(enemy, enemy->Center(), &d);
    // Time for a template to load, so that a label merely delayed would be noticed.
    kit->Step(5);
    EXPECT_TRUE(WorldInUse().empty());
    EXPECT_TRUE(WorldIdle().empty());
    // Its tips still show.
    UiHurtNumberX::CreateBuffTips(enemy, "闪避", UiHurtNumberX::LocalHurtColor, 0, 0);
    UiHurtNumberX* tip = NewWorldLabel(0);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->UiBind()->BuffLabel->GetText(), "闪避");
}

TEST_F(HurtNumbers, WorldTipsTakeTheirFontAndShowOnlyTheText) {
    UiHurtNumberX::CreateBuffTips(enemy, "吸血+5", UiHurtNumberX::CureColor, 0, 0);
    UiHurtNumberX* tip = NewWorldLabel(0);
    ASSERT_NE(tip, nullptr);
    xHurtNumBind* b = tip->UiBind();
    // Without a size from the caller, a world tip uses 24. Tips of the hero's queue use 18.
    EXPECT_EQ(b->BuffLabel->FontSize(), 24);
    EXPECT_EQ(b->BuffLabel->GetColor(), UiHurtNumberX::CureColor);
    EXPECT_TRUE(Shown(b->BuffLabel.Get()));
    // Labels are shared between numbers and tips, so a tip has to hide the parts that belong to a
    // number.
    for (const engine::Component* hidden : std::vector<const engine::Component*>{
             b->label.Get(), b->PreciseIcon.Get(), b->EnemyIcon.Get(), b->RandomDmg.Get(), b->IconBg.Get()})
        EXPECT_FALSE(Shown(hidden)) << hidden->GetGameObject()->Name();
    EXPECT_FLOAT_EQ(tip->CurrScale(), 1);

    // The anchor form: the caller's size, a world tip even over the hero.
    UiHurtNumberX::CreateBuffTips(hero->GetTransform(), "修复", UiHurtNumberX::CureColor, 32, 0, 0);
    // The first tip is still in use, so the wait is for a second label.
    UiHurtNumberX* anchored = NewWorldLabel(1);
    ASSERT_NE(anchored, nullptr);
    EXPECT_EQ(anchored->UiBind()->BuffLabel->FontSize(), 32);
    // An anchored tip is not queued even though the transform is the hero's: the form of the call
    // decides, not the target.
    EXPECT_TRUE(UiHurtNumberX::_selfHurtList.empty());
}

TEST_F(HurtNumbers, HeroTipsLeaveTheQueueOneEveryHalfSecond) {
    for (const char* text : {"a", "b", "c"}) UiHurtNumberX::CreateBuffTips(hero, text, Color::Yellow, 0, 0);
    // Tips for the hero are stored and not shown yet. Nothing appears until UpdateSelfTips takes
    // one out.
    EXPECT_EQ(UiHurtNumberX::_selfHurtList.size(), 3u);
    EXPECT_EQ(hurtCalls.tips.size(), 3u);
    const float start = engine::Time::GameTime();
    std::vector<float> starts;
    std::vector<std::string> texts;
    // The third tip is due at 1.0 s, and 60 frames of 0.02 s give 1.2 s, enough for it without
    // hanging when one fails to come.
    for (int i = 0; i < 60 && starts.size() < 3; ++i) {
        const size_t before = ScreenInUse().size();
        UiHurtNumberX::UpdateSelfTips();
        // A longer in-use list marks the frame in which a tip left the queue; its time and text
        // are noted for the checks below.
        if (ScreenInUse().size() > before) {
            auto* s = static_cast<UiHurtNumberScreen*>(ScreenInUse().back().Get());
            starts.push_back(engine::Time::GameTime() - start);
            texts.push_back(std::string(s->UiBind()->BuffLabel->GetText()));
            EXPECT_EQ(s->UiBind()->BuffLabel->FontSize(), 18);
            EXPECT_FALSE(Shown(s->UiBind()->label.Get()));
        }
        kit->Step(1);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    const float frame = engine::Time::DeltaTime();
    EXPECT_FLOAT_EQ(starts[0], 0);
    // A tip leaves in the first frame after the pause is over, up to one frame late. The third
    // builds on the second, so its tolerance is two frames.
    EXPECT_NEAR(starts[1], 0.5f, frame + 1e-4f);
    EXPECT_NEAR(starts[2], 1.0f, 2 * frame + 1e-4f);
    EXPECT_TRUE(WorldInUse().empty());
}

TEST_F(HurtNumbers, ASceneLeaveDropsThePendingTips) {
    for (const char* text : {"a", "b", "c"}) UiHurtNumberX::CreateBuffTips(hero, text, Color::Yellow, 0, 0);
    // Shows the first tip and leaves two waiting, so Clear has something to drop.
    UiHurtNumberX::UpdateSelfTips();
    EXPECT_EQ(ScreenInUse().size(), 1u);
    const float last = UiHurtNumberX::_lastShowSelfTime;
    UiHurtNumberX::Clear();
    EXPECT_TRUE(UiHurtNumberX::_selfHurtList.empty());
    // The time of the last tip survives Clear, so leaving a scene does not shorten the pause
    // before the next tip.
    EXPECT_EQ(UiHurtNumberX::_lastShowSelfTime, last);
    // Long enough for both dropped tips to have been due. One label at most may remain, the one
    // already on the screen.
    kit->StepSeconds(1.5f);
    UiHurtNumberX::UpdateSelfTips();
    EXPECT_LE(ScreenInUse().size(), 1u);
}

TEST_F(HurtNumbers, IconsOfItemsAndBuffsAndAMissingItemRow) {
    // Captures the log from here on, so the missing row can be checked by its message.
    engine::LogCapture log;
    DamageParam d = Damage(5);
    d.HurtNumberIconItemId = 987654;  // no such item
    UiHurtNumberX* w = HitEnemy(d);
    ASSERT_NE(w, nullptr);
    // The number itself still appears; the missing row costs it the icon alone.
    EXPECT_FALSE(Shown(w->UiBind()->IconBg.Get()));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UiHurtNumberX: no item row 987654 for the icon"));

    UiHurtNumberX::CreateBuffTips(enemy, "x", Color::White, 0, 987654);  // no such buff: no icon
    // The label with the missing item is still in use, so this waits for a second one.
    UiHurtNumberX* tip = NewWorldLabel(1);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(Shown(tip->UiBind()->IconBg.Get()));
}

TEST_F(HurtNumbers, NoScreenItemMeansNoHeroLabel) {
    // The old entry goes first, then the same type is registered with a path that leads to no
    // template, so Create has nothing to build from.
    XUI_Manager::RegisteredUi.erase("UiHurtNumberScreen");
    XUI_Manager::R<UiHurtNumberScreen>("ui/prefabsx/missionUI/NoSuchTemplate.prefab", XUI_Layer::SelfHurt,
                                       XUI_LoadType::Multi);
    engine::LogCapture log;
    EXPECT_EQ(UiHurtNumberScreen::Create(), nullptr);
    DamageParam d = Damage(5);
    UiHurtNumberX::CreateHurtNumber(hero, hero->Center(), &d);
    // This tip is queued without needing a label. The failure comes in UpdateSelfTips, which must
    // cope with getting null.
    UiHurtNumberX::CreateBuffTips(hero, "x", Color::White, 0, 0);
    UiHurtNumberX::UpdateSelfTips();
    EXPECT_TRUE(ScreenInUse().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetInstFromPool == null"));
}

}  // namespace
