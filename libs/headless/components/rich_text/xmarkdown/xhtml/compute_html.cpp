#include "headless/components/rich_text/xmarkdown/xhtml/compute_html.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "headless/components/rich_text/xmarkdown/xhtml/lone_tag.h"
#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xattribute.h"
#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xstyle_from_class.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xmarkdown::xhtml::compute_html";

using Output = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

bool is_html_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The elements whose text is not for reading: scripts, style sheets, a document's title.
bool hides_text(GumboTag tag) {
  return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_TEMPLATE;
}

// The elements that start a block of their own: text before and after them is not one line.
bool breaks_text(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_P:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_EMBED:
      return true;
    default:
      return false;
  }
}

// A div's tag, from `get(name)`, the first value of each attribute (as a SharedString).
template <typename Get>
DivTag div_tag(const Get& get, RichTextIx at) {
  DivTag tag;
  tag.class_name = get("class");
  tag.style = xstyle_from_class(tag.class_name);
  tag.rich_text_ix = at;
  return tag;
}

// An image's tag and its end; nothing without a source.
template <typename Get>
void push_image(const Get& get, RichTextIx at, RichTextIx end, RichTextMarkups& out) {
  std::optional<SharedString> src = get("src");
  if (!src) return;
  ImageTag tag;
  tag.url = *src;
  tag.title = get("title");
  tag.alt_text = get("alt");
  tag.class_name = get("class");
  tag.style = xstyle_from_class(tag.class_name);
  if (std::optional<dore::Length> width = length_from_attribute(get("width"))) tag.style->size.width = *width;
  if (std::optional<dore::Length> height = length_from_attribute(get("height"))) tag.style->size.height = *height;
  tag.object_fit = xobject_fit_from_class(tag.class_name);
  tag.rich_text_ix = at;
  out.push_back(Tag{std::move(tag)});
  out.push_back(TagEnd{ImageTagEnd{end}});
}

struct Walk {
  std::size_t s;
  std::size_t e;
  std::size_t& rich_text_len;
  RichTextMarkups& out;
  std::size_t room;
  std::size_t depth = 0;  // divs open with their tags
  std::string line;       // the text of the current line, its white space collapsed
  bool space = false;     // white space after the line's last word

  RichTextIx at_start() const { return {s, rich_text_len}; }
  RichTextIx at_end() const { return {e, rich_text_len}; }

  // What the walk's stack holds: a node to visit, or the end of an element visited before.
  struct Step {
    const GumboNode* node;
    enum class End { None, Div, Block } end = End::None;
  };

  // Walks the tree without recursing, so that deeply nested HTML cannot exhaust the stack.
  void walk(const GumboNode& root) {
    std::vector<Step> stack{{&root}};
    auto push_children = [&](const GumboVector& nodes) {
      for (unsigned int i = nodes.length; i > 0; --i) stack.push_back({static_cast<const GumboNode*>(nodes.data[i - 1])});
    };
    while (!stack.empty()) {
      Step step = stack.back();
      stack.pop_back();
      if (step.end != Step::End::None) {
        end_line();
        if (step.end == Step::End::Div) {
          out.push_back(TagEnd{DivTagEnd{at_end()}});
          --depth;
        }
        continue;
      }
      const GumboNode* n = step.node;
      switch (n->type) {
        case GUMBO_NODE_DOCUMENT:
          push_children(n->v.document.children);
          break;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          text(n->v.text.text);
          break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
          const GumboTag tag = n->v.element.tag;
          if (hides_text(tag)) break;
          if (breaks_text(tag)) end_line();
          if (depth >= room) {
            // Too deep for tags of its own: only its text counts.
            if (is_media(tag)) break;
            if (breaks_text(tag)) stack.push_back({n, Step::End::Block});
            push_children(n->v.element.children);
          } else if (element(n->v.element)) {
            if (tag == GUMBO_TAG_DIV) {
              stack.push_back({n, Step::End::Div});
              ++depth;
            } else if (breaks_text(tag)) {
              stack.push_back({n, Step::End::Block});
            }
            push_children(n->v.element.children);
          }
          break;
        }
        case GUMBO_NODE_COMMENT:
          break;
      }
    }
    end_line();
  }

  static bool is_media(GumboTag tag) {
    return tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_VIDEO || tag == GUMBO_TAG_AUDIO || tag == GUMBO_TAG_EMBED;
  }

  void text(std::string_view contents) {
    XLOG_DEBUG(kTarget, "contents={:?}", contents);
    if (contents == "\n" && line.empty()) {
      rich_text_len += 1;
      return;
    }
    for (char c : contents) {
      if (is_html_space(c)) {
        space = !line.empty();
        continue;
      }
      if (space) line += ' ';
      space = false;
      line += c;
    }
  }

  // Shows the line's text as a paragraph of its own bytes (within the room left, else as text
  // only), followed by a separator.
  void end_line() {
    space = false;
    if (line.empty()) return;
    const std::size_t n = line.size();
    RichTextRange range{at_start(), {e, rich_text_len + n}};
    const bool paragraph = depth < room;
    if (paragraph) out.push_back(Tag{ParagraphTag{range}});
    out.push_back(Text{range, SharedString(std::move(line))});
    if (paragraph) out.push_back(TagEnd{ParagraphTagEnd{range.end}});
    line.clear();
    rich_text_len += n + 1;
  }

  // Appends the element's own markup; true when its children are walked.
  bool element(const GumboElement& el) {
    const GumboVector& attributes = el.attributes;
    auto get = [&](std::string_view name) { return xattribute(attributes, name); };
    switch (el.tag) {
      case GUMBO_TAG_IMG:
        push_image(get, at_start(), at_end(), out);
        return false;
      case GUMBO_TAG_DIV:
        out.push_back(Tag{div_tag(get, at_start())});
        return true;
      case GUMBO_TAG_VIDEO: {
        std::optional<SharedString> src = xattribute(attributes, "src");
        if (!src) return false;
        VideoTag tag;
        tag.url = *src;
        tag.title = xattribute(attributes, "title");
        tag.class_name = xattribute(attributes, "class");
        tag.style = xstyle_from_class(tag.class_name);
        tag.rich_text_ix = at_start();
        out.push_back(Tag{std::move(tag)});
        out.push_back(TagEnd{VideoTagEnd{at_end()}});
        return false;
      }
      case GUMBO_TAG_AUDIO:
        out.push_back(Tag{AudioTag{{}, at_start()}});
        out.push_back(TagEnd{AudioTagEnd{at_end()}});
        return false;
      case GUMBO_TAG_EMBED: {
        std::optional<SharedString> src = xattribute(attributes, "src");
        if (!src) return false;
        EmbedTag tag;
        tag.rich_text_ix = at_start();
        tag.url = *src;
        tag.name = xattribute(attributes, "name");
        tag.mine_type = xattribute(attributes, "type");
        tag.style = xstyle_from_class(xattribute(attributes, "class"));
        out.push_back(Tag{std::move(tag)});
        out.push_back(TagEnd{EmbedTagEnd{at_end()}});
        return false;
      }
      default:
        return true;
    }
  }
};

