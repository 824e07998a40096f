// What a streamed candidate says about the sources behind it: the search grounding
// (`GroundingMetadata`: queries, sources, which stretches of the answer each supports) and the
// URL context (`UrlContextMetadata`: the URLs fetched and how it went). Read strictly, then
// dropped: only the debug log shows them. No field is an enumeration: statuses are kept verbatim.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::google_ai::language_model::response {

using vara::SharedString;

// The text is neither optional nor given a default, so a search entry point without it fails to
// read, and the whole chunk fails with it.
struct SearchEntryPoint {
  SharedString rendered_content;
};
// Only the address is required; a missing title leaves its optional empty.
struct GroundingChunkWeb {
  SharedString uri;
  std::optional<SharedString> title;
};
// Both addresses are required here, unlike in the retrieved and maps sources below, where an empty
// object reads too.
struct GroundingChunkImage {
  SharedString source_uri;
  SharedString image_uri;
  std::optional<SharedString> title;
  std::optional<SharedString> domain;
};
// With each member optional, even an empty object reads, as a retrieved source with nothing set.
struct GroundingChunkRetrievedContext {
  std::optional<SharedString> uri;
  std::optional<SharedString> title;
  std::optional<SharedString> text;
  std::optional<SharedString> file_search_store;
};
// Differs from the retrieved context only in its last member, but is a type of its own, so either
// can gain keys without touching the other.
struct GroundingChunkMaps {
  std::optional<SharedString> uri;
  std::optional<SharedString> title;
  std::optional<SharedString> text;
  std::optional<SharedString> place_id;
};
// Any of its four members, none or several at once: not a tagged union.
struct GroundingChunk {
  // With all four empty the chunk still reads and keeps its place in the list, which matters to
  // anything that refers to chunks by position.
  std::optional<GroundingChunkWeb> web;
  std::optional<GroundingChunkImage> image;
  std::optional<GroundingChunkRetrievedContext> retrieved_context;
  std::optional<GroundingChunkMaps> maps;
};
// The bounds are unsigned and optional independently of each other: a segment may carry an end
// without a start, so a reader can't take the pair for granted.
struct GroundingSupportSegment {
  std::optional<std::uint64_t> start_index;
  std::optional<std::uint64_t> end_index;
  std::optional<SharedString> text;
};
// The lists are separate optionals and nothing here compares their lengths, so equal length is not
// a rule to rely on when pairing an index with a score.
struct GroundingSupport {
  std::optional<GroundingSupportSegment> segment;
  std::optional<SharedString> segment_text;
  // Kept as the numbers that came: nothing here resolves them to entries of grounding_chunks or
  // checks their range.
  std::optional<std::vector<std::uint64_t>> grounding_chunk_indices;
  std::optional<std::vector<std::uint64_t>> support_chunk_indices;
  std::optional<std::vector<double>> confidence_scores;
  // Has its own key, confidenceScore beside confidenceScores, and neither list is copied into the
  // other.
  std::optional<std::vector<double>> confidence_score;  // a list too
};
// For each list an absent key leaves the optional empty, while [] gives a present but empty
// vector, so the two cases stay distinguishable.
struct GroundingMetadata {
  std::optional<std::vector<SharedString>> web_search_queries;
  std::optional<std::vector<SharedString>> image_search_queries;
  std::optional<std::vector<SharedString>> retrieval_queries;
  std::optional<SearchEntryPoint> search_entry_point;
  std::optional<std::vector<GroundingChunk>> grounding_chunks;
  std::optional<std::vector<GroundingSupport>> grounding_supports;
  // Held as raw JSON, so no inner shape is demanded of it, in contrast to the typed members above.
  std::optional<xjson::JsonValue> retrieval_metadata;
};

// Both texts are required: one entry without its status fails the list and, through it, the chunk.
struct UrlMetadata {
  SharedString retrieved_url;
  SharedString url_retrieval_status;
};
// An object without the list is valid and differs from one whose list is empty.
struct UrlContextMetadata {
  std::optional<std::vector<UrlMetadata>> url_metadata;
};

