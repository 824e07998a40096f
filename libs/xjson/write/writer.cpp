/*
 * Builds JSON text by appending to one string, with no tree in between. Each value and key first
 * goes through separate(), which decides on a comma from a stack with one flag per open container
 * and a flag set after a key. Callers pair the begin and end calls and give every key one value.
 */
#include "xjson/write/writer.h"

#include <cmath>

#include <fmt/format.h>

namespace xjson {

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Plain bytes stay in a pending run that is copied in one append at the next escape or at the
    // end: a"b gives a, then \", then b. The unsigned cast keeps UTF-8 bytes from 0x80 up from
    // comparing below 0x20 where char is signed.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + start, i - start);
    start = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
  }
  out.append(text.data() + start, text.size() - start);
  out.push_back('"');
}

std::string float_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string text = fmt::format("{}", value);
  // 1.0 formats as "1" and becomes "1.0"; a text with an exponent stays as it is.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

void Writer::separate() {
  // The key has already cleared the container's flag, so its value needs no comma.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (first_.empty()) return;
  if (first_.back()) {
    first_.back() = false;
  } else {
    out_.push_back(',');
  }
}

void Writer::null() {
  separate();
  out_ += "null";
}
void Writer::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
}
void Writer::u64(std::uint64_t value) {
  separate();
  fmt::format_to(std::back_inserter(out_), "{}", value);
}
void Writer::i64(std::int64_t value) {
  separate();
  fmt::format_to(std::back_inserter(out_), "{}", value);
}
void Writer::f64(double value) {
  // Tested before separate(), because null() calls it too; separating twice would put a stray
  // comma before the null inside a container.
  if (!std::isfinite(value)) return null();
  separate();
  out_ += float_text(value);
}
void Writer::f32(float value) {
  if (!std::isfinite(value)) return null();
  separate();
  // The float's own shortest text, so 0.1f is written as 0.1.
  std::string text = fmt::format("{}", value);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  out_ += text;
}
void Writer::string(std::string_view value) {
  separate();
  append_escaped(out_, value);
}
void Writer::begin_array() {
  separate();
  out_.push_back('[');
  // Pushed after separate(), which must see the parent's flag.
  first_.push_back(true);
}
void Writer::end_array() {
  out_.push_back(']');
  first_.pop_back();
}
void Writer::begin_object() {
  separate();
  out_.push_back('{');
  first_.push_back(true);
}
void Writer::key(std::string_view key) {
  separate();
  append_escaped(out_, key);
  out_.push_back(':');
  after_key_ = true;
}
void Writer::end_object() {
  out_.push_back('}');
  first_.pop_back();
}

}  // namespace xjson
