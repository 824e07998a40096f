// The OpenAI image records: the generations request (also used for xAI), the model ids with
// their families, and the replies of the GPT-image and DALL-E models. Unset request members are
// left out; unknown reply members are ignored. The reply members that nothing reads are kept as
// plain text, so a value the service adds to them later cannot throw the images away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xjson/xjson.h"

namespace ai::provider::open_ai {

// For this enum and the four below, the JSON text comes from the pair list in the matching
// Describe, not from the enumerator's name or number. A new enumerator needs its pair there.
enum class Background : std::uint8_t { Transparent, Opaque, Auto };
enum class OutputFormat : std::uint8_t { Png, Webp, Jpeg };
enum class Quality : std::uint8_t { Low, Medium, High, Auto };
enum class ResponseFormat : std::uint8_t { B64Json, Url };
enum class InputFidelity : std::uint8_t { High, Low };

// Each enumerator has one row in the kModels table of records.cpp. One added without a row can
// never come out of parse_image_model.
enum class ImageModel : std::uint8_t {
  GPTImageOnePointFive,
  GPTImageOne,
  GPTImageOneMini,
  ChatGPTImageLatest,
  DallEThree,
  DallETwo
};

// Exact comparison with the six ids; none for any other text.
std::optional<ImageModel> parse_image_model(std::string_view id);
// False for the two DALL-E models and true for the other four. The families answer with different
// records: GptImageResponse carries the image itself as base64 text, DALLEResponse a url to it.
bool is_gpt_image(ImageModel model);

// `model`, `n` and `prompt` are plain members and so are part of every request; the rest appear
// only when set. `model` is text rather than an ImageModel, so the record can also carry an id
// outside the six, as a request to another service needs.
struct ImageRequest {
  std::string model;
  std::uint64_t n = 1;
  std::string prompt;
  std::optional<std::string> size;
  std::optional<Background> background;
  std::optional<OutputFormat> output_format;
  // The type admits 0 to 255 and nothing in this record narrows that. An unset value differs from
  // 0, which is sent.
  std::optional<std::uint8_t> output_compression;
  std::optional<Quality> quality;
  // Decides which form the image comes back in. A reply that is to be read as DALLEImage needs the
  // Url form, since `url` is the member that record requires.
  std::optional<ResponseFormat> response_format;
  std::optional<InputFidelity> input_fidelity;
  std::optional<std::uint8_t> partial_images;
  std::optional<std::string> user;
};

// The image data is required and stays base64 text here; decoding it is left to the reader of the
// record.
struct GptImageImage {
  std::string b64_json;
  std::optional<std::string> revised_prompt;
};

struct InputTokensDetails {
  std::optional<std::uint64_t> image_tokens;
  std::optional<std::uint64_t> text_tokens;
};

// Every count is optional, unlike in the chat-completions Usage, where three are required. A reply
// with partial token figures still reads.
struct Usage {
  std::optional<std::uint64_t> input_tokens;
  std::optional<InputTokensDetails> input_tokens_details;
  std::optional<std::uint64_t> output_tokens;
  std::optional<std::uint64_t> total_tokens;
};

// `data` is the only required member, so a reply holding just the images is accepted.
struct GptImageResponse {
  std::optional<std::uint64_t> created;
  std::vector<GptImageImage> data;
  std::optional<std::string> background;
  std::optional<std::string> output_format;
  std::optional<std::string> size;
  std::optional<std::string> quality;
  std::optional<Usage> usage;
};

// `url` is required while the revised prompt may be missing.
struct DALLEImage {
  std::optional<std::string> revised_prompt;
  std::string url;
};

struct DALLEResponse {
  std::optional<std::uint64_t> created;
  std::vector<DALLEImage> data;
};

}  // namespace ai::provider::open_ai

