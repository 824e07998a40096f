// Media sources: what the player may be given (an "http://", "https://" or "file:" URL, or an
// absolute file path) turned into the one URL form the backend opens, and that URL turned into
// what the decoder reads, with the protocols it may use for it.
#pragma once

#include <string>
#include <string_view>

#include "vara/error/error.h"

namespace video {

// Text beginning "http://", "https://" or "file:" stays as it is; any other scheme (two or more
// ASCII letters or digits before the first colon) fails with "unsupported media scheme: " and
// the scheme; anything else must be an absolute path, which becomes a "file://" URL with
// percent-encoded segments, or fails with "invalid file path: " and the text. Every failure is
// wrapped in "failed to normalize media source URL".
vara::Result<std::string> normalize_media_source(std::string_view source);

// Where the decoder reads a normalised URL: the address it opens and the only protocols it may
// use (so that a local file never reaches the network and a stream never reads local files).
struct DecoderInput {
  std::string address;
  std::string protocols;
  bool operator==(const DecoderInput&) const = default;
};

// A "file://" URL must name this machine (no host, or "localhost"); its path is percent-decoded.
vara::Result<DecoderInput> decoder_input(std::string_view normalized_url);

}  // namespace video
