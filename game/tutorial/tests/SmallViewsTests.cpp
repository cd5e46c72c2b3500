// The main-city event alert and the street-map boss guide on the controlled clock, with
// their bundled templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/File.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/tutorial/UIGuide.h"
#include "game/tutorial/UIMainCityEvent.h"
#include "game/tutorial/UIStreetMapBossGuide.h"
#include "game/tutorial/tests/GuideFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/testing/TestUiRoot.h"

using namespace guidetest;

namespace {

// Opens the event alert and the boss guide from packed copies of their templates and times them on
// the unscaled clock. BeforeEngine packs the files, SetUp starts the database on them and makes
// the UI root, and TearDown drops the pack only after the base fixture has finished. BossGuideTest
// builds on this: Run samples the heads frame by frame and leaves its measurements in fields for
// the flight tests to compare.
class SmallViewsTest : public GuideFixture {
protected:
    void BeforeEngine() override {
        std::map<std::string, std::string> files;
        // UIGuide and its mask are packed too, because the alert hands over to a guide step that
        // really opens here.
        for (const char* f : {"guide/UIGuide.prefab", "guide/GuideMask.mat", "guide/UIStreetMapBossGuide.prefab",
                              "battle/luckyStory/UIMainCityEvent.prefab"})
            files[std::string("ui/prefabsx/") + f] =
                engine::File::ReadAllText(std::string("content/ui/prefabsx/") + f).value;
        packed = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed->ok()) << packed->error();
    }
    void SetUp() override {
        GuideFixture::SetUp();
        packed->StartDatabase();
        TestUiRoot::Make();
        Sound::ResetForTesting();
        // The alert's stored action is static, so one left by an earlier test is dropped.
        UIMainCityEvent::_onclose = nullptr;
        Step();
    }
    void TearDown() override {
        GuideFixture::TearDown();
        packed.reset();
    }
    // Steps whole frames, so it can overrun the requested time by part of a frame. Reading
    // unscaled time lets the loop end even with the time scale at 0.
    void StepRealSeconds(double seconds) {
        const double until = static_cast<double>(engine::Time::UnscaledTime()) + seconds;
        while (static_cast<double>(engine::Time::UnscaledTime()) < until) Step();
    }
    // The open view of the class on its layer (pop-ups of several copies are not cached).
    template <class T>
    static T* Open(XUI_Layer layer) {
        T* view = XUI_Manager::GetCanvas(layer)->GetGameObject()->GetComponentInChildren<T>();
        // A view that is still in the tree but inactive counts as closed and gives null.
        return view && view->GetGameObject()->ActiveInHierarchy() ? view : nullptr;
    }

    std::unique_ptr<PackedTemplates> packed;
};

TEST_F(SmallViewsTest, TheAlertClosesItselfAfterThreeRealSecondsAndHandsOverToStep9301) {
    engine::Time::SetTimeScale(0);  // a paused game does not hold it
    int done = 0;
    UiSoundCalls uiSounds;
    UIMainCityEvent::Show([&] { ++done; });
    StepRealSeconds(0.2);
    ASSERT_NE(Open<UIMainCityEvent>(XUI_Layer::ViewTop), nullptr);
    EXPECT_EQ(uiSounds.ids, std::vector<int32_t>{static_cast<int32_t>(UISoundId::UIMainCityEvent_Show)});
    // 0.2 s and 2.6 s make 2.8 s, just short of the limit; the 0.5 s further down bring it to 3.3
    // s, when the alert must be gone.
    StepRealSeconds(2.6);
    EXPECT_NE(Open<UIMainCityEvent>(XUI_Layer::ViewTop), nullptr) << "still up before 3 s";
    EXPECT_FALSE(UIGuide::IsShow());
    StepRealSeconds(0.5);
    EXPECT_EQ(Open<UIMainCityEvent>(XUI_Layer::ViewTop), nullptr);
    engine::Time::SetTimeScale(1);
    Step(5);
    ASSERT_TRUE(UIGuide::IsShow());
    EXPECT_EQ(UIGuide::View()->Guide()->id, 9301);
    EXPECT_EQ(done, 0) << "the stored action waits for the end of 9301's chain";
    UIGuide::TryClose();
    EXPECT_EQ(done, 1);
}

TEST_F(SmallViewsTest, AnAlertWhoseStepIsFinishedRunsItsActionAtOnce) {
    GuideMgr::SetFinished(UIMainCityEvent::GuideId);
    int done = 0;
    UIMainCityEvent::Show([&] { ++done; });
    // Waits past the three seconds an alert stays up, so a second run of the action would show in
    // done as well.
    StepRealSeconds(3.5);
    EXPECT_EQ(done, 1) << "the pop-up queue behind it moves on";
    EXPECT_FALSE(UIGuide::IsShow());
    EXPECT_EQ(Open<UIMainCityEvent>(XUI_Layer::ViewTop), nullptr);
}

