#pragma once
// Lists a hot path fills and empties on every call, kept between calls so a warm call
// allocates nothing. One list per nesting level: a call that starts another of its kind
// (a listener changing a group again) takes the next one. Main thread only; hold one
// only for the call that made it.
//
//   ScratchList<Ref<Component>> held;
//   std::vector<Ref<Component>>& listeners = *held;

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    ScratchList() : levels_(Pool()) {
        if (levels_.depth == levels_.lists.size()) levels_.lists.push_back(std::make_unique<std::vector<T>>());
        list_ = levels_.lists[levels_.depth++].get();
        list_->clear();
    }
    ~ScratchList() {
        list_->clear();
        --levels_.depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }

private:
    struct Levels {
        std::vector<std::unique_ptr<std::vector<T>>> lists;  // each list stays put when a level is added
        size_t depth = 0;
    };
    static Levels& Pool() {
        static Levels levels;
        return levels;
    }
    Levels& levels_;
    std::vector<T>* list_ = nullptr;
};

}  // namespace engine
