/*
 * Runs find_links over sample sentences and compares the text of the links it returns, in order,
 * with the expected addresses. A helper cuts those pieces out by their byte offsets, so is_email
 * is not compared.
 */
#include "headless/components/rich_text/xmarkdown/url_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace headless::rich_text {
namespace {

std::vector<std::string> found(std::string_view text) {
  std::vector<std::string> out;
  for (const FoundLink& link : find_links(text)) out.emplace_back(text.substr(link.start, link.end - link.start));
  return out;
}

TEST(UrlFinder, FindsAddressesWithoutTheirSentencePunctuation) {
  EXPECT_THAT(found("see https://x.com/a_b and q@r.com."), testing::ElementsAre("https://x.com/a_b", "q@r.com"));
  // The comma goes first; then ")" is cut while closers outnumber openers: two against one drops
  // the last, one against one stays.
  EXPECT_THAT(found("(see https://en.wikipedia.org/wiki/Foo_(bar)), then"),
              testing::ElementsAre("https://en.wikipedia.org/wiki/Foo_(bar)"));
  EXPECT_THAT(found("go to http://example.com/path?q=1&r=2!"), testing::ElementsAre("http://example.com/path?q=1&r=2"));
  EXPECT_THAT(found("https://bücher.de/straße ok"), testing::ElementsAre("https://bücher.de/straße"));
}

TEST(UrlFinder, NeedsASchemeAndADottedMailDomain) {
  EXPECT_THAT(found("www.example.com and example.com"), testing::IsEmpty());
  EXPECT_THAT(found("user@localhost"), testing::IsEmpty());
  EXPECT_THAT(found("://nothing before"), testing::IsEmpty());
  EXPECT_THAT(found("a.b@c.d.e-f.org"), testing::ElementsAre("a.b@c.d.e-f.org"));
}

TEST(UrlFinder, AnAddressInsideAUrlIsPartOfIt) {
  // The search resumes at the end of the web address, so the "@" inside it is never tried as mail.
  EXPECT_THAT(found("ftp://me@host.org/x y@z.io"), testing::ElementsAre("ftp://me@host.org/x", "y@z.io"));
}

TEST(UrlFinder, ColonsAndAtSignsThatStartNoAddressAreSteppedOver) {
  EXPECT_THAT(found("at 10:30, a@b and @x: see http://a.org: mail x@y.com@z, ok:// no"),
              testing::ElementsAre("http://a.org", "x@y.com"));
  EXPECT_THAT(found("::@@ https://a.io@b.io q@r.io:80 https://c.io"),
              testing::ElementsAre("https://a.io@b.io", "q@r.io", "https://c.io"));
  // Two colons and one spaced "@" per repeat give 6000 rejected candidates before the real
  // address.
  std::string long_text;
  for (int i = 0; i < 2000; ++i) long_text += "note: the figures @ noon, ratio 3:2; ";
  long_text += "then https://end.example/x.";
  EXPECT_THAT(found(long_text), testing::ElementsAre("https://end.example/x"));
}

}  // namespace
}  // namespace headless::rich_text
