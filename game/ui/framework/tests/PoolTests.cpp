// The two UI pools: screen items (registered Multi views, idle items capped and parked
// under "XUIFactroy") and world-space battle widgets (loaded from a template, the widget
// in use longest taken over at the maximum).

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/ui/Canvas.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/tests/PackedContent.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/tests/UiRootFixture.h"

namespace {

// A screen item keeping three idle items, counting its hooks.
class PoolItem : public XUI_CacheInstance {
    ENGINE_COMPONENT(PoolItem, XUI_CacheInstance)
public:
    // The cap counts idle items only. Four items recycled in a row leave three kept, and a warm of
    // three fills the idle list exactly.
    int32_t GetMaxCacheCount() override { return 3; }
    // The base hook runs first so that the view's own show handling is kept. The count tells an
    // item that was made from one that was only taken out of the pool, as taking runs no OnShow.
    void OnShow() override {
        XUI_CacheInstance::OnShow();
        ++shows;
    }
    // Rises only when an item really goes idle. A repeated recycle, a null one, or an item closed
    // because the idle list is full leaves it unchanged.
    void OnRecycle() override { ++recycles; }
    int shows = 0;
    int recycles = 0;
};
ENGINE_REGISTER_COMPONENT(PoolItem) {}

// Not registered: the pool can make none.
class Unlisted : public XUI_CacheInstance {
    ENGINE_COMPONENT(Unlisted, XUI_CacheInstance)
public:
    // This cap never comes into play: the fixture registers only PoolItem, so no item of this
    // class is made that could go idle.
    int32_t GetMaxCacheCount() override { return 1; }
};
ENGINE_REGISTER_COMPONENT(Unlisted) {}

// A battle widget counting its recycles; it can be told to fail in them.
class PoolWidget : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(PoolWidget, XUI_CacheMissionUi)
public:
    // Counts before it throws, so a failing recycle is counted too. The failing test relies on
    // this when it expects 2 after two throwing calls.
    void OnRecycle() override {
        ++recycles;
        if (fail) throw std::runtime_error("bar broke");
    }
    int recycles = 0;
    bool fail = false;
};
ENGINE_REGISTER_COMPONENT(PoolWidget) {}

// An object without a CanvasGroup counts as fully visible, so 1.0 means "shown" whether or not a
// group was ever added. Both pools hide an idle object by alpha 0 and keep the object itself,
// which is why the tests read alpha.
float Alpha(const engine::Component* c) {
    const auto* g = c->GetGameObject()->GetComponent<engine::CanvasGroup>();
    return g ? g->Alpha() : 1.0f;
}

// Runs the screen item pool on a packed template and a fresh UI root. The pool is reached through
// static calls, so its lists outlive a single test and SetUp has to empty them.
class ScreenItemPool : public ::testing::Test {
protected:
    static constexpr const char* ItemPath = "ui/prefabsx/test/PoolItem.prefab";
    void SetUp() override {
        ASSERT_TRUE(packed_.ok()) << packed_.error();
        packed_.StartDatabase();
        // Without this, items left by an earlier test would be counted by the size checks on the
        // idle and in-use lists.
        XUI_CacheInstance::ClearAll();
        bind_ = MakeUiRoot();
        // Multi lets several items of the class live at once, which the capping test needs for its
        // four. The layer given here, Tips, is also where an item goes when a caller passes no
        // parent.
        XUI_Manager::R<PoolItem>(ItemPath, XUI_Layer::Tips, XUI_LoadType::Multi);
    }
    // Members are built in this order and destroyed in reverse, so the packed content is there
    // before the engine starts and is still there while the engine shuts down.
    PackedTemplates packed_{{{ItemPath, TestUiRoot::Template("PoolItem")}}};
    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    XUIManagerBind* bind_ = nullptr;
};

