// SharedString: the immutable string of views, settings and API records. It is either static
// (a view of text that lives for the whole program, such as a literal; copying costs nothing) or
// shared (one heap copy with an atomic reference count; copies share it, on any thread).
//
//   SharedString name = SharedString::from_static("OpenAI");   // no allocation
//   SharedString url(config.api_url);                          // one allocation, then shared
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace vara {

class SharedTextWriter;

class SharedString {
 public:
  SharedString() = default;
  // Copies the text once into shared storage.
  explicit SharedString(std::string_view text);
  explicit SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
  explicit SharedString(const char* text) : SharedString(std::string_view(text)) {}
  // Text that outlives the program's use of it (literals, static tables): no copy is made.
  static SharedString from_static(std::string_view text) { return SharedString(text, StaticTag{}); }

  SharedString(const SharedString& other) noexcept;
  // Moves and the end of static or moved-from strings cost no call: records pass their strings
  // on by moving them, many times on the way from a reply's text to its item.
  SharedString(SharedString&& other) noexcept : data_(other.data_), size_(other.size_), heap_(other.heap_) {
    other.data_ = "";
    other.size_ = 0;
    other.heap_ = nullptr;
  }
  SharedString& operator=(const SharedString& other) noexcept;
  SharedString& operator=(SharedString&& other) noexcept {
    if (this != &other) {
      if (heap_) release();
      data_ = other.data_;
      size_ = other.size_;
      heap_ = other.heap_;
      other.data_ = "";
      other.size_ = 0;
      other.heap_ = nullptr;
    }
    return *this;
  }
  ~SharedString() {
    if (heap_) release();
  }

  std::string_view view() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool is_static() const { return heap_ == nullptr; }

  friend bool operator==(const SharedString& a, const SharedString& b) { return a.view() == b.view(); }
  friend bool operator==(const SharedString& a, std::string_view b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(const SharedString& a, const SharedString& b) {
    return a.view() <=> b.view();
  }

 private:
  friend class SharedTextWriter;
  struct StaticTag {};
  // A shared allocation: its count of strings (and writers) holding it, then its characters.
  struct Heap {
    std::atomic<std::size_t> refs;
    char* text() { return reinterpret_cast<char*>(this + 1); }
  };
  SharedString(std::string_view text, StaticTag) : data_(text.data()), size_(text.size()) {}
  // Text inside a shared allocation, of which the string takes one more hold.
  SharedString(const char* data, std::size_t size, Heap* heap) noexcept : data_(data), size_(size), heap_(heap) {
    heap_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept;

  const char* data_ = "";
  std::size_t size_ = 0;
  Heap* heap_ = nullptr;  // null for static text
};

}  // namespace vara

template <>
struct std::hash<vara::SharedString> {
  std::size_t operator()(const vara::SharedString& s) const noexcept { return std::hash<std::string_view>{}(s.view()); }
};

template <>
struct fmt::formatter<vara::SharedString> : fmt::formatter<std::string_view> {
  auto format(const vara::SharedString& s, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(s.view(), ctx);
  }
};