// The unnamed pointer only picks the overload by type and is never read. camel_case() turns the
// names given here into the keys of the JSON, so rendered_content is read from renderedContent.
inline auto xjson_description(const SearchEntryPoint*) {
  return xjson::record<SearchEntryPoint>("SearchEntryPoint",
                                         xjson::field("rendered_content", &SearchEntryPoint::rendered_content))
      .camel_case();
}
inline auto xjson_description(const GroundingChunkWeb*) {
  using R = GroundingChunkWeb;
  // Does without camel_case() because uri and title are single words, spelled the same either way;
  // a name of several words added here would need it.
  return xjson::record<R>("GroundingChunkWeb", xjson::field("uri", &R::uri), xjson::field("title", &R::title));
}
inline auto xjson_description(const GroundingChunkImage*) {
  using R = GroundingChunkImage;
  // Whether a key may be missing follows from the member's type, not from the field() call:
  // sourceUri must be there, title need not.
  return xjson::record<R>("GroundingChunkImage", xjson::field("source_uri", &R::source_uri),
                          xjson::field("image_uri", &R::image_uri), xjson::field("title", &R::title),
                          xjson::field("domain", &R::domain))
      .camel_case();
}
inline auto xjson_description(const GroundingChunkRetrievedContext*) {
  using R = GroundingChunkRetrievedContext;
  return xjson::record<R>("GroundingChunkRetrievedContext", xjson::field("uri", &R::uri),
                          xjson::field("title", &R::title), xjson::field("text", &R::text),
                          xjson::field("file_search_store", &R::file_search_store))
      .camel_case();
}
inline auto xjson_description(const GroundingChunkMaps*) {
  using R = GroundingChunkMaps;
  return xjson::record<R>("GroundingChunkMaps", xjson::field("uri", &R::uri), xjson::field("title", &R::title),
                          xjson::field("text", &R::text), xjson::field("place_id", &R::place_id))
      .camel_case();
}
inline auto xjson_description(const GroundingChunk*) {
  using R = GroundingChunk;
  return xjson::record<R>("GroundingChunk", xjson::field("web", &R::web), xjson::field("image", &R::image),
                          xjson::field("retrieved_context", &R::retrieved_context), xjson::field("maps", &R::maps))
      .camel_case();
}
inline auto xjson_description(const GroundingSupportSegment*) {
  using R = GroundingSupportSegment;
  return xjson::record<R>("GroundingSupportSegment", xjson::field("start_index", &R::start_index),
                          xjson::field("end_index", &R::end_index), xjson::field("text", &R::text))
      .camel_case();
}
inline auto xjson_description(const GroundingSupport*) {
  using R = GroundingSupport;
  return xjson::record<R>("GroundingSupport", xjson::field("segment", &R::segment),
                          xjson::field("segment_text", &R::segment_text),
                          xjson::field("grounding_chunk_indices", &R::grounding_chunk_indices),
                          xjson::field("support_chunk_indices", &R::support_chunk_indices),
                          xjson::field("confidence_scores", &R::confidence_scores),
                          xjson::field("confidence_score", &R::confidence_score))
      .camel_case();
}
inline auto xjson_description(const GroundingMetadata*) {
  using R = GroundingMetadata;
  // A new member of the struct has to be listed here as well, or it stays empty whatever the reply
  // holds.
  return xjson::record<R>("GroundingMetadata", xjson::field("web_search_queries", &R::web_search_queries),
                          xjson::field("image_search_queries", &R::image_search_queries),
                          xjson::field("retrieval_queries", &R::retrieval_queries),
                          xjson::field("search_entry_point", &R::search_entry_point),
                          xjson::field("grounding_chunks", &R::grounding_chunks),
                          xjson::field("grounding_supports", &R::grounding_supports),
                          xjson::field("retrieval_metadata", &R::retrieval_metadata))
      .camel_case();
}
inline auto xjson_description(const UrlMetadata*) {
  using R = UrlMetadata;
  return xjson::record<R>("UrlMetadata", xjson::field("retrieved_url", &R::retrieved_url),
                          xjson::field("url_retrieval_status", &R::url_retrieval_status))
      .camel_case();
}
inline auto xjson_description(const UrlContextMetadata*) {
  return xjson::record<UrlContextMetadata>("UrlContextMetadata",
                                           xjson::field("url_metadata", &UrlContextMetadata::url_metadata))
      .camel_case();
}

}  // namespace ai::provider::google_ai::language_model::response
