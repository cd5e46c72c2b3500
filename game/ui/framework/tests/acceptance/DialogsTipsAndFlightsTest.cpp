// The common pop-ups and UI animations on the controlled clock over the bundled dialog
// and tip templates, tap effect and sounds, in this order: the dialog's two layouts, its
// automatic confirmation during a pause, the tip closing at the first touch release after
// its opening (touches injected on the input timeline, read by the touch tracker), a
// curved flight, 250 gold flying to the open battle counter, and the hero preview kept
// across two slots (fixture hero and gun models built here).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/MultiFlyAnimation.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/maincity/UiMainCityBg.h"
#include "game/ui/maincity/testing/GoldBarCalls.h"

// Added to each flying copy: keeps where the copy was when it went.
class FlightEndProbe : public engine::Component {
    ENGINE_COMPONENT(FlightEndProbe, engine::Component)
public:
    static inline std::vector<engine::Vector3> Ends;
    void OnDestroyed() override { Ends.push_back(GetTransform()->Position()); }
};
ENGINE_REGISTER_COMPONENT(FlightEndProbe) {}

namespace {

// Hero 1's view model carries the two gun slots; its gun is the bundled gun table's gun 1.
const char* kHeroes =
    "id\tFightModel\tHeroViewModel\tuiAnimator\tShowSound\r\n"
    "1\tpreview/hero.prefab\tpreview/hero.prefab\t\t\r\n";

const char* kHero = R"({"format":"tmpl/1","root":{"id":1,"name":"Hero",
  "components":[{"id":2,"type":"CommonSlotBind","f":{"MainGun":{"ref":10},"PistolGun":{"ref":20}}},
                {"id":3,"type":"UiModelSetMaterialColor"},{"id":4,"type":"MeshRenderer"},
                {"id":5,"type":"Animator"}],
  "children":[{"id":10,"name":"MainGun"},{"id":20,"name":"PistolGun"}]}})";

const char* kGun = R"({"format":"tmpl/1","root":{"id":1,"name":"ak",
  "components":[{"id":2,"type":"GunSlotBind","f":{"Grip":{"ref":10}}},{"id":3,"type":"MeshRenderer"}],
  "children":[{"id":10,"name":"Grip","t":{"p":[0,0.1,0.2]}}]}})";

// The battle gold counter's stand-in view: a bare rect at a known place.
const char* kBattleGold = R"({"format":"tmpl/1","root":{"id":1,"name":"UiBattleGold",
  "rect":{"sizeDelta":[200,60],"anchoredPosition":[600,-200]}}})";

