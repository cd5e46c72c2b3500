#pragma once
// The listener list of a widget event (a button's click, a slider's value):
// listeners run in the order they were added, and can be removed one by one, by
// the id AddListener returned or by (object, method), or all at once.
//
//   button->onClick.AddListener(this, &Shop::OnClickBuy);
//   auto id = slider->onValueChanged.AddListener([](float v) { ... });
//   slider->onValueChanged.RemoveListener(id);
//   button->onClick.RemoveListener(this, &Shop::OnClickBuy);
//
// Invoke works on the list as it was when it began (see engine/core/Event.h): a
// listener removed during an invoke that has not run yet still runs this time.
// An exception from a listener reaches the caller (the event system catches and
// logs the ones from pointer handlers).

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // An empty function is ignored and gives 0.
    EventHandlerId AddListener(Listener listener) { return event_.Add(std::move(listener)); }
    // A method of an object; the same pair removes it again.
    template <class T>
    EventHandlerId AddListener(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method) return 0;
        const EventHandlerId id = event_.Add([owner, method](Args... args) { (owner->*method)(args...); });
        keys_.push_back({owner, MethodBytes(method), id});
        return id;
    }

    bool RemoveListener(EventHandlerId id) {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i].id == id) {
                keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        return event_.Remove(id);
    }
    // Removes every listener added with this object and method; false when none was.
    template <class T>
    bool RemoveListener(T* owner, void (T::*method)(Args...)) {
        const std::string bytes = MethodBytes(method);
        bool removed = false;
        for (size_t i = 0; i < keys_.size();) {
            if (keys_[i].owner == owner && keys_[i].method == bytes) {
                event_.Remove(keys_[i].id);
                keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            } else {
                ++i;
            }
        }
        return removed;
    }
    void RemoveAllListeners() {
        event_.Clear();
        keys_.clear();
    }
    size_t ListenerCount() const { return event_.Count(); }

    template <class... A>
    void Invoke(A&&... args) const {
        event_.Raise(std::forward<A>(args)...);
    }

private:
    struct Key {
        const void* owner;
        std::string method;  // the member pointer's bytes: identity of the method
        EventHandlerId id;
    };
    template <class M>
    static std::string MethodBytes(M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    Event<Args...> event_;
    std::vector<Key> keys_;
};

}  // namespace engine
