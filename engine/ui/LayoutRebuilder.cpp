/*
 * Finds the rects from which layout has to start and runs the measuring and placing steps over
 * their subtrees. Controllers join a per-engine list while enabled; RebuildAll climbs from each to
 * its root, removes duplicates, orders the roots by depth and passes them to
 * ForceRebuildLayoutImmediate. That alternates Calculate, which visits children before parents,
 * with Control, which visits parents before children. Callbacks may change the hierarchy, so the
 * walks work on copied lists of Ref and check each entry again before using it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

// Per-engine list of enabled controllers; registers the layout pass once.
class LayoutState : public EngineModule {
public:
    LayoutState() {
        if (UiModule* ui = UiModule::Current()) ui->AddLayoutPass(100, "layout", [] { LayoutRebuilder::RebuildAll(); });
    }
    // These are raw pointers, so a controller has to call RemoveController before it goes away, as
    // LayoutGroup does in OnDisable.
    std::vector<Component*> controllers;  // in order of enabling
};

// Looks for groups only: a controller that drives just its own rect does not make its object part
// of a larger root. The object must not be null.
bool HasEnabledGroup(const GameObject* go) {
    for (Component* c : go->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<ILayoutGroup*>(c)) return true;
    return false;
}

RectTransform* ParentRect(const RectTransform* rt) {
    Transform* p = rt->Parent();
    return p ? p->As<RectTransform>() : nullptr;
}

int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->Parent(); p; p = p->Parent()) ++d;
    return d;
}

template <class I, class F>
void Calculate(RectTransform* rect, const F& action) {
    GameObject* go = rect->GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    ScratchList<Ref<Component>> heldElements;
    std::vector<Ref<Component>>& elements = *heldElements;
    // Collected before any callback runs, so an action that adds or removes components cannot
    // disturb this iteration.
    for (Component* c : go->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) elements.emplace_back(c);
    // An object with an enabled group but no element is still walked through, because the group
    // needs its children measured.
    if (elements.empty() && !HasEnabledGroup(go)) return;
    // Children first: a parent's sizes are made of its children's.
    ScratchList<Ref<Transform>> heldChildren;
    std::vector<Ref<Transform>>& children = *heldChildren;
    children.assign(rect->Children().begin(), rect->Children().end());
    for (const Ref<Transform>& child : children)
        if (Transform* t = child.Get())
            if (auto* rt = t->As<RectTransform>()) Calculate<I>(rt, action);
    // The children's callbacks have run by now and may have destroyed or disabled an element,
    // hence the second check. The cast cannot fail, since the list holds only components that
    // passed it above.
    for (const Ref<Component>& e : elements)
        if (Component* c = e.Get(); c && c->IsActiveAndEnabled()) action(*dynamic_cast<I*>(c));
}

template <class F>
void Control(RectTransform* rect, const F& action) {
    GameObject* go = rect->GetGameObject();
    if (!go || !go->ActiveInHierarchy()) return;
    ScratchList<Ref<Component>> heldSelf, heldOthers;
    std::vector<Ref<Component>>&self = *heldSelf, &others = *heldOthers;
    for (Component* c : go->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        // Self controllers are ILayoutControllers too, so they must be tested first or they would
        // land in the second list. They run first so that a group on the same object reads the
        // size they have just set.
        if (dynamic_cast<ILayoutSelfController*>(c)) self.emplace_back(c);
        else if (dynamic_cast<ILayoutController*>(c)) others.emplace_back(c);
    }
    if (self.empty() && others.empty()) return;
    for (const auto* list : {&self, &others})
        for (const Ref<Component>& r : *list)
            if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) action(*dynamic_cast<ILayoutController*>(c));
    // The children are copied only after this object's controllers have run, so the walk sees any
    // changes those made, and finds the children already sized by their parent.
    ScratchList<Ref<Transform>> heldChildren;
    std::vector<Ref<Transform>>& children = *heldChildren;
    children.assign(rect->Children().begin(), rect->Children().end());
    for (const Ref<Transform>& child : children)
        if (Transform* t = child.Get())
            if (auto* rt = t->As<RectTransform>()) Control(rt, action);
}

}  // namespace

void LayoutRebuilder::AddController(Component* controller) {
    Engine* e = Engine::Current();
    if (!e || !controller) return;
    auto& list = e->Module<LayoutState>().controllers;
    // The search keeps a controller from being listed twice when it is added again.
    if (std::find(list.begin(), list.end(), controller) == list.end()) list.push_back(controller);
}

void LayoutRebuilder::RemoveController(Component* controller) {
    Engine* e = Engine::Current();
    LayoutState* state = e ? e->FindModule<LayoutState>() : nullptr;
    if (!state) return;
    auto& list = state->controllers;
    list.erase(std::remove(list.begin(), list.end(), controller), list.end());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    // A callback in one step may destroy the root; each later step then finds the Ref empty and
    // does nothing.
    const Ref<RectTransform> root(layoutRoot);
    auto step = [&root](auto&& body) {
        if (RectTransform* rt = root.Get()) body(rt);
    };
    step([](RectTransform* rt) {
        Calculate<ILayoutElement>(rt, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    });
    step([](RectTransform* rt) { Control(rt, [](ILayoutController& c) { c.SetLayoutHorizontal(); }); });
    // Has to follow the horizontal placement, because a height may depend on the width just set.
    step([](RectTransform* rt) {
        Calculate<ILayoutElement>(rt, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    });
    step([](RectTransform* rt) { Control(rt, [](ILayoutController& c) { c.SetLayoutVertical(); }); });
}

void LayoutRebuilder::RebuildAll() {
    Engine* e = Engine::Current();
    LayoutState* state = e ? e->FindModule<LayoutState>() : nullptr;
    if (!state || state->controllers.empty()) return;
    ScratchList<RectTransform*> heldRoots;
    std::vector<RectTransform*>& roots = *heldRoots;
    // All roots are gathered before any layout runs, since layout callbacks can enable or disable
    // controllers and so change this list.
    for (Component* c : state->controllers) {
        Transform* t = c->GetTransform();
        auto* rt = t ? t->As<RectTransform>() : nullptr;
        if (!rt) continue;
        // Climbs while the direct parent carries an enabled group. With group A holding group B
        // holding group C, all three lead to A, which is laid out once; a plain rect between A and
        // B stops the climb and makes B a root for itself and C.
        for (RectTransform* p = ParentRect(rt); p && HasEnabledGroup(p->GetGameObject()); p = ParentRect(p)) rt = p;
        if (std::find(roots.begin(), roots.end(), rt) == roots.end()) roots.push_back(rt);
    }
    // Outer roots first: an inner root's parent is sized before it. An insertion sort keeps
    // equal depths in order of enabling without the buffer a stable sort takes from the heap.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && DepthOf(roots[j - 1]) > DepthOf(roots[j]); --j) std::swap(roots[j - 1], roots[j]);
    // Laying out one root may destroy a later one, so the sorted pointers are turned into Refs
    // before the first callback runs.
    ScratchList<Ref<RectTransform>> heldKeep;
    std::vector<Ref<RectTransform>>& keep = *heldKeep;
    keep.assign(roots.begin(), roots.end());
    for (const Ref<RectTransform>& r : keep)
        if (RectTransform* rt = r.Get()) ForceRebuildLayoutImmediate(rt);
}

}  // namespace engine
