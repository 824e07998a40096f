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
  SharedString(SharedString&& other) noexcept;
  SharedString& operator=(const SharedString& other) noexcept;
  SharedString& operator=(SharedString&& other) noexcept;
  ~SharedString();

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
  struct StaticTag {};
  struct Heap;
  SharedString(std::string_view text, StaticTag) : data_(text.data()), size_(text.size()) {}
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
