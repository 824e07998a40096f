// The content unions of a streamed Anthropic Messages reply: `Content` (an element of the content
// list a message starts with), `ContentBlock` (a block that starts), `ContentDelta` (an increment
// of the block being streamed) and `Citation` (what a citations delta carries). Each is an object
// tagged by "type", read strictly: an unknown tag or server tool name, a missing or repeated
// field or a value of the wrong kind fails the whole event that holds it. `Content` and
// `ContentBlock` have the same variants and differ only in a compaction block's "content", which
// only a starting block may leave out. Read only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::anthropic::response {

using vara::SharedString;

// A new tool needs an enumerator here and its wire name in the description below; without the
// name, events that mention it are rejected.
enum class ServerToolName : std::uint8_t {
  WebFetch,
  WebSearch,
  CodeExecution,
  BashCodeExecution,
  TextEditorCodeExecution,
  ToolSearchToolRegex,
  ToolSearchToolBm25,
};

// Which union a block variant belongs to, for the names in error texts.
struct InContent {
  static constexpr std::string_view kUnion = "Content";
};
struct InContentBlock {
  static constexpr std::string_view kUnion = "ContentBlock";
};

// No member uses In. It makes TextBlock<InContent> and TextBlock<InContentBlock> different types,
// so that each can name its own union in errors. Code that asks a variant for a text block must
// therefore name the right one.
template <typename In>
struct TextBlock {
  SharedString text;  // a "citations" member beside it is skipped
};
// Both members are required, though a block usually starts with them empty:
// "thinking":"","signature":"" reads, but leaving one out does not.
template <typename In>
struct ThinkingBlock {
  SharedString thinking;
  SharedString signature;
};
// The data is only checked to be a string; the stream reader does not look into it.
template <typename In>
struct RedactedThinkingBlock {
  SharedString data;
};
// Not a template like its neighbours, because the two unions need different member types. Here the
// string is required, so {"type":"compaction"} in a message's content list fails the event.
struct CompactionContent {
  SharedString content;
};
// The counterpart for a starting block: a "content" that is null or left out leaves the optional
// empty.
struct CompactionBlock {
  std::optional<SharedString> content;
};
// All three members must be present: a block without "input" fails, while "input":null reads.
template <typename In>
struct ToolUseBlock {
  SharedString id;
  SharedString name;
  xjson::JsonValue input;  // null is a value here
};
template <typename In>
struct ServerToolUseBlock {
  SharedString id;
  // The initial value is never what a read block reports by default: the name is required, so a
  // block without one is rejected.
  ServerToolName name = ServerToolName::WebFetch;
  // Optional here, unlike in ToolUseBlock: a server tool block without "input" still reads.
  std::optional<xjson::JsonValue> input;
};
// A tool_use block with one more required member: without "server_name" the event fails.
template <typename In>
struct McpToolUseBlock {
  SharedString id;
  SharedString name;
  xjson::JsonValue input;
  SharedString server_name;
};

// The order of the alternatives must match the tag list in this union's description, which names
// no types: the third tag, "redacted_thinking", belongs to the third alternative. Insert or move
// both together. The inherited constructors let a union be made directly from one of its
// alternatives.
struct Content
    : std::variant<TextBlock<InContent>, ThinkingBlock<InContent>, RedactedThinkingBlock<InContent>, CompactionContent,
                   ToolUseBlock<InContent>, ServerToolUseBlock<InContent>, McpToolUseBlock<InContent>> {
  using variant::variant;
};
// Kept in the same order as Content, with CompactionBlock in the fourth place instead of
// CompactionContent.
struct ContentBlock : std::variant<TextBlock<InContentBlock>, ThinkingBlock<InContentBlock>,
                                   RedactedThinkingBlock<InContentBlock>, CompactionBlock, ToolUseBlock<InContentBlock>,
                                   ServerToolUseBlock<InContentBlock>, McpToolUseBlock<InContentBlock>> {
  using variant::variant;
};

