// The font attributes that text styles carry and the text system resolves: weight, style,
// OpenType feature settings and fallback families.
//
// Feature and fallback lists are immutable and shared: copying one adds a reference, never
// copies the list. Two lists are equal when their contents are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dore/shared_string/shared_string.h"

namespace dore {

// 400 is regular, 700 bold.
struct FontWeight {
  float value = 400;

  static constexpr FontWeight normal() { return {400}; }
  static constexpr FontWeight bold() { return {700}; }
  // Compares the floats exactly, without tolerance.
  friend constexpr bool operator==(const FontWeight&, const FontWeight&) = default;
};

// The formatter's name table is indexed by these values, so a change of order here must be made
// there too.
enum class FontStyle : std::uint8_t { Normal, Italic, Oblique };

// Holds its settings through a pointer to a const vector, so copies cannot change each other and a
// different list means a new value.
class FontFeatures {
 public:
  using Setting = std::pair<SharedString, std::uint32_t>;

  // The shared empty list.
  FontFeatures();
  // Allocates a new list on each call, so two values built from equal settings compare equal
  // without sharing.
  explicit FontFeatures(std::vector<Setting> settings);

  // The reference stays valid only while some value still holds this list.
  const std::vector<Setting>& settings() const { return *settings_; }
  // Whether two values share one list (copies do).
  bool shares_with(const FontFeatures& other) const { return settings_ == other.settings_; }
  // For a default-constructed value this is at least 2, as the static empty list holds a reference
  // of its own.
  long use_count() const { return settings_.use_count(); }
  // Copies are settled by the pointer test without walking the list. Otherwise order counts:
  // {calt: 0, liga: 1} differs from {liga: 1, calt: 0}.
  friend bool operator==(const FontFeatures& a, const FontFeatures& b) {
    return a.settings_ == b.settings_ || *a.settings_ == *b.settings_;
  }

 private:
  // Both constructors set it. A moved-from value holds null and must be assigned again before
  // settings() reads it.
  std::shared_ptr<const std::vector<Setting>> settings_;
};

// Has no default constructor, unlike FontFeatures: a text style without fallbacks holds an empty
// optional instead.
class FontFallbacks {
 public:
  explicit FontFallbacks(std::vector<SharedString> families)
      : families_(std::make_shared<const std::vector<SharedString>>(std::move(families))) {}

  const std::vector<SharedString>& families() const { return *families_; }
  bool shares_with(const FontFallbacks& other) const { return families_ == other.families_; }
  // Family order is significant, so the same names in another order are unequal.
  friend bool operator==(const FontFallbacks& a, const FontFallbacks& b) {
    return a.families_ == b.families_ || *a.families_ == *b.families_;
  }

 private:
  std::shared_ptr<const std::vector<SharedString>> families_;
};

}  // namespace dore

template <>
struct fmt::formatter<dore::FontWeight> : fmt::formatter<std::string_view> {
  auto format(const dore::FontWeight& weight, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "FontWeight({})", weight.value);
  }
};
template <>
struct fmt::formatter<dore::FontStyle> : fmt::formatter<std::string_view> {
  auto format(dore::FontStyle style, fmt::format_context& context) const {
    static constexpr const char* kNames[] = {"Normal", "Italic", "Oblique"};
    return fmt::format_to(context.out(), "{}", kNames[static_cast<int>(style)]);
  }
};
template <>
struct fmt::formatter<dore::FontFeatures> : fmt::formatter<std::string_view> {
  auto format(const dore::FontFeatures& features, fmt::format_context& context) const {
    std::string text = "FontFeatures {";
    // Stays true for an empty list, which then prints as "FontFeatures {}". Settings calt 0 and
    // liga 1 print as "FontFeatures { calt: 0, liga: 1 }".
    bool first = true;
    for (const auto& [tag, value] : features.settings()) {
      text += fmt::format("{}{}: {}", first ? " " : ", ", tag.view(), value);
      first = false;
    }
    text += first ? "}" : " }";
    return fmt::format_to(context.out(), "{}", text);
  }
};
template <>
struct fmt::formatter<dore::FontFallbacks> : fmt::formatter<std::string_view> {
  auto format(const dore::FontFallbacks& fallbacks, fmt::format_context& context) const {
    std::string text = "FontFallbacks([";
    // Every family but the first is preceded by a comma: families A and B give FontFallbacks(["A",
    // "B"]), and no families give FontFallbacks([]).
    for (std::size_t i = 0; i < fallbacks.families().size(); ++i) {
      text += fmt::format("{}\"{}\"", i ? ", " : "", fallbacks.families()[i].view());
    }
    text += "])";
    return fmt::format_to(context.out(), "{}", text);
  }
};