// One head's arrival: real seconds since Show was called, and the head's index in ImgList.
struct Landing {
    double at;
    int32_t head;
};

class BossGuideTest : public SmallViewsTest {
protected:
    // Streets at x = 100, 200, ...; each head's flight recorded as it lands.
    void Run(int32_t streets) {
        // Three streets give x = 100, 200 and 300, which leaves heads 3 to 6 without a target. The
        // patch lasts as long as Run does.
        Patch positions("UIStreetMapBossGuide.StreetPositions", [streets](hp::Call& c) {
            std::vector<engine::Vector3> pos;
            for (int32_t i = 0; i < streets; ++i) pos.push_back({100.0f * (i + 1), 900, 0});
            c.SetResult(pos);
        });
        const double start = static_cast<double>(engine::Time::UnscaledTime());
        UIStreetMapBossGuide::Show([&] {
            closedAt = static_cast<double>(engine::Time::UnscaledTime()) - start;
            ++closed;
        });
        std::vector<bool> landed(7, false);
        // 30 * 12 frames are 12 s at 30 frames a second. A guide that never closes ends the loop
        // there and fails the check on closed.
        for (int frame = 0; frame < 30 * 12 && closed == 0; ++frame) {
            Step();
            UIStreetMapBossGuide* view = Open<UIStreetMapBossGuide>(XUI_Layer::Tips);
            if (!view || !view->Bind()) continue;
            // The starting scales are read once, on the first frame the view is seen, before the
            // waiting heads have had their turn.
            if (!shown) {
                shown = true;
                for (const auto& head : view->Bind()->ImgList)
                    startScales.push_back(head->GetTransform()->LocalScale().x);
            }
            for (int32_t k = 0; k < 7; ++k) {
                XUI_Image* head = view->Bind()->ImgList[k].Get();
                maxScales[k] = std::max(maxScales[k], head->GetTransform()->LocalScale().x);
                const engine::Vector3 p = head->GetTransform()->Position();
                // A head counts as landed once, on the first frame within 0.01 of its street's
                // point. Testing k against streets keeps heads without a street out of the list.
                if (!landed[k] && k < streets && std::abs(p.x - 100.0f * (k + 1)) < 0.01f &&
                    std::abs(p.y - 900) < 0.01f) {
                    landed[k] = true;
                    landings.push_back({static_cast<double>(engine::Time::UnscaledTime()) - start, k});
                }
            }
        }
        Step(3);
    }
    bool shown = false;
    std::vector<float> startScales;
    std::vector<float> maxScales = std::vector<float>(7, 0.0f);  // the largest each head was drawn
    std::vector<Landing> landings;
    int closed = 0;
    double closedAt = 0;
};

// Landings follow 0.8 * i + 1.0 with the last street first: head 6 at 1.0 s, head 5 at 1.8 s, down
// to head 0 at 0.8 * 6 + 1.0 = 5.8 s. The close one second later gives 6.8 s.
TEST_F(BossGuideTest, SevenHeadsLandOneByOneFromTheSeventhStreetAndTheViewClosesASecondLater) {
    UiSoundCalls uiSounds;
    Run(7);
    EXPECT_EQ(startScales, (std::vector<float>{0, 0, 0, 0, 0, 0, 1})) << "the others wait hidden";
    ASSERT_EQ(landings.size(), 7u);
    for (size_t i = 0; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(landings[i].head, 6 - static_cast<int32_t>(i));
        EXPECT_NEAR(landings[i].at, 0.8 * i + 1.0, 0.15);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(closedAt, 6.8, 0.2);
    EXPECT_EQ(uiSounds.Count(UIStreetMapBossGuide::FlySound), 7u);
}

// The turns of the four heads without a street still take their time, so head 0 lands at 5.8 s and
// the view closes at 6.8 s, as on a full map.
TEST_F(BossGuideTest, AMapWithFewerStreetsFliesOnlyTheHeadsThatHaveOne) {
    engine::LogCapture log;
    Run(3);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "3 streets"));
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_EQ(landings[0].head, 2);
    EXPECT_EQ(landings[2].head, 0);
    EXPECT_NEAR(landings[2].at, 0.8 * 6 + 1.0, 0.15) << "the first street's head keeps its turn";
    EXPECT_EQ(maxScales, (std::vector<float>{1, 1, 1, 0, 0, 0, 0})) << "a head without a street never shows";
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(closedAt, 6.8, 0.2);
}

}  // namespace
