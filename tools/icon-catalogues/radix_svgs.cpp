// Build-time writer of the Radix icon files. The published package ships its icons only as
// JavaScript components, so this reads the component bundle and writes each icon as the 15 by 15
// SVG file the components draw: the svg element's attributes, then its shapes (path, rect,
// circle) with their attributes, the component's colour argument written as "currentColor". Each
// file is named after the package's manifest ("check-circled" for CheckCircledIcon; the
// component's name is matched without regard to case, so "github-logo" finds GitHubLogoIcon).
// A manifest name without its component, a component the manifest does not name, or anything in
// a component that is not of that form stops the build.
//
//   radix_svgs <manifest.json> <react-icons.esm.js> <output folder>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "variant_name.h"

namespace {

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "radix_svgs: %s\n", message.c_str());
  std::exit(1);
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The SVG name of a component attribute ("fillRule" -> "fill-rule"); nothing for an attribute
// the bundle is not known to use.
std::optional<std::string> attribute_name(const std::string& key) {
  static const std::map<std::string, std::string> names = {{"clipRule", "clip-rule"},
                                                           {"cx", "cx"},
                                                           {"cy", "cy"},
                                                           {"d", "d"},
                                                           {"fill", "fill"},
                                                           {"fillRule", "fill-rule"},
                                                           {"height", "height"},
                                                           {"opacity", "opacity"},
                                                           {"r", "r"},
                                                           {"rx", "rx"},
                                                           {"transform", "transform"},
                                                           {"viewBox", "viewBox"},
                                                           {"width", "width"},
                                                           {"x", "x"},
                                                           {"xmlns", "xmlns"},
                                                           {"y", "y"}};
  auto found = names.find(key);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Reads `{ key: "text", key: color, ... }` starting at the opening brace; moves `at` past the
// closing one.
Attributes read_object(const std::string& text, std::size_t& at, const std::string& icon) {
  auto fail = [&](const std::string& what) { die(icon + ": " + what + " at byte " + std::to_string(at)); };
  auto skip_space = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  if (text[at] != '{') fail("expected an attribute object");
  ++at;
  Attributes attributes;
  for (;;) {
    skip_space();
    if (text[at] == '}') {
      ++at;
      return attributes;
    }
    std::size_t key_start = at;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
    std::string key = text.substr(key_start, at - key_start);
    if (key.empty() || text[at] != ':') fail("expected an attribute name and a colon");
    ++at;
    skip_space();
    std::string value;
    if (text[at] == '"') {
      std::size_t end = text.find('"', at + 1);
      if (end == std::string::npos) fail("unterminated text");
      value = text.substr(at + 1, end - at - 1);
      if (value.find_first_of("\\<>&") != std::string::npos) fail("unexpected character in a value");
      at = end + 1;
    } else if (text.compare(at, 5, "color") == 0) {
      value = "currentColor";
      at += 5;
    } else {
      fail("expected a text or the colour argument");
    }
    auto name = attribute_name(key);
    if (!name) fail("unknown attribute " + key);
    attributes.emplace_back(std::move(*name), std::move(value));
    skip_space();
    if (text[at] == ',') ++at;
  }
}

std::string element(const std::string& tag, const Attributes& attributes, bool open) {
  std::string out = "<" + tag;
  for (const auto& [name, value] : attributes) out += " " + name + "=\"" + value + "\"";
  return out + (open ? ">" : "/>");
}

// The SVG text of one component's body.
std::string icon_svg(const std::string& body, const std::string& icon) {
  static const std::string svg_open = "createElement(\"svg\", Object.assign(";
  std::size_t at = body.find(svg_open);
  if (at == std::string::npos) die(icon + ": no svg element");
  at += svg_open.size();
  Attributes svg = read_object(body, at, icon);
  static const std::string props = ", props, {\n    ref: forwardedRef\n  })";
  if (body.compare(at, props.size(), props) != 0) die(icon + ": unexpected svg arguments");
  at += props.size();

  std::string out = element("svg", svg, true);
  static const std::regex child(R"re(^, createElement\("(path|rect|circle)", )re");
  std::smatch match;
  std::size_t shapes = 0;
  while (std::regex_search(body.cbegin() + static_cast<std::ptrdiff_t>(at), body.cend(), match, child)) {
    at += static_cast<std::size_t>(match.length(0));
    Attributes attributes = read_object(body, at, icon);
    if (body[at] != ')') die(icon + ": a shape with children");
    ++at;
    out += element(match[1].str(), attributes, false);
    ++shapes;
  }
  if (shapes == 0 || body.compare(at, 3, ");\n") != 0) die(icon + ": unexpected content after its shapes");
  return out + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) die("usage: radix_svgs <manifest.json> <react-icons.esm.js> <output folder>");
  const std::string manifest = read(argv[1]);
  const std::string bundle = read(argv[2]);
  const std::filesystem::path out_dir = argv[3];

  // Component name in lower case -> its body.
  std::map<std::string, std::string> components;
  static const std::regex component(R"(var (\w+)Icon = /\*#__PURE__\*/forwardRef\(function)");
  for (auto it = std::sregex_iterator(bundle.begin(), bundle.end(), component); it != std::sregex_iterator(); ++it) {
    auto start = static_cast<std::size_t>(it->position(0));
    std::size_t end = bundle.find("\n});\n", start);
    if (end == std::string::npos) die((*it)[1].str() + "Icon: no end");
    if (!components.emplace(lower((*it)[1].str()), bundle.substr(start, end - start + 1)).second) {
      die((*it)[1].str() + "Icon: defined twice");
    }
  }

  std::vector<std::string> names;
  static const std::regex entry(R"rx("([a-z0-9-]+)": "icons/15/([a-z0-9-]+)\.svg")rx");
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), entry); it != std::sregex_iterator(); ++it) {
    if ((*it)[1] != (*it)[2]) die("manifest entry " + (*it)[1].str() + " names another file");
    names.push_back((*it)[1].str());
  }
  if (names.empty()) die("the manifest names no icon");

  std::filesystem::create_directories(out_dir);
  std::size_t written = 0;
  for (const auto& name : names) {
    auto variant = icon_names::variant_name(name);
    if (!variant) die("\"" + name + "\" is not an icon name");
    auto found = components.find(lower(*variant));
    if (found == components.end()) die("no component draws " + name);
    std::string svg = icon_svg(found->second, name);
    components.erase(found);
    auto path = out_dir / (name + ".svg");
    std::string old;
    if (std::ifstream in(path, std::ios::binary); in) {
      std::stringstream text;
      text << in.rdbuf();
      old = text.str();
    }
    if (old != svg) {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << svg;
      if (!out) die("cannot write " + path.string());
    }
    ++written;
  }
  if (!components.empty()) die("the manifest does not name the component " + components.begin()->first);
  std::printf("radix_svgs: %zu icons\n", written);
  return 0;
}
