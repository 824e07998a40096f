// The enumerations and small records of element styles: box model and flex/grid layout values,
// borders, cursors, grid placement and glass. Variants are in value order (0 first); the order
// is what the renderer and the layout mapping rely on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "dore/style/enum_names.h"

namespace dore {

// None is the last variant here, so a zero-initialised Display is Block, not None. CursorStyle is
// alike: zero is Arrow and None is 21.
enum class Display : std::uint8_t { Block, Flex, Grid, None };
enum class Visibility : std::uint8_t { Visible, Hidden };
enum class Overflow : std::uint8_t { Visible, Clip, Hidden, Scroll };
enum class Position : std::uint8_t { Relative, Absolute };
enum class AlignItems : std::uint8_t { Start, End, FlexStart, FlexEnd, Center, Baseline, Stretch };
// Shares its first five values with AlignItems and then parts from it: 5 is Stretch here but
// Baseline there, so a cast between the two would change the meaning.
enum class AlignContent : std::uint8_t {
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
// Both plain directions come before the reversed ones, so RowReverse is 2, not 1.
enum class FlexDirection : std::uint8_t { Row, Column, RowReverse, ColumnReverse };
enum class FlexWrap : std::uint8_t { NoWrap, Wrap, WrapReverse };
enum class BorderStyle : std::uint8_t { Solid, Dashed };
enum class GlassType : std::uint8_t { Liquid, Frosted };

enum class CursorStyle : std::uint8_t {
  Arrow,
  IBeam,
  Crosshair,
  ClosedHand,
  OpenHand,
  PointingHand,
  ResizeLeft,
  ResizeRight,
  ResizeLeftRight,
  ResizeUp,
  ResizeDown,
  ResizeUpDown,
  ResizeUpLeftDownRight,
  ResizeUpRightDownLeft,
  ResizeColumn,
  ResizeRow,
  IBeamCursorForVerticalLayout,
  OperationNotAllowed,
  DragLink,
  DragCopy,
  ContextualMenu,
  None
};

// Where a grid item starts or ends on one axis.
struct GridPlacement {
  enum class Kind : std::uint8_t { Line, Span, Auto };
  // Auto is the last kind, so this default matters: a zeroed kind would read as Line.
  Kind kind = Kind::Auto;
  // Equality compares this field for Auto too, so it stays 0 there to keep all results of auto_()
  // equal.
  std::int16_t value = 0;  // the line number or the span count

  static constexpr GridPlacement line(std::int16_t n) { return {Kind::Line, n}; }
  static constexpr GridPlacement span(std::int16_t n) { return {Kind::Span, n}; }
  static constexpr GridPlacement auto_() { return {}; }
  friend constexpr bool operator==(const GridPlacement&, const GridPlacement&) = default;
};

// A default location has Auto at all four ends.
struct GridLocation {
  struct Range {
    GridPlacement start;
    GridPlacement end;
    friend constexpr bool operator==(const Range&, const Range&) = default;
  };
  Range row;
  Range column;
  friend constexpr bool operator==(const GridLocation&, const GridLocation&) = default;
};

// The argument only selects the overload; its value is ignored. The text at index i names the
// variant with value i, so index 2 of the Overflow list is "Hidden", as Overflow::Hidden is 2. A
// new variant needs its name at the same position and a larger array size: too small a size fails
// to compile, while too large a size leaves empty names at the end.
constexpr std::array<std::string_view, 4> names_of(Display) { return {"Block", "Flex", "Grid", "None"}; }
constexpr std::array<std::string_view, 2> names_of(Visibility) { return {"Visible", "Hidden"}; }
constexpr std::array<std::string_view, 4> names_of(Overflow) { return {"Visible", "Clip", "Hidden", "Scroll"}; }
constexpr std::array<std::string_view, 2> names_of(Position) { return {"Relative", "Absolute"}; }
constexpr std::array<std::string_view, 7> names_of(AlignItems) {
  return {"Start", "End", "FlexStart", "FlexEnd", "Center", "Baseline", "Stretch"};
}
constexpr std::array<std::string_view, 9> names_of(AlignContent) {
  return {"Start", "End", "FlexStart", "FlexEnd", "Center", "Stretch", "SpaceBetween", "SpaceEvenly", "SpaceAround"};
}
constexpr std::array<std::string_view, 4> names_of(FlexDirection) {
  return {"Row", "Column", "RowReverse", "ColumnReverse"};
}
constexpr std::array<std::string_view, 3> names_of(FlexWrap) { return {"NoWrap", "Wrap", "WrapReverse"}; }
constexpr std::array<std::string_view, 2> names_of(BorderStyle) { return {"Solid", "Dashed"}; }
constexpr std::array<std::string_view, 2> names_of(GlassType) { return {"Liquid", "Frosted"}; }
constexpr std::array<std::string_view, 22> names_of(CursorStyle) {
  return {"Arrow",
          "IBeam",
          "Crosshair",
          "ClosedHand",
          "OpenHand",
          "PointingHand",
          "ResizeLeft",
          "ResizeRight",
          "ResizeLeftRight",
          "ResizeUp",
          "ResizeDown",
          "ResizeUpDown",
          "ResizeUpLeftDownRight",
          "ResizeUpRightDownLeft",
          "ResizeColumn",
          "ResizeRow",
          "IBeamCursorForVerticalLayout",
          "OperationNotAllowed",
          "DragLink",
          "DragCopy",
          "ContextualMenu",
          "None"};
}

}  // namespace dore

// The base class supplies parse(). format() writes straight to the output, so a width or alignment
// in the format spec has no effect.
template <>
struct fmt::formatter<dore::GridPlacement> : fmt::formatter<std::string_view> {
  auto format(const dore::GridPlacement& value, fmt::format_context& context) const {
    switch (value.kind) {
      case dore::GridPlacement::Kind::Line: return fmt::format_to(context.out(), "Line({})", value.value);
      case dore::GridPlacement::Kind::Span: return fmt::format_to(context.out(), "Span({})", value.value);
      // Leaves the switch for the shared return below, so a kind outside the three enumerators
      // prints as Auto as well.
      case dore::GridPlacement::Kind::Auto: break;
    }
    return fmt::format_to(context.out(), "Auto");
  }
};
template <>
struct fmt::formatter<dore::GridLocation> : fmt::formatter<std::string_view> {
  auto format(const dore::GridLocation& value, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "GridLocation {{ row: {}..{}, column: {}..{} }}", value.row.start,
                          value.row.end, value.column.start, value.column.end);
  }
};
