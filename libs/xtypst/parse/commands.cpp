/*
 * Turns a command name into nodes: the symbol table is asked first, then a map merged from the
 * handler tables, whose entry reads the command's own arguments. Delimiters take a separate path
 * that yields a bare code point, 0 for the empty one.
 */
#include <unordered_map>

#include "xtypst/parse/command_table.h"
#include "xtypst/parse/symbols.h"

namespace xtypst::parser {

namespace {

// Built on the first call. emplace keeps the first entry of a repeated name, so structure commands
// win over font commands.
const std::unordered_map<std::string_view, Command>& commands() {
  static const auto table = [] {
    std::unordered_map<std::string_view, Command> t;
    for (auto part : {structure_commands(), font_commands()}) {
      for (const NamedCommand& named : part) t.emplace(named.name, named.command);
    }
    return t;
  }();
  return table;
}

}  // namespace

vara::Result<char32_t> Parser::parse_delimiter(std::string_view command) {
  skip_spaces();
  if (at_end()) return vara::fail("missing delimiter after \\{}", command);
  if (peek() == '\\') {
    std::string_view name = read_command();
    auto symbol = symbol_command(name);
    if (!symbol || !symbol->delimiter) return vara::fail("\\{} is not a delimiter for \\{}", name, command);
    return symbol->codepoint;
  }
  char32_t c = TRY(read_codepoint());
  if (c == '.') return 0;
  // As delimiters, < and > mean the angle brackets, not the relations.
  if (c == '<') return 0x27E8;
  if (c == '>') return 0x27E9;
  if (!is_delimiter(c)) {
    // Only printable ASCII is quoted, since a cast to char would mangle larger code points.
    if (c > 0x20 && c < 0x7F) return vara::fail("'{}' is not a delimiter for \\{}", static_cast<char>(c), command);
    return vara::fail("U+{:04X} is not a delimiter for \\{}", static_cast<std::uint32_t>(c), command);
  }
  return c;
}

vara::Result<void> Parser::command(std::string_view name, MathList& out) {
  if (auto symbol = symbol_command(name)) {
    // Only symbols marked as letters follow the current alphabet.
    char32_t codepoint = symbol->letter ? in_alphabet(symbol->codepoint, alphabet_) : symbol->codepoint;
    Node node{symbol->type, Symbol{codepoint, FaceId::Math}};
    node.limits = symbol->limits;
    out.push_back(std::move(node));
    return {};
  }
  const auto& table = commands();
  auto found = table.find(name);
  if (found == table.end()) return vara::fail("unknown command \\{}", name);
  return found->second.handler(*this, name, found->second, out);
}

}  // namespace xtypst::parser
