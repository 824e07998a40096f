/*
 * Parses the page with gumbo and walks the tree recursively, appending Markdown to a single
 * string. node chooses by node type and element by tag; the writers for quotes, lists, links and
 * the like call back into children, so nested markup follows from the recursion. White space is
 * held back as a flag until visible text needs it, and prefix_ is written after line breaks to
 * keep lines inside their quote or list item. Whoever changes prefix_, preformatted_ or depth_
 * must restore it before returning. finish comes last, as it gives the output away.
 */
#include "vantrel-ai-chat/xai/content/html_to_markdown.h"

#include <gumbo.h>

#include <algorithm>
#include <vector>

namespace vantrel_ai_chat::xai {

namespace {

// These elements vanish with everything inside them, in both the normal walk and flat_text. A tag
// not named here has its content converted, so anything that must not reach the output belongs in
// this list.
bool is_skipped(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO: return true;
    default: return false;
  }
}

// Elements with no Markdown sign of their own that still stand apart as paragraphs. element asks
// this only after the tags it writes specially, so adding one of those here changes nothing there.
bool is_block(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_CENTER: return true;
    default: return false;
  }
}

// Zero means the tag is no heading, and callers use the result as a yes or no as well as a count
// of '#' signs.
int heading_level(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_H1: return 1;
    case GUMBO_TAG_H2: return 2;
    case GUMBO_TAG_H3: return 3;
    case GUMBO_TAG_H4: return 4;
    case GUMBO_TAG_H5: return 5;
    case GUMBO_TAG_H6: return 6;
    default: return 0;
  }
}

// Null means the attribute is absent, while one written without a value gives an empty string. The
// pointer belongs to the gumbo tree and ends with it.
const char* attribute(const GumboElement& element, const char* name) {
  const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
  return found ? found->value : nullptr;
}

// Testing single bytes is enough for UTF-8, since no byte of a multi-byte character equals one of
// these. A no-break space is not among them and stays as text.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Elements nested deeper than this are not converted one by one: their text is taken as it
// stands, so that a page of any depth is converted on a bounded stack.
constexpr int kMaxDepth = 200;

// Builds one piece of Markdown: the whole page, or a single table cell through a converter of its
// own. An object is used for one piece, since finish moves the string out.
class Converter {
 public:
  explicit Converter(int depth = 0) : depth_(depth) {}

  std::string finish() {
    trim_trailing_breaks();
    return std::move(out_);
  }

  void node(const GumboNode& node) {
    switch (node.type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_CDATA: text(node.v.text.text); break;
      case GUMBO_NODE_WHITESPACE: text(" "); break;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        // The root is met at depth 0, so up to 200 nested elements are converted recursively; one
        // met with 200 already open goes to flat_text.
        if (depth_ >= kMaxDepth) {
          flat_text(node);
        } else {
          ++depth_;
          element(node.v.element);
          --depth_;
        }
        break;
      // Comments end here and leave nothing.
      default: break;
    }
  }

