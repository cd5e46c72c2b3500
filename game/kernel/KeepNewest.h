#pragma once
// Records kept for observers (tests, the developer tools) of a path that runs often: a
// list that keeps only its newest entries.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

// Appends the entry and drops the oldest ones past `kept`.
template <class T>
void KeepNewest(std::vector<T>& list, T entry, size_t kept = 256) {
    list.push_back(std::move(entry));
    if (list.size() > kept) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kept));
}

// The same newest-`Kept` view for a path that adds on every frame: a ring, so adding past
// the limit overwrites the oldest slot instead of shifting the rest. Reads as a vector,
// oldest first.
template <class T, size_t Kept = 256>
class NewestRing {
public:
    static_assert(Kept > 0);

    template <class Ring, class V>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;

        Iter() = default;
        Iter(Ring* ring, size_t i) : _ring(ring), _i(i) {}
        reference operator*() const { return (*_ring)[_i]; }
        pointer operator->() const { return &(*_ring)[_i]; }
        reference operator[](difference_type n) const { return (*_ring)[_i + n]; }
        Iter& operator++() { return ++_i, *this; }
        Iter operator++(int) { return {_ring, _i++}; }
        Iter& operator--() { return --_i, *this; }
        Iter operator--(int) { return {_ring, _i--}; }
        Iter& operator+=(difference_type n) { return _i += n, *this; }
        Iter& operator-=(difference_type n) { return _i -= n, *this; }
        friend Iter operator+(Iter it, difference_type n) { return it += n; }
        friend Iter operator+(difference_type n, Iter it) { return it += n; }
        friend Iter operator-(Iter it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) {
            return static_cast<difference_type>(a._i) - static_cast<difference_type>(b._i);
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a._i == b._i; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a._i <=> b._i; }

    private:
        Ring* _ring = nullptr;
        size_t _i = 0;
    };
    using value_type = T;
    using size_type = size_t;
    using iterator = Iter<NewestRing, T>;
    using const_iterator = Iter<const NewestRing, const T>;

    void push_back(T entry) {
        if (_slots.size() < Kept) {
            _slots.push_back(std::move(entry));
            return;
        }
        _slots[_oldest] = std::move(entry);
        _oldest = (_oldest + 1) % Kept;
    }
    void clear() {
        _slots.clear();
        _oldest = 0;
    }
    size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }
    // i counts from the oldest kept entry.
    T& operator[](size_t i) { return _slots[Slot(i)]; }
    const T& operator[](size_t i) const { return _slots[Slot(i)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size() - 1]; }
    const T& back() const { return (*this)[size() - 1]; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    size_t Slot(size_t i) const {
        const size_t s = _oldest + i;
        return s < _slots.size() ? s : s - _slots.size();
    }

    std::vector<T> _slots;
    size_t _oldest = 0;  // the slot of the oldest entry once the ring is full
};
