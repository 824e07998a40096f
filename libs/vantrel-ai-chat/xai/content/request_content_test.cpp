/*
 * Checks the request form of stored parts against real files in a temporary folder, and the
 * conversion of HTML to Markdown on small pages, on very deep ones and for its memory use. The
 * first test compares the converted parts by position, so a part that is wrongly kept or dropped
 * shifts all those after it. The memory test runs the conversion in a forked child: the exit code
 * says whether the text was right, and the peak memory of that child is the figure judged.
 */
#include "vantrel-ai-chat/xai/content/request_content.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "vantrel-ai-chat/xai/content/html_to_markdown.h"
#include "vara/base64/base64.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::xai {
namespace {

using vara::SharedString;
using xcontent::Content;
using xcontent::File;
using xcontent::FileType;
using xcontent::Part;

// A one-page PDF whose page shows `text`, with a correct cross-reference table.
std::string pdf_showing(std::string_view text) {
  // The text goes between the parentheses of a PDF string as it is, so it must hold no backslash
  // and no unbalanced parenthesis.
  std::string stream = fmt::format("BT /F1 24 Tf 72 720 Td ({}) Tj ET", text);
  // The object at index i gets the number i + 1, and references such as "4 0 R" rely on this
  // order: catalog, page tree, page, content stream, font.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      fmt::format("<< /Length {} >>\nstream\n{}\nendstream", stream.size(), stream),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the byte at which "N 0 obj" begins; the first
    // is 9, the length of the header line.
    offsets.push_back(pdf.size());
    pdf += fmt::format("{} 0 obj\n{}\nendobj\n", i + 1, objects[i]);
  }
  std::size_t xref = pdf.size();
  // The table counts the free entry 0 as well, so five objects give 6. The blank before each line
  // end matters: a cross-reference entry must be exactly 20 bytes long.
  pdf += fmt::format("xref\n0 {}\n0000000000 65535 f \n", objects.size() + 1);
  for (auto offset : offsets) pdf += fmt::format("{:010} 00000 n \n", offset);
  pdf += fmt::format("trailer\n<< /Size {} /Root 1 0 R >>\nstartxref\n{}\n%%EOF\n", objects.size() + 1, xref);
  return pdf;
}

Part file(const std::filesystem::path& path, std::optional<std::string> name, FileType type) {
  return Part::file(File{SharedString(path.string()), name ? std::optional(SharedString(*name)) : std::nullopt, type});
}

TEST(RequestContent, EachStoredPartBecomesWhatAModelReads) {
  xfile::test::TempDir dir;
  auto png = dir.write("a.png", xfile::test::png_bytes());
  auto pdf = dir.write("b.pdf", pdf_showing("Quarterly numbers"));
  auto txt = dir.write("c.txt", "plain notes");
  auto mp4 = dir.write("d.mp4", xfile::test::iso_media_bytes("isom"));
  // A video whose bytes happen to be UTF-8 is still a video, and text that is no longer UTF-8
  // cannot be sent.
  auto utf8_mp4 = dir.write("e.mp4", std::string("\0\0\0\x18"
                                                 "ftypisom",
                                                 12) +
                                         std::string(4096, 'a'));
  // The byte 0xFF occurs nowhere in valid UTF-8, so this file can be read but not sent as text.
  auto binary_txt = dir.write("f.txt", "notes \xff\xfe");
  Content stored = Content::parts({
      Part::text("Look"),
      file(png, "a.png", FileType::PNG),
      file(pdf, "report.pdf", FileType::PDF),
      file(txt, std::nullopt, FileType::TXT),
      file(mp4, "clip.mp4", FileType::MP4),
      file(utf8_mp4, "text-like.mp4", FileType::MP4),
      file(binary_txt, "changed.txt", FileType::TXT),
      file(dir.path() / "deleted.png", "deleted.png", FileType::PNG),
      Part::link(xcontent::Link{
          SharedString("https://example.com/p"),
          SharedString("<html><head><title>T</title><script>x()</script></head>"
                       "<body><nav>menu</nav><h1>Title</h1><p>Some <b>bold</b> text.</p></body></html>")}),
  });
  Content request = to_request_content(stored);
  const auto& parts = *request.as_parts();
  // Nine parts go in and four are left out: both videos, the text with broken bytes and the image
  // that was never written. The check is an ASSERT because the lines below index up to 4.
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[0], Part::text("Look"));
  EXPECT_EQ(parts[1], (Part{Part::Base64File{SharedString(vara::encode_base64(xfile::test::png_bytes()))}}));
  const auto& pdf_text = std::get<Part::Text>(parts[2].kind).text.str();
  // A reverse search from position 0 can match only at the very start, so this tests the prefix.
  // The page's own text is merely searched for, so blanks or line ends around it do not matter.
  EXPECT_EQ(pdf_text.rfind("File name: report.pdf:\n\nFile content: ", 0), 0u) << pdf_text;
  EXPECT_NE(pdf_text.find("Quarterly numbers"), std::string::npos) << pdf_text;
  // A file stored without a name keeps the same frame with an empty name, hence the two colons.
  EXPECT_EQ(parts[3], Part::text("File name: :\n\nFile content: plain notes"));
  EXPECT_EQ(parts[4], Part::text("Link url: https://example.com/p\n\nLink content: # Title\n\nSome **bold** text."));
  // Plain text passes as it is.
  EXPECT_EQ(to_request_content(Content::text("Hello")), Content::text("Hello"));
}