class DialogsTipsAndFlights : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        facts.width = 1920;
        facts.height = 1080;
        Sound::ResetForTesting();
        UiGoldPower::ResetForTesting();
        MultiFlyAnimation::_soundInterval.SetLastTime(0);
        FlightEndProbe::Ends.clear();

        // The bundled pop-up templates, tap effect and sounds, with the fixture models beside them.
        const std::filesystem::path content = engine::testing::TempDir() / "dialogs-content";
        std::filesystem::remove_all(content);
        const auto options = std::filesystem::copy_options::recursive |
                             std::filesystem::copy_options::overwrite_existing;
        for (const char* folder : {"ui/prefabsx/common", "effect/Ui", "sound", "tables/battle/sound"}) {
            std::filesystem::create_directories(content / folder);
            if (std::filesystem::exists(std::filesystem::path("content") / folder)) {
                std::filesystem::copy(std::filesystem::path("content") / folder, content / folder, options);
            }
        }
        const std::vector<std::pair<std::string, std::string>> fixtures{
            {"preview/hero.prefab", kHero},
            {"gun/ak/ak.prefab", kGun},
            {"ui/prefabsx/missionUI/UiBattleGold.prefab", kBattleGold},
            {"shaders/Std.shader", "shader text"}};
        for (const auto& [path, text] : fixtures) {
            std::filesystem::create_directories((content / path).parent_path());
            engine::File::WriteAllText((content / path).string(), text);
        }
        resources_ = std::make_unique<BundledResources>(content.string());
        ASSERT_TRUE(resources_->ok) << resources_->error;

        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 0.05});
        resources_->StartDatabase();
        EffectFactory::Init();
        // The bundled tables (the language and item tables among them), with the fixture hero.
        TableSource::SetReader([folder = TableSource::Folder("content")](const std::string& path) {
            if (path.find("battle/character/character") != std::string::npos) {
                return std::optional<std::string>(kHeroes);
            }
            return folder(path);
        });
        TableDatabase::UnLoadAll();
        SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
        EquipDataMgr::ResetForTesting();
        UIModelUtil::DestroyInstance();
        XUIManagerBind* bind = TestUiRoot::Make();
        bind->GetGameObject()->GetComponent<engine::EventSystem>()->readInput = true;
        Frames(1);  // the layers laid out over the screen
    }
    void TearDown() override {
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Timeline().Clear();
        UIModelUtil::DestroyInstance();
        EffectFactory::ClearAll();
        SystemDataMgr::SetCurrentLanguage(LanguageType::English);
        engine_.reset();
        resources_.reset();
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // Frames of 0.05 s, with the touch tracker's tick.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(1);
            XUI_Manager::Update();
        }
    }
    template <class F>
    bool FramesUntil(F done, int frames = 40) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
    // A finger put down and lifted a frame later, away from every widget.
    void Tap() {
        engine::InputTimeline& t = engine::Input::Timeline();
        const int64_t first = t.Next().Number();
        t.At(first).TouchBegin(0, {50, 50});
        t.At(first + 1).TouchEnd(0, {50, 50});
        Frames(2);
    }
    static UIDialog* OpenDialog() {
        UIDialog* d = XUI_Manager::GetInstance<UIDialog>();
        return d && d->XUI_OpenView::InOpen ? d : nullptr;
    }
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    static engine::RectTransform* SureRect(UIDialog* d) {
        return dynamic_cast<engine::RectTransform*>(d->Bind()->Sure->GetTransform());
    }
    static bool RenderersOn(engine::GameObject* go) {
        const std::vector<engine::Renderer*> renderers = go->GetComponentsInChildren<engine::Renderer>(true);
        if (renderers.empty()) return false;
        for (const engine::Renderer* r : renderers) {
            if (!r->Enabled()) return false;
        }
        return true;
    }
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls_.push_back(what); };
    }

    std::unique_ptr<BundledResources> resources_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> calls_;
};

