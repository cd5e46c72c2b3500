// The wave banners: the wave-start banner's slide, label, flying seconds, close time,
// pause and close action; the wave-end banner's grow, slide-out and late close action;
// the boss-wave banner's sound, fade-in, released animation and close.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIBossWaveStart.h"
#include "game/ui/battle/UIWaveEnd.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/battle/UIWaveStart.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// A language-table format filled in, as the banners write it.
template <class... A>
std::string Tr(const char* key, const A&... args) {
    // Expected text takes the same table lookup as the banner, so the tests follow the table's
    // wording. A format may skip an argument: "{1}秒" with 2 and 30 uses only the 30.
    return engine::Format(G::R(key), args...);
}

// At file level because the listener is a plain function that cannot capture. It counts resume
// events and has to be zeroed before each measured run.
int resumes = 0;
void OnResume(const EventArg&) { ++resumes; }

class WaveBannerTest : public HudBarsTest {
protected:
    WaveBannerTest() {
        resumes = 0;
        GameEventCenter::AddListener("BeforeGameConitnue", &OnResume);
    }
    // Removal needs the same function pointer that was added. The pause is reset because a test
    // can end with a pausing banner still open, as the draw order test does.
    ~WaveBannerTest() override {
        GameEventCenter::RemoveListener("BeforeGameConitnue", &OnResume);
        GamePause::Init();
    }
    // Starts a three-wave mission and makes wave 2 current. The 30 seconds matter to the
    // time-limit wave, whose label and flying text must show that number.
    MissionWaveRoot* StartIn(ESceneType type, EWaveType waveType = EWaveType::NORMAL) {
        kit.StartMission({.id = 1, .type = type, .waveCount = 3});
        MissionWaveRoot* wave = kit.MissionWave(2);
        wave->WaveType = waveType;
        wave->MaxTimeSeconds = 30;
        MissionWaveMgr::WaveMgr()->CurWave = wave;
        return wave;
    }
    // Null until the view has been made. The instance stays after its banner closes, so a test
    // that shows a banner again must also ask InOpen, or it would accept the old, closed one.
    template <class T>
    T* Shown() {
        return XUI_Manager::GetInstance<T>();
    }
    static float BgY(UIWaveStarBind* bind) { return bind->Bg->RectTransform()->AnchoredPosition().y; }
    // Looks only at direct children of the Tips canvas and returns the first with that name, or
    // null when no text is flying.
    static engine::GameObject* FlyingText() {
        engine::RectTransform* tips = XUI_Manager::GetCanvas(XUI_Layer::Tips);
        for (engine::Transform* child : tips->Children())
            if (child->GetGameObject()->Name() == "Flying Text") return child->GetGameObject();
        return nullptr;
    }
};

TEST_F(WaveBannerTest, TheStartBannerSlidesInShowsTheWaveAndRunsItsActionWhenTheFadeBegins) {
    StartIn(ESceneType::Normal);
    int actions = 0;
    UIWaveStart::ShowInfo(2, 1.0f, false, [&actions] { ++actions; });
    ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveStart>() != nullptr; }));
    UIWaveStart* view = Shown<UIWaveStart>();
    UIWaveStarBind* bind = view->Bind();
    ASSERT_NE(bind, nullptr);
    const float defaultY = 160.0f;  // the template's
    // A range and not an exact value, because the slide from 100 to 160 may already have moved by
    // the time the view is first seen.
    EXPECT_GE(BgY(bind), 100.0f);
    EXPECT_LT(BgY(bind), 130.0f) << "the slide starts at y 100";
    EXPECT_EQ(bind->WaveText->GetBaseText(), Tr("第{0}关", 2));
    EXPECT_FALSE(bind->ButtonBg->CanvasGroup()->Alpha() > 0) << "no tap area on a banner that does not pause";
    kit.StepSeconds(UIWaveStart::OpenTime + 0.05f);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FLOAT_EQ(BgY(bind), defaultY);
    EXPECT_FALSE(GamePause::InPause());

    const float shownAt = view->lastTime;
    // The close time counts from lastTime in game seconds, so the part already used is subtracted.
    // With 0.4 s gone this steps 0.55 s and stops 0.05 s short; the next 0.1 s crosses the limit.
    kit.StepSeconds(1.0f - (engine::Time::GameTime() - shownAt) - 0.05f);
    EXPECT_EQ(actions, 0);
    kit.StepSeconds(0.1f);
    EXPECT_EQ(actions, 1) << "the action runs when the fade begins";
    // The two states differ: IsOpen ends when the fade begins, InOpen only when the fade is over.
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(view->InOpen()) << "the banner fades for 2 s";
    kit.StepSeconds(UIWaveStart::FadeTime + 0.1f);
    EXPECT_FALSE(view->InOpen());
    EXPECT_EQ(actions, 1);
}