// Follows one item through its whole life: made, recycled, taken under a given parent, recycled
// again and taken with none. The same pointer must come back, since reuse is the point of the
// pool.
TEST_F(ScreenItemPool, AnItemIsMadeTakenRecycledAndTakenAgain) {
    PoolItem* item = XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->InCache);
    EXPECT_EQ(item->shows, 1);  // made through the view manager's synchronous show
    EXPECT_EQ(item->GetTransform()->Parent(), bind_->Tips.Get());
    EXPECT_EQ(Alpha(item), 1.0f);
    // An item in use is held in the active list and not in the idle one, so the idle list stays
    // empty while the active list has one entry.
    EXPECT_TRUE(XUI_CacheInstance::GetCachePool(PoolItem::StaticType()).empty());
    EXPECT_EQ(XUI_CacheInstance::GetActiveInstances(PoolItem::StaticType()).size(), 1u);

    XUI_CacheInstance::Recycle(item, item->GetType());
    EXPECT_TRUE(item->InCache);
    EXPECT_EQ(item->recycles, 1);
    // An idle item is hidden twice over: its own alpha is 0, and the root it is parked under is
    // inactive.
    EXPECT_EQ(Alpha(item), 0.0f);
    engine::Transform* root = XUI_CacheInstance::CacheRoot();
    EXPECT_EQ(root->Name(), "XUIFactroy");
    EXPECT_FALSE(root->GetGameObject()->ActiveSelf());
    EXPECT_EQ(item->GetTransform()->Parent(), root);
    XUI_CacheInstance::Recycle(item, item->GetType());  // twice: nothing
    // Neither a second recycle nor a null one may change anything. An item listed twice as idle
    // could later be handed to two callers at once.
    XUI_CacheInstance::Recycle(nullptr, PoolItem::StaticType());
    EXPECT_EQ(item->recycles, 1);
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(PoolItem::StaticType()).size(), 1u);

    engine::RectTransform* grid = engine::RectTransform::Create("Grid", bind_->MainCity.Get());
    // Gives the grid a child at index 0, so the check for sibling index 1 below shows that a taken
    // item is put last under its new parent.
    engine::RectTransform::Create("Other", grid);
    PoolItem* again = XUI_CacheInstance::CreateInstFromPool<PoolItem>(grid);
    EXPECT_EQ(again, item);
    EXPECT_EQ(again->shows, 1);  // a taken item runs no OnShow
    EXPECT_EQ(Alpha(again), 1.0f);
    EXPECT_EQ(again->GetTransform()->Parent(), grid);
    EXPECT_EQ(again->GetTransform()->GetSiblingIndex(), 1);

    // Recycled, then taken with no parent: under its registered layer again.
    XUI_CacheInstance::Recycle(again, again->GetType());
    EXPECT_EQ(XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr)->GetTransform()->Parent(), bind_->Tips.Get());
}

// Warming makes items ahead of need. They have to look exactly like recycled ones: flagged, parked
// under the cache root and not open, or a warmed item would show on its layer before anyone asked
// for it.
TEST_F(ScreenItemPool, WarmedItemsWaitOffTheirLayerUntilTaken) {
    XUI_CacheInstance::Warm<PoolItem>(3);
    // Held by reference on purpose: the size is read again after an item is taken and after the
    // second warm, so this must be the pool's live list and not a copy.
    const XUI_CacheInstance::List& idle = XUI_CacheInstance::GetCachePool(PoolItem::StaticType());
    ASSERT_EQ(idle.size(), 3u);
    // An idle item is no open view: not on its layer, not active in the scene.
    EXPECT_EQ(bind_->Tips->ChildCount(), 0);
    for (const auto& r : idle) {
        ASSERT_TRUE(r.Get());
        EXPECT_TRUE(r->InCache);
        EXPECT_EQ(r->GetTransform()->Parent(), XUI_CacheInstance::CacheRoot());
        EXPECT_FALSE(r->InOpen());
    }
    // Remembered before the take, to show that the pool serves the item at the front of the idle
    // list.
    engine::Ref<XUI_CacheInstance> first = idle.front();

    // Filled already: a second warm makes none, the items in use counting too.
    PoolItem* taken = XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr);
    EXPECT_EQ(taken, first.Get());
    // One show over warming and taking together. Taking a warmed item must not show it a second
    // time.
    EXPECT_EQ(taken->shows, 1);
    EXPECT_EQ(taken->GetTransform()->Parent(), bind_->Tips.Get());
    EXPECT_TRUE(taken->InOpen());
    // Two idle and one in use already make three, so nothing is added and two stay idle. A warm
    // that counted idle items alone would make one more and leave three.
    XUI_CacheInstance::Warm<PoolItem>(3);
    EXPECT_EQ(idle.size(), 2u);

    // A class the pool cannot make: logged, nothing made.
    engine::LogCapture log;
    XUI_CacheInstance::Warm<Unlisted>(2);
    EXPECT_TRUE(XUI_CacheInstance::GetCachePool(Unlisted::StaticType()).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unlisted"));
}