TEST(HtmlToMarkdown, KeepsTheStructureAndDropsWhatIsNotText) {
  struct Case {
    std::string_view html, markdown;
  };
  // Runs of blanks collapse to one in the first case but survive inside "pre". The pipe in a table
  // cell has to come out escaped, since a bare one would end the cell.
  for (const auto& [html, markdown] : std::vector<Case>{
           {"<p>one   two\n three</p><p>four</p>", "one two three\n\nfour"},
           {"<ul><li>a</li><li>b <i>c</i></li></ul>", "- a\n- b *c*"},
           {"<ol><li>x</li><li>y</li></ol>", "1. x\n2. y"},
           {"<blockquote><p>said</p></blockquote>", "> said"},
           {"<pre><code>int  x;\n  y();</code></pre>", "```\nint  x;\n  y();\n```"},
           {"<p>see <a href=\"https://a.test/x\">the doc</a> and <code>f()</code></p>",
            "see [the doc](https://a.test/x) and `f()`"},
           {"<table><tr><th>k</th><th>v</th></tr><tr><td>a|b</td><td>1</td></tr></table>",
            "| k | v |\n| --- | --- |\n| a\\|b | 1 |"},
           {"<style>p{}</style><form><input></form><iframe src=x></iframe><p>only this</p>", "only this"},
           {"", ""},
       }) {
    EXPECT_EQ(html_to_markdown(html), markdown) << html;
  }
}

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(HtmlToMarkdown, ADeeplyNestedPageKeepsItsTextBelowTheDepthItConverts) {
  // 30,000 nested blocks would need a far deeper stack than a thread has, converted one by one.
  std::string closed =
      repeated("<div>", 30'000) + "<p>deep <b>text</b></p>" + repeated("</div>", 30'000) + "<p>after</p>";
  // The bold text lies below the cut, so its words stay but its asterisks are lost. The paragraph
  // after the closing tags is converted as a block of its own again.
  EXPECT_EQ(html_to_markdown(closed), "deep text\n\nafter");
  // Structure above the cut is still converted; lists and tables nest their depth too.
  std::string lists = "<h1>Top</h1>" + repeated("<ul><li>", 5'000) + "leaf" + repeated("</li></ul>", 5'000);
  auto markdown = html_to_markdown(lists);
  EXPECT_EQ(markdown.rfind("# Top\n\n-", 0), 0u) << markdown.substr(0, 40);
  // How the leaf is laid out 5,000 lists down is left open; only the loss of its text would fail.
  EXPECT_NE(markdown.find("leaf"), std::string::npos);
  std::string tables = repeated("<table><tr><td>", 3'000) + "cell" + repeated("</td></tr></table>", 3'000);
  EXPECT_NE(html_to_markdown(tables).find("cell"), std::string::npos);
}

// The resident memory a child process needed beyond what it had when it was forked.
long peak_growth_kib(const std::function<void()>& work) {
  long at_fork = 0;
  {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      // For a line like "VmRSS:   5120 kB" the label's six characters are cut off, and stol skips
      // the blanks and stops at the unit. If there is no such line, at_fork stays 0 and the whole
      // peak counts as growth.
      if (line.rfind("VmRSS:", 0) == 0) at_fork = std::stol(line.substr(6));
    }
  }
  pid_t child = fork();
  if (child == 0) {
    work();
    // Unlike exit, this skips the exit handlers and the flushing of buffers copied from the
    // parent, so the test program is not wound up a second time.
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Linux gives ru_maxrss in KiB, the unit of VmRSS, so the two can be subtracted directly.
  return usage.ru_maxrss - at_fork;
}

TEST(HtmlToMarkdown, UnclosedBlocksCostNoCopiesOfTheOpenElements) {
  // 40 KB of unclosed blocks: every one of them is a parse error.
  std::string page = repeated("<div>", 8'000) + "end";
  long growth = peak_growth_kib([&] {
    // A failed EXPECT would be recorded only in the child's own memory and lost, so a wrong result
    // is passed on as exit code 1, which the parent checks.
    if (html_to_markdown(page) != "end") _exit(1);
  });
  // The limit is 64 MiB. Keeping a copy of the open elements for each of the 8,000 blocks would
  // take about 8,000 x 8,000 / 2 = 32 million entries.
  EXPECT_LT(growth, 64 * 1024) << "KiB";
}

}  // namespace
}  // namespace vantrel_ai_chat::xai
