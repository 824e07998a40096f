// Compact JSON output. The writer keeps the commas between elements and members; callers name
// each value once. Strings are escaped (quote, backslash and control characters; other text is
// written as it stands), floats in their shortest form that reads back exactly ("1.0" keeps its
// point), and non-finite floats as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xjson {

class Writer {
 public:
  Writer() = default;
  // Starts with room for `capacity` bytes of output.
  explicit Writer(std::size_t capacity) { out_.reserve(capacity); }

  // For a text to log: the value of every field marked redacted (a credential) is written as
  // "<redacted>". The text is then no longer what the record holds; never send it.
  void redact_secrets() { redact_ = true; }
  bool redacts_secrets() const { return redact_; }

  void null();
  void boolean(bool value);
  void u64(std::uint64_t value);
  void i64(std::int64_t value);
  void f64(double value);
  void f32(float value);
  void string(std::string_view value);

  void begin_array();
  void end_array();
  void begin_object();
  // The key of the next member; the value follows with one of the calls above.
  void key(std::string_view key);
  void end_object();

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void separate();
  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool after_key_ = false;
  bool redact_ = false;
};

// `text` as a JSON string literal.
void append_escaped(std::string& out, std::string_view text);
// Shortest text of a float that reads back exactly, with ".0" when it would look like an integer.
std::string float_text(double value);

}  // namespace xjson
