// The view manager over a UI root built in code: first and cached shows with their hook
// order, Single and Multi views, shared template paths, closing, the scene-change clear,
// the language switch and the failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/tests/ViewFixture.h"

// Runs XUI_Manager's show, load, close, clear, language and quit calls on small fixture views and
// checks the instances, parents and hook order that result. SetUp packs the templates and
// registers view classes in XUI_List with a path, a layer and a load type; the tests then call the
// manager and step frames until a callback delivers the view. Single views are cached per class,
// while Multi views are made anew for each show. The loading state belongs to the template path,
// so classes with the same template affect each other while it loads.
class TvSingle : public XUI_Instance {
    ENGINE_COMPONENT(TvSingle, XUI_Instance)
public:
    TRACED_VIEW_HOOKS(TvSingle, XUI_Instance)
};
// Shares the Main layer with TvSingle, so the tests can see which of the two views lies on top.
class TvOther : public XUI_Instance {
    ENGINE_COMPONENT(TvOther, XUI_Instance)
public:
    TRACED_VIEW_HOOKS(TvOther, XUI_Instance)
};
// Registered as Multi: the manager keeps no cached instance of it, and a caller has to hold on to
// the pointer it was given.
class TvMulti : public XUI_Instance {
    ENGINE_COMPONENT(TvMulti, XUI_Instance)
public:
    TRACED_VIEW_HOOKS(TvMulti, XUI_Instance)
};
class TvDialog : public XUI_Instance {
    ENGINE_COMPONENT(TvDialog, XUI_Instance)
};
// Uses the same template path as TvDialog but another layer, which brings out what is tracked per
// path and what per class.
class TvDialogTop : public XUI_Instance {
    ENGINE_COMPONENT(TvDialogTop, XUI_Instance)
};
class TvGuide : public XUI_Instance {
    ENGINE_COMPONENT(TvGuide, XUI_Instance)
};
// Registered with a path for which SetUp packs no template, so it passes the lookup and fails at
// the load.
class TvMissing : public XUI_Instance {
    ENGINE_COMPONENT(TvMissing, XUI_Instance)
};
// Registered as a component but not in XUI_List, so the manager's lookup fails before any load.
class TvUnregistered : public XUI_Instance {
    ENGINE_COMPONENT(TvUnregistered, XUI_Instance)
};
ENGINE_REGISTER_COMPONENT(TvSingle) {}
ENGINE_REGISTER_COMPONENT(TvOther) {}
ENGINE_REGISTER_COMPONENT(TvMulti) {}
ENGINE_REGISTER_COMPONENT(TvDialog) {}
ENGINE_REGISTER_COMPONENT(TvDialogTop) {}
ENGINE_REGISTER_COMPONENT(TvGuide) {}
ENGINE_REGISTER_COMPONENT(TvMissing) {}
ENGINE_REGISTER_COMPONENT(TvUnregistered) {}

