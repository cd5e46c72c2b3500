// The event system on real canvases: the topmost graphic takes the click, ties
// go to the earlier hit, canvas groups and masks keep touches away, drags take
// the pointer from a press, enter/exit follow the mouse, event triggers bind by
// name, and the screen-point conversions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// One log for the whole process, so handlers on different objects record into a single order. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// Entries read as object name, colon, event, for example "A:down".
void Note(const Component& c, const char* what) { EventLog().push_back(c.Name() + ":" + what); }

// Records the pointer events of its object. It has no drag handlers, so a drag begun on it can go
// to a parent that does.
class ClickRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
    ENGINE_COMPONENT(ClickRecorder, Component)
public:
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};
ENGINE_REGISTER_COMPONENT(ClickRecorder) {}

class DragRecorder : public Component,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
    ENGINE_COMPONENT(DragRecorder, Component)
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note(*this, "initDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note(*this, "beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note(*this, "drag");
        // Overwritten by each drag event, so afterwards it holds the movement of the last one.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note(*this, "endDrag"); }
    Vector2 lastDelta;
};
ENGINE_REGISTER_COMPONENT(DragRecorder) {}

// The middle of the 1920x1080 screen that SetUp chooses; a box at offset (x, y) under a root
// canvas is centred this far plus (x, y).
constexpr Vector2 Center{960, 540};

// A guide overlay's touch filter: it catches touches everywhere except in a hole.
class HoleFilter : public Component, public RaycastFilter {
    ENGINE_COMPONENT(HoleFilter, Component)
public:
    // Returning false rejects the graphic being tested at that point, so a touch inside the hole
    // falls through to what lies below. The point is in screen pixels, and so is the hole.
    bool IsRaycastLocationValid(Vector2 p, Camera*) override { return !hole.Contains(p); }
    Rect hole;
};
ENGINE_REGISTER_COMPONENT(HoleFilter) {}

// A raycaster that reports only the topmost graphic of its canvas.
class TopOnlyRaycaster : public GraphicRaycaster {
    ENGINE_COMPONENT(TopOnlyRaycaster, GraphicRaycaster)
public:
    // Gathers the graphics under the pointer and reports at most one result, or none when there is
    // no canvas or nothing was hit.
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override {
        Canvas* canvas = GetCanvas();
        if (!canvas) return;
        std::vector<Graphic*> found;
        CollectGraphics(*canvas, EventCamera(), e.position, found);
        Graphic* best = nullptr;
        for (Graphic* g : found)
            if (!best || g->Depth() > best->Depth()) best = g;  // equal depths keep the earlier
        if (!best) return;
        RaycastResult r;
        r.gameObject = best->GetGameObject();
        r.module = this;
        r.screenPosition = e.position;
        // The size before the push is this result's own place in the list, which the comparer uses
        // as its last tie-break.
        r.index = static_cast<int32_t>(results.size());
        r.depth = best->Depth();
        r.sortingOrder = canvas->EffectiveSortingOrder();
        results.push_back(r);
        // Counts the casts that reported a hit; the early returns above are not counted.
        ++calls;
    }
    int calls = 0;
};
ENGINE_REGISTER_COMPONENT(TopOnlyRaycaster) {}