TEST_F(WaveBannerTest, APausingStartBannerResumesOnceByTapTimerOrCloseTime) {
    enum class Way { Tap, UnscaledTimer, CloseTime };
    StartIn(ESceneType::Normal);
    for (Way way : {Way::Tap, Way::UnscaledTimer, Way::CloseTime}) {
        SCOPED_TRACE(static_cast<int>(way));
        resumes = 0;
        int actions = 0;
        // Once the banner pauses, game time stops and a positive close time cannot arrive. Zero is
        // what lets the close time win over the tap and the unscaled timer.
        const float closeTime = way == Way::CloseTime ? 0.0f : 1.5f;
        UIWaveStart::ShowInfo(1, closeTime, true, [&actions] { ++actions; });
        ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveStart>() && Shown<UIWaveStart>()->InOpen(); }));
        UIWaveStart* view = Shown<UIWaveStart>();
        EXPECT_FALSE(GamePause::InPause()) << "it pauses at the end of its slide";
        // With a zero close time the banner may already have closed when it is first looked at, so
        // a finished banner ends the wait too.
        ASSERT_TRUE(StepUntil([view] { return view->IsOpen() || !view->InOpen(); }));
        if (way != Way::CloseTime) {
            EXPECT_TRUE(GamePause::InPause());
            EXPECT_GT(view->Bind()->ButtonBg->CanvasGroup()->Alpha(), 0.0f) << "the tap area shows";
        }
        switch (way) {
            case Way::Tap:
                // One second is well short of the unscaled timer, so the action that follows can
                // only come from the tap.
                kit.StepSeconds(1.0f);
                EXPECT_EQ(actions, 0);
                view->Bind()->ButtonBg->onClick.Invoke();
                break;
            case Way::UnscaledTimer:
                // 2.9 s and then 0.2 s straddle the three-second timer, which runs on unscaled
                // time because the pause has stopped game time.
                kit.StepSeconds(2.9f);
                EXPECT_EQ(actions, 0) << "game time stands still: the close time never comes";
                kit.StepSeconds(0.2f);
                break;
            case Way::CloseTime: kit.Step(2); break;
        }
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(resumes, 1);
        EXPECT_FALSE(GamePause::InPause());
        // A second tap, the timer and the close time do nothing once it has closed.
        view->Bind()->ButtonBg->onClick.Invoke();
        // 3.5 s is longer than both the three-second timer and the two-second fade, so whatever
        // was still pending has had its chance to run the action again.
        kit.StepSeconds(3.5f);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(resumes, 1);
        EXPECT_FALSE(view->InOpen());
    }
}

TEST_F(WaveBannerTest, ATimeLimitWaveShowsItsSecondsAndFliesThemToAnOpenProgressLine) {
    StartIn(ESceneType::Normal, EWaveType::TIME_LIMIT);
    // The first pass has no progress line and must produce no flying text. The order matters,
    // since nothing closes the progress view once it has been shown.
    for (bool progressOpen : {false, true}) {
        SCOPED_TRACE(progressOpen);
        if (progressOpen) {
            XUI_Manager::Show<UIWaveProgress>(nullptr);
            ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveProgress>() != nullptr; }));
        }
        UIWaveStart::ShowInfo(2, 5.0f, false, nullptr);
        ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveStart>() && Shown<UIWaveStart>()->InOpen(); }));
        EXPECT_EQ(Shown<UIWaveStart>()->Bind()->WaveText->GetBaseText(), Tr("第{0}关: 存活{1}秒", 2, 30));
        // Brackets the start of the flight: nothing after 1.4 s, a text by 1.6 s when the progress
        // line is there to receive it.
        kit.StepSeconds(1.4f);
        EXPECT_EQ(FlyingText(), nullptr);
        kit.StepSeconds(0.2f);
        engine::GameObject* fly = FlyingText();
        EXPECT_EQ(fly != nullptr, progressOpen);
        if (fly) {
            XUI_Text* text = fly->GetComponent<XUI_Text>();
            ASSERT_NE(text, nullptr);
            // Only the seconds part of the label flies, so the wave number must be missing from
            // it.
            EXPECT_EQ(text->GetBaseText(), Tr("{1}秒", 2, 30));
        }
        kit.StepSeconds(5.0f);
    }
}