namespace {

class ViewManagerTest : public ViewFixture {
protected:
    void SetUp() override {
        Start({{"Single.prefab", TestUiRoot::Template("Single")},
               {"Other.prefab", TestUiRoot::Template("Other")},
               {"Multi.prefab", TestUiRoot::Template("Multi")},
               {"Dialog.prefab", TestUiRoot::Template("Dialog")},
               {"Guide.prefab", TestUiRoot::Template("Guide")}});
        XUI_List::_<TvSingle>("test/Single.prefab", XUI_Layer::Main, XUI_LoadType::Single);
        XUI_List::_<TvOther>("test/Other.prefab", XUI_Layer::Main, XUI_LoadType::Single);
        XUI_List::_<TvMulti>("test/Multi.prefab", XUI_Layer::Tips, XUI_LoadType::Multi);
        XUI_List::_<TvDialog>("test/Dialog.prefab", XUI_Layer::Tips, XUI_LoadType::Single);
        XUI_List::_<TvDialogTop>("test/Dialog.prefab", XUI_Layer::Loding, XUI_LoadType::Single);
        XUI_List::_<TvGuide>("test/Guide.prefab", XUI_Layer::Guide, XUI_LoadType::Single);
        XUI_List::_<TvMissing>("test/Missing.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    }
    // A notify that records itself and the parent the view is under.
    template <class T>
    std::function<void(T*)> Noted(const std::string& who, T** out = nullptr) {
        // The pointer in out is kept until the notify runs, frames later for a queued show, so the
        // variable it points to has to live that long.
        return [who, out](T* v) {
            const engine::Transform* parent = v->GetTransform()->Parent();
            Trace().push_back(who + "@" + (parent ? parent->Name() : std::string("-")));
            if (out) *out = v;
        };
    }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(ViewManagerTest, FirstShowRunsTheHooksInOrderAndACachedShowAgainSkipsTheLoad) {
    TvSingle* view = nullptr;
    XUI_Manager::Show<TvSingle>(Noted<TvSingle>("notify", &view));
    int frames = 0;
    while (!view && frames < 10) {
        Step(1);
        ++frames;
    }
    ASSERT_TRUE(view);
    EXPECT_GE(frames, 2);  // one load, then one instantiation
    // UiInfo is already set when OnLoadFinish runs on this path. The notify comes after the view
    // is placed on its layer but before OnShow, so a callback can set the view up before OnShow
    // sees it.
    EXPECT_EQ(Trace(),
              (Strings{"TvSingle.Create", "TvSingle.OnLoadFinish+info", "notify@Main", "TvSingle.OnShow@Main"}));
    EXPECT_EQ(view->GetTransform()->GetSiblingIndex(), Layer(XUI_Layer::Main)->ChildCount() - 1);
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), view);
    EXPECT_TRUE(view->InOpen());
    EXPECT_EQ(view->UiInfo.ViewPath, "ui/prefabsx/test/Single.prefab");

    // Another view on the layer goes over it; the cached one comes back on top, at once.
    TvOther* other = nullptr;
    XUI_Manager::Show<TvOther>(Noted<TvOther>("other", &other));
    ASSERT_TRUE(StepUntil([&] { return other != nullptr; }));
    // TvSingle holds index 0, so the newer view is above it at index 1.
    EXPECT_EQ(other->GetTransform()->GetSiblingIndex(), 1);
    bool closed = false;
    XUI_Manager::Close(view, [&] { closed = true; });
    // Plain XUI_Instance views have no closing animation here, so the callback has already run
    // when Close returns.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(view->InOpen());
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), view);  // hidden, still cached
    Trace().clear();
    XUI_Manager::Show<TvSingle>(Noted<TvSingle>("again"));
    // No step is needed: a cached view is shown inside the call, without a second Create or
    // OnLoadFinish. It also moves to the last sibling index, back over the other view.
    EXPECT_EQ(Trace(), (Strings{"again@Main", "TvSingle.OnShow@Main"}));
    EXPECT_TRUE(view->InOpen());
    EXPECT_EQ(view->GetTransform()->GetSiblingIndex(), 1);

    // Shown while visible: notify and OnShow again, still one instance.
    Trace().clear();
    XUI_Manager::Show<TvSingle>(Noted<TvSingle>("visible"));
    EXPECT_EQ(Trace(), (Strings{"visible@Main", "TvSingle.OnShow@Main"}));
    EXPECT_EQ(Layer(XUI_Layer::Main)->ChildCount(), 2);
}

TEST_F(ViewManagerTest, TwoSingleRequestsInOneFrameGiveOneViewAndOnlyTheFirstCallback) {
    TvSingle* first = nullptr;
    bool second = false;
    XUI_Manager::Show<TvSingle>(Noted<TvSingle>("first", &first));
    // This request is dropped, not queued, because the path is already loading. Its callback does
    // not run later either, which the extra frames below confirm.
    XUI_Manager::Show<TvSingle>([&](TvSingle*) { second = true; });
    // The immediate show does not overtake a running load; it returns null, so callers have to
    // check the result.
    EXPECT_EQ(XUI_Manager::ImmediatelyShow<TvSingle>(), nullptr);  // the path is loading
    ASSERT_TRUE(StepUntil([&] { return first != nullptr; }));
    Step(5);
    EXPECT_FALSE(second);
    EXPECT_EQ(Layer(XUI_Layer::Main)->ChildCount(), 1);
}