// Sets up a 1920x1080 screen, one overlay canvas that can be touched and an event system. Tests
// add boxes, queue input, step frames and compare the recorded order of events.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog().clear();
        Platform::Display().SetResolution(1920, 1080, false);
        root = MakeCanvas("UIRoot");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Until a layout has run the root has no screen-sized rect, and positions relative to its
        // centre would not match Center.
        engine.Step();  // the layout pass sizes the canvases
    }
    // A canvas needs a raycaster beside it before its graphics can be hit. No scaler is added, so
    // one unit is one pixel.
    RectTransform* MakeCanvas(const char* name) {
        RectTransform* rt = RectTransform::Create(name);
        rt->GetGameObject()->AddComponent<Canvas>();
        rt->GetGameObject()->AddComponent<GraphicRaycaster>();
        return rt;
    }
    // An image of that size centred at `at` (relative to the parent's centre).
    Image* Box(const char* name, Transform* parent, Vector2 at, Vector2 size, bool clicks = true) {
        // A new rect has centred anchors and pivot, so `at` is the distance between the two
        // centres. Passing clicks as false leaves the object without a recorder, for tests that
        // attach their own handler.
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        auto* img = rt->GetGameObject()->AddComponent<Image>();
        if (clicks) rt->GetGameObject()->AddComponent<ClickRecorder>();
        return img;
    }
    void Frame() { engine.Step(); }
    // Press and release are queued for separate frames, so the event system processes each in its
    // own step, as with a real tap.
    void Tap(Vector2 p) {
        Input::Timeline().Next().TouchBegin(0, p);
        Frame();
        Input::Timeline().Next().TouchEnd(0, p);
        Frame();
    }
    // Swapping hands over the entries and leaves the shared log empty, so each expectation covers
    // just the events since the previous take.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(EventLog());
        return out;
    }
    using Log = std::vector<std::string>;

    Engine engine{EngineOptions{.fast = true}};
    RectTransform* root = nullptr;
};

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostGraphic) {
    Image* a = Box("A", root, {0, 0}, {200, 200});
    // A spans -100 to 100 and B -50 to 150 around the centre, so x 75 lies on both boxes and x -80
    // on A alone.
    Image* b = Box("B", root, {50, 0}, {200, 200});  // later sibling: drawn above A
    Frame();
    // Depth numbers follow hierarchy order and are settled by the frame above.
    EXPECT_EQ(a->Depth(), 0);
    EXPECT_EQ(b->Depth(), 1);

    EventSystem* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    PointerEventData probe;
    probe.position = Center + Vector2(75, 0);
    std::vector<RaycastResult> hits;
    // Both graphics are reported, sorted with the topmost first; choosing the receiver is a matter
    // of taking the first hit.
    es->RaycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetGameObject(), b->GetGameObject());
    EXPECT_EQ(hits[0].depth, 1);
    EXPECT_EQ(hits[1].GetGameObject(), a->GetGameObject());
    EXPECT_EQ(hits[1].index, 1);

    TakeLog();
    Tap(Center + Vector2(75, 0));
    // The exit comes after the click because a lifted finger is no longer over anything. The mouse
    // behaves differently, as EnterAndExitFollowTheMouse shows.
    EXPECT_EQ(TakeLog(), (Log{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
    Tap(Center + Vector2(-80, 0));  // only A there
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    // A graphic that takes no touches lets them through to the one below.
    b->raycastTarget = false;
    Tap(Center + Vector2(75, 0));
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    // Also when it left the raycast set; enabling it again brings it back.
    b->raycastTarget = true;
    // raycastTarget is still true here, so leaving the registered set is enough by itself to stop
    // the hits.
    b->UnregisterForRaycast();
    EXPECT_EQ(es->RaycastTop(Center + Vector2(75, 0)).GetGameObject(), a->GetGameObject());
    // Disabling and enabling registers the graphic again; no frame is needed before the next cast.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(es->RaycastTop(Center + Vector2(75, 0)).GetGameObject(), b->GetGameObject());
}

TEST_F(EventSystemTest, EqualRanksKeepTheEarlierHitAndSortingOrderWins) {
    // Both canvases start with sorting order 0, and the single box in each gets depth 0, which
    // produces a complete tie.
    RectTransform* second = MakeCanvas("Second");
    Image* first = Box("First", root, {0, 0}, {100, 100});
    Image* other = Box("Other", second, {0, 0}, {100, 100});
    Frame();
    ASSERT_EQ(first->Depth(), 0);
    ASSERT_EQ(other->Depth(), 0);
    EventSystem* es = EventSystem::Current();
    // Same sorting order, same depth, same distance: the order the raycasters
    // reported in (UIRoot's was enabled first).
    EXPECT_EQ(es->RaycastTop(Center).GetGameObject(), first->GetGameObject());
    // The cast reads the order when it runs, so the change counts without another layout.
    second->GetGameObject()->GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(es->RaycastTop(Center).GetGameObject(), other->GetGameObject());

    // The comparer itself: ranks in order, then the index.
    RaycastResult x, y;
    // All other ranks are still equal, so the lower index goes first, and swapping the arguments
    // gives false as a strict ordering requires.
    x.index = 0;
    y.index = 1;
    EXPECT_TRUE(EventSystem::RaycastComparer(x, y));
    EXPECT_FALSE(EventSystem::RaycastComparer(y, x));
    // Depth outranks the index: y goes first in spite of its index 1.
    y.depth = 3;
    EXPECT_TRUE(EventSystem::RaycastComparer(y, x));
    // Sorting order outranks depth: x goes first although y has depth 3.
    x.sortingOrder = 1;
    EXPECT_TRUE(EventSystem::RaycastComparer(x, y));
    // Levels sorting order and depth again, so the distance is what decides, and it beats x's
    // lower index.
    y.sortingOrder = 1;
    y.depth = 0;
    y.distance = -1;  // nearer
    EXPECT_TRUE(EventSystem::RaycastComparer(y, x));
}

TEST_F(EventSystemTest, CanvasGroupHidesASubtreeFromTouches) {
    Image* a = Box("A", root, {0, 0}, {200, 200});
    RectTransform* panel = RectTransform::Create("Panel", root);
    Image* b = Box("B", panel, {50, 0}, {200, 200});
    Frame();
    EventSystem* es = EventSystem::Current();
    // This point lies on both boxes, so whichever one is returned shows whether B still takes
    // touches.
    const Vector2 overlap = Center + Vector2(75, 0);
    ASSERT_EQ(es->RaycastTop(overlap).GetGameObject(), b->GetGameObject());

    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);  // invisible alone still takes touches
    EXPECT_EQ(es->RaycastTop(overlap).GetGameObject(), b->GetGameObject());
    // The flag on the panel reaches B below it, and A becomes the top hit at the same point.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(es->RaycastTop(overlap).GetGameObject(), a->GetGameObject());
    TakeLog();
    Tap(overlap);
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    // A group below that ignores its parents decides alone.
    auto* own = b->GetGameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    // B's own group blocks raycasts by default, and since it ignores its parents the panel's
    // setting is not consulted.
    EXPECT_EQ(es->RaycastTop(overlap).GetGameObject(), b->GetGameObject());
    own->SetEnabled(false);
    // Once disabled, the group no longer shields B from the panel, so touches pass through again.
    EXPECT_EQ(es->RaycastTop(overlap).GetGameObject(), a->GetGameObject());
}

TEST_F(EventSystemTest, DragTakesThePointerFromThePress) {
    RectTransform* scroll = RectTransform::Create("Scroll", root);
    scroll->SetSizeDelta({400, 400});
    // The drag handlers sit on the parent and the press lands on the child, so the drag has to
    // find its receiver further up the tree.
    scroll->GetGameObject()->AddComponent<DragRecorder>();
    Box("Button", scroll, {0, 0}, {200, 200});
    Frame();
    TakeLog();

    auto& t = Input::Timeline();
    t.Next().TouchBegin(3, Center);
    Frame();
    t.Next().TouchMove(3, Center + Vector2(4, 0));  // under the 10-pixel threshold
    Frame();
    // The press already names Scroll as the possible drag target, but a move of 4 pixels starts
    // nothing.
    EXPECT_EQ(TakeLog(), (Log{"Button:enter", "Button:down", "Scroll:initDrag"}));
    // 30 pixels from the press is past the threshold, so this frame begins the drag and also
    // delivers its first drag event.
    t.Next().TouchMove(3, Center + Vector2(30, 0));
    Frame();
    t.Next().TouchMove(3, Center + Vector2(40, 5));
    Frame();
    t.Next().TouchEnd(3, Center + Vector2(40, 5));
    Frame();
    // The button hears its up when the drag begins and never a click.
    EXPECT_EQ(TakeLog(),
              (Log{"Scroll:beginDrag", "Button:up", "Scroll:drag", "Scroll:drag", "Scroll:endDrag", "Button:exit"}));
    // From (30,0) to (40,5) is (10,5). The release at the same spot adds no further drag event.
    EXPECT_EQ(scroll->GetGameObject()->GetComponent<DragRecorder>()->lastDelta, Vector2(10, 5));
    EXPECT_EQ(EventSystem::Current()->GetPointerData(3), nullptr);  // forgotten once lifted
}

TEST_F(EventSystemTest, OverlayFilterLetsTouchesThroughItsHoleOnly) {
    Box("Target", root, {0, 0}, {100, 100});
    RectTransform* guide = RectTransform::Create("Guide");
    auto* guideCanvas = guide->GetGameObject()->AddComponent<Canvas>();
    // Sorts the guide above the root canvas, so its dim image would catch each touch if the filter
    // did not reject some.
    guideCanvas->sortingOrder = 10;
    guide->GetGameObject()->AddComponent<GraphicRaycaster>();
    // The hole runs from (910,490) to (1010,590), exactly the area of the 100x100 target. The
    // filter sits on the parent of the image and still governs it.
    guide->GetGameObject()->AddComponent<HoleFilter>()->hole = Rect(Center - Vector2(50, 50), {100, 100});
    RectTransform* dim = RectTransform::Create("Dim", guide);
    // Stretched over the whole guide canvas, so outside the hole there is no gap a touch could
    // slip through.
    dim->SetAnchorMin({0, 0});
    dim->SetAnchorMax({1, 1});
    dim->SetSizeDelta({0, 0});
    dim->GetGameObject()->AddComponent<Image>();
    dim->GetGameObject()->AddComponent<ClickRecorder>();
    Frame();
    TakeLog();
    Tap(Center + Vector2(10, 10));  // in the hole: the target below
    EXPECT_EQ(TakeLog(), (Log{"Target:enter", "Target:down", "Target:up", "Target:click", "Target:exit"}));
    Tap(Center + Vector2(300, 0));  // elsewhere the overlay catches it
    EXPECT_EQ(TakeLog(), (Log{"Dim:enter", "Dim:down", "Dim:up", "Dim:click", "Dim:exit"}));
}

TEST_F(EventSystemTest, ARaycasterCanBeReplaced) {
    // The stock raycaster goes quiet first; otherwise both would report for the same canvas.
    root->GetGameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    auto* top = root->GetGameObject()->AddComponent<TopOnlyRaycaster>();
    Image* a = Box("A", root, {0, 0}, {200, 200});
    Image* b = Box("B", root, {50, 0}, {200, 200});
    Frame();
    PointerEventData probe;
    probe.position = Center + Vector2(75, 0);
    std::vector<RaycastResult> hits;
    EventSystem::Current()->RaycastAll(probe, hits);
    // A lies under the point too, but this raycaster keeps just the deepest-numbered graphic.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject(), b->GetGameObject());
    // Read before the next cast, which would raise the count again.
    EXPECT_EQ(top->calls, 1);
    b->SetEnabled(false);
    // With B disabled the same point gives A at once, through the replacement raycaster.
    EXPECT_EQ(EventSystem::Current()->RaycastTop(probe.position).GetGameObject(), a->GetGameObject());
}

TEST_F(EventSystemTest, MasksClipTouchesAndRectMasksCull) {
    RectTransform* view = RectTransform::Create("View", root);
    view->SetSizeDelta({100, 100});
    view->GetGameObject()->AddComponent<RectMask2D>();
    // The view spans -50 to 50. Wide spans -150 to 150 and is partly visible, whereas Away spans
    // 475 to 525 and lies wholly outside, which is what makes it culled.
    Image* wide = Box("Wide", view, {0, 0}, {300, 100});
    Image* away = Box("Away", view, {500, 0}, {50, 50});
    Frame();
    EventSystem* es = EventSystem::Current();
    EXPECT_EQ(es->RaycastTop(Center).GetGameObject(), wide->GetGameObject());
    // x 120 is inside Wide's rect but beyond the view's edge at 50, so the mask alone turns the
    // touch away.
    EXPECT_FALSE(es->RaycastTop(Center + Vector2(120, 0)).IsValid());  // on Wide, outside the mask
    EXPECT_FALSE(wide->Culled());
    EXPECT_TRUE(away->Culled());
    // A culled graphic gets no place in the drawing order, and the cast at its position below
    // finds nothing.
    EXPECT_EQ(away->Depth(), -1);  // not drawn
    EXPECT_FALSE(es->RaycastTop(Center + Vector2(500, 0)).IsValid());

    // A stencil mask clips the same way, through its own graphic's rect.
    view->GetGameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    // Disabling the mask clears the cull immediately, before the next frame.
    EXPECT_FALSE(away->Culled());
    // The stencil mask takes its shape from a graphic on the same object, so the view needs an
    // image first.
    view->GetGameObject()->AddComponent<Image>();
    auto* mask = view->GetGameObject()->AddComponent<Mask>();
    Frame();
    EXPECT_FALSE(es->RaycastTop(Center + Vector2(120, 0)).IsValid());
    mask->SetEnabled(false);
    // The same point hits Wide once the mask is off, which shows that the miss before came from
    // the mask and not from the layout.
    EXPECT_EQ(es->RaycastTop(Center + Vector2(120, 0)).GetGameObject(), wide->GetGameObject());
}

// The cull follows the masks as they come and go: enabled again, moved from, removed.
TEST_F(EventSystemTest, RectMaskCullFollowsItsMaskAndItsGraphics) {
    RectTransform* view = RectTransform::Create("View", root);
    view->SetSizeDelta({100, 100});
    auto* clip = view->GetGameObject()->AddComponent<RectMask2D>();
    Image* away = Box("Away", view, {500, 0}, {50, 50});
    Frame();
    // The starting state: Away begins at 475, far beyond the view's edge at 50.
    EXPECT_TRUE(away->Culled());
    clip->SetEnabled(false);
    Frame();
    EXPECT_FALSE(away->Culled());
    clip->SetEnabled(true);
    Frame();
    EXPECT_TRUE(away->Culled()) << "enabled again";
    // Moving the graphic, not the mask, must also refresh the cull; otherwise it would stay hidden
    // under its new parent.
    away->GetTransform()->SetParent(root, false);
    Frame();
    EXPECT_FALSE(away->Culled()) << "no longer under the mask";
    away->GetTransform()->SetParent(view, false);
    Frame();
    // Culled again under the view, so the check after the destruction tests a real change.
    ASSERT_TRUE(away->Culled());
    // Destroyed on the spot while the graphic stays under the view, so the cull has to end without
    // the graphic itself being touched.
    Object::DestroyNow(clip);
    Frame();
    EXPECT_FALSE(away->Culled()) << "the mask is gone";
}

TEST_F(EventSystemTest, EnterAndExitFollowTheMouse) {
    // A covers -150 to -50 and B 50 to 150, leaving a gap, so no point belongs to both.
    Box("A", root, {-100, 0}, {100, 100});
    Box("B", root, {100, 0}, {100, 100});
    Frame();
    TakeLog();
    auto& t = Input::Timeline();
    t.Next().MouseMove(Center + Vector2(100, 0));
    Frame();
    t.Next().MouseMove(Center + Vector2(-100, 0));
    Frame();
    t.Next().MouseMove(Center + Vector2(0, 300));
    Frame();
    // Moving straight from B to A gives the exit before the enter. The last move reaches empty
    // space and gives just an exit.
    EXPECT_EQ(TakeLog(), (Log{"B:enter", "B:exit", "A:enter", "A:exit"}));
    t.Next().MouseMove(Center + Vector2(100, 0));
    Frame();
    t.Next().MouseDown(0);
    Frame();
    t.Next().MouseUp(0);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"B:enter", "B:down", "B:up", "B:click"}));  // the mouse stays over B
    // The mouse is addressed by pointer id -1, and it counts as over B with no button held.
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, EventTriggerBindsCallbacksByName) {
    // Created without a recorder, so the trigger is the one handler on the box.
    Image* b = Box("B", root, {0, 0}, {100, 100}, false);
    auto* trigger = b->GetGameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    EXPECT_TRUE(trigger->AddListener(
        "PointerClick", [&](PointerEventData& e) { seen.push_back("click " + std::to_string(e.clickCount)); }));
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("down"); });
    // Placed between two others to show that a throwing listener is logged and the one after it
    // still runs.
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { throw std::runtime_error("boom"); });
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("down2"); });
    {
        // Captures the two expected errors, the unknown name and the thrown message, so they can
        // be checked here.
        LogCapture logs;
        // An unknown event name is refused with false and an error that quotes the name.
        EXPECT_FALSE(trigger->AddListener("NoSuchEvent", [](PointerEventData&) {}));
        EXPECT_TRUE(logs.Contains(LogType::Error, "NoSuchEvent"));
        Frame();
        Tap(Center);
        EXPECT_TRUE(logs.Contains(LogType::Error, "boom"));
        Tap(Center);  // soon after: a double click
    }
    // Each tap gives both downs and one click. The second tap follows soon enough for the click
    // count to rise to 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "down2", "click 1", "down", "down2", "click 2"}));
    Vector2 scrolled;
    trigger->AddListener("Scroll", [&](PointerEventData& e) { scrolled = e.scrollDelta; });
    // Calls the scroll step directly with a position, so no input needs to be queued for this
    // check.
    EventSystem::Current()->ProcessScroll(Center, {0, -3});
    EXPECT_EQ(scrolled, Vector2(0, -3));
    // The wheel of the input reaches what lies under the mouse, once; not what lies elsewhere.
    Input::Timeline().Next().MouseMove(Center).MouseScroll({0, 2});
    Frame();
    EXPECT_EQ(scrolled, Vector2(0, 2));
    // Cleared so that a repeat would show: the next frame has no wheel input, and the old movement
    // must not be delivered twice.
    scrolled = Vector2::Zero;
    Frame();
    EXPECT_EQ(scrolled, Vector2::Zero);
    // (5,5) is near the screen's corner, far from the box that spans 910 to 1010 in x.
    Input::Timeline().Next().MouseMove({5, 5}).MouseScroll({0, 4});
    Frame();
    EXPECT_EQ(scrolled, Vector2::Zero);
}

