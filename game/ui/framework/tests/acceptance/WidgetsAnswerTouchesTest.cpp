// The widgets of one view shown on Main through the view manager, answering touches
// injected on the input timeline: the UI root's event system reads them and finds the
// widgets through the layers' raycasters. Buttons (tap, long press, disabled, debug), a
// toggle group, a link label, an icon from the bundled Icon atlas, a number image, a
// label across a language switch and a count-down on the server clock, in that order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Material.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/Platform.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/HyperlinkText.h"
#include "game/ui/framework/UIBtnCd.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/framework/testing/TestUiRoot.h"

// The fixture view: its widgets come with its template.
class WidgetsView : public XUI_Instance {
    ENGINE_COMPONENT(WidgetsView, XUI_Instance)
};
ENGINE_REGISTER_COMPONENT(WidgetsView) {}

namespace {

// One child of the view's template: a 200 x 100 rect at a position from the screen's
// centre, with its components (JSON, ids from `id` + 1).
std::string Child(int id, const std::string& name, float x, float y, const std::string& components,
                  const std::string& children = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"name":")" + name + R"(","rect":{"sizeDelta":[200,100],)" +
           R"("anchoredPosition":[)" + std::to_string(x) + "," + std::to_string(y) + R"(]},"components":[)" +
           components + "]" + (children.empty() ? "" : R"(,"children":[)" + children + "]") + "}";
}

// Buttons on the top row, the toggle group and the link on the second, the icon, the
// number, the label and the count-down below.
std::string ViewTemplate() {
    const std::string button = R"({"id":%,"type":"XUI_Image"},{"id":%,"type":"XUI_Button","f":{"soundId":"BtnClick")";
    auto withIds = [](std::string text, int first) {
        for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%')) {
            text.replace(at, 1, std::to_string(first++));
        }
        return text;
    };
    const std::vector<std::string> children = {
        Child(10, "Ok", -600, 300, withIds(button, 11) + "}}"),
        Child(20, "Hold", -200, 300, withIds(button, 21) + "}}"),
        Child(30, "Off", 200, 300, withIds(button, 31) + "}}"),
        Child(40, "Debug", 600, 300, withIds(button, 41) + R"(,"isDebug":true}})"),
        Child(50, "Tabs", -400, 100, R"({"id":51,"type":"ToggleGroup"})",
              Child(52, "TabA", -200, 0,
                    R"({"id":53,"type":"XUI_Image"},{"id":54,"type":"XUI_Toggle","f":{"group":{"ref":51}}})") +
                  "," +
                  Child(55, "TabB", 200, 0,
                        R"({"id":56,"type":"XUI_Image"},{"id":57,"type":"XUI_Toggle","f":{"group":{"ref":51}}})")),
        Child(60, "Link", 400, 100, R"({"id":61,"type":"HyperlinkText","f":{"fontSize":20}})"),
        Child(70, "Icon", -600, -200, R"({"id":71,"type":"XUI_Image"})"),
        Child(80, "Number", -200, -200, R"({"id":81,"type":"XUI_NumberImage"})"),
        Child(90, "Label", 200, -200, R"({"id":91,"type":"XUI_Text","f":{"text":"主城","fontSize":20}})"),
        Child(
            100, "Cd", 600, -200,
            R"({"id":101,"type":"XUI_Text","f":{"fontSize":20}},{"id":102,"type":"UIBtnCd","f":{"Label":{"ref":101}}})"),
    };
    std::string list;
    for (const std::string& c : children) list += (list.empty() ? "" : ",") + c;
    return R"({"format":"tmpl/1","root":{"id":1,"name":"WidgetsView","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},)"
           R"("children":[)" +
           list + "]}}";
}