// The cap of three does not limit items in use: four are handed out without trouble. It applies
// when they come back.
TEST_F(ScreenItemPool, OnlyIdleItemsAreCapped) {
    std::vector<engine::Ref<PoolItem>> items;
    // Kept as Refs and not raw pointers, because one of these items is destroyed below and a Ref
    // then reads as null.
    for (int i = 0; i < 4; ++i) items.emplace_back(XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr));
    EXPECT_EQ(XUI_CacheInstance::GetActiveInstances(PoolItem::StaticType()).size(), 4u);
    // Recycled in the order they were made: items 0 to 2 fill the idle list, and item 3 finds it
    // full.
    for (auto& r : items) XUI_CacheInstance::Recycle(r.Get(), PoolItem::StaticType());
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(PoolItem::StaticType()).size(), 3u);
    EXPECT_EQ(items[3].Get()->recycles, 0);  // closed instead of kept
    // Destruction takes effect with the next frame, so the Ref to the closed item is checked only
    // after a step.
    engine_.Step(1);
    EXPECT_EQ(items[3].Get(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_NE(items[i].Get(), nullptr);
}

// A caller must be ready for null: a class without a registry row gives no item and an error in
// the log, not an exception.
TEST_F(ScreenItemPool, NothingToHaveIsNullAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(XUI_CacheInstance::CreateInstFromPool<Unlisted>(nullptr), nullptr);
    // The message is matched as text, so a change to the wording in the pool has to be made here
    // too.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetInstFromPool == null, 池内没有可用的UIInst，Type:"));
}

// One item stays in use and one is made idle, so that both lists hold something when they are
// cleared.
TEST_F(ScreenItemPool, ClearAllDestroysIdleAndInUseItems) {
    engine::Ref<PoolItem> a(XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr));
    engine::Ref<PoolItem> b(XUI_CacheInstance::CreateInstFromPool<PoolItem>(nullptr));
    XUI_CacheInstance::Recycle(b.Get(), PoolItem::StaticType());
    XUI_CacheInstance::ClearAll();
    // The lists are empty at once, while the objects themselves are gone only after the next
    // frame.
    EXPECT_TRUE(XUI_CacheInstance::GetCachePool(PoolItem::StaticType()).empty());
    EXPECT_TRUE(XUI_CacheInstance::GetActiveInstances(PoolItem::StaticType()).empty());
    engine_.Step(1);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
}

// Used both to write the template in SetUp and as the default url of a request. The two must match
// for the load to find it.
const char* kWidget = "ui/prefabsx/battle3DUI/xTestBar.prefab";

// Runs the battle widget pool, which loads its template over some frames and answers through a
// callback. Tests therefore send a request, step the engine and then look at what was collected.
class WorldWidgetPool : public ::testing::Test {
protected:
    void SetUp() override {
        // A package holding the widget's template, read through the resource loader.
        const std::string base = engine::testing::TempDir().string();
        // A minimal template whose root carries the PoolWidget component. The root's name,
        // xTestBar, is also the name expected in the recycle error message.
        ASSERT_TRUE(engine::File::WriteAllText(
            base + "/content/" + kWidget,
            R"({"format":"tmpl/1","root":{"name":"xTestBar","components":[{"type":"PoolWidget"}]}})"));
        // The order matters: the package is written and put in use first, then the bundle manager
        // starts, then the database that loads through it.
        ASSERT_TRUE(PackAndUse(base + "/content", base));
        ASSERT_TRUE(AssetBundles::AssetBundleManager::Initialize());
        ResourcesDatabase::InitInstance();
        MakeUiRoot();
        XUI_CacheMissionUi::ClearAll();  // nothing left from an earlier test of this process
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the database goes before the bundle manager
        // beneath it.
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
    }

    // A request; the widgets handed out are collected in `got`.
    void Request(XUI_MissionLayer layer, int maxCount, const char* url = kWidget) {
        // The callback may run inside this call, when a widget can be reused, or some frames
        // later, when the template has to load. The size of `got` right after the call tells which
        // of the two happened.
        XUI_CacheMissionUi::CreateInstFromPool<PoolWidget>(
            layer, url, maxCount, [this](XUI_CacheMissionUi* w) { got.emplace_back(static_cast<PoolWidget*>(w)); });
    }
    // Stops after 30 frames even if the count is not reached, so a load that never answers ends in
    // a failed check and not in an endless loop.
    void StepUntil(size_t count) {
        for (int i = 0; i < 30 && got.size() < count; ++i) engine_.Step(1);
    }
    XUI_CacheMissionUi::List& Idle() { return XUI_CacheMissionUi::GetCachePool(PoolWidget::StaticType()); }
    XUI_CacheMissionUi::List& InUse() { return XUI_CacheMissionUi::GetActiveInstances(PoolWidget::StaticType()); }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    std::vector<engine::Ref<PoolWidget>> got;
};

