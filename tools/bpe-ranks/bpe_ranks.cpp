// Writes the rank table of a byte-pair vocabulary (libs/bpe-tokenizer/table/rank_table.h) from a
// tokenizer data file: a JSON object with the pre-tokenisation pattern `pat_str`, the
// `special_tokens` (text to rank) and `bpe_ranks`, a space-separated listing that opens with
// "!" and the first rank, followed by the tokens in rank order, each in padded standard base64.
// The build fails unless the listing holds exactly the expected number of distinct tokens.
//
//   bpe_ranks <data file .json> <output table> <expected token count>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bpe-tokenizer/table/rank_table.h"
#include "vara/base64/base64.h"
#include "xjson/xjson.h"

namespace {

struct DataFile {
  std::string pat_str;
  std::map<std::string, std::uint32_t> special_tokens;
  std::string bpe_ranks;
};

}  // namespace

template <>
struct xjson::Describe<DataFile> {
  static auto description() {
    return record<DataFile>("DataFile", field("pat_str", &DataFile::pat_str),
                            field("special_tokens", &DataFile::special_tokens),
                            field("bpe_ranks", &DataFile::bpe_ranks));
  }
};

namespace {

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "bpe_ranks: %s\n", message.c_str());
  std::exit(1);
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) die("usage: bpe_ranks <data file .json> <output table> <expected token count>");
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) die(std::string("cannot read ") + argv[1]);
  std::stringstream text;
  text << input.rdbuf();
  auto data = xjson::from_str<DataFile>(text.str());
  if (!data) die(std::string(argv[1]) + ": " + data.error().chain());
  std::size_t expected = std::strtoull(argv[3], nullptr, 10);

  std::vector<std::string_view> listing = words(data->bpe_ranks);
  if (listing.size() < 2 || listing[0] != "!") die("bpe_ranks does not open with \"!\" and the first rank");
  char* end = nullptr;
  std::string first_text(listing[1]);
  unsigned long long first = std::strtoull(first_text.c_str(), &end, 10);
  if (first_text.empty() || *end != '\0') die("bpe_ranks opens with an invalid first rank: " + first_text);

  std::vector<bpe_tokenizer::OwnedToken> tokens;
  for (std::size_t i = 2; i < listing.size(); ++i) {
    auto bytes = vara::decode_base64(listing[i]);
    if (!bytes) die("token " + std::to_string(i - 2) + " is not base64: " + std::string(listing[i]));
    tokens.push_back({std::move(*bytes), static_cast<bpe_tokenizer::Rank>(first + (i - 2))});
  }
  if (tokens.size() != expected) {
    die("found " + std::to_string(tokens.size()) + " tokens, expected " + std::to_string(expected));
  }
  std::vector<bpe_tokenizer::OwnedSpecialToken> specials;
  for (const auto& [special, rank] : data->special_tokens) specials.push_back({special, rank});

  auto table = bpe_tokenizer::write_rank_table(data->pat_str, std::move(specials), std::move(tokens));
  if (!table) die(table.error().chain());
  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  output.write(table->data(), static_cast<std::streamsize>(table->size()));
  if (!output.flush()) die(std::string("cannot write ") + argv[2]);
  return 0;
}
