#pragma once
// Small containers with the semantics the game's rules depend on:
//   Queue<T>        first in, first out;
//   CheckedList<T>  a list whose iteration fails when the list changes under it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class Queue {
public:
    void Enqueue(T value) { items_.push_back(std::move(value)); }
    // Takes the oldest entry; false (and `out` untouched) when the queue is empty.
    bool TryDequeue(T& out) {
        if (items_.empty()) return false;
        out = std::move(items_.front());
        items_.pop_front();
        return true;
    }
    // Takes the oldest entry; on an empty queue logs an error and answers T{}.
    T Dequeue() {
        T out{};
        if (!TryDequeue(out)) Log::Error("Queue::Dequeue on an empty queue");
        return out;
    }
    // The oldest entry, or null when the queue is empty.
    const T* Peek() const { return items_.empty() ? nullptr : &items_.front(); }
    T* Peek() { return items_.empty() ? nullptr : &items_.front(); }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }
    bool Contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }

    // Oldest first.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::deque<T> items_;
};

// Thrown when a CheckedList changes while it is being iterated: a programming error,
// caught (and logged) by whoever runs the callback that made the change.
class CollectionModifiedError : public std::logic_error {
public:
    CollectionModifiedError() : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

// A list that counts its changes. Every structural change (add, insert, remove, clear,
// Set) bumps the version; an iterator checks it each time it advances and throws
// CollectionModifiedError when the list changed since the iteration began, even after
// the last element. Changing an element in place through a reference is not a change.
// Indexed walks (`for (i = 0; i < list.Count(); ++i) list[i]`) are not checked.
template <class T>
class CheckedList {
    template <bool Const>
    class Iter {
        using List = std::conditional_t<Const, const CheckedList, CheckedList>;
        using Ref = std::conditional_t<Const, const T&, T&>;

    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iter() = default;
        Iter(List* list, size_t index) : list_(list), index_(index), version_(list->version_) {}
        Ref operator*() const { return list_->items_[index_]; }
        auto* operator->() const { return &list_->items_[index_]; }
        Iter& operator++() {
            if (list_->version_ != version_) throw CollectionModifiedError();
            ++index_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iter& o) const { return index_ == o.index_; }

    private:
        List* list_ = nullptr;
        size_t index_ = 0;
        uint64_t version_ = 0;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    CheckedList() = default;
    CheckedList(std::initializer_list<T> init) : items_(init) {}

    void Add(T value) {
        items_.push_back(std::move(value));
        ++version_;
    }
    // Inserts before `index` (Count() appends); false and logged when out of range.
    bool Insert(size_t index, T value) {
        if (index > items_.size()) {
            Log::Errorf("CheckedList::Insert: index {} out of range (count {})", index, items_.size());
            return false;
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        ++version_;
        return true;
    }
    // Replaces the element at `index`; false and logged when out of range.
    bool Set(size_t index, T value) {
        if (index >= items_.size()) {
            Log::Errorf("CheckedList::Set: index {} out of range (count {})", index, items_.size());
            return false;
        }
        items_[index] = std::move(value);
        ++version_;
        return true;
    }
    bool RemoveAt(size_t index) {
        if (index >= items_.size()) {
            Log::Errorf("CheckedList::RemoveAt: index {} out of range (count {})", index, items_.size());
            return false;
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        ++version_;
        return true;
    }
    // Removes the first element equal to `value`; false when there is none.
    bool Remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return false;
        items_.erase(it);
        ++version_;
        return true;
    }
    void Clear() {
        items_.clear();
        ++version_;
    }

    // Precondition: index < Count().
    T& operator[](size_t index) { return items_[index]; }
    const T& operator[](size_t index) const { return items_[index]; }
    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }
    // Position of the first element equal to `value`, or -1.
    std::ptrdiff_t IndexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : it - items_.begin();
    }
    uint64_t Version() const { return version_; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, items_.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, items_.size()); }

private:
    std::vector<T> items_;
    uint64_t version_ = 0;
};

}  // namespace engine
