// Replicate's prediction records: the image prediction request with its input, and the
// prediction reply with its status and output URLs. Unset members are left out when writing;
// unknown members are ignored when reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "xjson/xjson.h"

namespace ai::provider::replicate {

// Only the prompt is always written. For the optional members, unset and zero differ: a seed of 0
// is sent as 0, while an unset seed is left out altogether.
struct ImageInput {
  std::string prompt;
  std::optional<std::string> aspect_ratio;
  std::optional<std::string> size;
  std::optional<std::uint64_t> num_outputs;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> image;
  std::optional<double> guidance_scale;
  std::optional<std::uint64_t> num_inference_steps;
  std::optional<std::string> negative_prompt;
  std::optional<std::string> output_format;
  std::optional<std::uint64_t> output_quality;
  std::optional<double> strength;
  std::optional<std::string> mask;
  // Up to eight input images travel as separate numbered members, not as an array, and the first
  // carries no number.
  std::optional<std::string> input_image;
  std::optional<std::string> input_image_2;
  std::optional<std::string> input_image_3;
  std::optional<std::string> input_image_4;
  std::optional<std::string> input_image_5;
  std::optional<std::string> input_image_6;
  std::optional<std::string> input_image_7;
  std::optional<std::string> input_image_8;
};

struct ImageRequest {
  ImageInput input;
  // Written beside "input", not inside it.
  std::optional<std::string> version;
};

// A new status also needs its JSON word in the description below, and an entry in is_terminal if
// it is final.
enum class PredictionStatus : std::uint8_t { Starting, Processing, Succeeded, Failed, Canceled };

// Succeeded, Failed and Canceled: the prediction will not change any more.
inline bool is_terminal(PredictionStatus status) {
  // Starting and Processing give false, as would any status not named here.
  return status == PredictionStatus::Succeeded || status == PredictionStatus::Failed ||
         status == PredictionStatus::Canceled;
}

// One URL, or several in order.
struct OutputUrls : std::variant<std::string, std::vector<std::string>> {
  using variant::variant;
  // A single URL gives a list of one, and an empty array gives an empty list.
  std::vector<std::string> urls() const;
};

struct Prediction {
  std::string id;
  // The initial value serves records built in code; when reading, a missing status is an error.
  PredictionStatus status = PredictionStatus::Starting;
  // Unset both when the member is missing and when it is null.
  std::optional<OutputUrls> output;
  std::optional<std::string> error;
};

}  // namespace ai::provider::replicate

template <>
struct xjson::Describe<ai::provider::replicate::ImageInput> {
  static auto description() {
    using I = ai::provider::replicate::ImageInput;
    // The order of the fields here is the order in which they are written, and the tests compare
    // the exact text. A member added to the struct but not listed here would never be sent.
    return record<I>(
        "ImageInput", field("prompt", &I::prompt), field("aspect_ratio", &I::aspect_ratio), field("size", &I::size),
        field("num_outputs", &I::num_outputs), field("seed", &I::seed), field("image", &I::image),
        field("guidance_scale", &I::guidance_scale), field("num_inference_steps", &I::num_inference_steps),
        field("negative_prompt", &I::negative_prompt), field("output_format", &I::output_format),
        field("output_quality", &I::output_quality), field("strength", &I::strength), field("mask", &I::mask),
        field("input_image", &I::input_image), field("input_image_2", &I::input_image_2),
        field("input_image_3", &I::input_image_3), field("input_image_4", &I::input_image_4),
        field("input_image_5", &I::input_image_5), field("input_image_6", &I::input_image_6),
        field("input_image_7", &I::input_image_7), field("input_image_8", &I::input_image_8));
  }
};

template <>
struct xjson::Describe<ai::provider::replicate::ImageRequest> {
  static auto description() {
    using R = ai::provider::replicate::ImageRequest;
    // The record name differs from the C++ type and does not appear in the JSON.
    return record<R>("Request", field("input", &R::input), field("version", &R::version));
  }
};

template <>
struct xjson::Describe<ai::provider::replicate::PredictionStatus> {
  static auto description() {
    using S = ai::provider::replicate::PredictionStatus;
    // These are the service's spellings, in lower case and with one "l" in "canceled".
    return enumeration<S>("PredictionStatus", {{S::Starting, "starting"},
                                               {S::Processing, "processing"},
                                               {S::Succeeded, "succeeded"},
                                               {S::Failed, "failed"},
                                               {S::Canceled, "canceled"}});
  }
};

// No tag says which form is present, so the shape of the JSON decides: a string gives one URL, an
// array of strings gives several. An array holding a number fits neither, and reading the whole
// prediction fails.
template <>
struct xjson::Describe<ai::provider::replicate::OutputUrls> {
  static auto description() { return untagged_union<ai::provider::replicate::OutputUrls>("OutputUrls"); }
};

template <>
struct xjson::Describe<ai::provider::replicate::Prediction> {
  static auto description() {
    using P = ai::provider::replicate::Prediction;
    // Being plain members, id and status are required, while the optional output and error may be
    // missing.
    return record<P>("Response", field("id", &P::id), field("status", &P::status), field("output", &P::output),
                     field("error", &P::error));
  }
};
