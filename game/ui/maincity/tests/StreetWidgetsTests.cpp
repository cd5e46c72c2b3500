// The street strip, the street box preview and its reward cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/boot/GameScene.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/maincity/StreetToggle.h"
#include "game/ui/maincity/StreetToggles.h"
#include "game/ui/maincity/UIMainBoxItem.h"
#include "game/ui/maincity/UIStreetBoxPreview.h"
#include "game/ui/maincity/tests/StreetWidgetsFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

constexpr const char* kStrip = "ui/prefabsx/street/StreetToggles.prefab";

// Three streets: street 1 pays money and a pistol debris, street 2's hero opens by
// street progress, street 3's by sign-up.
const char* kStreets =
    "id\tstreetId\tstreetName\theroId\tfinishReward\ttoggleBg\r\n"
    "1\t1\tA\t1001\t[[2,50],[20001,3]]\tstreet_toggle_1\r\n"
    "2\t2\tB\t3001\t[[1,100]]\tstreet_toggle_1\r\n"
    "3\t3\tC\t2001\t[[2,80]]\tstreet_toggle_1\r\n";

// Reads the object's own active flag and ignores its parents, so an active child of an inactive
// parent still counts as shown. Null counts as not shown, so a false result can also mean that the
// component is missing.
bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

// Runs the street widgets on the three-row kStreets table, while the other tables still come from
// the bundled content. Both helpers return raw pointers to scene objects; a test that outlives a
// view must hold an engine::Ref instead.
class StreetWidgets : public StreetWidgetsTest {
protected:
    void SetUp() override {
        StreetWidgetsTest::SetUp();
        // Must follow the base SetUp, which installs the reader that looks in `tables` first.
        // SetTable also unloads the tables, so the next lookup reads these rows.
        SetTable("ui/street/streetList", kStreets);
    }
    // The preview of the street once delivered.
    UIStreetBoxPreview* OpenPreview(int32_t streetId) {
        UIStreetBoxPreview::Show(streetId);
        UIStreetBoxPreview* view = nullptr;
        // The view is not expected at once after Show, so frames are stepped until it appears.
        // Matching on streetID matters because a preview opened earlier may still be under the
        // same canvas. The result stays null if none turns up, so callers assert it.
        StepUntil([&] {
            for (engine::Transform* c : XUI_Manager::GetCanvas(XUI_Layer::ViewTop)->Children())
                if (auto* v = c->GetGameObject()->GetComponent<UIStreetBoxPreview>(); v && v->streetID == streetId)
                    view = v;
            return view != nullptr;
        });
        return view;
    }
    // Collects the active cells in child order, which is the order the tests index. Inactive
    // children and children without the component are left out, so the size is the number of cells
    // on show.
    static std::vector<UIMainBoxItem*> Cells(UIStreetBoxPreview* view) {
        std::vector<UIMainBoxItem*> cells;
        for (engine::Transform* c : view->Bind()->itemGrid->Children())
            if (c->GetGameObject()->ActiveSelf())
                if (auto* cell = c->GetGameObject()->GetComponent<UIMainBoxItem>()) cells.push_back(cell);
        return cells;
    }
};

