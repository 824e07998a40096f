/*
 * Turns PNM, farbfeld, QOI, Radiance HDR and DDS data into one frame of 8-bit R, G, B, A pixels.
 * The decoders share one order of work: signature and header, image size, budget, then how much
 * data that size needs at the least, and only after that the allocation, so a declared size too
 * big for the budget or the input is refused before memory is taken. Later reads lean on those
 * checks. Read positions never pass the end of the input, which keeps subtractions such as
 * `bytes.size() - pos` from wrapping. Failures come back as a DecodeResult with a message.
 */
#include "dore/image/simple_codecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/image/decode_support.h"

namespace dore {

namespace {

using decoding::be32;
using decoding::failure;
using decoding::le16;
using decoding::le32;
using decoding::one;
using decoding::over_budget;
using decoding::size_ok;

// A sample of 0..maxval scaled to 0..255, rounded.
std::uint8_t scale_sample(std::uint32_t value, std::uint32_t maxval) {
  // Adding half of `maxval` before dividing rounds to nearest: 1 of 2 gives (255 + 1) / 2 = 128.
  // `maxval` must not be 0 and `value` must not exceed it, or the result may no longer fit a byte;
  // callers check both.
  return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + maxval / 2) / maxval);
}

// ---- PNM ----

bool is_space(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A cursor over the input, shared by header and text raster. The words it returns are views into
// `bytes`, valid as long as the input is.
struct PnmReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  void skip_space_and_comments() {
    while (pos < bytes.size()) {
      if (is_space(bytes[pos])) {
        ++pos;
      } else if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else {
        break;
      }
    }
  }
  // Reads an unsigned decimal and stops at the first other byte without consuming it, so after 12
  // and a space the space is left for the caller to check. No digit, or a value above 32 bits,
  // gives nothing.
  std::optional<std::uint32_t> number() {
    skip_space_and_comments();
    std::uint64_t value = 0;
    std::size_t start = pos;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
      value = value * 10 + (bytes[pos] - '0');
      if (value > 0xffffffffull) return std::nullopt;
      ++pos;
    }
    if (pos == start) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }
  // Empty only at the end of the input, which is how the PAM header loop notices a missing ENDHDR.
  std::string_view word() {
    skip_space_and_comments();
    std::size_t start = pos;
    while (pos < bytes.size() && !is_space(bytes[pos])) ++pos;
    return {reinterpret_cast<const char*>(bytes.data()) + start, pos - start};
  }
  // Skips blanks but not the line feed, so an empty value stays empty instead of taking in the
  // next line; a trailing carriage return is trimmed off.
  std::string_view rest_of_line() {
    while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
    std::size_t start = pos;
    while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
    std::size_t end = pos;
    while (end > start && is_space(bytes[end - 1])) --end;
    return {reinterpret_cast<const char*>(bytes.data()) + start, end - start};
  }
};

struct PnmHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t depth = 0;  // channels: 1 gray, 2 gray + alpha, 3 RGB, 4 RGB + alpha
  std::uint32_t maxval = 0;
};

// Takes 1 to 4 samples; gray is spread over three channels and a missing alpha becomes 255. The
// unused tail of `v` stays unset, and no case reads it.
void put_pixel(std::uint8_t* out, std::span<const std::uint32_t> samples, std::uint32_t maxval) {
  std::uint8_t v[4];
  for (std::size_t i = 0; i < samples.size(); ++i) v[i] = scale_sample(samples[i], maxval);
  switch (samples.size()) {
    case 1: out[0] = out[1] = out[2] = v[0], out[3] = 255; break;
    case 2: out[0] = out[1] = out[2] = v[0], out[3] = v[1]; break;
    case 3: out[0] = v[0], out[1] = v[1], out[2] = v[2], out[3] = 255; break;
    default: std::memcpy(out, v, 4); break;
  }
}

