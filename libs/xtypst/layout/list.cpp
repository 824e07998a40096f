#include <algorithm>

#include "xtypst/layout/layout.h"
#include "xtypst/layout/steps.h"

namespace xtypst {

namespace layout {

namespace {

// TeX's spaces between atoms, in mu: rows are the class on the left, columns the class on the
// right; a negative entry is set only in display and text style.
constexpr signed char kSpacing[8][8] = {
    //  Ord  Op Bin Rel Open Close Punct Inner
    {0, 3, -4, -5, 0, 0, 0, -3},      // Ord
    {3, 3, 0, -5, 0, 0, 0, -3},       // Op
    {-4, -4, 0, 0, -4, 0, 0, -4},     // Bin
    {-5, -5, 0, 0, -5, 0, 0, -5},     // Rel
    {0, 0, 0, 0, 0, 0, 0, 0},         // Open
    {0, 3, -4, -5, 0, 0, 0, -3},      // Close
    {-3, -3, 0, -3, -3, -3, -3, -3},  // Punct
    {-3, 3, -4, -5, -3, 0, -3, -3},   // Inner
};

float space_between(AtomType left, AtomType right, Level level) {
  int mu = kSpacing[static_cast<int>(left)][static_cast<int>(right)];
  if (mu < 0) mu = level == Level::Script || level == Level::ScriptScript ? 0 : -mu;
  return static_cast<float>(mu);
}

// A binary operation with nothing to combine on its left, or before a relation, a closing
// delimiter or punctuation, is ordinary.
void make_lonely_binaries_ordinary(std::vector<Entry>& entries, std::optional<AtomType> before) {
  std::optional<AtomType> previous = before;
  Entry* previous_entry = nullptr;
  for (Entry& entry : entries) {
    if (!entry.atom) continue;
    if (entry.left == AtomType::Bin) {
      bool lonely = !previous;
      if (previous) {
        switch (*previous) {
          case AtomType::Bin:
          case AtomType::Op:
          case AtomType::Rel:
          case AtomType::Open:
          case AtomType::Punct: lonely = true; break;
          default: break;
        }
      }
      if (lonely) entry.left = entry.right = AtomType::Ord;
    }
    if ((entry.left == AtomType::Rel || entry.left == AtomType::Close || entry.left == AtomType::Punct) &&
        previous_entry && previous_entry->right == AtomType::Bin) {
      previous_entry->left = previous_entry->right = AtomType::Ord;
    }
    previous = entry.right;
    previous_entry = &entry;
  }
  if (previous_entry && previous_entry->right == AtomType::Bin) {
    previous_entry->left = previous_entry->right = AtomType::Ord;
  }
}

}  // namespace

vara::Result<std::vector<Entry>> layout_entries(const MathList& list, const LayoutContext& context, Style& style) {
  std::vector<Entry> entries;
  entries.reserve(list.size());
  for (const Node& node : list) {
    if (const auto* change = std::get_if<StyleChange>(&node.nucleus)) {
      style = Style{change->level, false};
      continue;
    }
    if (const auto* space = std::get_if<Space>(&node.nucleus)) {
      Entry entry;
      entry.atom = false;
      entry.box.width = space->math_units ? space->em * context.style_size(style) / 18 : space->em * context.size;
      entries.push_back(std::move(entry));
      continue;
    }
    Entry entry;
    entry.level = style.level;
    entry.left = entry.right = node.type;
    if (const auto* middle = std::get_if<Middle>(&node.nucleus)) {
      // Sized by the list around it; to its neighbours it closes one part and opens the next.
      entry.middle = middle->delimiter;
      entry.color = node.color;
      entry.left = AtomType::Close;
      entry.right = AtomType::Open;
      entries.push_back(std::move(entry));
      continue;
    }
    entry.box = TRY(layout_node(node, context, style));
    entries.push_back(std::move(entry));
  }
  return entries;
}

MathBox pack(std::vector<Entry>&& entries, const LayoutContext& context, std::optional<AtomType> before) {
  make_lonely_binaries_ordinary(entries, before);
  MathBox out;
  std::optional<AtomType> previous = before;
  float x = 0;
  bool single = entries.size() == 1 && !before;
  for (Entry& entry : entries) {
    if (entry.atom) {
      if (previous) {
        float mu = space_between(*previous, entry.left, entry.level);
        x += mu * context.style_size(Style{entry.level, false}) / 18;
      }
      previous = entry.right;
    }
    out.height = std::max(out.height, entry.box.height);
    out.depth = std::max(out.depth, entry.box.depth);
    float width = entry.box.width;
    if (single) {
      // A list of one atom keeps what scripts and accents need to know of its glyph.
      out.italic = entry.box.italic;
      out.glyph = entry.box.glyph;
      out.glyph_scale = entry.box.glyph_scale;
      out.accent_x = entry.box.accent_x;
    }
    place(out, std::move(entry.box), x, 0);
    x += width;
  }
  out.width = x;
  return out;
}

vara::Result<MathBox> layout_list(const MathList& list, const LayoutContext& context, Style style,
                                  std::optional<AtomType> before) {
  std::vector<Entry> entries = TRY(layout_entries(list, context, style));
  // A \middle outside \left ... \right (the parser allows none) is set at its own size.
  for (Entry& entry : entries) {
    if (!entry.middle) continue;
    LayoutContext colored = entry.color ? context.with_color(*entry.color) : context;
    entry.box = TRY(delimiter_box(colored, Style{entry.level, false}, *entry.middle, 0, 0));
  }
  return pack(std::move(entries), context, before);
}

}  // namespace layout

vara::Result<MathBox> layout_math(const MathList& list, const FontSet& fonts, const LayoutOptions& options) {
  LayoutContext context{fonts, options.size, options.color, options.color.a, options.fallback};
  return layout::layout_list(list, context, Style{options.level, false});
}

}  // namespace xtypst