// All members are required strings, the title too: "title":null fails the event, whereas the
// document titles below may be null.
struct WebSearchResultLocation {
  SharedString cited_text;
  SharedString url;
  SharedString title;
  SharedString encrypted_index;
};
// The numbers must be whole and fit 32 unsigned bits: a document_index of 4294967295 reads,
// 4294967296 or 1.5 fails the event. The title may be null or absent.
struct PageLocation {
  SharedString cited_text;
  std::uint32_t document_index = 0;
  std::optional<SharedString> document_title;
  std::uint32_t start_page_number = 0;
  std::uint32_t end_page_number = 0;
};
// Same as PageLocation but for the last two members, so it is the tag that decides which of the
// two is read.
struct CharLocation {
  SharedString cited_text;
  std::uint32_t document_index = 0;
  std::optional<SharedString> document_title;
  std::uint32_t start_char_index = 0;
  std::uint32_t end_char_index = 0;
};
// The alternatives stand in the order of the tags in the description of Citation.
struct Citation : std::variant<WebSearchResultLocation, PageLocation, CharLocation> {
  using variant::variant;
};

// The one delta whose content becomes an item; the others are read for their shape and dropped.
struct TextDelta {
  SharedString text;
};
struct ThinkingDelta {
  SharedString thinking;
};
struct SignatureDelta {
  SharedString signature;
};
// A piece of a JSON text, kept as a string because a piece need not be valid JSON by itself. It
// may also be empty.
struct InputJsonDelta {
  SharedString partial_json;
};
// A delta without "content" is accepted and leaves the optional empty.
struct CompactionDelta {
  std::optional<SharedString> content;
};
// Holds a union inside a union: after "citations_delta" the citation has a tag of its own, and an
// unknown one there fails the whole event as well.
struct CitationsDelta {
  Citation citation;
};
// Ordered like the tags in its description; a new kind of delta goes at the same place in both.
struct ContentDelta
    : std::variant<TextDelta, ThinkingDelta, SignatureDelta, InputJsonDelta, CompactionDelta, CitationsDelta> {
  using variant::variant;
};

// The unnamed pointer here and in the functions below only selects the overload by type; no object
// is reached through it.
inline auto xjson_description(const ServerToolName*) {
  using E = ServerToolName;
  // Matching is by these strings, so a name such as "browse", which has no entry, is an error and
  // not a default.
  return xjson::enumeration<E>("ServerToolName", {{E::WebFetch, "web_fetch"},
                                                  {E::WebSearch, "web_search"},
                                                  {E::CodeExecution, "code_execution"},
                                                  {E::BashCodeExecution, "bash_code_execution"},
                                                  {E::TextEditorCodeExecution, "text_editor_code_execution"},
                                                  {E::ToolSearchToolRegex, "tool_search_tool_regex"},
                                                  {E::ToolSearchToolBm25, "tool_search_tool_bm25"}});
}

// One template describes the block for both unions; In::kUnion supplies the only part that
// differs.
template <typename In>
auto xjson_description(const TextBlock<In>*) {
  using R = TextBlock<In>;
  return xjson::record<R>("Text", xjson::field("text", &R::text)).variant_of(In::kUnion);
}
template <typename In>
auto xjson_description(const ThinkingBlock<In>*) {
  using R = ThinkingBlock<In>;
  return xjson::record<R>("Thinking", xjson::field("thinking", &R::thinking), xjson::field("signature", &R::signature))
      .variant_of(In::kUnion);
}
template <typename In>
auto xjson_description(const RedactedThinkingBlock<In>*) {
  using R = RedactedThinkingBlock<In>;
  return xjson::record<R>("RedactedThinking", xjson::field("data", &R::data)).variant_of(In::kUnion);
}
// With no In parameter to take it from, the union's name is written out here and in the next
// description.
inline auto xjson_description(const CompactionContent*) {
  return xjson::record<CompactionContent>("Compaction", xjson::field("content", &CompactionContent::content))
      .variant_of("Content");
}
inline auto xjson_description(const CompactionBlock*) {
  return xjson::record<CompactionBlock>("Compaction", xjson::field("content", &CompactionBlock::content))
      .variant_of("ContentBlock");
}
template <typename In>
auto xjson_description(const ToolUseBlock<In>*) {
  using R = ToolUseBlock<In>;
  return xjson::record<R>("ToolUse", xjson::field("id", &R::id), xjson::field("name", &R::name),
                          xjson::field("input", &R::input))
      .variant_of(In::kUnion);
}
// "input" is listed like the other fields; it may be absent because its member is a std::optional.
template <typename In>
auto xjson_description(const ServerToolUseBlock<In>*) {
  using R = ServerToolUseBlock<In>;
  return xjson::record<R>("ServerToolUse", xjson::field("id", &R::id), xjson::field("name", &R::name),
                          xjson::field("input", &R::input))
      .variant_of(In::kUnion);
}
template <typename In>
auto xjson_description(const McpToolUseBlock<In>*) {
  using R = McpToolUseBlock<In>;
  return xjson::record<R>("McpToolUse", xjson::field("id", &R::id), xjson::field("name", &R::name),
                          xjson::field("input", &R::input), xjson::field("server_name", &R::server_name))
      .variant_of(In::kUnion);
}

