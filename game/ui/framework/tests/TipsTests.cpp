// The tip pop-up over its bundled template (closing at the first release after its
// opening) and the pooled number tips (rise, fade, back to a pool of 15).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/File.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/framework/UiNumberTips.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/tests/ViewFixture.h"

namespace {

// Opens tips through their static calls and follows them by stepping frames. The text tip is
// looked up through XUI_Manager and closes on a touch event from the bus, while number tips are
// held by XUI_CacheInstance, which outlives a single test and is therefore cleared before and
// after each one. SetUp reads both prefabs, makes the engine, starts the template database and
// then makes the UI root.
class TipsTest : public ViewFixture {
protected:
    void SetUp() override {
        std::map<std::string, std::string> files;
        for (const char* path : {"ui/prefabsx/common/UiPanelTips.prefab", "ui/prefabsx/common/UiNumberTips.prefab"}) {
            const auto text = engine::File::ReadAllText(std::string("content/") + path);
            ASSERT_TRUE(text.Ok()) << path;
            files[path] = text.value;
        }
        packed_ = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        packed_->StartDatabase();
        bind_ = TestUiRoot::Make();
        // Drops sound state left by earlier tests, so that the exact list of ids checked below
        // does not depend on test order.
        Sound::ResetForTesting();
        XUI_CacheInstance::ClearAll();
    }
    void TearDown() override {
        // Clears the cached tips before the base class tears down, while engine_ is still there
        // for them.
        XUI_CacheInstance::ClearAll();
        ViewFixture::TearDown();
    }
    static UiPanelTips* Tip() { return XUI_Manager::GetInstance<UiPanelTips>(); }
    // Having an instance is not enough: a closed tip can still be registered with its object
    // inactive.
    static bool Visible() { return Tip() && Tip()->GetGameObject()->ActiveSelf(); }
};

TEST_F(TipsTest, ATapDuringTheOpeningIsIgnoredAndTheNextOneCloses) {
    UiSoundCalls uiSounds;
    UiPanelTips::Show("first");
    ASSERT_TRUE(StepUntil([] { return Tip() != nullptr; }));
    Step(6);  // a few frames: the sound's own limit lets the next one through
    UiPanelTips::Show("second");
    Step();
    ASSERT_TRUE(Visible());
    // The tip is already visible but its opening has not finished, which is the state the first
    // tap must meet.
    EXPECT_FALSE(Tip()->XUI_OpenView::InOpen);
    EXPECT_EQ(Tip()->Bind()->Txt->GetText(), "second");
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{99, 99}));
    GameEventCenter::Send("Touch_ClickedScreen");
    ASSERT_TRUE(StepUntil([] { return Tip()->XUI_OpenView::InOpen; }));
    Step(5);
    // The early tap was dropped, not saved up: five frames after the opening ends the tip is still
    // there.
    EXPECT_TRUE(Visible());
    GameEventCenter::Send("Touch_ClickedScreen");
    ASSERT_TRUE(StepUntil([] { return !Visible(); }));
}

TEST_F(TipsTest, TheFixedMessagesAsWritten) {
    const std::vector<std::pair<void (*)(), std::string>> cases{
        {&UiPanelTips::ShowNoPoint, "军功不足，可通过<color=#FED64A>完成任务、首通新关卡</color>获得"},
        {&UiPanelTips::ShowNoGold,
         "金币不足，回刷<color=#FED64A>已通关章节、完成任务、出售碎片、分解装备</color>，可获得更多金币"},
        {&UiPanelTips::ShowNoDebris, "碎片不足，通过<color=#FED64A>回刷章节、完成任务</color>，获得更多碎片"},
        {&UiPanelTips::ShowNoMaterial, "钢材不足，可通过<color=#FED64A>宝箱、商店、出售低阶饰品</color>获得"},
    };
    // Nothing taps the tip away between rows, so a later message has to replace the text of the
    // one before. GetText keeps the colour tags, so they are part of the comparison.
    for (const auto& [show, text] : cases) {
        show();
        ASSERT_TRUE(StepUntil([] { return Visible(); })) << text;
        EXPECT_EQ(Tip()->Bind()->Txt->GetText(), text);
    }
}

TEST_F(TipsTest, NumberTipsRiseOnGameTimeAndSixteenEndingTogetherKeepFifteen) {
    engine::Transform* parent = Layer(XUI_Layer::Tips);
    std::vector<engine::Ref<UiNumberTips>> tips;
    for (int i = 0; i < 16; ++i) {
        UiNumberTips::ShowInfo("+" + std::to_string(i), {10, 20, 0}, parent, 30);
        // back() is the newest active instance, so it is read right after each ShowInfo. A Ref is
        // stored because one of the tips is destroyed later and must then read as null.
        tips.emplace_back(XUI_CacheInstance::GetActiveInstances(UiNumberTips::StaticType()).back()->As<UiNumberTips>());
    }
    ASSERT_EQ(tips.size(), 16u);
    UiNumberTips* first = tips.front().Get();
    ASSERT_TRUE(first && first->Bind());
    EXPECT_EQ(first->Bind()->Txt->GetText(), "+0");
    EXPECT_EQ(first->GetTransform()->Position(), engine::Vector3(10, 20, 0));
    // Paused: nothing moves.
    engine::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(first->Bind()->Root->LocalPosition().y, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    Step(75);  // 2.5 s
    // The rise moves the Root child, not the tip's own transform, and ends 50 units up after 2.5
    // s.
    EXPECT_NEAR(first->Bind()->Root->LocalPosition().y, 50.0f, 0.01f);
    EXPECT_FALSE(first->InCache);
    // 20 frames are about 0.67 s, enough for the fade to end and all sixteen tips to return in
    // this span.
    Step(20);  // the 0.5 s fade
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiNumberTips::StaticType()).size(), 15u);
    // Two more frames let the destruction of the tip that found the pool full take effect; its Ref
    // is then null and 15 of 16 remain.
    Step(2);
    int alive = 0;
    for (const auto& t : tips) alive += t.Get() != nullptr;
    EXPECT_EQ(alive, 15);
}

}  // namespace