// The raster of a binary PGM, PPM or PAM: samples of one byte, or two bytes big-endian above 255.
DecodeResult binary_raster(PnmReader& in, const PnmHeader& header) {
  std::size_t sample_bytes = header.maxval > 255 ? 2 : 1;
  std::size_t count = std::size_t{header.width} * header.height * header.depth;
  // Covers every read in the loop below, which has no check of its own: 2 × 1 RGB needs 6 bytes,
  // or 12 when samples take two.
  if (in.bytes.size() - in.pos < count * sample_bytes) return failure("PNM raster is truncated");
  std::vector<std::uint8_t> rgba(std::size_t{header.width} * header.height * 4);
  const std::uint8_t* p = in.bytes.data() + in.pos;
  std::array<std::uint32_t, 4> samples{};
  for (std::size_t i = 0; i < std::size_t{header.width} * header.height; ++i) {
    for (std::uint32_t c = 0; c < header.depth; ++c) {
      std::uint32_t s = sample_bytes == 2 ? (std::uint32_t(p[0]) << 8) | p[1] : p[0];
      p += sample_bytes;
      // A sample above the maximum would overflow the byte: 200 of 100 scales to 510, stored as
      // 254.
      if (s > header.maxval) return failure("PNM sample exceeds the maximum value");
      samples[c] = s;
    }
    put_pixel(&rgba[i * 4], std::span<const std::uint32_t>(samples.data(), header.depth), header.maxval);
  }
  return one(std::move(rgba), header.width, header.height);
}

DecodeResult decode_pam(PnmReader& in, const DecodeBudget& budget) {
  PnmHeader header;
  // The lines may come in any order, and a repeated one overwrites the earlier value. The flags
  // tell a missing line from one that says 0.
  bool have_width = false, have_height = false, have_depth = false, have_maxval = false;
  std::string_view tuple_type;
  for (;;) {
    std::string_view key = in.word();
    if (key.empty()) return failure("PAM header has no ENDHDR");
    if (key == "ENDHDR") break;
    if (key == "TUPLTYPE") {
      tuple_type = in.rest_of_line();
      continue;
    }
    std::optional<std::uint32_t> value = in.number();
    if (!value) return failure(std::string("PAM header value of ") + std::string(key) + " is not a number");
    if (key == "WIDTH") header.width = *value, have_width = true;
    else if (key == "HEIGHT") header.height = *value, have_height = true;
    else if (key == "DEPTH") header.depth = *value, have_depth = true;
    else if (key == "MAXVAL") header.maxval = *value, have_maxval = true;
    else return failure(std::string("PAM header has an unknown line ") + std::string(key));
  }
  if (!have_width || !have_height || !have_depth || !have_maxval) return failure("PAM header is incomplete");
  if (header.depth < 1 || header.depth > 4) return failure("PAM depth must be 1 to 4");
  if (header.maxval < 1 || header.maxval > 65535) return failure("PNM maximum value must be 1 to 65535");
  if (!size_ok(header.width, header.height)) return failure("PNM image size is invalid");
  if (auto e = over_budget(header.width, header.height, budget)) return failure(*e);
  (void)tuple_type;  // the depth alone says how to read the samples
  // The raster starts after the line feed that ends ENDHDR.
  if (in.pos >= in.bytes.size() || in.bytes[in.pos] != '\n') return failure("PAM header does not end with a line feed");
  // Exactly one byte is skipped, because a first sample of 0x0a would look like more white space.
  ++in.pos;
  return binary_raster(in, header);
}

}  // namespace