// Tags are matched to the variant's alternatives by position, so swapping two strings here would
// read blocks into the wrong type.
inline auto xjson_description(const Content*) {
  return xjson::tagged_union<Content>(
      "Content", "type",
      {"text", "thinking", "redacted_thinking", "compaction", "tool_use", "server_tool_use", "mcp_tool_use"});
}
// The same tags as for Content; a block kind the service can both list and start has to be added
// to both.
inline auto xjson_description(const ContentBlock*) {
  return xjson::tagged_union<ContentBlock>(
      "ContentBlock", "type",
      {"text", "thinking", "redacted_thinking", "compaction", "tool_use", "server_tool_use", "mcp_tool_use"});
}

// The names given to record and variant_of serve error texts. The tag that selects this type
// stands in the description of Citation.
inline auto xjson_description(const WebSearchResultLocation*) {
  using R = WebSearchResultLocation;
  return xjson::record<R>("WebSearchResultLocation", xjson::field("cited_text", &R::cited_text),
                          xjson::field("url", &R::url), xjson::field("title", &R::title),
                          xjson::field("encrypted_index", &R::encrypted_index))
      .variant_of("Citation");
}
inline auto xjson_description(const PageLocation*) {
  using R = PageLocation;
  return xjson::record<R>("PageLocation", xjson::field("cited_text", &R::cited_text),
                          xjson::field("document_index", &R::document_index),
                          xjson::field("document_title", &R::document_title),
                          xjson::field("start_page_number", &R::start_page_number),
                          xjson::field("end_page_number", &R::end_page_number))
      .variant_of("Citation");
}
inline auto xjson_description(const CharLocation*) {
  using R = CharLocation;
  return xjson::record<R>(
             "CharLocation", xjson::field("cited_text", &R::cited_text),
             xjson::field("document_index", &R::document_index), xjson::field("document_title", &R::document_title),
             xjson::field("start_char_index", &R::start_char_index), xjson::field("end_char_index", &R::end_char_index))
      .variant_of("Citation");
}
// Three tags for three alternatives, in the same order: web search result, page, character range.
inline auto xjson_description(const Citation*) {
  return xjson::tagged_union<Citation>("Citation", "type",
                                       {"web_search_result_location", "page_location", "char_location"});
}

inline auto xjson_description(const TextDelta*) {
  return xjson::record<TextDelta>("TextDelta", xjson::field("text", &TextDelta::text)).variant_of("ContentDelta");
}
inline auto xjson_description(const ThinkingDelta*) {
  return xjson::record<ThinkingDelta>("ThinkingDelta", xjson::field("thinking", &ThinkingDelta::thinking))
      .variant_of("ContentDelta");
}
inline auto xjson_description(const SignatureDelta*) {
  return xjson::record<SignatureDelta>("SignatureDelta", xjson::field("signature", &SignatureDelta::signature))
      .variant_of("ContentDelta");
}
inline auto xjson_description(const InputJsonDelta*) {
  return xjson::record<InputJsonDelta>("InputJsonDelta", xjson::field("partial_json", &InputJsonDelta::partial_json))
      .variant_of("ContentDelta");
}
inline auto xjson_description(const CompactionDelta*) {
  return xjson::record<CompactionDelta>("CompactionDelta", xjson::field("content", &CompactionDelta::content))
      .variant_of("ContentDelta");
}
// Reading "citation" goes on into the description of Citation, which picks the location type.
inline auto xjson_description(const CitationsDelta*) {
  return xjson::record<CitationsDelta>("CitationsDelta", xjson::field("citation", &CitationsDelta::citation))
      .variant_of("ContentDelta");
}
// A delta may also come as an array with the tag first: ["text_delta","from an array"] reads as a
// TextDelta, while ["text_delta"] fails because its text is missing.
inline auto xjson_description(const ContentDelta*) {
  return xjson::tagged_union<ContentDelta>(
      "ContentDelta", "type",
      {"text_delta", "thinking_delta", "signature_delta", "input_json_delta", "compaction_delta", "citations_delta"});
}

}  // namespace ai::provider::anthropic::response
