// The strict JSON record layer in one include: read a text into a described type, write a
// value back, and its diagnostic text.
//
//   auto usage = TRY(xjson::from_str<Usage>(text));   // errors as the fixed texts of the reader
//   std::string json = xjson::to_string(usage);
//   XLOG_DEBUG("target", "usage={}", xjson::debug_text(usage));
//
// Errors found while reading the text end with " at line {} column {}". When the top-level type
// is a tagged union, the errors about its tag carry the position and errors inside its variant do
// not; for any other top-level type every error carries the position where it arose.
//
// from_str reads the text straight into the type (value/text_reader.h) and builds the parsed tree
// only for a text that does not read that way, which gives the error or, for the few shapes the
// straight reading leaves to the tree, the value; either way the result is the same.
#pragma once

#include <string>
#include <string_view>

#include "vara/error/error.h"
#include "xjson/describe/codec.h"
#include "xjson/describe/enumeration.h"
#include "xjson/describe/keyed_union.h"
#include "xjson/describe/record.h"
#include "xjson/describe/union.h"
#include "xjson/value/document.h"

namespace xjson {

namespace detail {
template <typename T>
struct IsTaggedUnion : std::false_type {};
template <typename U>
struct IsTaggedUnion<TaggedUnionDescription<U>> : std::true_type {};

template <typename T>
bool decode_top_level(Value root, T& out, DecodeContext& cx) {
  if constexpr (Described<T>) {
    using D = std::remove_cvref_t<decltype(description_of<T>())>;
    if constexpr (IsTaggedUnion<D>::value) return description_of<T>().decode_top_level(root, out, cx);
  }
  cx.set_position_all(true);
  return Codec<T>::decode(root, out, cx);
}
}  // namespace detail

// Reads the root of a parsed document as the top level of its text (positions as from_str).
template <typename T>
vara::Result<T> from_document(const Document& doc) {
  T out{};
  DecodeContext cx;
  if (!detail::decode_top_level(doc.root(), out, cx)) {
    if (cx.position()) return vara::fail("{}{}", cx.message(), doc.position_suffix(*cx.position()));
    return vara::fail("{}", cx.message());
  }
  return out;
}

namespace detail {
// Debug and fuzzing builds check that a text read straight gives what decoding its tree gives.
void report_read_mismatch(std::string_view text, std::string_view read, std::string_view decoded);
template <typename T>
void check_read(std::string_view text, const T& read) {
#if !defined(NDEBUG) || defined(VANTREL_FUZZING)
  auto doc = parse(text);
  auto decoded = doc ? from_document<T>(*doc) : vara::Result<T>(tl::unexpected(doc.error()));
  std::string read_text;
  Codec<T>::debug(read, read_text);
  std::string decoded_text;
  if (decoded) Codec<T>::debug(*decoded, decoded_text);
  if (!decoded || read_text != decoded_text)
    report_read_mismatch(text, read_text, decoded ? std::string_view(decoded_text) : decoded.error().message());
#else
  (void)text;
  (void)read;
#endif
}
}  // namespace detail

// Reads the text straight into T where it can, else (and for every error) through its tree;
// strings are unescaped in `scratch`.
template <typename T>
vara::Result<T> from_str(std::string_view text, TextScratch& scratch) {
  {
    TextReader in(text, scratch);
    T out{};
    if (read_value(in, out) && in.finish()) {
      detail::check_read(text, out);
      return out;
    }
  }
  auto doc = TRY(parse(text));
  return from_document<T>(doc);
}
template <typename T>
vara::Result<T> from_str(std::string_view text) {
  TextScratch scratch;
  return from_str<T>(text, scratch);
}

// Reads a node of a parsed document; errors carry no position.
template <typename T>
vara::Result<T> from_value(Value value) {
  T out{};
  DecodeContext cx;
  if (!Codec<T>::decode(value, out, cx)) return vara::fail("{}", cx.message());
  return out;
}

template <typename T>
void write(const T& value, Writer& out) {
  Codec<T>::write(value, out);
}

template <typename T>
std::string to_string(const T& value) {
  Writer out;
  Codec<T>::write(value, out);
  return out.take();
}

// The JSON text with the value of every field marked redacted written as "<redacted>": a body
// as it may be logged.
template <typename T>
std::string to_redacted_string(const T& value) {
  Writer out;
  out.redact_secrets();
  Codec<T>::write(value, out);
  return out.take();
}

template <typename T>
std::string debug_text(const T& value) {
  std::string out;
  Codec<T>::debug(value, out);
  return out;
}

}  // namespace xjson
