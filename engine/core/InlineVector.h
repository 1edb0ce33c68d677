#pragma once
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// A list of plain values that keeps its first N inside the owner (beyond that, all of them on the
// heap): the few values a component reads every frame then sit in its own cache lines.
template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return size_ <= N ? inline_.data() : heap_.data(); }
    const T* data() const { return size_ <= N ? inline_.data() : heap_.data(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    void clear() {
        heap_.clear();
        size_ = 0;
    }
    void push_back(const T& v) {
        if (size_ < N) {
            inline_[size_++] = v;
            return;
        }
        if (size_ == N) heap_.assign(inline_.begin(), inline_.end());
        heap_.push_back(v);
        ++size_;
    }

private:
    std::array<T, N> inline_{};
    std::vector<T> heap_;  // all of them, once there are more than N
    std::size_t size_ = 0;
};

}  // namespace engine
