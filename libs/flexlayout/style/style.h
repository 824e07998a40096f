// The style a layout node is computed from: the CSS box model, flexbox, block and the grid subset
// the framework produces. Sizes, minimum and maximum sizes and flex bases are border-box values.
// Plain values only: a style is copied into its node and owned by the tree.
#pragma once

#include <cstdint>
#include <optional>

namespace flexlayout {

template <typename T>
struct Size {
  T width{};
  T height{};
  friend bool operator==(const Size&, const Size&) = default;
};

template <typename T>
struct Point {
  T x{};
  T y{};
  friend bool operator==(const Point&, const Point&) = default;
};

template <typename T>
struct Edges {
  T left{};
  T right{};
  T top{};
  T bottom{};
  friend bool operator==(const Edges&, const Edges&) = default;
};

// A length, a percentage (1.0 is 100 %) or auto.
struct Dimension {
  enum class Kind : uint8_t { Auto, Length, Percent };
  Kind kind = Kind::Auto;
  float value = 0.0f;

  static constexpr Dimension auto_() { return {}; }
  static constexpr Dimension length(float v) { return {Kind::Length, v}; }
  static constexpr Dimension percent(float fraction) { return {Kind::Percent, fraction}; }
  bool is_auto() const { return kind == Kind::Auto; }
  // The value against `basis`; auto, or a percentage of an unknown basis, gives nothing.
  std::optional<float> resolve(std::optional<float> basis) const {
    if (kind == Kind::Length) return value;
    if (kind == Kind::Percent && basis) return value * *basis;
    return std::nullopt;
  }
  friend bool operator==(const Dimension&, const Dimension&) = default;
};

// A length or a percentage, never auto (padding, border, gap).
struct LengthPercentage {
  enum class Kind : uint8_t { Length, Percent };
  Kind kind = Kind::Length;
  float value = 0.0f;

  static constexpr LengthPercentage length(float v) { return {Kind::Length, v}; }
  static constexpr LengthPercentage percent(float fraction) { return {Kind::Percent, fraction}; }
  // A percentage of an unknown basis counts as zero.
  float resolve(std::optional<float> basis) const {
    if (kind == Kind::Length) return value;
    return basis ? value * *basis : 0.0f;
  }
  friend bool operator==(const LengthPercentage&, const LengthPercentage&) = default;
};

enum class Display : uint8_t { Block, Flex, Grid, None };
enum class Overflow : uint8_t { Visible, Clip, Hidden, Scroll };
enum class Position : uint8_t { Relative, Absolute };
enum class AlignItems : uint8_t { Start, End, FlexStart, FlexEnd, Center, Baseline, Stretch };
enum class AlignContent : uint8_t {
  Start,
  End,
  FlexStart,
  FlexEnd,
  Center,
  Stretch,
  SpaceBetween,
  SpaceEvenly,
  SpaceAround
};
enum class FlexDirection : uint8_t { Row, Column, RowReverse, ColumnReverse };
enum class FlexWrap : uint8_t { NoWrap, Wrap, WrapReverse };

// A template of `count` equal tracks, repeat(count, minmax(min, 1fr)); count 0 means none.
struct GridTemplate {
  enum class Min : uint8_t { Zero, MinContent };
  uint16_t count = 0;
  Min min = Min::Zero;
  friend bool operator==(const GridTemplate&, const GridTemplate&) = default;
};

// Where an item starts or ends on a grid axis: a line (1-based; negative counts from the end),
// a span of tracks, or automatic placement.
struct GridPlacement {
  enum class Kind : uint8_t { Auto, Line, Span };
  Kind kind = Kind::Auto;
  int16_t value = 0;

  static constexpr GridPlacement auto_() { return {}; }
  static constexpr GridPlacement line(int16_t n) { return {Kind::Line, n}; }
  static constexpr GridPlacement span(int16_t n) { return {Kind::Span, n}; }
  friend bool operator==(const GridPlacement&, const GridPlacement&) = default;
};

struct GridLine {
  GridPlacement start;
  GridPlacement end;
  friend bool operator==(const GridLine&, const GridLine&) = default;
};

struct Style {
  Display display = Display::Block;
  Point<Overflow> overflow{Overflow::Visible, Overflow::Visible};
  float scrollbar_width = 0.0f;
  Position position = Position::Relative;
  Edges<Dimension> inset{};
  Size<Dimension> size{};
  Size<Dimension> min_size{};
  Size<Dimension> max_size{};
  std::optional<float> aspect_ratio;  // width / height
  Edges<Dimension> margin{Dimension::length(0), Dimension::length(0), Dimension::length(0), Dimension::length(0)};
  Edges<LengthPercentage> padding{};
  Edges<LengthPercentage> border{};
  std::optional<AlignItems> align_items;
  std::optional<AlignItems> align_self;
  std::optional<AlignItems> justify_items;
  std::optional<AlignItems> justify_self;
  std::optional<AlignContent> align_content;
  std::optional<AlignContent> justify_content;
  Size<LengthPercentage> gap{};  // width: between columns, height: between rows
  FlexDirection flex_direction = FlexDirection::Row;
  FlexWrap flex_wrap = FlexWrap::NoWrap;
  Dimension flex_basis{};
  float flex_grow = 0.0f;
  float flex_shrink = 1.0f;
  GridTemplate grid_template_rows{};
  GridTemplate grid_template_columns{};
  GridLine grid_row{};
  GridLine grid_column{};
};

// Space offered to a node on one axis: a definite amount, or a request for its min- or
// max-content size.
struct AvailableSpace {
  enum class Kind : uint8_t { Definite, MinContent, MaxContent };
  Kind kind = Kind::MaxContent;
  float value = 0.0f;

  static constexpr AvailableSpace definite(float v) { return {Kind::Definite, v}; }
  static constexpr AvailableSpace min_content() { return {Kind::MinContent, 0.0f}; }
  static constexpr AvailableSpace max_content() { return {Kind::MaxContent, 0.0f}; }
  bool is_definite() const { return kind == Kind::Definite; }
  std::optional<float> as_definite() const {
    return kind == Kind::Definite ? std::optional<float>(value) : std::nullopt;
  }
  friend bool operator==(const AvailableSpace&, const AvailableSpace&) = default;
};

}  // namespace flexlayout