// The digit after P picks the kind: 1 to 3 are bitmap, gray and RGB as text, 4 to 6 the same in
// binary, and 7 is PAM, which has its own header.
DecodeResult decode_pnm(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '7') return failure("not a PNM image");
  char kind = static_cast<char>(bytes[1]);
  PnmReader in{bytes, 2};
  if (kind == '7') return decode_pam(in, budget);

  bool bitmap = kind == '1' || kind == '4';
  PnmHeader header;
  header.depth = kind == '3' || kind == '6' ? 3 : 1;
  std::optional<std::uint32_t> width = in.number();
  std::optional<std::uint32_t> height = in.number();
  // Bitmaps state no maximum. With 1, the samples 0 and 1 of a text bitmap scale to 0 and 255.
  std::optional<std::uint32_t> maxval = bitmap ? std::optional<std::uint32_t>(1) : in.number();
  if (!width || !height || !maxval) return failure("PNM header is malformed");
  header.width = *width;
  header.height = *height;
  header.maxval = *maxval;
  if (header.maxval < 1 || header.maxval > 65535) return failure("PNM maximum value must be 1 to 65535");
  if (!size_ok(header.width, header.height)) return failure("PNM image size is invalid");
  if (auto e = over_budget(header.width, header.height, budget)) return failure(*e);
  // One white-space byte separates the header from the raster.
  if (in.pos >= bytes.size() || !is_space(bytes[in.pos])) return failure("PNM header is malformed");
  ++in.pos;

  std::size_t pixels = std::size_t{header.width} * header.height;
  if (kind == '5' || kind == '6') return binary_raster(in, header);

  if (kind == '4') {
    // Packed bits, each row padded to a whole byte; 1 is black.
    std::size_t row_bytes = (std::size_t{header.width} + 7) / 8;
    // At width 10 a row takes (10 + 7) / 8 = 2 bytes, and the last 6 bits are padding.
    if (bytes.size() - in.pos < row_bytes * header.height) return failure("PNM raster is truncated");
    std::vector<std::uint8_t> rgba(pixels * 4);
    for (std::uint32_t y = 0; y < header.height; ++y) {
      const std::uint8_t* row = bytes.data() + in.pos + row_bytes * y;
      for (std::uint32_t x = 0; x < header.width; ++x) {
        std::uint8_t v = (row[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
        std::uint8_t* out = &rgba[(std::size_t{y} * header.width + x) * 4];
        out[0] = out[1] = out[2] = v;
        out[3] = 255;
      }
    }
    return one(std::move(rgba), header.width, header.height);
  }

  // Text samples take a byte each at the least.
  if ((bytes.size() - in.pos) / header.depth < pixels) return failure("PNM raster is too short for its image size");
  std::vector<std::uint8_t> rgba(pixels * 4);
  std::array<std::uint32_t, 4> samples{};
  for (std::size_t i = 0; i < pixels; ++i) {
    if (kind == '1') {
      // Text bits: one digit each, white space optional; 1 is black.
      in.skip_space_and_comments();
      if (in.pos >= bytes.size() || (bytes[in.pos] != '0' && bytes[in.pos] != '1')) {
        return failure("PNM raster is truncated or malformed");
      }
      // Inverted, because 1 means black while a full sample means white. Taking one digit at a
      // time lets `0110` be four pixels, where number() would read a single value.
      samples[0] = bytes[in.pos++] == '1' ? 0 : 1;
    } else {
      for (std::uint32_t c = 0; c < header.depth; ++c) {
        std::optional<std::uint32_t> s = in.number();
        if (!s) return failure("PNM raster is truncated or malformed");
        if (*s > header.maxval) return failure("PNM sample exceeds the maximum value");
        samples[c] = *s;
      }
    }
    put_pixel(&rgba[i * 4], std::span<const std::uint32_t>(samples.data(), header.depth), header.maxval);
  }
  return one(std::move(rgba), header.width, header.height);
}

// ---- Farbfeld: "farbfeld", width and height big-endian, then 16-bit big-endian R, G, B, A ----

DecodeResult decode_farbfeld(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "farbfeld", 8) != 0) return failure("not a farbfeld image");
  std::uint32_t width = be32(bytes.data() + 8);
  std::uint32_t height = be32(bytes.data() + 12);
  if (!size_ok(width, height)) return failure("farbfeld image size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);
  std::size_t pixels = std::size_t{width} * height;
  if (bytes.size() - 16 < pixels * 8) return failure("farbfeld pixel data is truncated");
  std::vector<std::uint8_t> rgba(pixels * 4);
  const std::uint8_t* p = bytes.data() + 16;
  for (std::size_t i = 0; i < pixels * 4; ++i, p += 2) rgba[i] = scale_sample((std::uint32_t(p[0]) << 8) | p[1], 65535);
  return one(std::move(rgba), width, height);
}

