// The assistant's message as an output item: its content parts (output text with citations and
// log probabilities, or a refusal). Read from replies and written back unchanged as an input
// item; the content-part stream events carry one `Content` as their "part".
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Points at one index, where the URL and container citations give a start and an end.
struct FileCitation {
  SharedString file_id;
  SharedString filename;
  std::uint64_t index = 0;
  bool operator==(const FileCitation&) const = default;
};
// The end comes before the start here and in the description below. Both are unsigned 64-bit, so a
// negative offset fails the decode.
struct URLCitation {
  std::uint64_t end_index = 0;
  std::uint64_t start_index = 0;
  SharedString title;
  SharedString url;
  bool operator==(const URLCitation&) const = default;
};
struct ContainerFileCitation {
  SharedString container_id;
  std::uint64_t end_index = 0;
  SharedString file_id;
  SharedString filename;
  std::uint64_t start_index = 0;
  bool operator==(const ContainerFileCitation&) const = default;
};
struct FilePath {
  SharedString file_id;
  std::uint64_t index = 0;
  bool operator==(const FilePath&) const = default;
};
// "file_citation", "url_citation", "container_file_citation", "file_path".
struct Annotation : std::variant<FileCitation, URLCitation, ContainerFileCitation, FilePath> {
  using variant::variant;
};

struct TopLogprob {
  SharedString token;
  // Each element must be 0 to 255; 256 fails the whole item.
  std::vector<std::uint8_t> bytes;
  double logprob = 0;
  bool operator==(const TopLogprob&) const = default;
};
// Repeats the members of `TopLogprob` and adds the list of alternatives. Those entries have no
// such list of their own, so the nesting stops after one level.
struct LogprobEntry {
  SharedString token;
  std::vector<std::uint8_t> bytes;
  double logprob = 0;
  std::vector<TopLogprob> top_logprobs;
  bool operator==(const LogprobEntry&) const = default;
};

struct OutputText {
  SharedString text;
  // Required, though it may be empty: text without citations must still carry [], since null or a
  // missing key fails.
  std::vector<Annotation> annotations;
  // Absent and empty stay distinct, so a message without log probabilities differs from one with
  // an empty list.
  std::optional<std::vector<LogprobEntry>> logprobs;
  bool operator==(const OutputText&) const = default;
};
// A separate content part and not a flag on the text, so code that reads a message must handle
// both alternatives.
struct Refusal {
  SharedString refusal;
  bool operator==(const Refusal&) const = default;
};
// "output_text", "refusal".
struct Content : std::variant<OutputText, Refusal> {
  using variant::variant;
};

struct OutputMessage {
  std::vector<Content> content;
  SharedString id;
  OutputMessageRole role = OutputMessageRole::Assistant;
  // The same enum as a function call's status: in progress, completed or incomplete.
  ItemStatus status = ItemStatus::Completed;
  // Empty when the service sends no phase; otherwise commentary or final answer, and another name
  // fails the decode.
  std::optional<MessagePhase> phase;
  bool operator==(const OutputMessage&) const = default;
};

inline auto xjson_description(const FileCitation*) {
  using R = FileCitation;
  // `variant_of` supplies the union's name for error texts, as in "struct variant
  // Annotation::FilePath with 2 elements".
  return xjson::record<R>("FileCitation", xjson::field("file_id", &R::file_id), xjson::field("filename", &R::filename),
                          xjson::field("index", &R::index))
      .variant_of("Annotation");
}
inline auto xjson_description(const URLCitation*) {
  using R = URLCitation;
  // The array form follows this order: ["url_citation",3,1,"T",...] means end 3 and start 1.
  // Swapping the two fields would silently exchange the offsets, as both have the same type.
  return xjson::record<R>("URLCitation", xjson::field("end_index", &R::end_index),
                          xjson::field("start_index", &R::start_index), xjson::field("title", &R::title),
                          xjson::field("url", &R::url))
      .variant_of("Annotation");
}
inline auto xjson_description(const ContainerFileCitation*) {
  using R = ContainerFileCitation;
  return xjson::record<R>("ContainerFileCitation", xjson::field("container_id", &R::container_id),
                          xjson::field("end_index", &R::end_index), xjson::field("file_id", &R::file_id),
                          xjson::field("filename", &R::filename), xjson::field("start_index", &R::start_index))
      .variant_of("Annotation");
}
inline auto xjson_description(const FilePath*) {
  using R = FilePath;
  return xjson::record<R>("FilePath", xjson::field("file_id", &R::file_id), xjson::field("index", &R::index))
      .variant_of("Annotation");
}
inline auto xjson_description(const Annotation*) {
  // Tags pair with the alternatives of `Annotation` by position, so a new kind must go at the same
  // place in both lists.
  return xjson::tagged_union<Annotation>("Annotation", "type",
                                         {"file_citation", "url_citation", "container_file_citation", "file_path"});
}
inline auto xjson_description(const TopLogprob*) {
  using R = TopLogprob;
  return xjson::record<R>("TopLogprob", xjson::field("token", &R::token), xjson::field("bytes", &R::bytes),
                          xjson::field("logprob", &R::logprob));
}
inline auto xjson_description(const LogprobEntry*) {
  using R = LogprobEntry;
  return xjson::record<R>("LogprobEntry", xjson::field("token", &R::token), xjson::field("bytes", &R::bytes),
                          xjson::field("logprob", &R::logprob), xjson::field("top_logprobs", &R::top_logprobs));
}
inline auto xjson_description(const OutputText*) {
  using R = OutputText;
  return xjson::record<R>("OutputText", xjson::field("text", &R::text), xjson::field("annotations", &R::annotations),
                          xjson::field("logprobs", &R::logprobs))
      .variant_of("Content");
}
inline auto xjson_description(const Refusal*) {
  using R = Refusal;
  return xjson::record<R>("Refusal", xjson::field("refusal", &R::refusal)).variant_of("Content");
}
inline auto xjson_description(const Content*) {
  // The order counts here as well: a numeric tag is an index from zero, so
  // {"type":1,"refusal":"No."} decodes as a `Refusal`.
  return xjson::tagged_union<Content>("Content", "type", {"output_text", "refusal"});
}
inline auto xjson_description(const OutputMessage*) {
  using R = OutputMessage;
  // With several fields missing, the first in this order is reported: a message with just a role
  // fails on `content`, and one that also has content fails on `id`.
  return xjson::record<R>("OutputMessage", xjson::field("content", &R::content), xjson::field("id", &R::id),
                          xjson::field("role", &R::role), xjson::field("status", &R::status),
                          xjson::field("phase", &R::phase));
}

}  // namespace ai::provider::open_ai::responses_api
