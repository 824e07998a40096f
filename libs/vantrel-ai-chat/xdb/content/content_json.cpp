#include "vantrel-ai-chat/xdb/content/content_json.h"

#include <nlohmann/json.hpp>

#include "xjson/write/writer.h"

namespace vantrel_ai_chat::xdb {

namespace {

struct PartWriter {
  std::string& out;
  vara::Result<void> operator()(const Part::Text& part) {
    out += R"({"type":"text","text":)";
    xjson::append_escaped(out, part.text);
    out.push_back('}');
    return {};
  }
  vara::Result<void> operator()(const File& file) {
    out += R"({"type":"file","path":)";
    xjson::append_escaped(out, file.path);
    out += R"(,"name":)";
    if (file.name) {
      xjson::append_escaped(out, *file.name);
    } else {
      out += "null";
    }
    out += R"(,"file_type":)";
    xjson::append_escaped(out, file_type_text(file.file_type));
    out.push_back('}');
    return {};
  }
  vara::Result<void> operator()(const Link& link) {
    out += R"({"type":"link","url":)";
    xjson::append_escaped(out, link.url);
    out += R"(,"content":)";
    xjson::append_escaped(out, link.content);
    out.push_back('}');
    return {};
  }
  vara::Result<void> operator()(const Part::RemoteFile&) { return vara::fail("Part::RemoteFile cannot be stored"); }
  vara::Result<void> operator()(const Part::Base64File&) { return vara::fail("Part::Base64File cannot be stored"); }
  vara::Result<void> operator()(const Part::BytesFile&) { return vara::fail("Part::BytesFile cannot be stored"); }
};

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

const std::string* string_member(const nlohmann::json& object, const char* key) {
  auto* value = member(object, key);
  return value && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}

std::optional<Part> read_part(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  auto* type = string_member(value, "type");
  if (type == nullptr) return std::nullopt;
  if (*type == "text") {
    auto* text = string_member(value, "text");
    if (!text) return std::nullopt;
    return Part{Part::Text{SharedString(*text)}};
  }
  if (*type == "file") {
    auto* path = string_member(value, "path");
    auto* file_type_value = string_member(value, "file_type");
    if (!path || !file_type_value) return std::nullopt;
    auto file_type = parse_file_type(*file_type_value);
    if (!file_type) return std::nullopt;
    File file{SharedString(*path), std::nullopt, *file_type};
    if (auto* name = member(value, "name"); name && !name->is_null()) {
      if (!name->is_string()) return std::nullopt;
      file.name = SharedString(name->get_ref<const std::string&>());
    }
    return Part{std::move(file)};
  }
  if (*type == "link") {
    auto* url = string_member(value, "url");
    auto* content = string_member(value, "content");
    if (!url || !content) return std::nullopt;
    return Part{Link{SharedString(*url), SharedString(*content)}};
  }
  return std::nullopt;
}

}  // namespace

vara::Result<std::string> write_content_json(const Content& content) {
  std::string out;
  if (auto* text = content.as_text()) {
    out.reserve(text->text.size() + 2);
    xjson::append_escaped(out, text->text);
    return out;
  }
  out.push_back('[');
  bool first = true;
  for (const auto& part : *content.as_parts()) {
    if (!first) out.push_back(',');
    first = false;
    TRY(std::visit(PartWriter{out}, part.kind));
  }
  out.push_back(']');
  return out;
}

Content read_content_json(std::string_view text) {
  // Most stored content is a plain ASCII string without escapes; it needs no parser.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    auto inner = text.substr(1, text.size() - 2);
    bool simple = true;
    for (char c : inner) {
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
        simple = false;
        break;
      }
    }
    if (simple) return Content::text(inner);
  }
  auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_string()) return Content::text(value.get_ref<const std::string&>());
  if (value.is_array()) {
    Content::Parts parts;
    parts.reserve(value.size());
    bool valid = true;
    for (const auto& element : value) {
      auto part = read_part(element);
      if (!part) {
        valid = false;
        break;
      }
      parts.push_back(std::move(*part));
    }
    if (valid) return Content::parts(std::move(parts));
  }
  return Content::text(text);
}

}  // namespace vantrel_ai_chat::xdb
