#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line_parser.h"

#include <algorithm>
#include <cstdint>

#include "xjson/value/escapes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ai::provider::open_ai::chat_completions_api {
namespace {

// The room past a string's bytes that copying them 16 at a time writes into.
constexpr std::size_t kCopySlack = 16;

bool is_stop(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Copies the bytes from `p` to the first quote, backslash or control character (or `end`) to
// `to`, and answers where that byte is. May write up to kCopySlack bytes past what it copies.
const char* copy_plain(const char* p, const char* end, char*& to) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
    __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                 _mm_cmpeq_epi8(_mm_min_epu8(v, control), v));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (mask != 0) {
      auto n = static_cast<unsigned>(__builtin_ctz(mask));
      p += n;
      to += n;
      return p;
    }
    p += 16;
    to += 16;
  }
#endif
  for (; p != end && !is_stop(static_cast<unsigned char>(*p)); ++p, ++to) *to = *p;
  return p;
}

// The code point of the four hex digits at `p`, or -1.
std::int32_t hex4(const char* p) {
  std::uint32_t cp = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint8_t digit = xjson::detail::kHexDigits[static_cast<unsigned char>(p[i])];
    if (digit > 15) return -1;
    cp = cp << 4 | digit;
  }
  return static_cast<std::int32_t>(cp);
}

// The text of the JSON string whose opening quote lies just before `p`, unescaped into `out`
// (room for the bytes to `end` and kCopySlack more) as the JSON reader reads it, `size` bytes of
// it; answers the byte after the closing quote. Null for a string the reader refuses, and for the
// escapes of surrogates, which this leaves to the reader. The bytes are UTF-8 (see parse()), and
// stay so cut at quotes and backslashes, so the text needs no check of its own.
const char* unescape_string(const char* p, const char* end, char* out, std::size_t& size) {
  char* to = out;
  for (;;) {
    p = copy_plain(p, end, to);
    if (p == end) return nullptr;
    if (*p == '"') break;
    if (*p != '\\' || end - p < 2) return nullptr;  // a control character, or an escape cut short
    if (int c = xjson::detail::one_letter_escape(p[1]); c >= 0) {
      *to++ = static_cast<char>(c);
    } else {
      std::int32_t cp = p[1] != 'u' || end - p < 6 ? -1 : hex4(p + 2);
      if (cp < 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return nullptr;
      to = xjson::detail::put_utf8(to, static_cast<std::uint32_t>(cp));
      p += 4;
    }
    p += 2;
  }
  size = static_cast<std::size_t>(to - out);
  return p + 1;
}

}  // namespace

vara::Result<StreamLine> StreamLineParser::parse(std::string_view text) {
  StreamLine line;
  if (read_as_remembered(text, std::get<ChunkText>(line))) {
    xjson::detail::check_read(text, line);
    return line;
  }
  {
    xjson::TextReader in(text, scratch_);
    ChunkText chunk;
    ContentSpan span;
    if (read_chunk(in, chunk, span) && in.finish()) {
      if (span.strings == 1 && chunk.content) remember(text, span, chunk);
      line = std::move(chunk);
      xjson::detail::check_read(text, line);
      return line;
    }
  }
  // An error object, a record given as an array, or a failure: the records decide.
  return xjson::from_str<StreamLine>(text, scratch_);
}

bool StreamLineParser::read_as_remembered(std::string_view text, ChunkText& out) {
  // The opening quote is remembered: a remembered line holds at least the closing one too.
  if (before_.empty() || text.size() <= before_.size() + after_.size()) return false;
  if (!text.starts_with(before_) || !text.ends_with(after_)) return false;
  // Reading the bytes before the string leaves the reader where the remembered line left it, at
  // the opening quote; the string must end exactly where the remembered bytes after it begin,
  // which the reader then reads as it read them before. The string is scanned to a step past
  // that end (a string running on beyond it is not one of the remembered line anyway), in wide
  // steps, and unescaped straight into the room its text then shares with those of the lines
  // before it.
  const char* start = text.data() + before_.size();
  const char* string_end = text.data() + text.size() - after_.size();
  const char* scan_end = string_end + std::min(after_.size(), kCopySlack);
  char* room = texts_.room(static_cast<std::size_t>(scan_end - start) + kCopySlack);
  std::size_t size = 0;
  if (unescape_string(start, scan_end, room, size) != string_end) return false;
  out.has_choices = true;  // a content text lies in a choice
  out.finished = finished_;
  out.content = texts_.take(size);
  return true;
}

void StreamLineParser::remember(std::string_view text, const ContentSpan& span, const ChunkText& chunk) {
  auto offset = [&](const char* at) { return static_cast<std::size_t>(at - text.data()); };
  before_.assign(text.substr(0, offset(span.begin) + 1));
  after_.assign(text.substr(offset(span.end)));
  finished_ = chunk.finished;
}

}  // namespace ai::provider::open_ai::chat_completions_api