TEST_F(ViewManagerTest, MultiViewsAreNewPerShowAndCloseDestroysAtTheFrameEndAfterNotify) {
    std::vector<TvMulti*> views;
    XUI_Manager::Show<TvMulti>([&](TvMulti* v) { views.push_back(v); });
    XUI_Manager::Show<TvMulti>([&](TvMulti* v) { views.push_back(v); });
    ASSERT_TRUE(StepUntil([&] { return views.size() == 2; }));
    EXPECT_NE(views[0], views[1]);
    // The lookup by class finds nothing although two instances are visible.
    EXPECT_EQ(XUI_Manager::GetInstance<TvMulti>(), nullptr);
    EXPECT_EQ(Layer(XUI_Layer::Tips)->ChildCount(), 2);

    engine::Ref<TvMulti> first(views[0]);
    bool notified = false;
    // The notify runs inside Close, while the view is still alive, so a callback may still use it.
    // The object is destroyed when the frame ends.
    XUI_Manager::Close(views[0], [&] {
        notified = true;
        EXPECT_TRUE(first.Get());
    });
    EXPECT_TRUE(notified);
    EXPECT_TRUE(first.Get());  // until the end of the frame
    Step(1);
    EXPECT_FALSE(first.Get());
    bool genericNotified = false;
    // Closing by class goes through the cache, so it cannot reach a Multi view and drops the
    // notify. The second view stays, leaving one child on the layer.
    XUI_Manager::Close<TvMulti>([&] { genericNotified = true; });  // never cached: nothing
    EXPECT_FALSE(genericNotified);
    EXPECT_EQ(Layer(XUI_Layer::Tips)->ChildCount(), 1);
}

TEST_F(ViewManagerTest, ClassesSharingATemplateDropEachOtherWhileItLoads) {
    TvDialog* dialog = nullptr;
    bool top = false;
    XUI_Manager::Show<TvDialog>([&](TvDialog* v) { dialog = v; });
    // Dropped because TvDialog is loading the same path, even though the class and the layer
    // differ.
    XUI_Manager::Show<TvDialogTop>([&](TvDialogTop*) { top = true; });
    EXPECT_EQ(XUI_Manager::ImmediatelyShow<TvDialogTop>(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return dialog != nullptr; }));
    Step(3);
    EXPECT_FALSE(top);
    EXPECT_EQ(XUI_Manager::GetInstance<TvDialogTop>(), nullptr);

    // Loaded: the top dialog now makes its own view, on the loading layer.
    TvDialogTop* topView = nullptr;
    XUI_Manager::Show<TvDialogTop>([&](TvDialogTop* v) { topView = v; });
    ASSERT_TRUE(StepUntil([&] { return topView != nullptr; }));
    // The two pointers have unrelated types, so they are compared through their common base. Once
    // the template is loaded, each class gets an instance of its own.
    EXPECT_NE(static_cast<XUI_Instance*>(topView), static_cast<XUI_Instance*>(dialog));
    EXPECT_EQ(topView->GetTransform()->Parent(), Layer(XUI_Layer::Loding));
    EXPECT_EQ(dialog->GetTransform()->Parent(), Layer(XUI_Layer::Tips));
}

TEST_F(ViewManagerTest, ClosingAHiddenOrMissingViewDoesNothing) {
    TvSingle* view = XUI_Manager::ImmediatelyShow<TvSingle>();
    ASSERT_TRUE(view);
    int notified = 0;
    // Only this first close finds a visible view and notifies. The second finds it hidden, the
    // third gets null and the fourth names a class that was never shown, so the count stays at 1.
    XUI_Manager::Close(view, [&] { ++notified; });
    XUI_Manager::Close(view, [&] { ++notified; });
    XUI_Manager::Close(nullptr, [&] { ++notified; });
    XUI_Manager::Close<TvOther>([&] { ++notified; });
    EXPECT_EQ(notified, 1);
}