// The specialisation stands outside ai::provider::open_ai because C++ lets a template be
// specialised only from a namespace that encloses it. Inside the body, `enumeration`, `record` and
// `field` need no prefix, as names in a member of an xjson class are also looked up in xjson.
template <>
struct xjson::Describe<ai::provider::open_ai::Background> {
  static auto description() {
    using E = ai::provider::open_ai::Background;
    return enumeration<E>("Background", {{E::Transparent, "transparent"}, {E::Opaque, "opaque"}, {E::Auto, "auto"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::OutputFormat> {
  static auto description() {
    using E = ai::provider::open_ai::OutputFormat;
    return enumeration<E>("OutputFormat", {{E::Png, "png"}, {E::Webp, "webp"}, {E::Jpeg, "jpeg"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::Quality> {
  static auto description() {
    using E = ai::provider::open_ai::Quality;
    return enumeration<E>("Quality", {{E::Low, "low"}, {E::Medium, "medium"}, {E::High, "high"}, {E::Auto, "auto"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::ResponseFormat> {
  static auto description() {
    using E = ai::provider::open_ai::ResponseFormat;
    // The text has an underscore that the enumerator lacks: B64Json stands for "b64_json".
    return enumeration<E>("ResponseFormat", {{E::B64Json, "b64_json"}, {E::Url, "url"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::InputFidelity> {
  static auto description() {
    using E = ai::provider::open_ai::InputFidelity;
    return enumeration<E>("InputFidelity", {{E::High, "high"}, {E::Low, "low"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::ImageRequest> {
  static auto description() {
    using R = ai::provider::open_ai::ImageRequest;
    // The fields are listed in the order of the struct's members. With only the plain members set,
    // the keys are model, n and prompt, for example n as 1 when the caller leaves it alone. The
    // record's own name is "Request", not the struct's name.
    return record<R>("Request", field("model", &R::model), field("n", &R::n), field("prompt", &R::prompt),
                     field("size", &R::size), field("background", &R::background),
                     field("output_format", &R::output_format), field("output_compression", &R::output_compression),
                     field("quality", &R::quality), field("response_format", &R::response_format),
                     field("input_fidelity", &R::input_fidelity), field("partial_images", &R::partial_images),
                     field("user", &R::user));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::GptImageImage> {
  static auto description() {
    using R = ai::provider::open_ai::GptImageImage;
    return record<R>("GptImageImage", field("b64_json", &R::b64_json), field("revised_prompt", &R::revised_prompt));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::InputTokensDetails> {
  static auto description() {
    using R = ai::provider::open_ai::InputTokensDetails;
    return record<R>("InputTokensDetails", field("image_tokens", &R::image_tokens),
                     field("text_tokens", &R::text_tokens));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::Usage> {
  static auto description() {
    using R = ai::provider::open_ai::Usage;
    return record<R>("Usage", field("input_tokens", &R::input_tokens),
                     field("input_tokens_details", &R::input_tokens_details), field("output_tokens", &R::output_tokens),
                     field("total_tokens", &R::total_tokens));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::GptImageResponse> {
  static auto description() {
    using R = ai::provider::open_ai::GptImageResponse;
    // `data` is a list of GptImageImage, so its elements are read by that type's Describe above,
    // and `usage` likewise by the one for Usage.
    return record<R>("GptImageResponse", field("created", &R::created), field("data", &R::data),
                     field("background", &R::background), field("output_format", &R::output_format),
                     field("size", &R::size), field("quality", &R::quality), field("usage", &R::usage));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::DALLEImage> {
  static auto description() {
    using R = ai::provider::open_ai::DALLEImage;
    return record<R>("DALLEImage", field("revised_prompt", &R::revised_prompt), field("url", &R::url));
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::DALLEResponse> {
  static auto description() {
    using R = ai::provider::open_ai::DALLEResponse;
    // Same outer shape as the GPT-image reply, but the elements of `data` are DALLEImage, which is
    // why the caller must know the family before choosing the record.
    return record<R>("DALLEResponse", field("created", &R::created), field("data", &R::data));
  }
};
