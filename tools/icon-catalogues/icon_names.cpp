// Build-time generator of an icon catalogue's enumeration: reads the set's file names (one per
// line, without ".svg") and writes a header declaring one enumerator per file, in the order given,
// and a source holding each enumerator's file name. Enumerators are named by the naming rule
// (variant_name.h), or as a line names them after a tab ("open-ai\tOpenAI"). It fails on a file
// name the rule does not accept, on a given name that is no identifier, and on two files that
// would give the same enumerator.
//
//   icon_names <names file> <enum name> <namespace> <header> <source> <header include path>
//
// Outputs are rewritten only when their text changes, so an unchanged set rebuilds nothing.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "variant_name.h"

namespace {

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "icon_names: %s\n", message.c_str());
  std::exit(1);
}

// A capital letter, then letters and digits.
bool identifier(const std::string& name) {
  if (name.empty() || !(name[0] >= 'A' && name[0] <= 'Z')) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

struct Icon {
  std::string file_name;
  std::string variant;
};

std::vector<Icon> read_names(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path);
  std::vector<Icon> icons;
  std::map<std::string, std::string> seen;  // variant -> file name
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string file = line.substr(0, line.find('\t'));
    auto variant = icon_names::variant_name(file);
    if (!variant) die("\"" + file + "\" is not an icon name of [a-z0-9-] starting with a letter");
    if (file.size() < line.size()) {
      variant = line.substr(file.size() + 1);
      if (!identifier(*variant)) die("\"" + *variant + "\" is not a name for an enumerator");
    }
    auto [at, inserted] = seen.emplace(*variant, file);
    if (!inserted) die("\"" + at->second + "\" and \"" + file + "\" both give the name " + *variant);
    icons.push_back({file, *variant});
  }
  if (icons.empty()) die(path + " names no icon");
  return icons;
}

void write_if_changed(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream old;
      old << in.rdbuf();
      if (old.str() == text) return;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) die("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) die("usage: icon_names <names file> <enum name> <namespace> <header> <source> <include path>");
  const std::string enum_name = argv[2];
  const std::string ns = argv[3];
  const std::vector<Icon> icons = read_names(argv[1]);
  const std::string count = "k" + enum_name + "Count";

  std::string header;
  header += "// " + enum_name + ": one enumerator per SVG file of the icon set, in the order of its file list.\n";
  header += "// Written by tools/icon-catalogues at build time; not to be edited.\n";
  header += "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n";
  header += "namespace " + ns + " {\n\n";
  header += "enum class " + enum_name + " : std::uint16_t {\n";
  for (const auto& icon : icons) header += "  " + icon.variant + ",\n";
  header += "};\n\n";
  header += "inline constexpr std::size_t " + count + " = " + std::to_string(icons.size()) + ";\n\n";
  header += "// The icon's file name, without its folder and \".svg\".\n";
  header += "std::string_view file_name(" + enum_name + " icon);\n\n";
  header += "}  // namespace " + ns + "\n";

  std::string source;
  source += "// Written by tools/icon-catalogues at build time; not to be edited.\n";
  source += "#include \"" + std::string(argv[6]) + "\"\n\n#include <array>\n\n";
  source += "namespace " + ns + " {\n\nnamespace {\n\n";
  source += "constexpr std::array<std::string_view, " + count + "> kFileNames = {\n";
  for (const auto& icon : icons) source += "    \"" + icon.file_name + "\",\n";
  source += "};\n\n}  // namespace\n\n";
  source +=
      "std::string_view file_name(" + enum_name + " icon) { return kFileNames[static_cast<std::size_t>(icon)]; }\n\n";
  source += "}  // namespace " + ns + "\n";

  write_if_changed(argv[4], header);
  write_if_changed(argv[5], source);
  return 0;
}