TEST_F(ViewManagerTest, ImmediateShowsCacheSingleViewsOnly) {
    TvSingle* single = XUI_Manager::ImmediatelyShow<TvSingle>();
    ASSERT_TRUE(single);
    // Here OnLoadFinish has no "+info", unlike in the queued show: UiInfo is still empty when the
    // hook runs on the immediate path. A hook that needs UiInfo cannot rely on it at this point.
    EXPECT_EQ(Trace(), (Strings{"TvSingle.Create", "TvSingle.OnLoadFinish", "TvSingle.OnShow@Main"}));
    EXPECT_EQ(XUI_Manager::ImmediatelyShow<TvSingle>(), single);
    TvMulti* a = XUI_Manager::ImmediatelyShow<TvMulti>();
    TvMulti* b = XUI_Manager::ImmediatelyShow<TvMulti>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(XUI_Manager::GetInstance<TvMulti>(), nullptr);
}

TEST_F(ViewManagerTest, EachFailureIsLoggedWithItsText) {
    // One row per failure: the call to run, the exact error text and how often that text must be
    // logged. Both shows of an unregistered class log it twice, the load once.
    struct Case {
        const char* name;
        std::function<void(ViewManagerTest&)> run;
        const char* text;
        int times;
    };
    const std::vector<Case> cases = {
        {"unregistered show", [](ViewManagerTest&) { XUI_Manager::Show<TvUnregistered>(nullptr); },
         "UI未注册，请在XUI_LIST中注册:TvUnregistered", 2},
        {"unregistered immediate show",
         [](ViewManagerTest&) { EXPECT_EQ(XUI_Manager::ImmediatelyShow<TvUnregistered>(), nullptr); },
         "UI未注册，请在XUI_LIST中注册:TvUnregistered", 2},
        {"no view", [](ViewManagerTest&) { EXPECT_FALSE(XUI_Manager::ShowUiView(nullptr, XUI_Layer::Tips)); },
         "ShowUiView View Is null, layer:Tips 是不是没有调用 base.OnDestroy() ??", 1},
        {"load of a Multi class",
         [](ViewManagerTest& t) {
             bool ended = false;
             engine::Routine load = XUI_Manager::YieldLoad<TvMulti>(nullptr);
             engine::RoutineHandle h = engine::Routines::StartOnWorld(std::move(load));
             // The refused load ends as soon as it is started, so the handle is no longer running
             // and no step is needed.
             ended = !h.Running();
             EXPECT_TRUE(ended);
         },
         "单例才能只load不show", 1},
        {"unregistered load",
         [](ViewManagerTest&) {
             int called = 0;
             engine::RoutineHandle h = engine::Routines::StartOnWorld(
                 XUI_Manager::YieldLoad<TvUnregistered>([&called](TvUnregistered*) { ++called; }));
             EXPECT_FALSE(h.Running());
             EXPECT_EQ(called, 0) << "ends after the lookup's error, without a callback";
         },
         "UI未注册，请在XUI_LIST中注册:TvUnregistered", 1},
        {"missing template, synchronous",
         [](ViewManagerTest&) { EXPECT_EQ(XUI_Manager::ImmediatelyShow<TvMissing>(), nullptr); },
         "新加载情况 CacheShowInstanceUi inst is null, :ui/prefabsx/test/Missing.prefab", 1},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps one row's errors out of the next row's count.
        engine::LogCapture log;
        c.run(*this);
        int n = 0;
        // The comparison adds 1 for an error whose text matches exactly and 0 for any other
        // message.
        for (const engine::LogMessage& m : log.Messages()) n += m.type == engine::LogType::Error && m.text == c.text;
        EXPECT_EQ(n, c.times) << c.name;
    }
}

