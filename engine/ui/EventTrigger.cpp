/*
 * Keeps callbacks grouped in one entry per event type and runs a type's group when the matching
 * pointer handler calls Fire. The overload taking a name resolves it to a type first, then shares
 * the same path.
 */
#include "engine/ui/EventTrigger.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger) {}

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    // An empty std::function would throw when called, so it is never stored.
    if (!callback) return;
    for (Entry& e : entries_)
        if (e.eventID == type) {
            e.callbacks.push_back(std::move(callback));
            return;
        }
    entries_.push_back({type, {std::move(callback)}});
}

bool EventTrigger::AddListener(std::string_view typeName, Callback callback) {
    EventTriggerType type{};
    if (!TryParseEnum(typeName, type)) {
        Log::Errorf("EventTrigger on {}: unknown event type \"{}\"", Name(), typeName);
        return false;
    }
    AddListener(type, std::move(callback));
    return true;
}

void EventTrigger::RemoveAllListeners(EventTriggerType type) {
    // The emptied entry stays for a later AddListener to refill. A Fire already running that type
    // works on its copy and still calls the removed callbacks.
    for (Entry& e : entries_)
        if (e.eventID == type) e.callbacks.clear();
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& data) {
    for (const Entry& e : entries_) {
        if (e.eventID != type) continue;
        // A copy: a callback may add or remove listeners.
        const std::vector<Callback> callbacks = e.callbacks;
        for (const Callback& cb : callbacks) {
            try {
                cb(data);
            } catch (const std::exception& ex) {
                Log::Errorf("EventTrigger on {}: {} callback failed: {}", Name(), EnumName(type), ex.what());
            }
        }
    }
}

}  // namespace engine