// ---- QOI ----

DecodeResult decode_qoi(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "qoif", 4) != 0) return failure("not a QOI image");
  std::uint32_t width = be32(bytes.data() + 4);
  std::uint32_t height = be32(bytes.data() + 8);
  std::uint8_t channels = bytes[12];
  std::uint8_t colorspace = bytes[13];
  if (channels != 3 && channels != 4) return failure("QOI channel count must be 3 or 4");
  if (colorspace > 1) return failure("QOI colour space is invalid");
  if (!size_ok(width, height)) return failure("QOI image size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);

  // A byte gives at most 62 pixels (a run).
  std::size_t pixels = std::size_t{width} * height;
  if ((bytes.size() - 14) * 62 < pixels) return failure("QOI data is too short for its image size");
  std::vector<std::uint8_t> rgba(pixels * 4);
  // Recently seen pixels by hash slot. Table and starting pixel are fixed by the format, as the
  // first bytes may refer to either.
  std::array<std::array<std::uint8_t, 4>, 64> index{};
  std::array<std::uint8_t, 4> px{0, 0, 0, 255};
  std::size_t pos = 14;
  std::uint32_t run = 0;
  auto need = [&](std::size_t n) { return bytes.size() - pos >= n; };
  for (std::size_t i = 0; i < pixels; ++i) {
    if (run > 0) {
      --run;
    } else {
      if (!need(1)) return failure("QOI data is truncated");
      std::uint8_t b1 = bytes[pos++];
      // The two full-byte tags come first: their top bits are 11, so they would otherwise pass for
      // runs of 63 and 64 pixels.
      if (b1 == 0xfe) {
        if (!need(3)) return failure("QOI data is truncated");
        px[0] = bytes[pos], px[1] = bytes[pos + 1], px[2] = bytes[pos + 2];
        pos += 3;
      } else if (b1 == 0xff) {
        if (!need(4)) return failure("QOI data is truncated");
        std::memcpy(px.data(), bytes.data() + pos, 4);
        pos += 4;
      } else if ((b1 & 0xc0) == 0x00) {
        // The top bits are 0, so `b1` itself is a slot from 0 to 63.
        px = index[b1];
      } else if ((b1 & 0xc0) == 0x40) {
        // Each 2-bit field is a difference from -2 to 1, and the cast wraps modulo 256: 0 with
        // field 1 gives 255.
        px[0] = static_cast<std::uint8_t>(px[0] + ((b1 >> 4) & 3) - 2);
        px[1] = static_cast<std::uint8_t>(px[1] + ((b1 >> 2) & 3) - 2);
        px[2] = static_cast<std::uint8_t>(px[2] + (b1 & 3) - 2);
      } else if ((b1 & 0xc0) == 0x80) {
        if (!need(1)) return failure("QOI data is truncated");
        std::uint8_t b2 = bytes[pos++];
        // Green moves by -32 to 31, and red and blue by that amount plus -8 to 7. For bytes 0xa5
        // 0x79, green gains 5, red 5 - 8 + 7 = 4 and blue 5 - 8 + 9 = 6.
        int vg = (b1 & 0x3f) - 32;
        px[0] = static_cast<std::uint8_t>(px[0] + vg - 8 + ((b2 >> 4) & 0x0f));
        px[1] = static_cast<std::uint8_t>(px[1] + vg);
        px[2] = static_cast<std::uint8_t>(px[2] + vg - 8 + (b2 & 0x0f));
      } else {
        // This pixel is the first of the run, so the field counts the others: 0xc0 is one pixel
        // and 0xfd is 62.
        run = b1 & 0x3f;
      }
      // The slot must follow the encoder's formula, or later index bytes pick wrong colours.
      // Opaque black lands in 255 × 11 mod 64 = 53.
      index[(px[0] * 3 + px[1] * 5 + px[2] * 7 + px[3] * 11) % 64] = px;
    }
    std::uint8_t* out = &rgba[i * 4];
    std::memcpy(out, px.data(), 4);
    // Only the output is forced opaque; `px` keeps its alpha, which the slot formula uses.
    if (channels == 3) out[3] = 255;
  }
  return one(std::move(rgba), width, height);
}