TEST_F(ViewManagerTest, AViewOfALayerWithoutARectGoesUnderTheRootAndIsStillShown) {
    // Only the layer's parent rect is taken away; the template and the registration remain. The
    // load therefore succeeds, and the error arises when the view is placed.
    bind_->CanvasParentList.erase(XUI_Layer::Main);
    engine::LogCapture log;
    TvSingle* view = nullptr;
    XUI_Manager::Show<TvSingle>(Noted<TvSingle>("notify", &view));
    ASSERT_TRUE(StepUntil([&] { return view != nullptr; }));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ShowUIView 层级错误，使用了存在不存在的层：Main"));
    EXPECT_EQ(Trace().back(), "TvSingle.OnShow@UIRoot");
}

// A Single view whose template is missing: the failure frees its path, YieldShow ends
// with null, and the next show tries again.
TEST_F(ViewManagerTest, AMissingTemplateEndsYieldShowWithNullAndALaterShowTriesAgain) {
    engine::LogCapture log;
    bool ended = false;
    // A non-null marker that is never dereferenced. It shows that the callback really delivered
    // null and did not merely leave the variable as it was.
    XUI_Instance* delivered = reinterpret_cast<XUI_Instance*>(1);
    engine::RoutineHandle wait = engine::Routines::StartOnWorld(XUI_Manager::YieldShow<TvMissing>([&](TvMissing* v) {
        delivered = v;
        ended = true;
    }));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_EQ(delivered, nullptr);
    // The callback runs before the routine itself has ended, so the handle is checked one frame
    // later.
    Step(1);
    EXPECT_FALSE(wait.Running());
    EXPECT_FALSE(XUI_Manager::InstLoadState["ui/prefabsx/test/Missing.prefab"]);

    const auto loadErrors = [&] {
        int n = 0;
        for (const engine::LogMessage& m : log.Messages()) n += m.text.find("Missing.prefab") != std::string::npos;
        return n;
    };
    // The earlier errors are counted first, so that a rise after the next show proves a second
    // load attempt. A path still marked as loading would have dropped the request without a new
    // message.
    const int before = loadErrors();
    EXPECT_GT(before, 0);
    XUI_Manager::Show<TvMissing>(nullptr);
    Step(5);
    EXPECT_GT(loadErrors(), before);  // loaded again, not dropped
}

TEST_F(ViewManagerTest, YieldShowDuringTheLoadOfItsPathWaitsAndGetsTheCachedView) {
    TvSingle* shown = nullptr;
    XUI_Manager::Show<TvSingle>([&](TvSingle* v) { shown = v; });
    bool ended = false;
    TvSingle* delivered = nullptr;
    // Unlike a second Show, which is dropped, YieldShow waits for the running load and then
    // delivers the instance which that load put in the cache.
    engine::Routines::StartOnWorld(XUI_Manager::YieldShow<TvSingle>([&](TvSingle* v) {
        delivered = v;
        ended = true;
    }));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    ASSERT_TRUE(shown);
    EXPECT_EQ(delivered, shown);
    // A class whose path another class was loading gets null.
    ended = false;
    XUI_Manager::Show<TvDialog>(nullptr);
    XUI_Instance* top = reinterpret_cast<XUI_Instance*>(1);
    // The wait ends when the shared path has loaded, but the cache then holds a TvDialog and no
    // TvDialogTop, so the result is null.
    engine::Routines::StartOnWorld(XUI_Manager::YieldShow<TvDialogTop>([&](TvDialogTop* v) {
        top = v;
        ended = true;
    }));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_EQ(top, nullptr);
}

TEST_F(ViewManagerTest, YieldLoadLeavesTheViewCreatedAndHidden) {
    bool ended = false;
    TvSingle* got = nullptr;
    engine::Routines::StartOnWorld(XUI_Manager::YieldLoad<TvSingle>([&](TvSingle* v) {
        got = v;
        ended = true;
    }));
    ASSERT_TRUE(StepUntil([&] { return ended; }));
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->InOpen());
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), got);
    // Loading without showing still runs OnShow under the layer before the view is hidden, so code
    // in OnShow also runs for a preload.
    EXPECT_EQ(Trace().back(), "TvSingle.OnShow@Main");
}

