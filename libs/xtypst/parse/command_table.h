// The parser's commands as tables: each name maps to the handler that reads the command's
// arguments and to the values that say what it means within its handler (a code point, a size,
// an alphabet, a class, ...). Each table lives beside its handlers. Internal to the parser.
#pragma once

#include <span>
#include <string_view>

#include "xtypst/parse/parser_state.h"

namespace xtypst::parser {

struct Command;
using CommandHandler = vara::Result<void> (*)(Parser& parser, std::string_view name, const Command& command,
                                              MathList& out);

struct Command {
  CommandHandler handler = nullptr;
  int value = 0;
  int extra = 0;
};

struct NamedCommand {
  std::string_view name;
  Command command;
};

// structure_commands.cpp: fractions, roots, accents, bars, braces, stacks, delimiters, arrows,
// frames and strokes, phantoms, negation, limits, classes and environments.
std::span<const NamedCommand> structure_commands();
// font_commands.cpp: spaces, styles, alphabets and font switches, text, named functions, moduli,
// colours, labels and tags.
std::span<const NamedCommand> font_commands();

// The class a base gives an annotated stack: its own when it is one atom.
AtomType class_of_base(const MathList& base);

}  // namespace xtypst::parser
