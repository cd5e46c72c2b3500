#pragma once
// The game's global, string-keyed event bus. A sender names an event and passes one
// argument (any value, or none); every listener registered under that name is called at
// once, in registration order. Main thread only.
//
//   class UiBattleGold : public XUI_Instance {
//       void OnGold(const EventArg& arg) { if (auto* g = std::any_cast<int64_t>(&arg)) ... }
//       void OnLoadFinish() override { GameEventCenter::AddListener("OnBattleChangeGold",
//                                          EventListener(this, &UiBattleGold::OnGold)); }
//       void OnDestroyed() override { GameEventCenter::RemoveListener("OnBattleChangeGold",
//                                          EventListener(this, &UiBattleGold::OnGold)); }
//   };
//   GameEventCenter::Send("OnBattleChangeGold", int64_t{120});
//
// A listener is a function together with its owner: two listeners are equal when both
// match, so a listener made again from the same method of the same object removes the
// first one. A listener that throws is logged and the next one runs.

#include <any>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/StringMap.h"

using EventArg = std::any;

class GameEventCenter {
public:
    // A callable taking one argument, identified by (function, owner).
    class EventListener {
    public:
        EventListener() = default;
        // A member function of owner.
        template <class C>
        EventListener(C* owner, void (C::*method)(const EventArg&)) : owner_(owner), invoke_(&CallMember<C>) {
            static_assert(sizeof(method) <= sizeof(fn_), "member pointer too large");
            std::memcpy(fn_, &method, sizeof(method));
        }
        // A free function (or a lambda without captures); no owner.
        EventListener(void (*function)(const EventArg&)) : invoke_(&CallFree) {  // NOLINT: implicit
            std::memcpy(fn_, &function, sizeof(function));
        }

        explicit operator bool() const { return invoke_ != nullptr; }
        const void* Owner() const { return owner_; }
        void operator()(const EventArg& arg) const { invoke_(*this, arg); }

        friend bool operator==(const EventListener& a, const EventListener& b) {
            return a.owner_ == b.owner_ && a.invoke_ == b.invoke_ && std::memcmp(a.fn_, b.fn_, sizeof(a.fn_)) == 0;
        }

    private:
        using Invoke = void (*)(const EventListener&, const EventArg&);
        template <class C>
        static void CallMember(const EventListener& l, const EventArg& arg) {
            void (C::*method)(const EventArg&);
            std::memcpy(&method, l.fn_, sizeof(method));
            (static_cast<C*>(const_cast<void*>(l.owner_))->*method)(arg);
        }
        static void CallFree(const EventListener& l, const EventArg& arg) {
            void (*function)(const EventArg&);
            std::memcpy(&function, l.fn_, sizeof(function));
            function(arg);
        }

        const void* owner_ = nullptr;
        Invoke invoke_ = nullptr;
        alignas(void*) unsigned char fn_[16] = {};
    };

    // The listeners of one name, in registration order.
    class EventListenerSet {
    public:
        std::vector<EventListener> listener;
    };

    // Calls every listener of event with argument (a copy of the list taken first: a
    // listener added meanwhile is first called by the next send; one removed meanwhile is
    // still called if not reached yet).
    static void Send(std::string_view event, const EventArg& argument = {});
    // Registers listener under event; an equal one is removed first (moves to the end).
    static void AddListener(std::string_view event, const EventListener& listener);
    static void RemoveListener(std::string_view event, const EventListener& listener);
    // Drops the name with all its listeners.
    static void RemoveListener(std::string_view event);
    static void RemoveListener(const char* event) { RemoveListener(std::string_view(event)); }
    // From every name.
    static void RemoveListener(const EventListener& listener);
    // Every listener whose owner is target, from every name.
    static void RemoveListener(const void* target);
    static void ClearListener();

    using ListenerMap = engine::StringMap<EventListenerSet>;
    // Built on first use, so a listener registered from another file's static
    // initialiser finds the map whatever the order in which files are initialised.
    static ListenerMap& eventListeners() {
        static ListenerMap map;
        return map;
    }
    // Scratch list of the names the removal passes drop.
    static std::vector<std::string>& removes__() {
        static std::vector<std::string> names;
        return names;
    }

private:
    static void RemoveNoted();
};

using EventListener = GameEventCenter::EventListener;