TEST_F(WaveBannerTest, TheEndlessStartBannerShowsTheStageAndAnEscapeWaveShowsTheHint) {
    StartIn(ESceneType::Endless, EWaveType::ESCAPE);
    // The stage id 12 differs from the wave number 2 passed to ShowInfo, so the label shows which
    // of the two was used.
    Mission::ActiveMission()->EndlessMgr()->currentEndlessWave.stageId = 12;
    // The escape hint is part of the progress view, so that view must exist before the banner is
    // shown.
    XUI_Manager::Show<UIWaveProgress>(nullptr);
    ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveProgress>() != nullptr; }));
    UIWaveStart::ShowInfo(2, 1.0f, false, nullptr);
    ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveStart>() != nullptr; }));
    EXPECT_EQ(Shown<UIWaveStart>()->Bind()->WaveText->GetBaseText(), Tr("第{0}关", 12));
    EXPECT_TRUE(Shown<UIWaveProgress>()->Bind()->WaveTips->ActiveSelf());
}

TEST_F(WaveBannerTest, TheEndBannerGrowsInStaysSlidesOutAndThenRunsItsAction) {
    StartIn(ESceneType::Normal);
    int actions = 0;
    UIWaveEnd::ShowInfo("关卡通过", 1.0f, [&actions] { ++actions; });
    ASSERT_TRUE(StepUntil([this] { return Shown<UIWaveEnd>() != nullptr; }));
    UIWaveEnd* view = Shown<UIWaveEnd>();
    UIWaveStarBind* bind = view->Bind();
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->WaveText->GetBaseText(), "关卡通过");
    EXPECT_LT(bind->Bg->GetTransform()->LocalScale().y, 0.2f) << "it grows from a flat line";
    // Open from the start, while still growing; the wave-start banner becomes open only at the end
    // of its slide.
    EXPECT_TRUE(view->IsOpen());
    kit.StepSeconds(UIWaveEnd::OpenTime + 0.05f);
    EXPECT_FLOAT_EQ(bind->Bg->GetTransform()->LocalScale().y, 1.0f);

    // Steps to 0.05 s past the close time, again measured from lastTime, so the slide-out has just
    // begun.
    kit.StepSeconds(1.0f - (engine::Time::GameTime() - view->lastTime) + 0.05f);
    EXPECT_FALSE(view->IsOpen()) << "closing at its close time";
    EXPECT_EQ(actions, 0) << "the action waits for the slide";
    // Counting the 0.05 s already run, this stops 0.05 s before the end of the slide. The 0.15 s
    // step after it ends 0.1 s beyond, where the action must have run once.
    kit.StepSeconds(UIWaveEnd::CloseSlideTime - 0.1f);
    EXPECT_EQ(actions, 0);
    kit.StepSeconds(0.15f);
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(bind->Bg->RectTransform()->AnchoredPosition().y, 100.0f);
    EXPECT_FALSE(view->InOpen());
}

TEST_F(WaveBannerTest, TheBossBannerPlaysItsSoundFadesInReleasesItsAnimationAndClosesAfterThreeSeconds) {
    StartIn(ESceneType::Normal);
    int actions = 0;
    UIBossWaveStart::Show([&actions] { ++actions; });
    ASSERT_TRUE(StepUntil([this] { return Shown<UIBossWaveStart>() != nullptr; }));
    UIBossWaveStart* view = Shown<UIBossWaveStart>();
    UIBossWaveStartBind* bind = view->Bind();
    ASSERT_NE(bind, nullptr);
    ASSERT_EQ(bind->BlackBar.size(), 2u);
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{38}));
    // Speed 0 holds the animation on its first frame while the images are still nearly
    // transparent; otherwise its opening would play unseen. It must be back at 1 once the fade is
    // done.
    EXPECT_FLOAT_EQ(bind->Animator->speed, 0.0f) << "frozen until the fade is under way";
    EXPECT_LT(bind->WarningImage->Alpha(), 0.2f);
    kit.StepSeconds(UIBossWaveStart::FadeTime + 0.05f);
    EXPECT_FLOAT_EQ(bind->Animator->speed, 1.0f);
    for (const auto& bar : bind->BlackBar) EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bind->BgImage->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bind->TitleText->GetColor().a, 1.0f);

    // Ends 0.1 s before the three-second limit counted from lastTime, and the next step ends 0.05
    // s after it. The action and the end of InOpen are expected together, with no closing fade
    // between them.
    kit.StepSeconds(3.0f - (engine::Time::GameTime() - view->lastTime) - 0.1f);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(view->InOpen());
    kit.StepSeconds(0.15f);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(view->InOpen());
    // Waits out a second full period to show that the action is not repeated.
    kit.StepSeconds(3.0f);
    EXPECT_EQ(actions, 1);
}

