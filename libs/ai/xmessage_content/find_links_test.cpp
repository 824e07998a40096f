/*
 * Tables of inputs and expected outputs pin down which addresses find_links picks out of a text
 * and how file_path_to_url spells a path as a file URL, each case printing its input on failure.
 */
#include "ai/xmessage_content/find_links.h"

#include <gtest/gtest.h>

#include "ai/xmessage_content/file_path_to_url.h"

namespace ai::xmessage_content {
namespace {

// Copies the results into std::string so that they compare directly with the literals in the
// table.
std::vector<std::string> links(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& link : find_links(text)) out.push_back(link.str());
  return out;
}

TEST(FindLinks, FindsAddressesWithAndWithoutSchemeExactlyAsWritten) {
  struct Case {
    std::string_view text;
    std::vector<std::string> expected;
  };
  for (const auto& [text, expected] : std::vector<Case>{
           {"read https://Example.com/a?b=1#c then docs.rs/fmt/latest please",
            {"https://Example.com/a?b=1#c", "docs.rs/fmt/latest"}},
           {"twice: a.test/x and a.test/x", {"a.test/x", "a.test/x"}},
           {"end of sentence example.org. (see www.example.net/page) or [http://h.test/(x)]",
            {"example.org", "www.example.net/page", "http://h.test/(x)"}},
           {"localhost:8080 and http://127.0.0.1:8080/api", {"http://127.0.0.1:8080/api"}},
           {"unicode: münchen.de/straße and пример.рф", {"münchen.de/straße", "пример.рф"}},
           {"mail me at someone@example.com, pi is 3.14, e.g. this, v1.2.3", {}},
           {"file names: main.cpp, config.json, README.md, node.js and main.cpp:42", {}},
           {"https://example.com/x www.example.com example.com/path example.io",
            {"https://example.com/x", "www.example.com", "example.com/path"}},
           {"", {}},
           {"no links here at all", {}},
       }) {
    EXPECT_EQ(links(text), expected) << text;
  }
}

TEST(FilePathToUrl, EncodesEachComponentOfAnAbsolutePath) {
  struct Case {
    std::string_view path, url;
  };
  for (const auto& [path, url] : {
           Case{"/home/ada/My Files/report 1.pdf", "file:///home/ada/My%20Files/report%201.pdf"},
           Case{"/", "file:///"},
           Case{"/tmp/a#b?c%d/é", "file:///tmp/a%23b%3Fc%25d/%C3%A9"},
           Case{"notes.txt", "file://notes.txt"},
           Case{"dir\\name", "file://dir\\name"},
       }) {
    EXPECT_EQ(file_path_to_url(vara::SharedString(path)).view(), url) << path;
  }
}

}  // namespace
}  // namespace ai::xmessage_content
