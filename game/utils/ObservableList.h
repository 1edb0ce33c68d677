#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Mossgrove::Utils {

// A growable list whose Add and Remove tell listeners that the list changed. The events carry
// nothing: listeners read the list again. Every other operation is the plain list's and stays
// silent, which the save loader relies on (it fills a fresh list in one AddRange).
template <class T>
class ObservableList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    engine::Event<> Added;
    engine::Event<> Removed;

    ObservableList() = default;
    ObservableList(std::initializer_list<T> items) : items_(items) {}

    void Add(T item) {
        items_.push_back(std::move(item));
        Added.Invoke();
    }
    // Raises Removed whether or not the item was in the list.
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        const bool found = it != items_.end();
        if (found) items_.erase(it);
        Removed.Invoke();
        return found;
    }

    template <class Range>
    void AddRange(const Range& range) {
        items_.insert(items_.end(), std::begin(range), std::end(range));
    }
    void Insert(int index, T item) { items_.insert(items_.begin() + index, std::move(item)); }
    void RemoveAt(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    int Count() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace Mossgrove::Utils
