#include "ai/xresponse/line_feeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vara/text/utf8.h"

namespace ai::xresponse {
namespace {

std::vector<std::uint16_t> expected_offsets(std::string_view bytes) {
  std::vector<std::uint16_t> offsets;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') offsets.push_back(static_cast<std::uint16_t>(i));
  return offsets;
}

// The offsets that a search writes for `size` bytes, in an array of exactly the room it asks for.
template <typename Search>
std::vector<std::uint16_t> found_offsets(std::size_t size, Search search) {
  std::vector<std::uint16_t> out(size + kLineFeedSlack, 0xFFFF);
  std::size_t count = search(out.data());
  EXPECT_LE(count, size);
  out.resize(count);
  return out;
}

TEST(FindLineFeeds, GivesTheOffsetOfEveryLineFeedAndNoOther) {
  // Every size around the 64-byte words, line feeds at both ends of each word and in between,
  // bytes that differ from a line feed by one bit, and a line feed just past the end that must
  // not be seen.
  std::string buffer;
  for (std::size_t i = 0; i < 300; ++i)
    buffer += (i % 64 == 0 || i % 64 == 63 || i % 7 == 3) ? '\n' : "\x0b\x8a\x0e"[i % 3];
  for (std::size_t size = 0; size < 260; ++size) {
    std::string bytes = buffer.substr(0, size) + '\n';
    auto found = found_offsets(size, [&](std::uint16_t* out) { return find_line_feeds(bytes.data(), size, out); });
    ASSERT_EQ(found, expected_offsets(std::string_view(bytes).substr(0, size))) << "size " << size;
  }
}

TEST(FindLineFeeds, AnUnalignedStartCountsFromItsFirstByte) {
  std::string bytes(200, 'a');
  bytes[1] = bytes[64] = bytes[65] = bytes[199] = '\n';
  for (std::size_t start = 0; start < 8; ++start) {
    std::string_view view = std::string_view(bytes).substr(start);
    auto found =
        found_offsets(view.size(), [&](std::uint16_t* out) { return find_line_feeds(view.data(), view.size(), out); });
    EXPECT_EQ(found, expected_offsets(view)) << "start " << start;
  }
}

// Whether some bytes appended make `bytes` UTF-8: only a character cut short at its end can be
// finished, by at most three continuation bytes.
bool can_be_finished(std::string_view bytes) {
  const char continuations[] = {'\x80', '\x8f', '\x90', '\x9f', '\xa0', '\xbf'};
  for (std::size_t cut = 0; cut < 4 && cut <= bytes.size(); ++cut) {
    if (!vara::is_valid_utf8(bytes.substr(0, bytes.size() - cut))) continue;
    std::string rest(bytes.substr(bytes.size() - cut));
    if (rest.empty()) return true;
    for (char a : continuations) {
      if (vara::is_valid_utf8(rest + a)) return true;
      for (char b : continuations) {
        if (vara::is_valid_utf8(rest + a + b)) return true;
        for (char c : continuations)
          if (vara::is_valid_utf8(rest + a + b + c)) return true;
      }
    }
  }
  return false;
}

// The end of the longest prefix of `bytes` that is whole characters, where the rest is one
// character cut short.
std::size_t whole_characters(std::string_view bytes) {
  for (std::size_t cut = 0; cut < 4 && cut <= bytes.size(); ++cut)
    if (vara::is_valid_utf8(bytes.substr(0, bytes.size() - cut))) return bytes.size() - cut;
  return bytes.size();
}

using Checking = std::size_t (*)(const char*, std::size_t, const char*&, std::uint16_t*);

// Checks `text` from `check_from` (an offset) in runs of `run` bytes, as the line splitter's
// windows do, and compares the answers and the line feeds with the byte-by-byte reference.
void expect_checked_like_the_reference(Checking check, const std::string& text, std::size_t check_from,
                                       std::size_t run) {
  const char* from = text.data() + check_from;
  for (std::size_t at = 0; at < text.size(); at += run) {
    std::size_t size = std::min(run, text.size() - at);
    if (text.data() + at + size <= from) continue;
    const char* valid_end = from;
    auto found = found_offsets(size, [&](std::uint16_t* out) { return check(text.data() + at, size, valid_end, out); });
    std::string_view view(text.data() + check_from, at + size - check_from);
    ASSERT_EQ(found, expected_offsets(std::string_view(text).substr(at, size))) << "at " << at;
    if (!valid_end) {
      ASSERT_FALSE(can_be_finished(view)) << "a fault reported in a text that can be finished, at " << at;
      return;
    }
    ASSERT_EQ(static_cast<std::size_t>(valid_end - view.data()), whole_characters(view)) << "at " << at;
    ASSERT_TRUE(vara::is_valid_utf8(std::string_view(view.data(), static_cast<std::size_t>(valid_end - view.data()))))
        << "at " << at;
    from = valid_end;  // the check goes on from there, as the line splitter's does
  }
}

// Characters of one to four bytes, each kind of fault (overlong forms, surrogates, code points
// above U+10FFFF, lone and missing continuation bytes, bytes that never occur) and line feeds.
const std::vector<std::string>& pieces() {
  static const std::vector<std::string> all = {
      "a", "\n", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf", "\xed\x9f\xbf", "\xee\x80\x80",
      "\xc2\x80", "\xef\xbf\xbf",
      // faults
      "\xc0\xaf", "\xc1\xbf", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xed\xbf\xbf", "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80",
      "\xf5\x80\x80\x80", "\xff", "\xfe", "\x80", "\xbf", "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xc3\xa9\xa9"};
  return all;
}

// Texts of many pieces, mostly valid, with a fault or a character cut short here and there.
std::vector<std::string> checked_texts() {
  std::mt19937 random(28);
  std::vector<std::string> texts;
  const auto& all = pieces();
  for (int t = 0; t < 100; ++t) {
    std::string text;
    std::size_t length = 40 + random() % 400;
    while (text.size() < length) {
      std::size_t piece = random() % 100 < 97 ? random() % 10 : random() % all.size();
      text += all[piece];
    }
    texts.push_back(std::move(text));
  }
  // Every piece after every other, at each place around a 32-byte half and a 64-byte block.
  for (const auto& a : all)
    for (const auto& b : all)
      for (std::size_t pad : {30, 31, 63}) texts.push_back(std::string(pad, 'x') + a + b + std::string(5, 'y') + a);
  return texts;
}

TEST(FindLineFeedsCheckingUtf8, AgreesWithTheWholeTextCheckWhereverTheRunsAndTheCheckStart) {
  for (Checking check : {&find_line_feeds_checking_utf8, &detail::find_line_feeds_checking_utf8_portable}) {
    for (const auto& text : checked_texts()) {
      for (std::size_t run : {64, 8192}) {
        for (std::size_t check_from : {std::size_t{0}, std::size_t{33}, text.size() / 2}) {
          if (check_from >= text.size()) continue;
          expect_checked_like_the_reference(check, text, check_from, run);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(FindLineFeedsCheckingUtf8, NeverReadsBeforeTheCheckStart) {
  // Bytes before the start that would be a fault with what follows: a lead that the run's first
  // byte would wrongly continue, and a stray continuation byte.
  for (std::string before : {"\xe2", "\xf0\x9f", "\x80\x80\x80"}) {
    std::string text = before + "\x82" + std::string(100, 'a');
    for (Checking check : {&find_line_feeds_checking_utf8, &detail::find_line_feeds_checking_utf8_portable}) {
      std::vector<std::uint16_t> offsets(200);
      const char* run = text.data() + before.size();
      const char* from = run;
      check(run, text.size() - before.size(), from, offsets.data());
      EXPECT_EQ(from, nullptr) << "a lone continuation byte";
      std::string valid = before + std::string(100, 'b');
      run = from = valid.data() + before.size();
      check(run, 100, from, offsets.data());
      EXPECT_EQ(from, run + 100);
    }
  }
}

}  // namespace
}  // namespace ai::xresponse