// With a maximum of one, each request after the first takes over the only widget, even though it
// is still in use.
TEST_F(WorldWidgetPool, MaximumOneHandsTheSameWidgetOutAgain) {
    Request(XUI_MissionLayer::Camera2Hud, 1);
    EXPECT_TRUE(got.empty());  // loading
    StepUntil(1);
    ASSERT_EQ(got.size(), 1u);
    PoolWidget* bar = got[0].Get();
    ASSERT_NE(bar, nullptr);
    // Camera2Hud names the canvas the widget is put on. The layer comes from the request, not from
    // the template.
    EXPECT_EQ(bar->GetTransform()->Parent(), XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Camera2Hud));
    EXPECT_FALSE(bar->InCache);
    EXPECT_EQ(Alpha(bar), 1.0f);

    {
        // Taken over while shown, it is neither hidden nor shown again on the way.
        hp::ScopedPatch toggles("XUI_GameObject.OnSetCanvasGroup");
        // The patch counts alpha toggles within this block only. A hide followed by a show would
        // make the bar flicker, so the count must stay at 0.
        Request(XUI_MissionLayer::Camera2Hud, 1);  // served within the call
        EXPECT_EQ(toggles.calls, 0);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].Get(), bar);
    // A takeover runs the recycle hook so the widget can drop its old state, but the widget never
    // reaches the idle list: it goes straight from one use to the next.
    EXPECT_EQ(bar->recycles, 1);
    EXPECT_EQ(InUse().size(), 1u);
    EXPECT_TRUE(Idle().empty());

    // The takeover above left alpha alone because the bar was visible. Here the last user hid it,
    // so the pool has to show it before handing it out.
    bar->SetActiveByCanvasGroup(false);  // hidden by its own use
    Request(XUI_MissionLayer::Camera2Hud, 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].Get(), bar);
    EXPECT_EQ(Alpha(bar), 1.0f) << "handed out shown";
    EXPECT_EQ(bar->recycles, 2);
}

// The in-use list is ordered by when a widget was handed out, oldest first. At the maximum the
// front one is reused and moves to the back.
TEST_F(WorldWidgetPool, TheWidgetInUseLongestIsTakenOverAtTheMaximum) {
    for (int i = 0; i < 10; ++i) {
        Request(XUI_MissionLayer::Hud, 10);
        // Waits for each widget before asking for the next, so the order in `got` is the order of
        // the requests. The argument is read before stepping, so it always means one more than
        // now.
        StepUntil(got.size() + 1);
    }
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(InUse().size(), 10u);
    Request(XUI_MissionLayer::Hud, 10);
    ASSERT_EQ(got.size(), 11u);
    // Ten are in use and ten is the maximum, so the eleventh request gets the first widget again
    // and the total stays at ten.
    EXPECT_EQ(got[10].Get(), got[0].Get());
    EXPECT_EQ(InUse().size(), 10u);
    // Without the move to the back, the next request would take the same widget again and leave
    // the other nine untouched.
    EXPECT_EQ(InUse().back().Get(), got[0].Get());  // now the newest in use
}

// While loads are pending, neither list holds a widget yet, so list sizes alone cannot enforce the
// maximum. Widgets still loading have to count as well.
TEST_F(WorldWidgetPool, RequestsMadeWhileLoadingNeverMakeMoreThanTheMaximum) {
    // A volley hits a dozen units in one frame, before the first template load answers.
    for (int i = 0; i < 12; ++i) Request(XUI_MissionLayer::Hud, 3);
    EXPECT_TRUE(got.empty());
    StepUntil(12);
    EXPECT_EQ(got.size(), 12u) << "every request is served";
    // Twelve requests with a maximum of three give twelve callbacks but only three widgets, so
    // nine callbacks hand out a widget that had been given out before.
    EXPECT_EQ(InUse().size() + Idle().size(), 3u);
    std::set<PoolWidget*> distinct;
    for (const auto& w : got) distinct.insert(w.Get());
    EXPECT_EQ(distinct.size(), 3u);
}