bool is_void_element(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base", "br",   "col",   "embed",  "hr",   "img",
                                               "input", "link", "meta", "param", "source", "track", "wbr"};
  for (std::string_view v : kVoid) {
    if (name.size() == v.size() &&
        std::equal(name.begin(), name.end(), v.begin(), [](char a, char b) { return (a | 0x20) == b; })) {
      return true;
    }
  }
  return false;
}

// Whether the elements of `html` may nest deeper than `limit`, counting start tags that are not
// void or self-closed against end tags: an upper bound of what the parser would build.
bool nests_deeper_than(std::string_view html, std::size_t limit) {
  std::size_t depth = 0;
  for (std::size_t p = html.find('<'); p != std::string_view::npos; p = html.find('<', p + 1)) {
    std::size_t q = p + 1;
    bool closing = q < html.size() && html[q] == '/';
    if (closing) ++q;
    std::size_t name = q;
    while (q < html.size() && std::isalnum(static_cast<unsigned char>(html[q]))) ++q;
    if (q == name || !std::isalpha(static_cast<unsigned char>(html[name]))) continue;
    if (closing) {
      if (depth > 0) --depth;
      continue;
    }
    std::size_t close = html.find('>', q);
    bool self_closed = close != std::string_view::npos && close > q && html[close - 1] == '/';
    if (self_closed || is_void_element(html.substr(name, q - name))) continue;
    if (++depth > limit) return true;
  }
  return false;
}

// The markup of the tree the parser builds for a lone tag (lone_tag.h): an end tag gives nothing
// (its line feed is dropped with it); a div holds its line feed, so the div's end follows it; an
// image comes before its line feed.
RichTextMarkups lone_tag_markup(const LoneTag& lone, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                                std::size_t room) {
  RichTextMarkups out;
  if (lone.kind == LoneTag::Kind::End) return out;
  auto get = [&](std::string_view name) -> std::optional<SharedString> {
    std::optional<std::string_view> value = lone.attribute(name);
    if (!value) return std::nullopt;
    return SharedString(*value);
  };
  const bool tags = room > 0;
  if (lone.kind == LoneTag::Kind::Div) {
    if (tags) out.push_back(Tag{div_tag(get, {s, rich_text_len})});
    if (lone.line_feed) rich_text_len += 1;
    if (tags) out.push_back(TagEnd{DivTagEnd{{e, rich_text_len}}});
    return out;
  }
  if (tags) push_image(get, {s, rich_text_len}, {e, rich_text_len}, out);
  if (lone.line_feed) rich_text_len += 1;
  return out;
}

// A fragment too long or too deep to parse, as text.
bool shown_as_text(std::string_view html) {
  return html.size() > kMaxHtmlFragmentBytes || nests_deeper_than(html, kMaxRichTextDepth);
}

}  // namespace

RichTextMarkups compute_html(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                             std::size_t room) {
  if (!shown_as_text(html)) {
    if (std::optional<LoneTag> lone = read_lone_tag(html)) {
      XLOG_DEBUG(kTarget, "lone tag html={:?}, utf8_range={}..{}", html, s, e);
      return lone_tag_markup(*lone, s, e, rich_text_len, room);
    }
  }
  return compute_html_parsed(html, s, e, rich_text_len, room);
}

RichTextMarkups compute_html_parsed(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                                    std::size_t room) {
  XLOG_DEBUG(kTarget, "html={:?}, utf8_range={}..{}", html, s, e);
  RichTextMarkups out;
  if (shown_as_text(html)) {
    XLOG_DEBUG(kTarget, "shown as text, html.len={}", html.size());
    std::size_t n = html.size();
    out.push_back(Text{{{s, rich_text_len}, {e, rich_text_len + n}}, SharedString(html)});
    rich_text_len += n;
    return out;
  }
  Output output(gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()),
                [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
  if (!output) return out;
  Walk walk{s, e, rich_text_len, out, room, 0, {}, false};
  walk.walk(*output->document);
  return out;
}

}  // namespace headless::rich_text
