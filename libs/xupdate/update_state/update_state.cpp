/*
 * Turns version text into a SemanticVersion, ranks two of them and writes one back as text.
 * Parsing cuts the build and pre-release off the end and checks their form before it reads the
 * three numbers, so a failure at any step yields no version. Ordering relies on that check: it
 * walks the stored strings identifier by identifier and stops at the first difference.
 */
#include "xupdate/update_state/update_state.h"

#include <fmt/format.h>

#include <charconv>
#include <tuple>

namespace xupdate {

namespace {

bool is_alnum_or_hyphen(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Digits only, without sign or leading zero: "0" passes, "01" does not. from_chars stops at the
// first non-digit, so "1x" is caught by the end check, and a value beyond 64 bits by the error
// code.
std::optional<std::uint64_t> number(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool identifiers(std::string_view text) {
  for (std::size_t at = 0;;) {
    std::size_t dot = text.find('.', at);
    std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
    // Catches an empty text, a doubled dot and a trailing dot alike: after "a." the next part
    // starts at the end of the text and is empty.
    if (part.empty()) return false;
    for (char c : part)
      if (!is_alnum_or_hyphen(c)) return false;
    if (dot == std::string_view::npos) return true;
    at = dot + 1;
  }
}

bool is_numeric(std::string_view identifier) {
  for (char c : identifier)
    if (c < '0' || c > '9') return false;
  return true;
}

std::strong_ordering compare_text(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::string_view without_leading_zeros(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  // All zeros become an empty text, which is shorter than any other digits and so ranks lowest.
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// Two digit-only identifiers by value: by length, then as text.
std::strong_ordering compare_digits(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  return compare_text(a, b);
}

// Dot-separated identifiers one by one, numeric ones below the others; when all compared ones
// are equal, fewer identifiers rank lower.
template <typename CompareNumeric>
std::strong_ordering compare_identifiers(std::string_view a, std::string_view b, CompareNumeric numeric) {
  for (;;) {
    std::size_t a_dot = a.find('.'), b_dot = b.find('.');
    std::string_view x = a.substr(0, a_dot), y = b.substr(0, b_dot);
    bool x_numeric = is_numeric(x), y_numeric = is_numeric(y);
    std::strong_ordering order = x_numeric && y_numeric ? numeric(x, y)
                                 : x_numeric != y_numeric
                                     ? (x_numeric ? std::strong_ordering::less : std::strong_ordering::greater)
                                     : compare_text(x, y);
    if (order != 0) return order;
    bool a_more = a_dot != std::string_view::npos, b_more = b_dot != std::string_view::npos;
    // At least one side has run out here: "alpha" against "alpha.1" gives false <=> true, which is
    // less.
    if (!a_more || !b_more) return a_more <=> b_more;
    a = a.substr(a_dot + 1);
    b = b.substr(b_dot + 1);
  }
}

}  // namespace

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
  if (auto order = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch); order != 0)
    return order;
  // True ranks above false, so the side without a pre-release is the greater one. The build test
  // below swaps its operands to get the opposite.
  if (pre_release.empty() != other.pre_release.empty()) return pre_release.empty() <=> other.pre_release.empty();
  if (!pre_release.empty()) {
    if (auto order = compare_identifiers(pre_release, other.pre_release, compare_digits); order != 0) return order;
  }
  if (build.empty() != other.build.empty()) return other.build.empty() <=> build.empty();
  if (build.empty()) return std::strong_ordering::equal;
  // Value first, then length: "00" and "1" strip to "" and "1", so 00 is less; "1" and "01" strip
  // to the same text, and the shorter one is less.
  return compare_identifiers(build, other.build, [](std::string_view x, std::string_view y) {
    if (auto order = compare_digits(without_leading_zeros(x), without_leading_zeros(y)); order != 0) return order;
    return x.size() <=> y.size();
  });
}

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
  SemanticVersion version;
  // The build has to come off first, because it may hold hyphens: in "1.0.0+a-b" the hyphen search
  // would otherwise find a pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    version.build = std::string(text.substr(plus + 1));
    if (!identifiers(version.build)) return std::nullopt;
    text = text.substr(0, plus);
  }
  if (auto hyphen = text.find('-'); hyphen != std::string_view::npos) {
    version.pre_release = std::string(text.substr(hyphen + 1));
    if (!identifiers(version.pre_release)) return std::nullopt;
    text = text.substr(0, hyphen);
  }
  std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
  for (int i = 0; i < 3; ++i) {
    std::size_t dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    auto value = number(text.substr(0, dot));
    if (!value) return std::nullopt;
    *fields[i] = *value;
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  }
  return version;
}

std::string SemanticVersion::text() const {
  std::string out = fmt::format("{}.{}.{}", major, minor, patch);
  if (!pre_release.empty()) out += "-" + pre_release;
  if (!build.empty()) out += "+" + build;
  return out;
}

}  // namespace xupdate