// Each banner draws over the HUD's layer (the enemy portraits, the hp bar) and under the
// pop-ups; a pausing start banner's tap area is what a tap over a HUD control reaches.
TEST_F(WaveBannerTest, EveryBannerDrawsOverTheHudLayerAndUnderThePopUps) {
    StartIn(ESceneType::Normal);
    const int32_t hud = XUI_Manager::GetCanvasByLayer(XUI_Layer::View3D)->EffectiveSortingOrder();
    const int32_t popUps = XUI_Manager::GetCanvasByLayer(XUI_Layer::ViewTop)->EffectiveSortingOrder();
    // A HUD control under the whole screen, on the HUD's layer.
    engine::RectTransform* control = engine::RectTransform::Create("HudControl",
                                                                   XUI_Manager::GetCanvas(XUI_Layer::View3D));
    control->SetAnchorMin({0, 0});
    control->SetAnchorMax({1, 1});
    control->SetSizeDelta({0, 0});
    // The image and button make the control a tap target in its own right, so the raycast below
    // has a real rival under the banner.
    control->GetGameObject()->AddComponent<XUI_Image>();
    control->GetGameObject()->AddComponent<XUI_Button>();

    UIWaveStart::ShowInfo(1, 1.5f, true, nullptr);
    UIWaveEnd::ShowInfo("x", 3.0f, nullptr);
    UIBossWaveStart::Show(nullptr);
    // Waits for IsOpen on the start banner because its tap area shows only when the slide has
    // ended and the pause begins. For the other two it is enough that their views exist.
    ASSERT_TRUE(StepUntil([this] {
        return Shown<UIWaveStart>() && Shown<UIWaveStart>()->IsOpen() && Shown<UIWaveEnd>() && Shown<UIBossWaveStart>();
    }));
    // The list type is spelled out because the three pointers have different types, from which a
    // braced list cannot deduce a common one.
    for (XUI_Instance* view :
         std::initializer_list<XUI_Instance*>{Shown<UIWaveStart>(), Shown<UIWaveEnd>(), Shown<UIBossWaveStart>()}) {
        SCOPED_TRACE(view->GetGameObject()->Name());
        // The canvas that decides the drawing order may sit on the view itself or on one of its
        // parents.
        const engine::Canvas* canvas = view->GetGameObject()->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_GT(canvas->EffectiveSortingOrder(), hud);
        EXPECT_LT(canvas->EffectiveSortingOrder(), popUps);
    }
    XUI_Button* tapArea = Shown<UIWaveStart>()->Bind()->ButtonBg.Get();
    const engine::Vector3 centre = control->Position();
    // Casts at the centre of the full-screen control, where both it and the tap area lie; the
    // topmost hit must be the banner's.
    const engine::RaycastResult top = engine::EventSystem::Current()->RaycastTop({centre.x, centre.y});
    EXPECT_EQ(top.gameObject.Get(), tapArea->GetGameObject());
}

}  // namespace

namespace {

// A banner whose view cannot be made still holds the wave for its time, then lets it go
// on, so a broken template never stops a mission.
TEST_F(WaveBannerTest, ABannerWhoseViewCannotBeMadeRunsItsActionAfterItsTime) {
    StartIn(ESceneType::Normal);
    // The paths are changed before any banner is shown, so none of the three views exists and each
    // ShowInfo or Show has to take its path without one.
    for (const engine::TypeInfo* type :
         {&UIWaveStart::StaticType(), &UIWaveEnd::StaticType(), &UIBossWaveStart::StaticType()})
        XUI_Manager::RegisteredUi.at(type->FullName()).ViewPath = "ui/prefabsx/battle/wave/Missing.prefab";
    int starts = 0, ends = 0, bosses = 0;
    // Both timers start together, one second for the end banner and three for the boss banner. The
    // steps reach 0.9, 1.1, 2.9 and 3.1 s, just before and just after each limit.
    UIWaveEnd::ShowInfo("x", 1.0f, [&ends] { ++ends; });
    UIBossWaveStart::Show([&bosses] { ++bosses; });
    kit.StepSeconds(0.9f);
    EXPECT_EQ(ends + bosses, 0);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(ends, 1);
    kit.StepSeconds(1.8f);
    EXPECT_EQ(bosses, 0);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(bosses, 1);

    // Its one second of game time cannot pass while paused, so at 2 s the action is still waiting.
    // Only the unscaled timer is left to release it, by 3.1 s.
    UIWaveStart::ShowInfo(1, 1.0f, true, [&starts] { ++starts; });
    kit.StepSeconds(2.0f);
    EXPECT_TRUE(GamePause::InPause()) << "the pausing banner pauses without its view";
    EXPECT_EQ(starts, 0) << "paused: its close time waits";
    kit.StepSeconds(1.1f);
    EXPECT_EQ(starts, 1) << "3 s of unscaled time";
    EXPECT_FALSE(GamePause::InPause());
    EXPECT_EQ(resumes, 1);
    // Confirms that no view was made along the way, so the pause, action and resume above all ran
    // without one.
    EXPECT_EQ(Shown<UIWaveStart>(), nullptr);
}

}  // namespace