TEST_F(DialogsTipsAndFlights, InOrder) {
    // 1. A two-button dialog, then a one-button one over it.
    UIDialog::Show("出售？", "", "", "", Note("sure1"), Note("cancel1"));
    ASSERT_TRUE(FramesUntil([] { return OpenDialog() != nullptr; })) << "the dialog never opened";
    UIDialog* dialog = OpenDialog();
    EXPECT_TRUE(Active(dialog->Bind()->Cancel.Get()));
    EXPECT_EQ(SureRect(dialog)->AnchorMin(), engine::Vector2(1, 0));
    EXPECT_EQ(SureRect(dialog)->AnchorMax(), engine::Vector2(1, 0));
    const engine::Vector2 templatePlace = SureRect(dialog)->AnchoredPosition();
    EXPECT_EQ(dialog->Bind()->Title->GetText(), "提示");
    EXPECT_EQ(dialog->Bind()->SureText->GetText(), "确认");
    EXPECT_EQ(dialog->Bind()->CancelText->GetText(), "取消");

    UIDialog::ShowSingle("网络异常", "", "", Note("sure2"));
    ASSERT_TRUE(FramesUntil([] { return OpenDialog() != nullptr; }));
    EXPECT_EQ(OpenDialog(), dialog);
    EXPECT_FALSE(Active(dialog->Bind()->Cancel.Get()));
    EXPECT_EQ(SureRect(dialog)->AnchorMin(), engine::Vector2(0.5f, 0));
    EXPECT_EQ(SureRect(dialog)->AnchorMax(), engine::Vector2(0.5f, 0));
    EXPECT_EQ(SureRect(dialog)->AnchoredPosition(), engine::Vector2(0, templatePlace.y));
    EXPECT_EQ(dialog->Bind()->Text->GetText(), "网络异常");
    dialog->Bind()->Sure->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return !Active(dialog); }));
    EXPECT_EQ(calls_, std::vector<std::string>{"sure2"});

    // 2. While the mission chooses for the player, paused: confirmed 0.5 s of real time later.
    calls_.clear();
    MissionAutoPlayMgr::AutoSelect = true;
    MissionAutoPlayMgr::LogicAutoSelect = true;
    engine::Time::SetTimeScale(0.0f);
    const float gameTime = engine::Time::GameTime();
    UIDialog::Show("自动", "", "", "", Note("autoSure"), Note("autoCancel"));  // cached: filled now
    // The tap effect comes over the confirm button (its first load takes a few frames) ...
    auto tapShown = [&] {
        engine::Transform* row = dialog->Bind()->Sure->GetTransform()->Parent();
        for (int i = 0; i < row->ChildCount(); ++i) {
            engine::GameObject* c = row->GetChild(i)->GetGameObject();
            if (c->ActiveSelf() && c->GetComponent<Effect>()) return true;
        }
        return false;
    };
    ASSERT_TRUE(FramesUntil(tapShown)) << "no tap effect on the confirm button";
    const float tappedAt = engine::Time::UnscaledTime();
    EXPECT_TRUE(calls_.empty());
    // ... and the confirm answers 0.5 s of real time after it.
    ASSERT_TRUE(FramesUntil([&] { return !calls_.empty(); }));
    EXPECT_NEAR(engine::Time::UnscaledTime() - tappedAt, 0.5f, 0.01f);
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    ASSERT_TRUE(FramesUntil([&] { return !Active(dialog); })) << "the dialog did not close";
    Frames(20);
    EXPECT_EQ(calls_, std::vector<std::string>{"autoSure"});
    MissionAutoPlayMgr::AutoSelect = false;
    MissionAutoPlayMgr::LogicAutoSelect = false;
    engine::Time::SetTimeScale(1.0f);

    // 3. The tip ignores a release during its opening and closes at the next one.
    Sound::ResetForTesting();
    UiSoundCalls uiSounds;
    UiPanelTips::Show("购买成功");
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{UiPanelTips::OpenViewSound});
    ASSERT_TRUE(FramesUntil([] { return Active(XUI_Manager::GetInstance<UiPanelTips>()); }));
    UiPanelTips* tip = XUI_Manager::GetInstance<UiPanelTips>();
    ASSERT_FALSE(tip->XUI_OpenView::InOpen);
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return tip->XUI_OpenView::InOpen; }));
    Frames(5);
    EXPECT_TRUE(Active(tip));
    EXPECT_EQ(tip->Bind()->Txt->GetText(), "购买成功");
    Tap();
    EXPECT_TRUE(FramesUntil([&] { return !Active(tip); })) << "the second release did not close the tip";

    // 4. A curved flight of 1 s passes its midpoint beside the straight path at 0.5 s.
    engine::RectTransform* sourceRect = engine::RectTransform::Create("source",
                                                                      XUI_Manager::GetCanvas(XUI_Layer::Tips));
    sourceRect->SetSizeDelta({60, 30});
    XUI_Image* source = sourceRect->GetGameObject()->AddComponent<XUI_Image>();
    bool flown = false;
    GlidexUtility::FlyBezierImage(source, {0, 0, 0}, {100, 0, 0}, XUI_Layer::Tips, 1.0f, 0.0f, [&] { flown = true; });
    engine::Transform* flying = XUI_Manager::GetCanvas(XUI_Layer::Tips)->Find("Flying Image");
    ASSERT_NE(flying, nullptr);
    Frames(10);
    EXPECT_NEAR(flying->Position().x, 50.0f, 0.01f);
    EXPECT_NEAR(flying->Position().y, 43.3f, 0.01f);
    EXPECT_NEAR(flying->Position().z, 0.0f, 0.01f);
    EXPECT_TRUE(FramesUntil([&] { return flown; }));

    // 5. 250 gold with the battle gold counter open: ten copies reach its gold root in 2.1 s.
    UiBattleGold* battleGold = nullptr;
    XUI_Manager::Show<UiBattleGold>([&](UiBattleGold* v) { battleGold = v; });
    ASSERT_TRUE(FramesUntil([&] { return battleGold != nullptr; })) << "the battle gold counter never opened";
    const engine::Vector3 goldRoot = battleGold->RootGold()->Position();
    engine::RectTransform* viewTop = XUI_Manager::GetCanvas(XUI_Layer::ViewTop);
    GoldBarCalls bar;
    GlidexUtility::PlayAnimation(1, 250, XUI_Layer::ViewTop, false);
    int copies = 0;
    for (int i = 0; i < viewTop->ChildCount(); ++i) {
        engine::GameObject* c = viewTop->GetChild(i)->GetGameObject();
        if (!c->Name().starts_with("flyRootObject") || !c->ActiveSelf()) continue;
        c->AddComponent<FlightEndProbe>();
        ++copies;
    }
    EXPECT_EQ(copies, 10);
    Frames(41);  // 2.05 s
    EXPECT_TRUE(bar.goldCountUps.empty());
    Frames(2);  // 2.15 s
    ASSERT_EQ(FlightEndProbe::Ends.size(), 10u);
    for (engine::Vector3 end : FlightEndProbe::Ends) {
        EXPECT_NEAR(end.x, goldRoot.x, 0.01f);
        EXPECT_NEAR(end.y, goldRoot.y, 0.01f);
    }
    EXPECT_EQ(bar.goldCountUps, std::vector<int64_t>{250});

    // 6. One hero previewed on two slots: one model, the gun on MainGun, renderers on from
    // the third end of frame after the model was attached.
    engine::Transform* slotA = engine::GameObject::Create("SlotA")->GetTransform();
    engine::Transform* slotB = engine::GameObject::Create("SlotB")->GetTransform();
    UIModelUtil::ShowModel(1, slotA, 5, 1, true, false);
    UIModelUtil* util = UIModelUtil::Instance();
    ASSERT_TRUE(FramesUntil([&] { return util->_curModel && util->_curModel->GetTransform()->Parent() == slotA; }))
        << "the hero model never came";
    engine::GameObject* model = util->_curModel.Get();
    EXPECT_FALSE(RenderersOn(model));
    Frames(1);
    EXPECT_FALSE(RenderersOn(model));
    Frames(1);
    EXPECT_TRUE(RenderersOn(model));
    ASSERT_TRUE(FramesUntil([&] { return util->_curGun != nullptr; })) << "the gun never came";
    engine::GameObject* gun = util->_curGun.Get();
    EXPECT_EQ(gun->GetTransform()->Parent(), model->GetComponent<CommonSlotBind>()->MainGun.Get());

    UIModelUtil::ShowModel(1, slotB, 5, 1, true, false);
    Frames(10);
    EXPECT_EQ(util->_curModel.Get(), model);
    EXPECT_EQ(util->_curGun.Get(), gun);
    EXPECT_EQ(model->GetTransform()->Parent(), slotB);
    EXPECT_EQ(gun->GetTransform()->Parent(), model->GetComponent<CommonSlotBind>()->MainGun.Get());
    EXPECT_TRUE(RenderersOn(model));
}

}  // namespace
