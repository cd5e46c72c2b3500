#pragma once
// Multicast events: any number of handlers, called in the order they were added.
//
// A raise works on the handler list as it was when the raise began (a snapshot):
//   - a handler added during a raise is first called by the next raise;
//   - a handler removed during a raise that has not been reached yet is still called
//     in this raise (as a copied listener list behaves); later raises skip it;
//   - a handler may raise the same event again; each raise has its own snapshot.
// An exception thrown by a handler stops the raise and reaches the raiser.
// Main thread only.
//
//   engine::Event<DragTouch&> onDragBegin;
//   auto id = onDragBegin.Add([](DragTouch& t) { ... });
//   onDragBegin.Raise(touch);
//   onDragBegin.Remove(id);

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler; 0 is never handed out.
using EventHandlerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // An event is owned by one object: copying one would duplicate its subscribers.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler at the end; an empty function is ignored and gives 0.
    EventHandlerId Add(Handler handler) {
        if (!handler) return 0;
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        next->push_back({++lastId_, std::move(handler)});
        handlers_ = std::move(next);
        return lastId_;
    }

    // Removes the handler; false when the id is unknown (already removed, or 0).
    bool Remove(EventHandlerId id) {
        if (!handlers_ || id == 0) return false;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].id != id) continue;
            auto next = std::make_shared<List>(*handlers_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            handlers_ = next->empty() ? nullptr : std::move(next);
            return true;
        }
        return false;
    }

    void Clear() { handlers_.reset(); }
    size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(EventHandlerId id) const {
        if (handlers_)
            for (const Entry& e : *handlers_)
                if (e.id == id) return true;
        return false;
    }

    // Calls every handler of the current list with the arguments.
    template <class... A>
    void Raise(A&&... args) const {
        const std::shared_ptr<const List> snapshot = handlers_;  // survives changes made by handlers
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

private:
    struct Entry {
        EventHandlerId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Copied on every change and shared with running raises, so a raise costs no copy.
    std::shared_ptr<const List> handlers_;
    EventHandlerId lastId_ = 0;
};

}  // namespace engine