TEST_F(ViewManagerTest, ClearKeepsGuideAndLodingAndCacheEntriesGoAtTheFrameEnd) {
    TvSingle* single = XUI_Manager::ImmediatelyShow<TvSingle>();
    TvMulti* multi = XUI_Manager::ImmediatelyShow<TvMulti>();
    TvGuide* guide = XUI_Manager::ImmediatelyShow<TvGuide>();
    TvDialogTop* top = XUI_Manager::ImmediatelyShow<TvDialogTop>();
    ASSERT_TRUE(single && multi && guide && top);
    engine::Ref<TvMulti> multiRef(multi);
    // The battle canvas is put into the list by hand with one child, so the test needs no battle
    // scene.
    XUI_Manager::MissionCanvasList[XUI_MissionLayer::Hud] = engine::RectTransform::Create("Hud", nullptr);
    engine::RectTransform::Create("bar", XUI_Manager::MissionCanvasList[XUI_MissionLayer::Hud].Get());

    XUI_Manager::Clear();
    EXPECT_EQ(Layer(XUI_Layer::Main)->ChildCount(), 0);  // detached at once
    // The cache entry lasts until the frame ends, so a lookup right after Clear still returns a
    // view that is about to be destroyed.
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), single);
    EXPECT_TRUE(XUI_Manager::MissionCanvasList.empty());
    Step(1);
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), nullptr);
    EXPECT_FALSE(multiRef.Get());
    EXPECT_EQ(XUI_Manager::GetInstance<TvGuide>(), guide);
    EXPECT_EQ(XUI_Manager::GetInstance<TvDialogTop>(), top);
    // The list has forgotten the canvas but its object survives; only its children are removed.
    EXPECT_EQ(engine::GameObject::Find("Hud")->GetTransform()->ChildCount(), 0);
    // The next show makes the view again.
    EXPECT_NE(XUI_Manager::ImmediatelyShow<TvSingle>(), nullptr);
}

TEST_F(ViewManagerTest, ALanguageSwitchDropsHiddenCachedViewsOnly) {
    TvSingle* hidden = XUI_Manager::ImmediatelyShow<TvSingle>();
    TvOther* visible = XUI_Manager::ImmediatelyShow<TvOther>();
    ASSERT_TRUE(hidden && visible);
    engine::Ref<TvSingle> hiddenRef(hidden);
    XUI_Manager::Close(hidden, nullptr);
    XUI_Manager::OnLanguageChanged();
    // The hidden view is destroyed inside the call, so raw pointers to it are dead from here on.
    // The visible view keeps both its instance and its cache entry.
    EXPECT_FALSE(hiddenRef.Get());  // at once
    EXPECT_EQ(XUI_Manager::GetInstance<TvSingle>(), nullptr);
    EXPECT_EQ(XUI_Manager::GetInstance<TvOther>(), visible);
    Trace().clear();
    ASSERT_TRUE(XUI_Manager::ImmediatelyShow<TvSingle>());
    // Create comes first in the trace, which shows that the view was built again and not taken
    // from the cache.
    EXPECT_EQ(Trace().front(), "TvSingle.Create");
}

TEST_F(ViewManagerTest, QuitDestroysEveryViewAtOnce) {
    engine::Ref<TvSingle> single(XUI_Manager::ImmediatelyShow<TvSingle>());
    engine::Ref<TvMulti> multi(XUI_Manager::ImmediatelyShow<TvMulti>());
    // The single view is hidden but cached and the Multi view is visible but not cached. Quit has
    // to reach both, so going through the cache alone would not be enough.
    XUI_Manager::Close(single.Get(), nullptr);
    XUI_Manager::OnApilicationQuit();
    EXPECT_FALSE(single.Get());
    EXPECT_FALSE(multi.Get());
    EXPECT_TRUE(XUI_Manager::InstDic.empty());
}
