// A sequence with cheap appending at the end and cheap prepending of a
// whole block at the front. Module records are merged both ways: the code of
// a nested run goes after the module's code, while the code of a later
// `submodule` call for an existing submodule goes in front of it. Both cost
// the size of the piece added, never the size of the record it joins.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "base/Show.h"

namespace corvane {

template <class T>
class Seq {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = typename std::vector<T>::iterator;

  Seq() = default;
  Seq(std::initializer_list<T> items) : buf_(items) {}
  Seq(const Seq&) = default;
  Seq& operator=(const Seq&) = default;
  // A moved-from sequence is left empty: its buffer is gone, so its room
  // for prepending must go too, or its size would wrap around.
  Seq(Seq&& other) noexcept : buf_(std::move(other.buf_)), head_(std::exchange(other.head_, 0)) {
    other.buf_.clear();
  }
  Seq& operator=(Seq&& other) noexcept {
    if (this == &other) return *this;
    buf_ = std::move(other.buf_);
    head_ = std::exchange(other.head_, 0);
    other.buf_.clear();
    return *this;
  }

  std::size_t size() const { return buf_.size() - head_; }
  bool empty() const { return size() == 0; }

  const_iterator begin() const { return buf_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return buf_.end(); }
  iterator begin() { return buf_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return buf_.end(); }

  // The items as one contiguous range.
  std::span<const T> view() const { return std::span<const T>(buf_).subspan(head_); }

  const T& operator[](std::size_t i) const { return buf_[head_ + i]; }
  T& operator[](std::size_t i) { return buf_[head_ + i]; }
  const T& front() const { return buf_[head_]; }
  const T& back() const { return buf_.back(); }

  void reserve(std::size_t n) { buf_.reserve(head_ + n); }

  void push_back(T item) { buf_.push_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return buf_.emplace_back(std::forward<Args>(args)...);
  }

  // Appends the items of `other` after the last item.
  void append(Seq&& other) {
    if (other.empty()) return;
    if (empty() && head_ == 0) {
      *this = std::move(other);
      return;
    }
    // Grow geometrically: reserving the exact size would reallocate on
    // every append, and a module that collects thousands of items would
    // copy its code once per item.
    const std::size_t needed = buf_.size() + other.size();
    const std::size_t doubled = 2 * buf_.capacity();
    if (needed > buf_.capacity()) buf_.reserve(needed > doubled ? needed : doubled);
    std::move(other.begin(), other.end(), std::back_inserter(buf_));
    other.clear();
  }
  void append(const Seq& other) { buf_.insert(buf_.end(), other.begin(), other.end()); }

  // Puts the items of `other` in front of the first item.
  void prepend(Seq&& other) {
    const std::size_t n = other.size();
    if (n == 0) return;
    if (empty()) {
      *this = std::move(other);
      return;
    }
    if (head_ < n) {
      // Leave room in front for as many items again as the result holds,
      // so that repeated prepending is amortised constant per item.
      const std::size_t room = n + size();
      std::vector<T> grown;
      grown.reserve(room + n + size());
      grown.resize(room);
      std::move(begin(), end(), std::back_inserter(grown));
      buf_ = std::move(grown);
      head_ = room;
    }
    std::move(other.begin(), other.end(), begin() - static_cast<std::ptrdiff_t>(n));
    head_ -= n;
    other.clear();
  }

  void clear() {
    buf_.clear();
    head_ = 0;
  }

  // Drops the items from position `n` on.
  void truncate(std::size_t n) {
    if (n < size()) buf_.erase(begin() + static_cast<std::ptrdiff_t>(n), buf_.end());
  }

  // Exchanges the buffers, without the three moves (and clears) of the
  // general swap.
  friend void swap(Seq& a, Seq& b) noexcept {
    a.buf_.swap(b.buf_);
    std::swap(a.head_, b.head_);
  }

  friend bool operator==(const Seq& a, const Seq& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend auto operator<=>(const Seq& a, const Seq& b) {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T> buf_;
  std::size_t head_ = 0;  // buf_[0, head_) is room for prepending
};

// `fromList [x,y]`, the form of a sequence in the structural text form.
template <class T>
void showsPrec(Printer& p, int d, const Seq<T>& seq) {
  p.parensIf(d >= kAppPrec, [&] {
    p.raw("fromList [");
    bool first = true;
    for (const auto& x : seq) {
      if (!first) p.raw(',');
      first = false;
      p.show(0, x);
    }
    p.raw(']');
  });
}

}  // namespace corvane
