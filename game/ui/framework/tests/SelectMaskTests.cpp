// The selection list and the full-screen mask over their bundled templates.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/text/File.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UISelect.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/tests/ViewFixture.h"

namespace {

// Drives the list and the mask through their static Show calls and reads the results back from the
// live components. SetUp packs the two prefabs into a template database, with the engine made
// before the database is started and the UI root made last. The helpers then go from the Tips
// layer to the open lists, from a list to its buttons and from a button to its caption. Opening
// may take frames, so the tests wait with StepUntil before they use a list or a mask.
class SelectMaskTest : public ViewFixture {
protected:
    void SetUp() override {
        std::map<std::string, std::string> files;
        // The map keys stay without the "content/" prefix, which is added only for reading from
        // disk.
        for (const char* path : {"ui/prefabsx/common/UISelect.prefab", "ui/prefabsx/loading/UiFullScreenMask.prefab"}) {
            auto text = engine::File::ReadAllText(std::string("content/") + path);
            ASSERT_TRUE(text) << path << ": " << text.error;
            files[path] = text.value;
        }
        packed_ = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        packed_->StartDatabase();
        bind_ = TestUiRoot::Make();
    }

    // The open lists under the Tips layer.
    static std::vector<UISelect*> Lists() {
        std::vector<UISelect*> lists;
        engine::RectTransform* tips = XUI_Manager::GetCanvas(XUI_Layer::Tips);
        for (int i = 0; i < tips->ChildCount(); ++i) {
            auto* list = tips->GetChild(i)->GetGameObject()->GetComponent<UISelect>();
            // A closed list whose object is still a child is left out, so an empty result means
            // that no list is open, not that all of them are destroyed.
            if (list && list->InOpen()) lists.push_back(list);
        }
        return lists;
    }
    static std::vector<engine::GameObject*> Items(UISelect* list) {
        std::vector<engine::GameObject*> items;
        engine::RectTransform* grid = list->_uiBind->grid.Get();
        // Inactive children are counted too, in sibling order, so index 0 is the first child of
        // the grid.
        for (int i = 0; i < grid->ChildCount(); ++i) items.push_back(grid->GetChild(i)->GetGameObject());
        return items;
    }
    static std::string ItemText(engine::GameObject* item) {
        // Reads the stored key, not the localised text, so the expected captions do not depend on
        // a language table.
        return item->GetComponent<UISelectItemBind>()->text->GetBaseText();
    }
};

using Answers = std::vector<std::pair<std::string, std::string>>;

TEST_F(SelectMaskTest, AListShowsOneButtonPerPairAndAnswersTheClickedOne) {
    Answers answers;
    // Texts and values alternate in one flat list: "a" answers "1" and "b" answers "2".
    UISelect::Show({"a", "1", "b", "2"},
                   [&](const std::string& t, const std::string& v) { answers.emplace_back(t, v); });
    ASSERT_TRUE(StepUntil([] { return Lists().size() == 1; }));
    UISelect* list = Lists()[0];
    std::vector<engine::GameObject*> items = Items(list);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(ItemText(items[0]), "a");
    EXPECT_EQ(ItemText(items[1]), "b");
    EXPECT_TRUE(items[1]->ActiveSelf());
    // Stacked, not drawn over each other.
    Step(1);
    const auto bottomOf = [](engine::GameObject* item) {
        return item->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y;
    };
    const auto topOf = [](engine::GameObject* item) {
        return item->GetComponent<engine::RectTransform>()->GetWorldCorners()[1].y;
    };
    // y grows upwards here: the second item's top edge may touch the first one's bottom edge but
    // not pass it.
    EXPECT_LE(topOf(items[1]), bottomOf(items[0]));

    items[1]->GetComponent<XUI_Button>()->onClick.Invoke();
    // No frame is stepped after the click, so the answer must come from inside Invoke; only the
    // closing gets two frames.
    EXPECT_EQ(answers, (Answers{{"b", "2"}}));
    Step(2);
    EXPECT_TRUE(Lists().empty());
}

TEST_F(SelectMaskTest, CancelAnswersTwoEmptyStringsAndANullCallbackStillCloses) {
    Answers answers;
    UISelect::Show({"a", "1"}, [&](const std::string& t, const std::string& v) { answers.emplace_back(t, v); });
    UISelect::Show({"x", "9", "odd"}, nullptr);
    // Lists() follows child order, so lists[0] is taken as the first request and lists[1] as the
    // one with the null callback.
    ASSERT_TRUE(StepUntil([] { return Lists().size() == 2; }));
    std::vector<UISelect*> lists = Lists();
    // The trailing text without a value still gets a button.
    ASSERT_EQ(Items(lists[1]).size(), 2u);

    lists[0]->_uiBind->Cancel->onClick.Invoke();
    EXPECT_EQ(answers, (Answers{{"", ""}}));
    Items(lists[1])[0]->GetComponent<XUI_Button>()->onClick.Invoke();
    // The click closes this list, so its pointer is not kept over the frames that follow.
    lists[1] = nullptr;
    Step(2);
    EXPECT_TRUE(Lists().empty());
    // Still only the cancel answer: the list with the null callback added nothing.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SelectMaskTest, TheMaskClosesOnGameTimeAndANewRequestRestartsIt) {
    std::vector<UiFullScreenMask*> calls;
    UiFullScreenMask::Show(0.5f, 0.3f, [&](UiFullScreenMask* m) { calls.push_back(m); });
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 1; }));
    UiFullScreenMask* mask = calls[0];
    EXPECT_FLOAT_EQ(mask->_bg->Alpha(), 0.3f);

    // Paused: the time does not run out.
    engine::Time::SetTimeScale(0.0f);
    // 60 frames of 1/30 s are 2 s, four times the requested 0.5 s, so a mask timed on real time
    // would have closed.
    Step(60);
    EXPECT_TRUE(mask->InOpen());
    engine::Time::SetTimeScale(1.0f);

    // A second request at 0.3 s: closes 1 s after it, with its alpha and callback.
    Step(9);
    const float second = engine::Time::GameTime();
    UiFullScreenMask::Show(1.0f, 0.8f, [&](UiFullScreenMask* m) { calls.push_back(m); });
    Step(1);
    ASSERT_EQ(calls.size(), 2u);
    // The open mask is reused: the second callback gets the same object.
    EXPECT_EQ(calls[1], mask);
    EXPECT_FLOAT_EQ(mask->_bg->Alpha(), 0.8f);
    ASSERT_TRUE(StepUntil([&] { return !mask->InOpen(); }, 60));
    // The first request had about 0.2 s left at this point, so closing no earlier than 1 s after
    // the second shows that the old deadline was replaced. The upper bound leaves three frames of
    // slack.
    EXPECT_GE(engine::Time::GameTime(), second + 1.0f);
    EXPECT_LE(engine::Time::GameTime(), second + 1.0f + 0.1f);
    EXPECT_EQ(mask->_closeTime, 0.0f);
    EXPECT_FALSE(mask->_isOpen);
}

}  // namespace
