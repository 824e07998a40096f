// The OpenAI text-to-speech body: the model, the text to read, the voice and the audio format,
// and the speed and the spoken instructions only when they are set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "xjson/xjson.h"

namespace ai::provider::open_ai {

// An enumerator holds no wire text of its own. Its pair in the Describe specialization below
// supplies it, so a new voice has to be added in both places.
enum class SpeechVoice : std::uint8_t { Alloy, Ash, Ballad, Coral, Echo, Fable, Onyx, Nova, Sage, Shimmer, Verse };
enum class SpeechFormat : std::uint8_t { Mp3, Opus, Aac, Flac, Wav, Pcm };

// A default-constructed request already picks the Alloy voice and Mp3, which leaves model and
// input as the two members a caller has to fill.
struct SpeechRequest {
  std::string model;
  std::string input;
  SpeechVoice voice = SpeechVoice::Alloy;
  SpeechFormat response_format = SpeechFormat::Mp3;
  // An empty optional differs from a set zero: 0.0 here is a set value and is written. No range is
  // checked in this struct.
  std::optional<double> speed;
  std::optional<std::string> instructions;
};

}  // namespace ai::provider::open_ai

template <>
struct xjson::Describe<ai::provider::open_ai::SpeechVoice> {
  static auto description() {
    using E = ai::provider::open_ai::SpeechVoice;
    // Each voice is paired with its lower-case JSON text, so Alloy is written as "alloy".
    return enumeration<E>("SpeechVoice", {{E::Alloy, "alloy"},
                                          {E::Ash, "ash"},
                                          {E::Ballad, "ballad"},
                                          {E::Coral, "coral"},
                                          {E::Echo, "echo"},
                                          {E::Fable, "fable"},
                                          {E::Onyx, "onyx"},
                                          {E::Nova, "nova"},
                                          {E::Sage, "sage"},
                                          {E::Shimmer, "shimmer"},
                                          {E::Verse, "verse"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::SpeechFormat> {
  static auto description() {
    using E = ai::provider::open_ai::SpeechFormat;
    return enumeration<E>(
        "SpeechFormat",
        {{E::Mp3, "mp3"}, {E::Opus, "opus"}, {E::Aac, "aac"}, {E::Flac, "flac"}, {E::Wav, "wav"}, {E::Pcm, "pcm"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::SpeechRequest> {
  static auto description() {
    using R = ai::provider::open_ai::SpeechRequest;
    // The quoted keys fix the JSON names. Renaming a member leaves the body unchanged as long as
    // its string stays the same.
    return record<R>("SpeechRequest", field("model", &R::model), field("input", &R::input), field("voice", &R::voice),
                     field("response_format", &R::response_format), field("speed", &R::speed),
                     field("instructions", &R::instructions));
  }
};
