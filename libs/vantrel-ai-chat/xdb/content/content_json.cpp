/*
 * Converts message content to and from its stored JSON text. Writing maps each part to a
 * StoredPart, the narrower set of kinds that have a stored form, and the xjson descriptions fix
 * the tags and keys. Reading tries a shortcut for plain strings, then the parser, and falls back
 * to the raw text when the JSON or one of its parts does not fit. The xjson specialisations sit
 * between the two halves because they must be declared before the code that first uses them.
 */
#include "vantrel-ai-chat/xdb/content/content_json.h"

#include <variant>

#include "xjson/xjson.h"

namespace vantrel_ai_chat::xdb {
namespace {

// The part kinds that have a stored form, in the order of their "type" tags.
using StoredKind = std::variant<Part::Text, File, Link>;
// A type of its own, so that Describe can be specialised for it rather than for a bare
// std::variant. The inherited constructors let a Text, File or Link convert to it directly.
struct StoredPart : StoredKind {
  using variant::variant;
};

}  // namespace
}  // namespace vantrel_ai_chat::xdb

// A file type is stored as its text in capitals, and nothing else reads as one.
template <>
struct xjson::Codec<xcontent::FileType> {
  // The match is exact: "PNG" decodes, while "png" or an object such as {"PNG":null} fails. On
  // failure out is left untouched.
  static bool decode(Value v, xcontent::FileType& out, DecodeContext& cx) {
    if (v.kind() != Kind::String) return cx.fail(v, invalid_type(v, "a file type"));
    auto type = xcontent::parse_file_type(v.string());
    if (!type) return cx.fail(v, fmt::format("unknown file type `{}`", v.string()));
    out = *type;
    return true;
  }
  static void write(xcontent::FileType type, Writer& out) { out.string(xcontent::file_type_text(type)); }
  static void debug(xcontent::FileType type, std::string& out) { out += xcontent::file_type_text(type); }
};

template <>
struct xjson::Describe<xcontent::Part::Text> {
  static auto description() { return record<xcontent::Part::Text>("Text", field("text", &xcontent::Part::Text::text)); }
};
template <>
struct xjson::Describe<xcontent::File> {
  static auto description() {
    // The order of the fields is the order of the keys in the stored text. A file without a name
    // is written with "name":null, and a missing name key reads back as no name.
    return record<xcontent::File>("File", field("path", &xcontent::File::path),
                                  field("name", &xcontent::File::name).null_when_absent(),
                                  field("file_type", &xcontent::File::file_type));
  }
};
template <>
struct xjson::Describe<xcontent::Link> {
  static auto description() {
    return record<xcontent::Link>("Link", field("url", &xcontent::Link::url),
                                  field("content", &xcontent::Link::content));
  }
};
template <>
struct xjson::Describe<vantrel_ai_chat::xdb::StoredPart> {
  static auto description() {
    // Tags pair with the alternatives of StoredKind by position, so both lists have to change
    // together; reordering one would give stored parts the wrong kind.
    return tagged_union<vantrel_ai_chat::xdb::StoredPart>("Part", "type", {"text", "file", "link"});
  }
};

namespace vantrel_ai_chat::xdb {
namespace {

// std::visit needs an overload for each kind a Part can hold. The three kinds without a stored
// form fail with a message that names them.
struct ToStored {
  vara::Result<StoredPart> operator()(const Part::Text& text) { return text; }
  vara::Result<StoredPart> operator()(const File& file) { return file; }
  vara::Result<StoredPart> operator()(const Link& link) { return link; }
  vara::Result<StoredPart> operator()(const Part::RemoteFile&) {
    return vara::fail("Part::RemoteFile cannot be stored");
  }
  vara::Result<StoredPart> operator()(const Part::Base64File&) {
    return vara::fail("Part::Base64File cannot be stored");
  }
  vara::Result<StoredPart> operator()(const Part::BytesFile&) { return vara::fail("Part::BytesFile cannot be stored"); }
};

// A stored part is an object whose "type" names its kind. The union alone would also read the
// array form and a tag given as a number, which no stored content uses.
bool is_tagged_object(xjson::Value value) {
  if (value.kind() != xjson::Kind::Object) return false;
  for (xjson::Value member : value.children()) {
    // An object without any "type" passes here and is refused by from_value. The loop does not
    // stop at the first match, so a repeated "type" key is checked too.
    if (member.key() == "type" && member.kind() != xjson::Kind::String) return false;
  }
  return true;
}

// All or nothing: one unreadable element discards the parts read so far, and the caller then keeps
// the whole column as text. An empty array gives an empty part list, not text.
std::optional<Content> read_parts(xjson::Value array) {
  Content::Parts parts;
  parts.reserve(array.size());
  for (xjson::Value element : array.children()) {
    if (!is_tagged_object(element)) return std::nullopt;
    auto stored = xjson::from_value<StoredPart>(element);
    if (!stored) return std::nullopt;
    // The cast exposes the variant base as an rvalue, so the visitor can move the kind into the
    // new Part instead of copying it.
    parts.push_back(std::visit([](auto&& kind) { return Part{std::move(kind)}; }, static_cast<StoredKind&&>(*stored)));
  }
  return Content::parts(std::move(parts));
}

}  // namespace

vara::Result<std::string> write_content_json(const Content& content) {
  xjson::Writer out;
  if (auto* text = content.as_text()) {
    out.string(text->text);
    return out.take();
  }
  out.begin_array();
  for (const auto& part : *content.as_parts()) {
    // A part that cannot be stored returns from the function here, and the half-written array is
    // dropped together with out.
    auto stored = TRY(std::visit(ToStored{}, part.kind));
    xjson::write(stored, out);
  }
  out.end_array();
  return out.take();
}

Content read_content_json(std::string_view text) {
  // Most stored content is a plain ASCII string without escapes; it needs no parser.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    auto inner = text.substr(1, text.size() - 2);
    bool simple = true;
    for (char c : inner) {
      // Bytes from 0x80 up are refused whether char is signed (they are negative, so below 0x20)
      // or unsigned (above 0x7E).
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
        simple = false;
        break;
      }
    }
    if (simple) return Content::text(inner);
  }
  if (auto document = xjson::parse(text)) {
    xjson::Value root = document->root();
    if (root.kind() == xjson::Kind::String) return Content::text(root.string());
    if (root.kind() == xjson::Kind::Array) {
      // When a part does not fit, control falls through to the raw text below, as it does for
      // numbers, objects and broken JSON.
      if (auto parts = read_parts(root)) return std::move(*parts);
    }
  }
  return Content::text(text);
}

}  // namespace vantrel_ai_chat::xdb