// Each toggle's look by the current street (2): behind, at and ahead of it.
TEST_F(StreetWidgets, TogglesShowTheStreetsAroundTheCurrentOne) {
    UiSoundCalls uiSounds;
    // Set before Init, because the strip compares each street with it: 1 is behind, 2 is current
    // and 3 is ahead, hence locked.
    StreetDataMgr::CurrentStreetId = 2;
    auto* strip = Spawn<StreetToggles>(kStrip);
    ASSERT_NE(strip, nullptr);
    std::vector<int32_t> reported;
    strip->Init(
        2, [&](int32_t id) { reported.push_back(id); }, false);
    Step();
    ASSERT_EQ(strip->GetToggles().size(), 3u);
    // Init reports its starting street through the callback, without a click.
    EXPECT_EQ(reported, std::vector<int32_t>{2});
    EXPECT_EQ(strip->SelectedStreetId, 2);
    EXPECT_FALSE(strip->Mask->ActiveSelf());

    struct Row {
        int32_t street;
        bool lock, select, interactable, on;
        float scale;
    };
    // SelectImg and IsOn are separate states: after Init street 1 shows its SelectImg though it is
    // off, while street 2 hides its own once it is switched off further down.
    const Row rows[] = {
        {1, false, true, true, false, 1.0f},
        {2, false, true, true, true, StreetToggle::SelectedScale},
        {3, true, false, false, false, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.street);
        StreetToggle* t = strip->GetToggleByStreetId(row.street);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->LockObj->ActiveSelf(), row.lock);
        // Every toggle names its street, selected, passed or locked.
        EXPECT_TRUE(Shown(t->Text.Get()));
        EXPECT_EQ(Shown(t->SelectImg.Get()), row.select);
        EXPECT_EQ(t->Toggle->Interactable(), row.interactable);
        EXPECT_EQ(t->Toggle->IsOn(), row.on);
        EXPECT_FLOAT_EQ(t->GetTransform()->LocalScale().x, row.scale);
        // The names in kStreets follow the ids, so street 3 gives 'A' + 3 - 1 = 'C'.
        EXPECT_EQ(t->Text->GetText(), std::string(1, static_cast<char>('A' + row.street - 1)));
    }
    StreetToggle* on = strip->GetToggleByStreetId(2);
    // Compares pointers: the fixture gives each default material its own instance, so equality
    // tells which one was applied.
    EXPECT_EQ(on->Bg->GetMaterial(), top);
    EXPECT_EQ(on->SelectImg->GetMaterial(), top);
    EXPECT_EQ(on->Text->GetMaterial(), top);
    EXPECT_EQ(on->Bg->SpriteName(), "street_toggle_1");
    EXPECT_EQ(uiSounds.Count(StreetToggle::ChangeSound), 1u);

    // Back to street 1: street 2 drops to the plain look and keeps its name.
    strip->ClickToggleByStreet(1);
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 1}));
    EXPECT_FLOAT_EQ(on->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(on->Bg->GetMaterial(), plain);
    EXPECT_FALSE(Shown(on->SelectImg.Get()));
    EXPECT_TRUE(Shown(on->Text.Get()));
    EXPECT_FLOAT_EQ(strip->GetToggleByStreetId(1)->GetTransform()->LocalScale().x, StreetToggle::SelectedScale);
}

