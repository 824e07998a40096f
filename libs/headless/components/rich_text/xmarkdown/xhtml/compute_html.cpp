#include "headless/components/rich_text/xmarkdown/xhtml/compute_html.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xattribute.h"
#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xstyle_from_class.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xmarkdown::xhtml::compute_html";

using Output = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

struct Walk {
  std::size_t s;
  std::size_t e;
  std::size_t& rich_text_len;
  RichTextMarkups& out;
  std::size_t room;
  std::size_t depth = 0;  // divs open with their tags

  RichTextIx at_start() const { return {s, rich_text_len}; }
  RichTextIx at_end() const { return {e, rich_text_len}; }

  // Walks the tree without recursing, so that deeply nested HTML cannot exhaust the stack. A
  // null entry on the stack stands for the end of the div opened below it.
  void walk(const GumboNode& root) {
    std::vector<const GumboNode*> stack{&root};
    auto push_children = [&](const GumboVector& nodes) {
      for (unsigned int i = nodes.length; i > 0; --i) stack.push_back(static_cast<const GumboNode*>(nodes.data[i - 1]));
    };
    while (!stack.empty()) {
      const GumboNode* n = stack.back();
      stack.pop_back();
      if (!n) {
        out.push_back(TagEnd{DivTagEnd{at_end()}});
        --depth;
        continue;
      }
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
        case GUMBO_NODE_TEMPLATE:
          if (depth >= room) {
            // Too deep for tags of its own: only its text counts.
            if (!is_media(n->v.element.tag)) push_children(n->v.element.children);
          } else if (element(n->v.element)) {
            if (n->v.element.tag == GUMBO_TAG_DIV) {
              stack.push_back(nullptr);
              ++depth;
            }
            push_children(n->v.element.children);
          }
          break;
        case GUMBO_NODE_COMMENT:
          break;
      }
    }
  }

  static bool is_media(GumboTag tag) {
    return tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_VIDEO || tag == GUMBO_TAG_AUDIO || tag == GUMBO_TAG_EMBED;
  }

  void text(std::string_view contents) {
    XLOG_DEBUG(kTarget, "contents={:?}", contents);
    if (contents == "\n") {
      rich_text_len += 1;
      return;
    }
    RichTextRange zero{};
    if (depth >= room) {
      out.push_back(Text{zero, std::nullopt});
      return;
    }
    out.push_back(Tag{ParagraphTag{zero}});
    out.push_back(Text{zero, std::nullopt});
    out.push_back(TagEnd{ParagraphTagEnd{{}}});
  }

  // Appends the element's own markup; true when its children are walked.
  bool element(const GumboElement& el) {
    const GumboVector& attributes = el.attributes;
    switch (el.tag) {
      case GUMBO_TAG_IMG: {
        std::optional<SharedString> src = xattribute(attributes, "src");
        if (!src) return false;
        ImageTag tag;
        tag.url = *src;
        tag.title = xattribute(attributes, "title");
        tag.alt_text = xattribute(attributes, "alt");
        tag.class_name = xattribute(attributes, "class");
        tag.style = xstyle_from_class(tag.class_name);
        if (std::optional<dore::Length> width = length_from_attribute(xattribute(attributes, "width"))) {
          tag.style->size.width = *width;
        }
        if (std::optional<dore::Length> height = length_from_attribute(xattribute(attributes, "height"))) {
          tag.style->size.height = *height;
        }
        tag.object_fit = xobject_fit_from_class(tag.class_name);
        tag.rich_text_ix = at_start();
        out.push_back(Tag{std::move(tag)});
        out.push_back(TagEnd{ImageTagEnd{at_end()}});
        return false;
      }
      case GUMBO_TAG_DIV: {
        DivTag tag;
        tag.class_name = xattribute(attributes, "class");
        tag.style = xstyle_from_class(tag.class_name);
        tag.rich_text_ix = at_start();
        out.push_back(Tag{std::move(tag)});
        return true;
      }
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

}  // namespace

RichTextMarkups compute_html(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                             std::size_t room) {
  XLOG_DEBUG(kTarget, "html={:?}, utf8_range={}..{}", html, s, e);
  RichTextMarkups out;
  if (html.size() > kMaxHtmlFragmentBytes || nests_deeper_than(html, kMaxRichTextDepth)) {
    XLOG_DEBUG(kTarget, "shown as text, html.len={}", html.size());
    std::size_t n = html.size();
    out.push_back(Text{{{s, rich_text_len}, {e, rich_text_len + n}}, SharedString(html)});
    rich_text_len += n;
    return out;
  }
  Output output(gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()),
                [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
  if (!output) return out;
  Walk{s, e, rich_text_len, out, room}.walk(*output->document);
  return out;
}

}  // namespace headless::rich_text