// An idle widget serves the next request whatever layer it was last on, so widgets are shared
// between canvases by class.
TEST_F(WorldWidgetPool, IdleWidgetsAreServedAtOnceOnTheRequestedCanvas) {
    Request(XUI_MissionLayer::Hud, 10);
    StepUntil(1);
    ASSERT_EQ(got.size(), 1u);
    PoolWidget* w = got[0].Get();
    // Unlike a screen item, a recycled widget is not moved to a parking root. It stays on its
    // canvas, hidden by alpha 0 alone.
    XUI_CacheMissionUi::Recycle(w, w->GetType());
    EXPECT_TRUE(w->InCache);
    EXPECT_EQ(Alpha(w), 0.0f);
    EXPECT_EQ(w->GetTransform()->Parent(), XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud));  // stays
    Request(XUI_MissionLayer::HurtNum, 10);
    // No step comes between the request and this check: an idle widget is handed out within the
    // call.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].Get(), w);
    EXPECT_EQ(w->GetTransform()->Parent(), XUI_Manager::GetMissionCanvas(XUI_MissionLayer::HurtNum));
    EXPECT_EQ(w->Layer(), XUI_MissionLayer::HurtNum);
}

// An exception from a widget's own hook must not leave Recycle, or the widget would be lost to the
// pool and the caller's own work cut short.
TEST_F(WorldWidgetPool, AFailingRecycleIsLoggedAndTheWidgetStillGoesIdle) {
    Request(XUI_MissionLayer::Hud, 10);
    StepUntil(1);
    ASSERT_EQ(got.size(), 1u);
    PoolWidget* w = got[0].Get();
    w->fail = true;
    engine::LogCapture log;
    XUI_CacheMissionUi::Recycle(w, w->GetType());
    // The message is built from the object's name and the exception's text.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Recycle error xTestBar bar broke"));
    EXPECT_TRUE(w->InCache);
    EXPECT_EQ(Idle().size(), 1u);
    XUI_CacheMissionUi::Recycle(w, w->GetType());  // again: the hook runs, not added twice
    EXPECT_EQ(w->recycles, 2);
    // Differs from the screen item pool, where a second recycle does nothing: here the hook runs
    // again, but the list still holds the widget once.
    EXPECT_EQ(Idle().size(), 1u);
}

// After a clear there is nothing to reuse, so the pool has to start again from a load and not hand
// out a destroyed widget.
TEST_F(WorldWidgetPool, ClearAllEmptiesTheListsAndTheNextRequestLoads) {
    Request(XUI_MissionLayer::Hud, 10);
    StepUntil(1);
    ASSERT_EQ(got.size(), 1u);
    XUI_CacheMissionUi::ClearAll();
    EXPECT_TRUE(Idle().empty());
    EXPECT_TRUE(InUse().empty());
    engine_.Step(1);
    EXPECT_EQ(got[0].Get(), nullptr);
    Request(XUI_MissionLayer::Hud, 10);
    // Still one right after the request, which shows that it was not served from a leftover entry
    // but is waiting for its template.
    EXPECT_EQ(got.size(), 1u);
    StepUntil(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1].Get(), nullptr);
}

// Covers a widget destroyed behind the pool's back while idle, which leaves a dead entry in the
// list.
TEST_F(WorldWidgetPool, ADestroyedIdleWidgetEndsTheRequestAndLeavesTheList) {
    Request(XUI_MissionLayer::Hud, 10);
    StepUntil(1);
    ASSERT_EQ(got.size(), 1u);
    XUI_CacheMissionUi::Recycle(got[0].Get(), PoolWidget::StaticType());
    // Destroyed directly, without telling the pool; the step below lets the destruction take
    // effect before the next request.
    engine::Object::Destroy(got[0].Get()->GetGameObject());
    engine_.Step(1);
    engine::LogCapture log;
    Request(XUI_MissionLayer::Hud, 10);
    // The request that meets the dead entry is given up: it gets no callback and starts no load in
    // its place. It does remove the entry, so later requests do not meet it again.
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "XUI_CacheMissionUI Cache0 is null:PoolWidget"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetInstFromPool == null, 池内没有可用的UIInst，Type:PoolWidget"));
    EXPECT_TRUE(Idle().empty());
}

// A failed load is silent for the caller. A callback with null would also have been collected in
// `got`, so the empty list rules that out too.
TEST_F(WorldWidgetPool, AMissingTemplateNeverCallsBack) {
    Request(XUI_MissionLayer::Hud, 10, "ui/prefabsx/battle3DUI/missing.prefab");
    for (int i = 0; i < 20; ++i) engine_.Step(1);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Idle().empty());
}

}  // namespace