// ---- Radiance HDR: RGBE pixels, flat or run-length encoded per scanline ----

namespace {

// The three colours share one exponent: mantissa 128 with exponent 128 is 128 × 2^-8 = 0.5, stored
// as 128. Values above 1 clamp to 255, so brighter detail is lost, and exponent 0 means black.
std::uint8_t hdr_channel(std::uint8_t mantissa, std::uint8_t exponent) {
  if (exponent == 0) return 0;
  float value = std::ldexp(static_cast<float>(mantissa), int{exponent} - (128 + 8));
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Reads one scanline of `width` RGBE pixels into `line`; false on malformed or truncated data.
bool read_hdr_scanline(std::span<const std::uint8_t> bytes, std::size_t& pos, std::uint32_t width,
                       std::vector<std::uint8_t>& line) {
  auto need = [&](std::size_t n) { return bytes.size() - pos >= n; };
  if (!need(4)) return false;
  const std::uint8_t* head = bytes.data() + pos;
  // The run-length form opens with 2, 2 and the width big-endian, so 800 reads 2, 2, 3, 32. Widths
  // outside 8 to 32767 cannot use it, and anything else is read as flat pixels with these four
  // bytes left unconsumed.
  if (width >= 8 && width <= 0x7fff && head[0] == 2 && head[1] == 2 && !(head[2] & 0x80)) {
    if (((std::uint32_t(head[2]) << 8) | head[3]) != width) return false;
    pos += 4;
    // Each of the four components in turn, as runs or literal stretches.
    for (int c = 0; c < 4; ++c) {
      std::uint32_t x = 0;
      while (x < width) {
        if (!need(1)) return false;
        std::uint8_t count = bytes[pos++];
        // Above 128 is a run: 131 repeats the next byte 3 times. Otherwise that many literal bytes
        // follow.
        if (count > 128) {
          count = static_cast<std::uint8_t>(count - 128);
          if (!need(1) || x + count > width) return false;
          std::uint8_t value = bytes[pos++];
          for (std::uint8_t k = 0; k < count; ++k) line[(x++) * 4 + c] = value;
        } else {
          if (count == 0 || !need(count) || x + count > width) return false;
          for (std::uint8_t k = 0; k < count; ++k) line[(x++) * 4 + c] = bytes[pos++];
        }
      }
    }
    return true;
  }
  // Flat pixels, where (1, 1, 1, n) repeats the previous pixel (old run-length form).
  std::uint32_t x = 0;
  int shift = 0;
  while (x < width) {
    if (!need(4)) return false;
    const std::uint8_t* p = bytes.data() + pos;
    pos += 4;
    if (p[0] == 1 && p[1] == 1 && p[2] == 1) {
      // There is no pixel to repeat at the start of a line, and a fifth repeat in a row would
      // shift the count past 32 bits.
      if (x == 0 || shift > 24) return false;
      // Repeats in a row supply higher bytes of the count: 4 and then 1 give 4 + 256 = 260 copies.
      std::uint64_t count = std::uint64_t{p[3]} << shift;
      if (x + count > width) return false;
      for (std::uint64_t k = 0; k < count; ++k, ++x) std::memcpy(&line[x * 4], &line[(x - 1) * 4], 4);
      shift += 8;
    } else {
      std::memcpy(&line[x * 4], p, 4);
      ++x;
      shift = 0;
    }
  }
  return true;
}

}  // namespace

DecodeResult decode_hdr(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!text.starts_with("#?")) return failure("not a Radiance HDR image");
  // Header lines up to an empty line, then the resolution line.
  std::size_t pos = 0;
  auto next_line = [&]() -> std::optional<std::string_view> {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  next_line();
  for (;;) {
    std::optional<std::string_view> line = next_line();
    if (!line) return failure("HDR header is truncated");
    if (line->empty()) break;
    if (line->starts_with("FORMAT=") && *line != "FORMAT=32-bit_rle_rgbe") {
      return failure("HDR pixel format " + std::string(line->substr(7)) + " is not supported");
    }
  }
  std::optional<std::string_view> resolution = next_line();
  if (!resolution) return failure("HDR resolution line is missing");
  std::string line(*resolution);
  unsigned long height = 0;
  unsigned long width = 0;
  char tail = 0;
  // `tail` catches anything after the width, so a well-formed line converts exactly 2 items and
  // `-Y 2 +X 3x` converts 3.
  if (std::sscanf(line.c_str(), "-Y %lu +X %lu%c", &height, &width, &tail) != 2) {
    return failure("HDR orientation other than -Y +X is not supported");
  }
  // `unsigned long` can be wider than 32 bits, and the casts below need both values to fit.
  if (!size_ok(width, height) || width > 0xffffffffu || height > 0xffffffffu)
    return failure("HDR image size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);
  // A scanline takes four bytes at the least.
  if ((bytes.size() - pos) / 4 < height) return failure("HDR pixel data is too short for its image size");

  std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
  std::vector<std::uint8_t> scanline(std::size_t{width} * 4);
  for (std::size_t y = 0; y < height; ++y) {
    if (!read_hdr_scanline(bytes, pos, static_cast<std::uint32_t>(width), scanline)) {
      return failure("HDR pixel data is truncated or malformed");
    }
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* in = &scanline[x * 4];
      std::uint8_t* out = &rgba[(y * width + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = hdr_channel(in[c], in[3]);
      out[3] = 255;
    }
  }
  return one(std::move(rgba), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// ---- DDS: 4 × 4 blocks of DXT1, DXT3 or DXT5 ----

namespace {

std::array<std::uint8_t, 4> rgb565(std::uint16_t v) {
  return {static_cast<std::uint8_t>(((v >> 11) & 0x1f) * 255 / 0x1f),
          static_cast<std::uint8_t>(((v >> 5) & 0x3f) * 255 / 0x3f), static_cast<std::uint8_t>((v & 0x1f) * 255 / 0x1f),
          255};
}

// The 16 colours of a colour block; `three_colour` allows DXT1's mode with a transparent entry.
void colour_block(const std::uint8_t* block, bool three_colour, std::array<std::array<std::uint8_t, 4>, 16>& out) {
  std::uint16_t c0 = le16(block);
  std::uint16_t c1 = le16(block + 2);
  std::array<std::array<std::uint8_t, 4>, 4> palette{rgb565(c0), rgb565(c1), {}, {}};
  for (int c = 0; c < 3; ++c) {
    int a = palette[0][c];
    int b = palette[1][c];
    // The order of the two raw endpoints selects the mode. White then black gives 170 and 85 in
    // between; black then white, where allowed, gives 127 and a transparent black entry.
    if (c0 > c1 || !three_colour) {
      palette[2][c] = static_cast<std::uint8_t>((2 * a + b) / 3);
      palette[3][c] = static_cast<std::uint8_t>((a + 2 * b) / 3);
    } else {
      palette[2][c] = static_cast<std::uint8_t>((a + b) / 2);
      palette[3][c] = 0;
    }
  }
  palette[2][3] = 255;
  palette[3][3] = (c0 > c1 || !three_colour) ? 255 : 0;
  std::uint32_t indices = le32(block + 4);
  // Two bits a texel, lowest first, row by row from the top left: texel 5 uses bits 10 and 11.
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// Overwrites only alpha, so it has to follow colour_block, which sets all four bytes.
void dxt5_alpha(const std::uint8_t* block, std::array<std::array<std::uint8_t, 4>, 16>& out) {
  int a0 = block[0];
  int a1 = block[1];
  std::array<std::uint8_t, 8> alpha{static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
  // A larger first endpoint gives six steps in between (255 and 0: 218 first); otherwise there are
  // four steps plus fixed 0 and 255 (0 and 255: 51 first).
  if (a0 > a1) {
    for (int k = 1; k <= 6; ++k) alpha[k + 1] = static_cast<std::uint8_t>(((7 - k) * a0 + k * a1) / 7);
  } else {
    for (int k = 1; k <= 4; ++k) alpha[k + 1] = static_cast<std::uint8_t>(((5 - k) * a0 + k * a1) / 5);
    alpha[6] = 0;
    alpha[7] = 255;
  }
  std::uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= std::uint64_t{block[2 + i]} << (8 * i);
  for (int i = 0; i < 16; ++i) out[i][3] = alpha[(bits >> (3 * i)) & 7];
}

}  // namespace

DecodeResult decode_dds(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  constexpr std::size_t header_end = 128;
  if (bytes.size() < header_end || std::memcmp(bytes.data(), "DDS ", 4) != 0) return failure("DDS header is truncated");
  const std::uint8_t* b = bytes.data();
  if (le32(b + 4) != 124 || le32(b + 76) != 32) return failure("DDS header is invalid");
  std::uint32_t height = le32(b + 12);
  std::uint32_t width = le32(b + 16);
  constexpr std::uint32_t fourcc_flag = 0x4;
  std::string_view fourcc(reinterpret_cast<const char*>(b + 84), 4);
  int kind = !(le32(b + 80) & fourcc_flag) ? 0 : fourcc == "DXT1" ? 1 : fourcc == "DXT3" ? 3 : fourcc == "DXT5" ? 5 : 0;
  if (kind == 0) return failure("DDS pixel format is not supported");
  if (!size_ok(width, height)) return failure("DDS image size is invalid");
  if (auto e = over_budget(width, height, budget)) return failure(*e);

  // Rounded up, as blocks cover partial edges: width 5 takes 2 blocks.
  std::size_t blocks_x = (std::size_t{width} + 3) / 4;
  std::size_t blocks_y = (std::size_t{height} + 3) / 4;
  std::size_t block_bytes = kind == 1 ? 8 : 16;
  // Data beyond the first image, such as smaller mip levels, is left unread.
  if (bytes.size() - header_end < blocks_x * blocks_y * block_bytes) return failure("DDS pixel data is truncated");

  std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
  std::array<std::array<std::uint8_t, 4>, 16> texels{};
  const std::uint8_t* block = b + header_end;
  for (std::size_t by = 0; by < blocks_y; ++by) {
    for (std::size_t bx = 0; bx < blocks_x; ++bx, block += block_bytes) {
      if (kind == 1) {
        colour_block(block, true, texels);
      } else {
        // The alpha half comes first in a 16-byte block, and its colours use the four-colour mode
        // whatever the endpoint order.
        colour_block(block + 8, false, texels);
        if (kind == 3) {
          // Four bits a texel, low half first; × 17 maps 15 to 255. Texel 3 is the high half of
          // byte 1.
          for (int i = 0; i < 16; ++i)
            texels[i][3] = static_cast<std::uint8_t>(((block[i / 2] >> (4 * (i % 2))) & 0xf) * 17);
        } else {
          dxt5_alpha(block, texels);
        }
      }
      for (std::size_t i = 0; i < 16; ++i) {
        std::size_t x = bx * 4 + i % 4;
        std::size_t y = by * 4 + i / 4;
        // Blocks at the right and bottom edges may reach past the image, and those texels are
        // dropped: at width 5 the second block keeps one column.
        if (x < width && y < height) std::memcpy(&rgba[(y * width + x) * 4], texels[i].data(), 4);
      }
    }
  }
  return one(std::move(rgba), width, height);
}

}  // namespace dore