TEST_F(StreetWidgets, TogglesReportOnlyAChangeAndALockedStreetWhenAllowed) {
    StreetDataMgr::CurrentStreetId = 1;
    auto* strip = Spawn<StreetToggles>(kStrip);
    ASSERT_NE(strip, nullptr);
    std::vector<int32_t> reported;
    int changes = 0;
    // Hooked up before Init so that the selection made by Init is counted as the first change.
    strip->toggleChangeAction = [&](StreetToggle*, StreetToggle*) { ++changes; };
    strip->Init(
        1, [&](int32_t id) { reported.push_back(id); }, true);
    // Street 1 is already selected, so this call must add neither a report nor a change; both stay
    // at one.
    strip->OnChange(1);
    EXPECT_EQ(reported, std::vector<int32_t>{1});
    EXPECT_EQ(changes, 1);

    // A street ahead is reported but keeps the plain look.
    StreetToggle* ahead = strip->GetToggleByStreetId(3);
    // The last argument of Init is true here, which makes the locked street 3 clickable; with
    // false it was not interactable in the test above.
    EXPECT_TRUE(ahead->Toggle->Interactable());
    strip->ClickToggleByStreet(3);
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(ahead->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(ahead->Bg->GetMaterial(), plain);

    // A new Init rebuilds the strip from the table; the old toggles go.
    engine::Ref<StreetToggle> old = ahead;
    // The new icon and the mask are both switched on first, so that the checks after the second
    // Init prove it resets them.
    strip->SetToggleNewIcon(2, true);
    EXPECT_TRUE(strip->GetToggleByStreetId(2)->IconNew->ActiveSelf());
    strip->EnableStreetToggles(false);
    EXPECT_TRUE(strip->Mask->ActiveSelf());
    // A null callback is accepted. The old toggle is checked a frame later through a Ref, which
    // turns false once its object is destroyed.
    strip->Init(1, nullptr, false);
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(strip->GetToggles().size(), 3u);
    EXPECT_FALSE(strip->Mask->ActiveSelf());
    EXPECT_FALSE(strip->GetToggleByStreetId(2)->IconNew->ActiveSelf());
}

// The first street: money, a debris in its debris look, and street 2's hero.
TEST_F(StreetWidgets, BoxPreviewListsTheRewardThenTheNextStreetsHero) {
    UIStreetBoxPreview* view = OpenPreview(1);
    ASSERT_NE(view, nullptr);
    Step();
    std::vector<UIMainBoxItem*> cells = Cells(view);
    // Two pairs of finishReward, [2,50] and [20001,3], plus hero 3001 from street 2's row make
    // three cells.
    ASSERT_EQ(cells.size(), 3u);

    EXPECT_EQ(cells[0]->IconName->GetText(), G::R("钻石"));
    EXPECT_EQ(cells[0]->IconCount->GetText(), "50");
    EXPECT_EQ(cells[0]->Icon->SpriteName(), "icon_diamond");

    EXPECT_EQ(cells[1]->IconName->GetText(), G::R("手枪碎片"));
    EXPECT_EQ(cells[1]->IconCount->GetText(), "3");
    // The cell's own icon is made transparent, and a UiItemIcon placed under it draws the debris
    // instead.
    EXPECT_FLOAT_EQ(cells[1]->Icon->Alpha(), 0.0f);
    UiItemIcon* debris = nullptr;
    for (engine::Transform* c : cells[1]->Icon->GetTransform()->Children())
        if (auto* icon = c->GetGameObject()->GetComponent<UiItemIcon>()) debris = icon;
    ASSERT_NE(debris, nullptr);
    ASSERT_NE(debris->Bind(), nullptr);
    EXPECT_TRUE(debris->Bind()->IsDebris());
    EXPECT_EQ(debris->Bind()->DebugIconSize, UiIconSize::Mid);

    EXPECT_EQ(cells[2]->IconName->GetText(), G::R("金融区守卫"));  // the nick
    // A hero cell has no amount: the count text carries the role's name, and the name text above
    // it the nick.
    EXPECT_EQ(cells[2]->IconCount->GetText(), G::R(TableMgr::GetDeploy<RoleDeploy>(3001)->name));

    // The close button closes it; the pop-up is destroyed.
    engine::Ref<UIStreetBoxPreview> ref = view;
    Press(view->Bind()->previewCloseBtn);
    StepReal(0.5f);
    EXPECT_FALSE(ref);
}

// In the game a scene root holds the copies until they are placed and the canvas is
// scaled to the screen: a copied toggle or cell still takes its template's size.
TEST_F(StreetWidgets, CopiesKeepTheTemplatesSizeUnderAScaledCanvas) {
    engine::GameObject* sceneRoot = engine::GameObject::Create("SceneRoot");
    GameScene::SetRoot(sceneRoot->GetTransform());
    // Clears the scene root on every way out, including the early return of a failed ASSERT, so
    // later tests don't see this one.
    struct RootBack {
        ~RootBack() { GameScene::SetRoot(nullptr); }
    } back;

    StreetDataMgr::CurrentStreetId = 2;
    auto* strip = Spawn<StreetToggles>(kStrip);
    ASSERT_NE(strip, nullptr);
    // Scaled before Init so the toggles are placed under a 1.5 parent. A copy that kept its world
    // size there would read 1 / 1.5, about 0.67, instead of 1.
    strip->GetTransform()->SetLocalScale(engine::Vector3::One * 1.5f);
    strip->Init(2, nullptr, false);
    for (int32_t street : {1, 2, 3}) {
        SCOPED_TRACE(street);
        const float expected = street == 2 ? StreetToggle::SelectedScale : 1.0f;
        EXPECT_FLOAT_EQ(strip->GetToggleByStreetId(street)->GetTransform()->LocalScale().x, expected);
    }

    engine::Transform* top = XUI_Manager::GetCanvas(XUI_Layer::ViewTop);
    const engine::Vector3 before = top->LocalScale();
    top->SetLocalScale(engine::Vector3::One * 1.5f);
    UIStreetBoxPreview* view = OpenPreview(1);
    // Put back before the first ASSERT, which could leave the test early. The cells were already
    // placed under the scaled canvas, and their local scale does not change with the parent's.
    top->SetLocalScale(before);
    ASSERT_NE(view, nullptr);
    std::vector<UIMainBoxItem*> cells = Cells(view);
    ASSERT_EQ(cells.size(), 3u);
    for (UIMainBoxItem* cell : cells) EXPECT_FLOAT_EQ(cell->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(StreetWidgets, BoxPreviewShowsNoHeroThatDoesNotOpenByStreet) {
    for (int32_t street : {2, 3}) {
        SCOPED_TRACE(street);
        UIStreetBoxPreview* view = OpenPreview(street);
        ASSERT_NE(view, nullptr);
        // The one cell is the street's single reward pair: [1,100] for street 2 and [2,80] for
        // street 3.
        ASSERT_EQ(Cells(view).size(), 1u);  // street 3's hero signs up; street 3 is the last
    }
}

}  // namespace
