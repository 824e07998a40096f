// TeX's math styles: a level (display, text, script, scriptscript) and whether it is cramped
// (superscripts sit lower). Each construct sets its parts in a style derived from its own.
#pragma once

#include "xtypst/parse/math_list.h"

namespace xtypst {

struct Style {
  Level level = Level::Text;
  bool cramped = false;

  bool display() const { return level == Level::Display; }
  // Script and scriptscript: the styles that drop the medium and thick spaces.
  bool script() const { return level == Level::Script || level == Level::ScriptScript; }

  Style sup() const { return {smaller(level), cramped}; }
  Style sub() const { return {smaller(level), true}; }
  Style numerator() const { return {fraction_level(level), cramped}; }
  Style denominator() const { return {fraction_level(level), true}; }
  Style cramp() const { return {level, true}; }

  static Level smaller(Level level) {
    return level == Level::Display || level == Level::Text ? Level::Script : Level::ScriptScript;
  }
  static Level fraction_level(Level level) {
    switch (level) {
      case Level::Display: return Level::Text;
      case Level::Text: return Level::Script;
      default: return Level::ScriptScript;
    }
  }
};

}  // namespace xtypst
