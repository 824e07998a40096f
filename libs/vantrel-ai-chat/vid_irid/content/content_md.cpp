/*
 * Turns a message's content into one Markdown string: plain text passes through unchanged, while a
 * list of parts is walked in order and the text of each shown part appended. Text parts are copied
 * raw, files become an HTML element chosen by their type, and web pages become a Markdown link. A
 * page's label goes through four steps: a regular expression finds the title in the raw head,
 * Gumbo decodes its character references, the result is shortened, and only then are its brackets
 * escaped.
 */
#include "vantrel-ai-chat/vid_irid/content/content_md.h"

// pcre2.h needs this before it is included: it selects the 8-bit functions, which take char data.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gumbo.h>
#include <pcre2.h>

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "ai/language_model/request.h"
#include "ai/xmessage_content/file_path_to_url.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

// Walks the input once, so the ampersand of a reference just written is not escaped again: a"b
// becomes a&quot;b. Both kinds of quotes are replaced, so the result fits between either.
std::string escape_attribute(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A link label cannot end the link's text early.
std::string escape_label(std::string_view label) {
  std::string out;
  for (char c : label) {
    // The backslash counts too: a label ending in one would otherwise escape the link's own
    // closing bracket.
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The first group of "(?is)<title.*>(.*?)</title>" in `head`.
std::optional<std::string> title_in(std::string_view head) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // The flags ignore case and let the dot cross line breaks, so a title spread over several lines
  // is found. With PCRE2_UTF, a head that is not valid UTF-8 makes the match fail and counts as
  // having no title.
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> pattern(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>("(?is)<title.*>(.*?)</title>"), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                    &error, &offset, nullptr),
      pcre2_code_free);
  if (!pattern) return std::nullopt;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(pattern.get(), nullptr), pcre2_match_data_free);
  int found =
      pcre2_match(pattern.get(), reinterpret_cast<PCRE2_SPTR>(head.data()), head.size(), 0, 0, match.get(), nullptr);
  // The return value is the highest matched group plus one, so 2 means that the group was set; no
  // match and errors are negative.
  if (found < 2) return std::nullopt;
  // Offsets come in start and end pairs: 0 and 1 hold the whole match, 2 and 3 the group.
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
  return std::string(head.substr(ovector[2], ovector[3] - ovector[2]));
}

// Character references decoded as an HTML parser reads a title's text.
std::string decode_entities(std::string_view text) {
  // Inside a title element the parser decodes references but keeps tags as plain text.
  std::string html = "<title>" + std::string(text) + "</title>";
  GumboOutput* document = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  std::string decoded;
  // Gumbo supplies the html and head elements that the fragment lacks, so the root's first child
  // is the head.
  const GumboNode* head = static_cast<const GumboNode*>(document->root->v.element.children.data[0]);
  if (head->v.element.children.length > 0) {
    const GumboNode* title = static_cast<const GumboNode*>(head->v.element.children.data[0]);
    if (title->type == GUMBO_NODE_ELEMENT && title->v.element.children.length > 0) {
      const GumboNode* value = static_cast<const GumboNode*>(title->v.element.children.data[0]);
      if (value->type == GUMBO_NODE_TEXT) decoded = value->v.text.text;
    }
  }
  // The nodes belong to the document, so it is freed only after the text was copied out.
  gumbo_destroy_output(&kGumboDefaultOptions, document);
  return decoded;
}

std::string file_md(const xcontent::File& file, std::string_view side) {
  XLOG_DEBUG("vantrel_ai_chat::vid_irid::content::content_md", "file=File {{ path: {:?}, name: {}, file_type: {} }}",
             file.path.view(), file.name ? fmt::format("Some({:?})", file.name->view()) : "None",
             xcontent::file_type_text(file.file_type));
  std::string name = escape_attribute(file.name ? file.name->view() : "");
  std::string source = escape_attribute(ai::xmessage_content::file_path_to_url(file.path).view());
  switch (file.file_type) {
    case xcontent::FileType::JPG:
    case xcontent::FileType::PNG:
    case xcontent::FileType::WEBP:
      return fmt::format("<img title=\"{}\" src=\"{}\" class=\"{}\" />\n\n", name, source, side);
    case xcontent::FileType::PDF:
      return fmt::format("<embed name=\"{}\" src=\"{}\" class=\"{}\" />\n", name, source, side);
    case xcontent::FileType::MP4:
      return fmt::format("<video title=\"{}\" src=\"{}\" class=\"{}\" />\n", name, source, side);
    default: return "";
  }
}

}  // namespace

std::string link_content_md(const xcontent::Link& link) {
  std::string_view html = link.content.view();
  std::optional<std::string> title;
  // Searched without the closing bracket, so that a head with attributes is found.
  std::size_t head = html.find("<head");
  std::size_t head_end = html.find("</head>");
  // The order matters as well as the presence: the lengths are unsigned, and a closing tag before
  // the opening one would make the difference wrap around.
  if (head != std::string_view::npos && head_end != std::string_view::npos && head < head_end) {
    title = title_in(html.substr(head, head_end - head));
  }
  std::string label = decode_entities(title ? *title : std::string(link.url.view()));
  // Shortened before it is escaped, so the cut cannot fall between a backslash and its bracket.
  return fmt::format("[{}]({})\n", escape_label(vara::truncate_with_ellipsis(label, 50)), link.url.view());
}

vara::SharedString content_md(bool is_assistant, const xcontent::Content& content) {
  // Text on its own gets no trailing blank line: "Hello" stays "Hello", while as a part it would
  // become "Hello\n\n".
  if (const auto* text = content.as_text()) return text->text;
  std::string_view side = is_assistant ? "assistant-content" : "user-content";
  std::string document;
  for (const auto& part : *content.as_parts()) {
    if (const auto* text = std::get_if<xcontent::Part::Text>(&part.kind)) {
      document += text->text.view();
      document += "\n\n";
    } else if (const auto* file = std::get_if<xcontent::File>(&part.kind)) {
      document += file_md(*file, side);
    } else if (const auto* link = std::get_if<xcontent::Link>(&part.kind)) {
      document += link_content_md(*link);
    }
  }
  return vara::SharedString(document);
}

}  // namespace vantrel_ai_chat::vid_irid