class WidgetsAnswerTouches : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        facts.width = 1920;
        facts.height = 1080;
        Sound::ResetForTesting();
        Dbg::isDebugBuild = false;
        ::Platform::ForceShowDebugButton = false;
        engine::WallClock::SetFixedOffset(0);
        now_ = engine::DateTime(2026, 3, 10, 12, 0, 0);
        engine::WallClock::SetFixedUtc(now_);
        TimeUtility::SetServerTimeStamp(TimeUtility::GetCurrentSeconds());

        // The bundled atlases, sounds and UI templates, with the fixture view's template beside them.
        const std::filesystem::path content = engine::testing::TempDir() / "widgets-content";
        std::filesystem::remove_all(content);
        const auto options = std::filesystem::copy_options::recursive |
                             std::filesystem::copy_options::overwrite_existing;
        std::filesystem::create_directories(content / "ui" / "prefabsx" / "test");
        std::filesystem::copy("content/atlas", content / "atlas", options);
        std::filesystem::copy("content/sound", content / "sound", options);
        std::filesystem::copy("content/ui/prefabsx/templete", content / "ui" / "prefabsx" / "templete", options);
        engine::File::WriteAllText((content / "ui" / "prefabsx" / "test" / "WidgetsView.prefab").string(),
                                   ViewTemplate());
        std::filesystem::create_directories(content / "shaders");
        std::ofstream(content / "shaders" / "Std.shader") << "shader text";
        resources_ = std::make_unique<BundledResources>(content.string());
        ASSERT_TRUE(resources_->ok) << resources_->error;

        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        resources_->StartDatabase();
        // The bundled tables (the language table among them); labels start in simplified Chinese.
        TableSource::SetReader(TableSource::Folder("content"));
        SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
        SpriteAtlasMgr::SpriteCache.clear();
        engine::GameObject::Create("SpriteAtlas")->AddComponent<SpriteAtlasMgr>();
        auto* materials = engine::GameObject::Create("Launcher")->AddComponent<DefaultMaterials>();
        gray_ = std::make_shared<engine::Material>();
        materials->ImageGray = gray_;
        materials->ImageDefualt = std::make_shared<engine::Material>();
        GameWorld::Materials = materials;

        // The root's event system reads the injected touches.
        XUIManagerBind* bind = TestUiRoot::Make();
        bind->GetGameObject()->GetComponent<engine::EventSystem>()->readInput = true;
        XUI_List::_<WidgetsView>("test/WidgetsView.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    }
    void TearDown() override {
        engine::Input::Timeline().Clear();
        SystemDataMgr::SetCurrentLanguage(LanguageType::English);
        GameWorld::Materials = nullptr;
        engine_.reset();
        SpriteAtlasMgr::SpriteCache.clear();
        resources_.reset();
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
        engine::WallClock::Reset();
    }

    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(1);
            XUI_Manager::Update();
        }
    }
    // A finger on a widget's centre for that many frames, then lifted, and a rest after.
    void Touch(engine::Vector2 at, int heldFrames = 2) {
        engine::InputTimeline& t = engine::Input::Timeline();
        const int64_t first = t.Next().Number();
        t.At(first).TouchBegin(0, at);
        t.At(first + heldFrames).TouchEnd(0, at);
        Frames(heldFrames + 10);
    }
    static engine::Vector2 ScreenOf(const engine::Component* widget) {
        const engine::Vector3 p = widget->GetTransform()->Position();
        return {p.x, p.y};
    }
    template <class T>
    T* Widget(const std::string& path) {
        engine::Transform* t = view_->GetTransform()->Find(path);
        return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
    }
    int Sounds() const { return static_cast<int>(uiSounds_.ids.size()); }

    UiSoundCalls uiSounds_;
    std::unique_ptr<BundledResources> resources_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::Material> gray_;
    engine::DateTime now_;
    WidgetsView* view_ = nullptr;
};