TEST_F(EventSystemTest, AHandlerMayTurnTheEventSystemOff) {
    Image* b = Box("B", root, {0, 0}, {100, 100});
    EventSystem* es = EventSystem::Current();
    auto* trigger = b->GetGameObject()->AddComponent<EventTrigger>();
    // Turns the system off while it is still delivering the press, the moment at which it holds a
    // pressed and entered object.
    trigger->AddListener(EventTriggerType::PointerDown, [es](PointerEventData&) { es->SetEnabled(false); });
    Frame();
    TakeLog();
    Input::Timeline().Next().TouchBegin(0, Center);
    Frame();
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // The exit is sent on disabling, but no up and no click follow for the interrupted press.
    EXPECT_EQ(TakeLog(), (Log{"B:enter", "B:down", "B:exit"}));  // it let go of what it was over
    Input::Timeline().Next().TouchEnd(0, Center);
    Frame();
    // The release arrives while the system is off and nobody hears it.
    EXPECT_TRUE(TakeLog().empty());
    es->SetEnabled(true);
    // Without this the next press would switch the system off again, and the full sequence could
    // not be seen.
    trigger->RemoveAllListeners();
    Tap(Center);
    EXPECT_EQ(TakeLog(), (Log{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, ScreenPointsToRectsThroughNoCameraOrACamera) {
    // Centred at (100,50) with size 200x100, the box runs from (0,0) to (200,100) relative to the
    // screen's centre.
    RectTransform* box = Box("Box", root, {100, 50}, {200, 100}, false)->GetRectTransform();
    Frame();
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, Center + Vector2(110, 70), nullptr, local));
    // Local points count from the pivot at the box's centre: 110 - 100 is 10 and 70 - 50 is 20.
    EXPECT_TRUE(Vector2::ApproxEqual(local, {10, 20}));
    // Lower-left edges inside, upper-right edges outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, Center + Vector2(0, 0), nullptr));
    // x 200 lies exactly on the right edge, which counts as outside, so two boxes sharing an edge
    // cannot both claim a point.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, Center + Vector2(200, 50), nullptr));
    // Without a camera, world positions on an overlay canvas are screen pixels already.
    EXPECT_TRUE(Vector2::ApproxEqual(RectTransformUtility::WorldToScreenPoint(nullptr, box->Position()),
                                     Center + Vector2(100, 50)));

    // A camera canvas: the screen's centre is the canvas's centre.
    GameObject* camGo = GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->GetTransform()->SetPosition({0, 0, -10});
    RectTransform* camCanvasRt = RectTransform::Create("CameraCanvas");
    auto* camCanvas = camCanvasRt->GetGameObject()->AddComponent<Canvas>();
    camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->worldCamera = cam;
    camCanvasRt->GetGameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* inner = Box("Inner", camCanvasRt, {0, 0}, {100, 100})->GetRectTransform();
    // The layout places and sizes the camera canvas in front of its camera; the conversions below
    // depend on that.
    Frame();
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(camCanvasRt, Center, cam, local));
    // Going through the camera's projection costs some precision, hence wider tolerances than for
    // the overlay.
    EXPECT_TRUE(Vector2::ApproxEqual(local, {0, 0}, 1e-2f));
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(camCanvasRt, Center + Vector2(96, 0), cam, local));
    EXPECT_NEAR(local.x, 96, 0.05f);  // one canvas unit per pixel without a scaler
    // The opposite direction: the centre of Inner projects back onto the middle of the screen.
    EXPECT_TRUE(Vector2::ApproxEqual(RectTransformUtility::WorldToScreenPoint(cam, inner->Position()), Center, 0.05f));
    // Off the overlay's Box, on Inner: a hit at the canvas plane, planeDistance away.
    const RaycastResult hit = EventSystem::Current()->RaycastTop(Center + Vector2(-20, -20));
    // (-20,-20) is left of and below Box, which starts at (0,0), but within Inner's -50 to 50, so
    // the overlay canvas leaves the touch to the camera canvas.
    EXPECT_EQ(hit.GetGameObject(), inner->GetGameObject());
    // Measured from the camera, so its own position at z -10 does not enter into the 100.
    EXPECT_NEAR(hit.distance, 100, 0.5f);
}

}  // namespace
}  // namespace engine