 private:
  // The text of a subtree in document order, without markup; blocks and line breaks become
  // spaces. Walks with a stack of its own rather than by recursion.
  void flat_text(const GumboNode& root) {
    // An element that separates text is visited twice; closing marks the second visit, which only
    // writes the space after its content.
    struct Step {
      const GumboNode* node;
      bool closing;
    };
    std::vector<Step> steps = {{&root, false}};
    while (!steps.empty()) {
      Step step = steps.back();
      steps.pop_back();
      const GumboNode& node = *step.node;
      if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_CDATA) {
        text(node.v.text.text);
        continue;
      }
      if (node.type == GUMBO_NODE_WHITESPACE) {
        text(" ");
        continue;
      }
      if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) continue;
      const GumboElement& element = node.v.element;
      if (is_skipped(element.tag)) continue;
      bool separates = element.tag == GUMBO_TAG_BR || is_block(element.tag) || heading_level(element.tag) > 0;
      // Runs on both visits, so a div holding "a" followed by "b" gives "a b" and not "ab".
      // Doubled spaces collapse in text.
      if (separates) text(" ");
      if (step.closing) continue;
      // The stack gives back the last step first, so the closing step goes in before the children
      // in order to come out after them.
      if (separates) steps.push_back({&node, true});
      // Pushed from last to first: children A, B, C go in as C, B, A and come out in document
      // order. The comparison is made before the decrement, so the unsigned index stops at 0
      // without wrapping.
      for (unsigned i = element.children.length; i-- > 0;)
        steps.push_back({static_cast<const GumboNode*>(element.children.data[i]), false});
    }
  }

  void children(const GumboElement& element) {
    for (unsigned i = 0; i < element.children.length; ++i)
      node(*static_cast<const GumboNode*>(element.children.data[i]));
  }

  // Inline text, white space collapsed; at a line start the line's prefix (quotes, list indent)
  // comes first.
  void text(std::string_view value) {
    if (preformatted_ > 0) {
      for (char c : value) {
        raw(std::string_view(&c, 1));
        // Keeps every code line inside its quote or list item: with the prefix "> ", a newline
        // between "a" and "b" puts "> " in front of "b".
        if (c == '\n') raw(prefix_);
      }
      return;
    }
    for (char c : value) {
      if (is_space(c)) {
        // A run of white space only sets the flag, and the single space is written once another
        // character follows. At a line start it is dropped, where it could otherwise turn into
        // indentation.
        pending_space_ = true;
        continue;
      }
      if (at_line_start()) {
        pending_space_ = false;
      } else if (pending_space_) {
        out_ += ' ';
        pending_space_ = false;
      }
      out_ += c;
    }
  }

  bool at_line_start() const { return out_.empty() || out_.back() == '\n' || ends_with_prefix(); }
  // The prefix counts only when it stands right after a newline or at the very start. With the
  // prefix "> ", a line holding just "> " matches, but text ending in "a > " does not.
  bool ends_with_prefix() const {
    return !prefix_.empty() && out_.size() >= prefix_.size() &&
           out_.compare(out_.size() - prefix_.size(), prefix_.size(), prefix_) == 0 &&
           (out_.size() == prefix_.size() || out_[out_.size() - prefix_.size() - 1] == '\n');
  }

  void raw(std::string_view value) { out_ += value; }

  // Markup written into the running text: keeps a pending space before it.
  void inline_mark(std::string_view mark) {
    if (pending_space_ && !at_line_start()) out_ += ' ';
    pending_space_ = false;
    out_ += mark;
  }

  // A held-back space is dropped, as it would end the line. The prefix is written at once, and
  // at_line_start still sees the new line as empty through ends_with_prefix.
  void line_break() {
    pending_space_ = false;
    out_ += '\n';
    out_ += prefix_;
  }

  // Drops what ends the output after its last text: spaces, and lines holding only the prefix.
  void trim_trailing_breaks() {
    // Compared without its final spaces, because the loop below has stripped those from the output
    // by the time it looks: "> " is searched for as ">".
    std::string trimmed_prefix = prefix_;
    while (!trimmed_prefix.empty() && trimmed_prefix.back() == ' ') trimmed_prefix.pop_back();
    // Each pass removes white space and then at most one bare prefix, so it repeats until nothing
    // changes. "a" followed by two lines holding "> " shrinks to "a" this way, while a ">" that
    // ends real text stays, having no newline before it.
    for (;;) {
      std::size_t before = out_.size();
      while (!out_.empty() && is_space(out_.back())) out_.pop_back();
      if (!trimmed_prefix.empty() && out_.size() >= trimmed_prefix.size() &&
          out_.compare(out_.size() - trimmed_prefix.size(), trimmed_prefix.size(), trimmed_prefix) == 0 &&
          (out_.size() == trimmed_prefix.size() || out_[out_.size() - trimmed_prefix.size() - 1] == '\n')) {
        out_.resize(out_.size() - trimmed_prefix.size());
      }
      if (out_.size() == before) return;
    }
  }

  // An empty line before a block, unless the output starts or already has one; nothing on a line
  // that holds only the prefix so far.
  void block_break() {
    if (ends_with_prefix() && !out_.empty() && out_.size() == prefix_.size()) return;
    if (ends_with_prefix()) {
      std::size_t line = out_.size() - prefix_.size();
      if (line == 0 || out_[line - 1] == '\n') {
        // The line so far is only the prefix: a break was made already, or this is the first line.
        if (line == 0) return;
      }
    }
    pending_space_ = false;
    while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\t')) out_.pop_back();
    if (out_.empty()) return;
    std::string trimmed_prefix = prefix_;
    while (!trimmed_prefix.empty() && trimmed_prefix.back() == ' ') trimmed_prefix.pop_back();
    // What an empty line looks like at the end of the output: two newlines with the bare prefix,
    // if there is one, between them.
    std::string blank = "\n" + trimmed_prefix + "\n";
    if (out_.size() >= blank.size() && out_.compare(out_.size() - blank.size(), blank.size(), blank) == 0) {
      // The spaces stripped above belonged to the prefix and are put back. Inside a list item with
      // a two-space indent, "a", an empty line and the indent come out unchanged.
      out_ += prefix_.substr(trimmed_prefix.size());
      return;
    }
    // Ends the current line if needed, then adds the empty line and starts the next. With no
    // prefix "a" gains two newlines; under "> " it is followed by a line ">" and a new line
    // starting "> ".
    if (out_.back() != '\n') out_ += '\n';
    out_ += trimmed_prefix + "\n" + prefix_;
  }

  void wrapped(const GumboElement& element, std::string_view mark) {
    inline_mark(mark);
    children(element);
    pending_space_ = false;
    out_ += mark;
  }

  void element(const GumboElement& element) {
    GumboTag tag = element.tag;
    if (is_skipped(tag)) return;
    if (int level = heading_level(tag)) {
      block_break();
      raw(std::string(static_cast<std::size_t>(level), '#') + " ");
      children(element);
      block_break();
      return;
    }
    switch (tag) {
      case GUMBO_TAG_BR: line_break(); return;
      case GUMBO_TAG_HR:
        block_break();
        raw("---");
        block_break();
        return;
      case GUMBO_TAG_STRONG:
      case GUMBO_TAG_B: wrapped(element, "**"); return;
      case GUMBO_TAG_EM:
      case GUMBO_TAG_I: wrapped(element, "*"); return;
      case GUMBO_TAG_DEL:
      case GUMBO_TAG_S: wrapped(element, "~~"); return;
      case GUMBO_TAG_CODE:
        // Inside a fence, backticks would show as characters of the code, so only the content is
        // written.
        if (preformatted_ > 0) {
          children(element);
        } else {
          wrapped(element, "`");
        }
        return;
      case GUMBO_TAG_PRE: pre(element); return;
      case GUMBO_TAG_A: link(element); return;
      case GUMBO_TAG_IMG: image(element); return;
      case GUMBO_TAG_BLOCKQUOTE: quote(element); return;
      case GUMBO_TAG_UL:
      case GUMBO_TAG_OL: list(element, tag == GUMBO_TAG_OL); return;
      case GUMBO_TAG_TABLE: table(element); return;
      default: break;
    }
    if (is_block(tag)) {
      block_break();
      children(element);
      block_break();
      return;
    }
    // Other tags, such as span, leave no sign: their content runs on in the surrounding text.
    children(element);
  }

  void pre(const GumboElement& element) {
    block_break();
    raw("```");
    line_break();
    // A counter rather than a flag, so the end of an inner pre does not switch an outer one back
    // to collapsing. It is raised after the opening fence and lowered before the closing one, so
    // only the content is taken verbatim.
    ++preformatted_;
    children(element);
    --preformatted_;
    // Without this, code that does not end in a newline would have the closing fence stuck to its
    // last line.
    if (!out_.empty() && out_.back() != '\n') line_break();
    raw("```");
    block_break();
  }

  void link(const GumboElement& element) {
    const char* href = attribute(element, "href");
    // An anchor without an href, such as a bare jump target, keeps its content as ordinary text.
    if (!href || std::string_view(href).rfind("javascript:", 0) == 0) {
      children(element);
      return;
    }
    inline_mark("[");
    children(element);
    pending_space_ = false;
    raw("](");
    raw(href);
    raw(")");
  }

  // Without a src nothing is written, not even the alt text; a missing alt just leaves the square
  // brackets empty.
  void image(const GumboElement& element) {
    const char* src = attribute(element, "src");
    if (!src) return;
    const char* alt = attribute(element, "alt");
    inline_mark("![");
    raw(alt ? alt : "");
    raw("](");
    raw(src);
    raw(")");
  }

  void quote(const GumboElement& element) {
    block_break();
    std::string saved = prefix_;
    prefix_ += "> ";
    // Only this quote's own sign is needed for the first line, as the outer prefix is already in
    // place after block_break. Later lines get both from prefix_.
    raw("> ");
    children(element);
    // Must run while prefix_ is still that of the quote, because it recognises the empty lines to
    // drop by that prefix.
    trim_trailing_breaks();
    prefix_ = saved;
    block_break();
  }

  void list(const GumboElement& element, bool ordered) {
    block_break();
    int number = 1;
    for (unsigned i = 0; i < element.children.length; ++i) {
      const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
      // Skips the white space between items, so number counts li elements only.
      if (child.type != GUMBO_NODE_ELEMENT || child.v.element.tag != GUMBO_TAG_LI) continue;
      if (number > 1 && !at_line_start()) line_break();
      std::string marker = ordered ? std::to_string(number) + ". " : "- ";
      raw(marker);
      std::string saved = prefix_;
      // The indent is as wide as the marker, which lines up later lines with the item's text: two
      // spaces for "- ", three for "1. ", four for "10. ".
      prefix_ += std::string(marker.size(), ' ');
      children(child.v.element);
      prefix_ = saved;
      pending_space_ = false;
      ++number;
    }
    block_break();
  }

  // Each cell's inline text on one line; the first row is the header.
  void table(const GumboElement& element) {
    std::vector<std::vector<std::string>> rows;
    collect_rows(element, rows);
    // Checked before block_break, so a table without rows leaves no trace in the output.
    if (rows.empty()) return;
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    block_break();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string line = "|";
      // Short rows are filled up to the widest one: beside a row of three cells, a row holding
      // only "a" becomes "| a |  |  |".
      for (std::size_t c = 0; c < columns; ++c) line += " " + (c < rows[r].size() ? rows[r][c] : "") + " |";
      raw(line);
      line_break();
      // Markdown reads these lines as a table only if the rule follows directly after the first
      // row.
      if (r == 0) {
        std::string rule = "|";
        for (std::size_t c = 0; c < columns; ++c) rule += " --- |";
        raw(rule);
        line_break();
      }
    }
    block_break();
  }

  // Goes down only through thead, tbody and tfoot, keeping document order. The parser puts a tbody
  // around bare rows, so that is the usual way in. A table inside a cell is left to the cell's own
  // converter.
  void collect_rows(const GumboElement& element, std::vector<std::vector<std::string>>& rows) const {
    for (unsigned i = 0; i < element.children.length; ++i) {
      const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
      if (child.type != GUMBO_NODE_ELEMENT) continue;
      if (child.v.element.tag == GUMBO_TAG_TR) {
        std::vector<std::string> cells;
        for (unsigned k = 0; k < child.v.element.children.length; ++k) {
          const auto& cell = *static_cast<const GumboNode*>(child.v.element.children.data[k]);
          if (cell.type != GUMBO_NODE_ELEMENT) continue;
          if (cell.v.element.tag != GUMBO_TAG_TD && cell.v.element.tag != GUMBO_TAG_TH) continue;
          // Starts from the current depth, not 0; otherwise tables nested in cells would each get
          // a fresh 200 levels and the stack would no longer be bounded.
          Converter inner(depth_);
          inner.children(cell.v.element);
          std::string text = inner.finish();
          // A table row must stay on one line, so line breaks within the cell become spaces.
          std::replace(text.begin(), text.end(), '\n', ' ');
          std::string escaped;
          for (char c : text) {
            // An unescaped bar would open another column: "a|b" is written as "a\|b".
            if (c == '|') escaped += '\\';
            escaped += c;
          }
          cells.push_back(std::move(escaped));
        }
        rows.push_back(std::move(cells));
      } else if (child.v.element.tag == GUMBO_TAG_THEAD || child.v.element.tag == GUMBO_TAG_TBODY ||
                 child.v.element.tag == GUMBO_TAG_TFOOT) {
        collect_rows(child.v.element, rows);
      }
    }
  }

  std::string out_;
  // What each new line begins with: "> " for each open quote and spaces for each open list item,
  // outermost first.
  std::string prefix_;
  bool pending_space_ = false;
  int preformatted_ = 0;
  int depth_ = 0;  // elements open around the one being converted
};

}  // namespace

std::string html_to_markdown(std::string_view html) {
  GumboOptions options = kGumboDefaultOptions;
  // Nothing reads the parse errors, and gumbo copies the open elements into every one it keeps.
  options.max_errors = 0;
  GumboOutput* document = gumbo_parse_with_options(&options, html.data(), html.size());
  Converter converter;
  converter.node(*document->root);
  // gumbo frees the tree through the options it was parsed with, so the same ones are passed. The
  // converter owns its text, so finish may run after the tree is gone.
  gumbo_destroy_output(&options, document);
  return converter.finish();
}

}  // namespace vantrel_ai_chat::xai
