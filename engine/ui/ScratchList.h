#pragma once
// Lists a hot path fills and empties on every call, kept between calls so a warm call
// allocates nothing. One list per nesting level: a call that starts another of its kind
// (a listener changing a group again) takes the next one. Main thread only; hold one
// only for the call that made it.
//
//   ScratchList<Ref<Component>> held;
//   std::vector<Ref<Component>>& listeners = *held;

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    ScratchList() {
        Levels& levels = Pool();
        if (levels.depth == levels.lists.size()) levels.lists.emplace_back();
        list_ = &levels.lists[levels.depth++];
        list_->clear();
    }
    ~ScratchList() {
        list_->clear();
        --Pool().depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }

private:
    struct Levels {
        std::deque<std::vector<T>> lists;  // a deque: a new level never moves the others
        size_t depth = 0;
    };
    static Levels& Pool() {
        static Levels levels;
        return levels;
    }
    std::vector<T>* list_ = nullptr;
};

}  // namespace engine
