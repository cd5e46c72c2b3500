/*
 * Keeps handlers in one process-wide table, by class and then by function name. Register fills it
 * and Dispatch looks up each live component of an object in it through Find.
 */
#include "engine/anim/AnimationEvents.h"

#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

using Table = std::unordered_map<const TypeInfo*, std::map<std::string, AnimationEvents::Handler, std::less<>>>;

Table& Handlers() {
    // Created on first use, because handlers register during static initialisation of other source
    // files, whose order is not fixed.
    static Table t;
    return t;
}

}  // namespace

void AnimationEvents::Register(const TypeInfo& type, std::string_view functionName, Handler handler) {
    if (functionName.empty() || !handler) return;
    // A second handler for the same class and name replaces the first.
    Handlers()[&type][std::string(functionName)] = std::move(handler);
}

const AnimationEvents::Handler* AnimationEvents::Find(const TypeInfo& type, std::string_view functionName) {
    const Table& t = Handlers();
    for (const TypeInfo* at = &type; at; at = at->Base()) {
        auto it = t.find(at);
        // A class that has handlers, but not for this name, still passes the search on to its
        // base.
        if (it == t.end()) continue;
        if (auto h = it->second.find(functionName); h != it->second.end()) return &h->second;
    }
    return nullptr;
}

int AnimationEvents::Dispatch(GameObject& object, const AnimationEvent& event) {
    int calls = 0;
    for (Component* c : object.GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const Handler* h = Find(c->GetType(), event.functionName)) {
            (*h)(*c, event);
            ++calls;
        }
    }
    return calls;
}

}  // namespace engine