TEST_F(WidgetsAnswerTouches, TouchedWidgetsAnswerInOrder) {
    XUI_Manager::Show<WidgetsView>([this](WidgetsView* v) { view_ = v; });
    for (int i = 0; i < 30 && !view_; ++i) Frames(1);
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(view_->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::Main));
    Frames(2);

    std::vector<std::string> clicks;
    auto listen = [&](const char* name) {
        XUI_Button* button = Widget<XUI_Button>(name);
        if (button) button->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    };
    XUI_Button* ok = listen("Ok");
    XUI_Button* hold = listen("Hold");
    XUI_Button* off = listen("Off");
    XUI_Button* debug = listen("Debug");
    ASSERT_TRUE(ok && hold && off && debug);
    const int32_t click = static_cast<int32_t>(UISoundId::BtnClick);

    // 1. A tap runs the listener and the click sound.
    Touch(ScreenOf(ok));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(uiSounds_.ids, (std::vector<int32_t>{click}));

    // 2. Held 1.2 s: the long press fires once, and the release clicks nothing.
    int longPresses = 0;
    hold->SetLongPress([&] { ++longPresses; }, false);
    Touch(ScreenOf(hold), 36);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(Sounds(), 2);  // the release still sounds

    // 3. Disabled: the sound only.
    off->isEnable(false);
    EXPECT_EQ(off->DisplayImage->GetMaterial(), gray_);
    const int soundsBefore = Sounds();
    Touch(ScreenOf(off));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(Sounds(), soundsBefore + 1);
    EXPECT_EQ(uiSounds_.ids.back(), click);

    // 4. A debug button in a release build: hidden, showing it is refused, taps miss it.
    EXPECT_FALSE(debug->GetActive());
    debug->SetActiveSafe(true);
    EXPECT_FALSE(debug->GetActive());
    Touch(ScreenOf(debug));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(Sounds(), soundsBefore + 1);

    // 5. Toggles of one group: a tap turns one on, SetOn the other.
    XUI_Toggle* tabA = Widget<XUI_Toggle>("Tabs/TabA");
    XUI_Toggle* tabB = Widget<XUI_Toggle>("Tabs/TabB");
    ASSERT_TRUE(tabA && tabB);
    ASSERT_NE(tabA->Group(), nullptr);
    EXPECT_EQ(tabA->Group(), tabB->Group());
    Touch(ScreenOf(tabA));
    EXPECT_TRUE(tabA->IsOn());
    EXPECT_FALSE(tabB->IsOn());
    EXPECT_TRUE(tabB->SetOn());
    EXPECT_TRUE(tabB->IsOn());
    EXPECT_FALSE(tabA->IsOn());

    // 6. A tap on a link reports its name; beside it, nothing.
    HyperlinkText* link = Widget<HyperlinkText>("Link");
    ASSERT_NE(link, nullptr);
    std::vector<std::string> links;
    link->onHrefClick().AddListener([&](const std::string& name) { links.push_back(name); });
    link->SetText("read <a href=rules>the rules</a>");
    Frames(1);
    ASSERT_EQ(link->HrefInfos().size(), 1u);
    ASSERT_EQ(link->HrefInfos()[0].boxes.size(), 1u);
    const engine::Rect box = link->HrefInfos()[0].boxes[0];
    const engine::Vector2 linkAt = ScreenOf(link);
    Touch({linkAt.x + box.x + box.width / 2, linkAt.y + box.y + box.height / 2});
    EXPECT_EQ(links, (std::vector<std::string>{"rules"}));
    Touch({linkAt.x + box.x - 20, linkAt.y + box.y + box.height / 2});
    EXPECT_EQ(links, (std::vector<std::string>{"rules"}));

    // 7. An icon of the bundled Icon atlas.
    XUI_Image* icon = Widget<XUI_Image>("Icon");
    ASSERT_NE(icon, nullptr);
    XUI_Utility::SetSprite(icon, EImagePath::Icon, "icon_ad", false);
    Frames(1);
    ASSERT_NE(icon->Sprite(), nullptr);
    EXPECT_EQ(icon->SpriteName(), "icon_ad");
    EXPECT_TRUE(icon->Sprite()->IsBound());
    EXPECT_EQ(icon->Sprite()->AtlasName(), "Icon");
    EXPECT_FLOAT_EQ(icon->GetColor().a, 1.0f);
    EXPECT_EQ(icon->Mesh().VertexCount(), 4);

    // 8. The number image shows 12345 shortened, centred.
    XUI_NumberImage* number = Widget<XUI_NumberImage>("Number");
    ASSERT_NE(number, nullptr);
    number->SetText(XUI_Utility::TransNumTo_K_M(12345));
    EXPECT_EQ(number->text(), "12.3K");
    ASSERT_GE(number->Images().size(), 5u);
    const std::vector<std::string> sprites = {"number1", "number2", "dot", "number3", "K"};
    for (size_t i = 0; i < sprites.size(); ++i) {
        XUI_Image* digit = number->Images()[i].Get();
        ASSERT_NE(digit, nullptr);
        ASSERT_NE(digit->Sprite(), nullptr);
        EXPECT_EQ(digit->SpriteName(), sprites[i]) << i;
        EXPECT_FLOAT_EQ(digit->RectTransform()->AnchoredPosition().x, -50.0f + 25.0f * static_cast<float>(i)) << i;
    }

    // 9. After a switch to English the label draws the translation and keeps its key.
    XUI_Text* label = Widget<XUI_Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "主城");
    SystemDataMgr::SetCurrentLanguage(LanguageType::English);
    EXPECT_TRUE(label->VerticesDirty());
    Frames(1);
    EXPECT_EQ(label->GetText(), "Main City");
    EXPECT_EQ(label->GetBaseText(), "主城");
    EXPECT_EQ(label->Mesh().VertexCount(), 9 * 4);  // a quad per code point

    // 10. A 90 s count-down on the server clock.
    UIBtnCd* cd = Widget<UIBtnCd>("Cd");
    ASSERT_NE(cd, nullptr);
    ASSERT_NE(cd->Label.Get(), nullptr);
    cd->SetCd(90);
    Frames(1);
    EXPECT_EQ(cd->Label->GetText(), "01:30");
    now_ = now_.AddSeconds(1);
    engine::WallClock::SetFixedUtc(now_);
    Frames(1);
    EXPECT_EQ(cd->Label->GetText(), "01:29");
}

}  // namespace
