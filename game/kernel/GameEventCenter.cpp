/*
 * Delivers a named event at once to the listeners registered under that name. Adding, removing and
 * sending all work on the one static map; Send runs over a copy, so listeners may add, remove or
 * send while it is running. A name whose last listener is removed is dropped from the map. Nothing
 * here takes a lock, and a listener does not keep its owner alive, so owners must remove their
 * listeners before they are destroyed.
 */
#include "game/kernel/GameEventCenter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

namespace {

// Spare copy buffers for Send, so a send allocates only the first time (sends nest:
// each takes its own buffer).
std::vector<std::vector<EventListener>>& SpareCopies() {
    static std::vector<std::vector<EventListener>> spare;
    return spare;
}

// Stops at the first match, which is enough because AddListener keeps equal listeners out of a
// list.
void Erase(std::vector<EventListener>& list, const EventListener& listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void GameEventCenter::Send(std::string_view event, const EventArg& argument) {
    HOTFIX_STATIC(GameEventCenter, Send, event, argument);
    const ListenerMap& map = eventListeners();
    auto found = map.find(event);
    if (found == map.end()) return;

    auto& spare = SpareCopies();
    std::vector<EventListener> copy;
    if (!spare.empty()) {
        copy = std::move(spare.back());
        spare.pop_back();
    }
    // From here on only the copy is used: a listener may remove this very name, after which found
    // would dangle.
    copy.assign(found->second.listener.begin(), found->second.listener.end());
    for (const EventListener& listener : copy) {
        try {
            listener(argument);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Error("unknown exception in a listener of " + std::string(event));
        }
    }
    copy.clear();
    // Handed back with its capacity; a send nested in a listener found the spare list without this
    // buffer and used another.
    spare.push_back(std::move(copy));
}

void GameEventCenter::AddListener(std::string_view event, const EventListener& listener) {
    HOTFIX_STATIC(GameEventCenter, AddListener, event, listener);
    if (!listener) return;
    ListenerMap& map = eventListeners();
    auto found = map.find(event);
    if (found == map.end()) {
        found = map.emplace(std::string(event), EventListenerSet{}).first;
    } else {
        Erase(found->second.listener, listener);
    }
    found->second.listener.push_back(listener);
}

void GameEventCenter::RemoveListener(std::string_view event, const EventListener& listener) {
    HOTFIX_STATIC(GameEventCenter, RemoveListener, event, listener);
    ListenerMap& map = eventListeners();
    auto found = map.find(event);
    if (found == map.end()) return;
    Erase(found->second.listener, listener);
    if (found->second.listener.empty()) map.erase(found);
}

void GameEventCenter::RemoveListener(std::string_view event) {
    HOTFIX_STATIC(GameEventCenter, RemoveListener, event);
    ListenerMap& map = eventListeners();
    auto found = map.find(event);
    if (found != map.end()) map.erase(found);
}

void GameEventCenter::RemoveListener(const EventListener& listener) {
    HOTFIX_STATIC(GameEventCenter, RemoveListener, listener);
    removes__().clear();
    for (auto& [name, set] : eventListeners()) {
        Erase(set.listener, listener);
        // Names are only noted here: erasing from the map inside the loop would invalidate the
        // iterator it stands on.
        if (set.listener.empty()) removes__().push_back(name);
    }
    RemoveNoted();
}

// Free functions have a null owner, so a null target would remove all of them.
void GameEventCenter::RemoveListener(const void* target) {
    HOTFIX_STATIC(GameEventCenter, RemoveListener, target);
    removes__().clear();
    for (auto& [name, set] : eventListeners()) {
        auto& list = set.listener;
        list.erase(
            std::remove_if(list.begin(), list.end(), [target](const EventListener& l) { return l.Owner() == target; }),
            list.end());
        if (list.empty()) removes__().push_back(name);
    }
    RemoveNoted();
}

void GameEventCenter::ClearListener() {
    HOTFIX_STATIC(GameEventCenter, ClearListener);
    eventListeners().clear();
}

void GameEventCenter::RemoveNoted() {
    HOTFIX_STATIC(GameEventCenter, RemoveNoted);
    for (const std::string& name : removes__()) eventListeners().erase(name);
    removes__().clear();
}
