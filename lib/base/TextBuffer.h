// A growable byte buffer for building large texts, such as the files of a
// module tree, through one reused buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace corvane {

// Unlike a std::string, growing leaves the new room uninitialised: a writer
// that takes room for a whole line and fills it would otherwise pay for
// clearing every byte first. Pieces go in through `take` or the appends.
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }
  // Forgets the text and keeps the room.
  void clear() { size_ = 0; }

  // Room for `n` more bytes at the end, which the caller fills.
  char* take(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    char* p = data_.get() + size_;
    size_ += n;
    return p;
  }
  void append(const char* text, std::size_t n) {
    if (n != 0) std::memcpy(take(n), text, n);
  }
  void append(std::size_t n, char c) {
    if (n != 0) std::memset(take(n), c, n);
  }
  TextBuffer& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  TextBuffer& operator+=(char c) {
    *take(1) = c;
    return *this;
  }

 private:
  [[gnu::noinline]] void grow(std::size_t n) {
    constexpr std::size_t kFirstRoom = 1 << 16;
    std::size_t room = capacity_ < kFirstRoom ? kFirstRoom : 2 * capacity_;
    if (room < size_ + n) room = size_ + n;
    std::unique_ptr<char[]> grown(new char[room]);
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = room;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace corvane
