/*
 * Reads tools from JSON, writes them back and compares the result with an exact expected text, so
 * member order, omitted members and number format are all pinned down, and so is the wording of
 * errors. Most cases are input and output pairs run through one helper, which turns a failure into
 * text as well, so that accepted and refused input share a table. The last test follows
 * credentials instead: they must be absent from the debug text and from the loggable body, yet
 * present in the body that is sent.
 */
#include "ai/provider/open_ai/language_model/responses_api/xrequest/tool.h"

#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"

#include <gtest/gtest.h>

#include <string>

namespace ai::provider::open_ai::responses_api::xrequest {
namespace {

// A tool read from its JSON and written back, or "error: " and the reading error.
template <typename T = Tool>
std::string read_and_write(std::string_view json) {
  // The document stays in scope until the function returns, so the value from root() and whatever
  // is read from it are used while the document still exists.
  auto doc = xjson::parse(json);
  // Malformed JSON gets a prefix of its own. An expected "error: ..." therefore cannot be met by a
  // typing mistake in a test's JSON, which would give "parse error: ...".
  if (!doc) return "parse error: " + doc.error().message();
  auto tool = xjson::from_value<T>(doc->root());
  // On success the text comes from the typed value, not from the input, so anything the type does
  // not hold is missing from the result.
  return tool ? xjson::to_string(*tool) : "error: " + tool.error().message();
}

// One case: the input, and either the JSON expected back or "error: " with the full message.
struct Golden {
  std::string json;
  std::string written;
};

void check(const std::vector<Golden>& cases) {
  // EXPECT_EQ lets the remaining cases run after a mismatch. Every failure is reported from this
  // one line, so the input is printed to tell which case it was.
  for (const auto& c : cases) EXPECT_EQ(read_and_write(c.json), c.written) << c.json;
}

// Pins that the two helper tools carry nothing but their tag, meaning that empty optionals are not
// written as null.
TEST(ResponsesTool, TheToolsTheRequestBuilderMakes) {
  EXPECT_EQ(xjson::to_string(image_generation_tool()), R"({"type":"image_generation"})");
  // The helper makes the preview kind; "web_search" would be the tag of WebSearchNonPreview.
  EXPECT_EQ(xjson::to_string(web_search_tool()), R"({"type":"web_search_preview"})");
}

// Covers the kinds defined next to Tool itself. The accepted inputs shuffle members, add unknown
// ones and use alternative forms, such as the array ["apply_patch"] or the limit {"16g":{}}, and
// each has a single normal form as output. The refused ones check required members, exact spelling
// ("Lark" and "4G" fail) and the shape of the tool as a whole.
TEST(ResponsesTool, CustomShellLocalShellAndApplyPatchToolsAreWrittenByteForByte) {
  // Unknown members are skipped even when nested, as "x" in the first case. Repeating a known one
  // is an error, even with the same value: two "type" members give "duplicate field `type`". Dated
  // names are not aliases, so "web_search_preview_2025_03_11" is an unknown kind. An empty
  // "allowed_domains" is valid in an allowlist, but leaving it out is not. Errors deep in the
  // environment name the exact member, because tags lead the reader there.
  check({
      {R"({"type":"local_shell","x":[1,{"y":null}]})", R"({"type":"local_shell"})"},
      {R"(["apply_patch"])", R"({"type":"apply_patch"})"},
      {R"({"name":"t","type":"custom"})", R"({"type":"custom","name":"t"})"},
      {R"({"format":{"definition":"\\d+","type":"grammar","syntax":"regex"},"description":"d","type":"custom","name":"t"})",
       R"({"type":"custom","name":"t","description":"d","format":{"type":"grammar","syntax":"regex","definition":"\\d+"}})"},
      {R"({"type":"custom","name":"t","format":{"type":"text","extra":1}})",
       R"({"type":"custom","name":"t","format":{"type":"text"}})"},
      {R"({"type":"shell","environment":null})", R"({"type":"shell"})"},
      {R"({"type":"shell","environment":{"type":"container_auto","memory_limit":"4g","network_policy":{"type":"disabled"}}})",
       R"({"type":"shell","environment":{"type":"container_auto","memory_limit":"4g","network_policy":{"type":"disabled"}}})"},
      {R"({"type":"shell","environment":{"type":"container_auto","file_ids":[],"network_policy":{"type":"allowlist","allowed_domains":[]}}})",
       R"({"type":"shell","environment":{"type":"container_auto","file_ids":[],"network_policy":{"type":"allowlist","allowed_domains":[]}}})"},
      {R"({"type":"shell","environment":{"type":"container_auto","memory_limit":{"16g":{}}}})",
       R"({"type":"shell","environment":{"type":"container_auto","memory_limit":"16g"}})"},
      {R"({"type":"shell","environment":{"container_id":"cntr","type":"container_reference"}})",
       R"({"type":"shell","environment":{"type":"container_reference","container_id":"cntr"}})"},
      {R"({"type":"shell","environment":{"type":"local","container_id":"ignored"}})",
       R"({"type":"shell","environment":{"type":"local"}})"},
      {R"({"type":"shell","environment":{"type":"container_auto","network_policy":{"type":"allowlist","allowed_domains":["a.test"],"domain_secrets":[{"value":"s3cr3t","name":"TOKEN","domain":"a.test"}]}}})",
       R"({"type":"shell","environment":{"type":"container_auto","network_policy":{"type":"allowlist","allowed_domains":["a.test"],"domain_secrets":[{"domain":"a.test","name":"TOKEN","value":"s3cr3t"}]}}})"},
      {R"({"type":"custom"})", "error: missing field `name`"},
      {R"({"type":"custom","name":"t","format":{"type":"grammar","syntax":"lark"}})",
       "error: missing field `definition`"},
      {R"({"type":"custom","name":"t","format":{"type":"grammar","syntax":"Lark","definition":"x"}})",
       "error: unknown variant `Lark`, expected `lark` or `regex`"},
      {R"({"type":"shell","environment":{"type":"container_reference"}})", "error: missing field `container_id`"},
      {R"({"type":"shell","environment":{"type":"container_auto","memory_limit":"4G"}})",
       "error: unknown variant `4G`, expected one of `1g`, `4g`, `16g`, `64g`"},
      {R"({"type":"shell","environment":{"type":"container_auto","network_policy":{"type":"allowlist"}}})",
       "error: missing field `allowed_domains`"},
      {R"({"type":"shell","environment":{"type":"container_auto","network_policy":{"type":"allowlist","allowed_domains":[],"domain_secrets":[{"domain":"a","name":"n"}]}}})",
       "error: missing field `value`"},
      {R"({"type":"shell","type":"shell"})", "error: duplicate field `type`"},
      {R"(["custom","t",null])", "error: invalid length 2, expected struct variant Tool::Custom with 3 elements"},
      {R"(["shell"])", "error: invalid length 0, expected struct ShellTool with 1 element"},
      {R"({"type":"web_search_preview_2025_03_11"})",
       "error: unknown variant `web_search_preview_2025_03_11`, expected one of `function`, `file_search`, "
       "`computer_use_preview`, `web_search_preview`, `web_search`, `image_generation`, `mcp`, `code_interpreter`, "
       "`custom`, `local_shell`, `shell`, `apply_patch`"},
      {R"({"type":"Shell"})",
       "error: unknown variant `Shell`, expected one of `function`, `file_search`, `computer_use_preview`, "
       "`web_search_preview`, `web_search`, `image_generation`, `mcp`, `code_interpreter`, `custom`, `local_shell`, "
       "`shell`, `apply_patch`"},
      {"null", "error: invalid type: null, expected internally tagged enum Tool"},
      {R"("shell")", "error: invalid type: string \"shell\", expected internally tagged enum Tool"},
  });
}

// Covers four kinds whose types come from included headers. Their rules on absent and null members
// differ: a function always writes "description", as null when it has none, whereas the other
// kinds here leave empty members out. "parameters" may be null but not missing, and "strict" may
// be neither.
TEST(ResponsesTool, FunctionCodeInterpreterMcpAndImageGenerationToolsAreWrittenByteForByte) {
  // Headers behave as a map: of two "X-Key" entries the last one, "2", wins, unlike a repeated
  // struct member, which is an error. "require_approval" accepts unlisted text such as
  // "sometimes", but not a number. For the u8 members 256 and -1 are invalid values, while 80.0 is
  // an invalid type even though it is whole. The code interpreter's container is untagged, so a
  // bad limit such as "2g" shows up only as a container that matched no variant.
  check({
      {R"({"type":"function","name":"f","parameters":{},"strict":true})",
       R"({"type":"function","name":"f","parameters":{},"strict":true,"description":null})"},
      {R"({"description":"d","strict":false,"parameters":null,"name":"f","type":"function"})",
       R"({"type":"function","name":"f","parameters":null,"strict":false,"description":"d"})"},
      {R"({"type":"function","name":"f","parameters":{"type":"object","properties":{"a":{"type":"integer"}}},"strict":true})",
       R"({"type":"function","name":"f","parameters":{"type":"object","properties":{"a":{"type":"integer"}}},"strict":true,"description":null})"},
      {R"({"type":"code_interpreter","container":"cntr_1"})", R"({"type":"code_interpreter","container":"cntr_1"})"},
      {R"({"type":"code_interpreter","container":{"type":"auto"}})",
       R"({"type":"code_interpreter","container":{"type":"auto"}})"},
      {R"({"type":"code_interpreter","container":{"network_policy":{"type":"disabled"},"memory_limit":{"4g":null},"file_ids":[],"type":"auto"}})",
       R"({"type":"code_interpreter","container":{"type":"auto","file_ids":[],"memory_limit":"4g","network_policy":{"type":"disabled"}}})"},
      {R"({"type":"mcp","server_label":"s"})", R"({"type":"mcp","server_label":"s"})"},
      {R"({"server_url":"https://mcp.test","require_approval":"never","allowed_tools":[],"type":"mcp","server_label":"s","connector_id":"any text"})",
       R"({"type":"mcp","server_label":"s","allowed_tools":[],"connector_id":"any text","require_approval":"never","server_url":"https://mcp.test"})"},
      {R"({"type":"mcp","server_label":"s","allowed_tools":{},"require_approval":{"never":{"tool_names":["a"]}}})",
       R"({"type":"mcp","server_label":"s","allowed_tools":{},"require_approval":{"never":{"tool_names":["a"]}}})"},
      {R"({"type":"mcp","server_label":"s","allowed_tools":{"tool_names":["a"],"read_only":true},"require_approval":"sometimes"})",
       R"({"type":"mcp","server_label":"s","allowed_tools":{"read_only":true,"tool_names":["a"]},"require_approval":"sometimes"})"},
      {R"({"type":"mcp","server_label":"s","authorization":"Bearer k","headers":{"X-Key":"1","X-Key":"2"}})",
       R"({"type":"mcp","server_label":"s","authorization":"Bearer k","headers":{"X-Key":"2"}})"},
      {R"({"type":"image_generation"})", R"({"type":"image_generation"})"},
      {R"({"size":"auto","quality":"high","partial_images":2,"output_format":"webp","output_compression":80,"moderation":"low","model":"gpt-image-1","input_image_mask":{},"input_fidelity":"low","background":"transparent","action":"edit","type":"image_generation"})",
       R"({"type":"image_generation","action":"edit","background":"transparent","input_fidelity":"low","input_image_mask":{},"model":"gpt-image-1","moderation":"low","output_compression":80,"output_format":"webp","partial_images":2,"quality":"high","size":"auto"})"},
      {R"({"type":"image_generation","input_image_mask":{"file_id":"f","image_url":"u"}})",
       R"({"type":"image_generation","input_image_mask":{"image_url":"u","file_id":"f"}})"},
      {R"({"type":"function","name":"f","strict":true})", "error: missing field `parameters`"},
      {R"({"type":"function","name":"f","parameters":{}})", "error: missing field `strict`"},
      {R"({"type":"function","name":"f","parameters":{},"strict":null})",
       "error: invalid type: null, expected a boolean"},
      {R"({"type":"code_interpreter"})", "error: missing field `container`"},
      {R"({"type":"code_interpreter","container":{"file_ids":[]}})",
       "error: data did not match any variant of untagged enum CodeInterpreterContainer"},
      {R"({"type":"code_interpreter","container":{"type":"auto","memory_limit":"2g"}})",
       "error: data did not match any variant of untagged enum CodeInterpreterContainer"},
      // Inside the untagged container a limit's one-member form takes only null as its value.
      {R"({"type":"code_interpreter","container":{"type":"auto","memory_limit":{"4g":{}}}})",
       "error: data did not match any variant of untagged enum CodeInterpreterContainer"},
      {R"({"type":"mcp"})", "error: missing field `server_label`"},
      {R"({"type":"mcp","server_label":"s","allowed_tools":5})",
       "error: data did not match any variant of untagged enum McpAllowedTools"},
      {R"({"type":"mcp","server_label":"s","require_approval":7})",
       "error: data did not match any variant of untagged enum McpRequireApproval"},
      {R"({"type":"mcp","server_label":"s","headers":{"X":1}})", "error: invalid type: integer `1`, expected a string"},
      {R"({"type":"image_generation","quality":"hd"})",
       "error: unknown variant `hd`, expected one of `low`, `medium`, `high`, `auto`"},
      {R"({"type":"image_generation","size":"1792x1024"})",
       "error: unknown variant `1792x1024`, expected one of `1024x1024`, `1024x1536`, `1536x1024`, `auto`"},
      {R"({"type":"image_generation","moderation":"medium"})",
       "error: unknown variant `medium`, expected `auto` or `low`"},
      {R"({"type":"image_generation","output_compression":256})", "error: invalid value: integer `256`, expected u8"},
      {R"({"type":"image_generation","partial_images":-1})", "error: invalid value: integer `-1`, expected u8"},
      {R"({"type":"image_generation","output_compression":80.0})",
       "error: invalid type: floating point `80.0`, expected u8"},
  });
}

// Covers the tools from search_tools.h. The two web search kinds get similar input with different
// results: "filters" disappears from the preview kind and is kept, even as {}, by the other.
// Output order is that of the record descriptions, so "display_height" precedes "display_width"
// although the input has them reversed.
TEST(ResponsesTool, SearchAndComputerToolsAreWrittenByteForByte) {
  // The nested filter case goes through both filter forms: "or" holds a comparison with true and
  // an "and" of two more comparisons, one of them with an empty list. Each object comes back in
  // its own order, comparisons as key, type, value and compound filters with "filters" first.
  // Numbers kept as floating point gain a fraction, so a threshold of 1 is written as 1.0, while
  // 0.7 and 0.3 return unchanged despite being stored as float. The integer limit stays 20.
  check({
      {R"({"type":"web_search_preview","filters":{"allowed_domains":["a.test"]}})", R"({"type":"web_search_preview"})"},
      {R"({"type":"web_search","filters":{}})", R"({"type":"web_search","filters":{}})"},
      {R"({"type":"web_search","filters":{"allowed_domains":[]},"search_context_size":"medium","user_location":{"city":"Oslo","type":"approximate"}})",
       R"({"type":"web_search","filters":{"allowed_domains":[]},"search_context_size":"medium","user_location":{"type":"approximate","city":"Oslo"}})"},
      {R"({"type":"web_search_preview","user_location":{"timezone":"Europe/Oslo","region":"O","country":"NO","city":"Oslo","type":"approximate"}})",
       R"({"type":"web_search_preview","user_location":{"type":"approximate","city":"Oslo","country":"NO","region":"O","timezone":"Europe/Oslo"}})"},
      {R"({"type":"computer_use_preview","environment":"browser","display_width":1024,"display_height":768})",
       R"({"type":"computer_use_preview","display_height":768,"display_width":1024,"environment":"browser"})"},
      {R"({"type":"file_search","vector_store_ids":[]})", R"({"type":"file_search","vector_store_ids":[]})"},
      {R"({"type":"file_search","vector_store_ids":["vs_1"],"max_num_results":20,"ranking_options":{},"filters":{"type":"gte","key":"year","value":3}})",
       R"({"type":"file_search","vector_store_ids":["vs_1"],"filters":{"key":"year","type":"gte","value":3.0},"max_num_results":20,"ranking_options":{}})"},
      {R"({"type":"file_search","vector_store_ids":[],"filters":{"type":"or","filters":[{"key":"a","type":"eq","value":true},{"type":"and","filters":[{"key":"b","type":"in","value":[]},{"key":"c","type":"ne","value":"x"}]}]}})",
       R"({"type":"file_search","vector_store_ids":[],"filters":{"filters":[{"key":"a","type":"eq","value":true},{"filters":[{"key":"b","type":"in","value":[]},{"key":"c","type":"ne","value":"x"}],"type":"and"}],"type":"or"}})"},
      {R"({"type":"file_search","vector_store_ids":[],"ranking_options":{"hybrid_search":{"text_weight":0.3,"embedding_weight":0.7},"score_threshold":1,"ranker":"auto"}})",
       R"({"type":"file_search","vector_store_ids":[],"ranking_options":{"ranker":"auto","score_threshold":1.0,"hybrid_search":{"embedding_weight":0.7,"text_weight":0.3}}})"},
      {R"({"type":"web_search_preview","search_context_size":"Medium"})",
       "error: unknown variant `Medium`, expected one of `low`, `high`, `medium`"},
      {R"({"type":"web_search_preview","user_location":{"city":"Oslo"}})", "error: missing field `type`"},
      {R"({"type":"web_search_preview","user_location":{"type":"exact"}})",
       "error: unknown variant `exact`, expected `approximate`"},
      {R"({"type":"computer_use_preview","display_width":1,"environment":"mac"})",
       "error: missing field `display_height`"},
      {R"({"type":"computer_use_preview","display_height":1,"display_width":1,"environment":"android"})",
       "error: unknown variant `android`, expected one of `windows`, `mac`, `linux`, `ubuntu`, `browser`"},
      {R"({"type":"computer_use_preview","display_height":1,"display_width":-1,"environment":"mac"})",
       "error: invalid value: integer `-1`, expected u64"},
      {R"({"type":"file_search"})", "error: missing field `vector_store_ids`"},
      {R"({"type":"file_search","vector_store_ids":[],"max_num_results":256})",
       "error: invalid value: integer `256`, expected u8"},
      {R"({"type":"file_search","vector_store_ids":[],"filters":{"key":"a","type":"eq"}})",
       "error: data did not match any variant of untagged enum FileSearchFilters"},
      {R"({"type":"file_search","vector_store_ids":[],"filters":{"type":"xor","filters":[]}})",
       "error: data did not match any variant of untagged enum FileSearchFilters"},
      {R"({"type":"file_search","vector_store_ids":[],"ranking_options":{"hybrid_search":{"embedding_weight":0.7}}})",
       "error: missing field `text_weight`"},
  });
  // Read as a bare ComparisonFilter on purpose: inside a file search tool the outer union would
  // replace this message with its own, naming FileSearchFilters, and the value's error would not
  // be seen. Null is no alternative of the value, so it is refused and not taken as an absent one.
  EXPECT_EQ(read_and_write<ComparisonFilter>(R"({"key":"a","type":"eq","value":null})"),
            "error: data did not match any variant of untagged enum ComparisonFilterValue");
  // One wrong element spoils the list: "x" is a string but 1 is not, and numbers are not turned
  // into strings.
  EXPECT_EQ(read_and_write<ComparisonFilter>(R"({"key":"a","type":"eq","value":["x",1]})"),
            "error: data did not match any variant of untagged enum ComparisonFilterValue");
  // A single tool is not accepted where a list is expected, even though the object itself is a
  // valid tool.
  EXPECT_EQ(read_and_write<std::vector<Tool>>(R"({"type":"shell"})"), "error: invalid type: map, expected a sequence");
  // The first element is a good tool, yet the result is an error and not a shorter list.
  EXPECT_EQ(read_and_write<std::vector<Tool>>(R"([{"type":"shell"},5])"),
            "error: invalid type: integer `5`, expected internally tagged enum Tool");
}

// Places a credential in each of three spots: the authorization and a header of an MCP tool, and a
// domain secret nested in a shell tool's network policy. Each contains "sk-", so a single search
// for that prefix finds a leak of any of them.
TEST(ResponsesTool, DiagnosticTextsNeverShowCredentials) {
  auto doc = xjson::parse(
      R"([{"type":"mcp","server_label":"s","authorization":"Bearer sk-live","headers":{"X-Key":"sk-header"}},)"
      R"({"type":"shell","environment":{"type":"container_auto","network_policy":{"type":"allowlist","allowed_domains":[],)"
      R"("domain_secrets":[{"domain":"a.test","name":"TOKEN","value":"sk-domain"}]}}}])");
  // ASSERT stops the test here on failure, as the next statement dereferences doc. The same holds
  // for tools below.
  ASSERT_TRUE(doc);
  auto tools = xjson::from_value<std::vector<Tool>>(doc->root());
  ASSERT_TRUE(tools) << tools.error().message();
  // Taken before the tools are moved into the request, since afterwards their content is no longer
  // available here.
  std::string text = xjson::debug_text(*tools);
  // Absence alone would also hold for an empty text, so the checks that follow require the
  // redacted fields to be present.
  EXPECT_EQ(text.find("sk-"), std::string::npos) << text;
  // Fields around the credentials stay readable: an empty connector_id still shows as None. The
  // headers are hidden as a whole, names included.
  EXPECT_NE(text.find("authorization: <redacted>, connector_id: None, headers: <redacted>"), std::string::npos) << text;
  // Only the value is hidden; domain and name remain, so a log still tells which secret was
  // configured.
  EXPECT_NE(text.find(R"(DomainSecret { domain: "a.test", name: "TOKEN", value: <redacted> })"), std::string::npos)
      << text;

  // The body as it is logged hides them too; the body sent carries them.
  Request request;
  request.model = *OpenAIModel::parse("o3");
  // Moves the list, which is not used again after this. Both bodies below are made from this one
  // request, so they differ only through the function that writes them.
  request.tools = std::move(*tools);
  // Must come out redacted without altering the request, because the real body is written from the
  // same object afterwards.
  std::string logged = loggable_request_body(request);
  EXPECT_EQ(logged.find("sk-"), std::string::npos) << logged;
  EXPECT_NE(logged.find(R"("authorization":"<redacted>")"), std::string::npos) << logged;
  // In the JSON form the whole headers object gives way to one string, so the logged body is no
  // longer a request that could be read back as it was.
  EXPECT_NE(logged.find(R"("headers":"<redacted>")"), std::string::npos) << logged;
  // The domain secret keeps its object shape and loses only its value, matching the debug text.
  EXPECT_NE(logged.find(R"({"domain":"a.test","name":"TOKEN","value":"<redacted>"})"), std::string::npos) << logged;
  // The counterpart of the checks above: hiding credentials belongs to the diagnostic paths only.
  // If it reached this writer, requests would go out with the redaction mark in place of the
  // credentials.
  std::string sent = write_request_body(request);
  // Each credential is looked up by itself, because a search for the shared prefix would pass with
  // just one of the three present.
  for (std::string_view secret : {"Bearer sk-live", "sk-header", "sk-domain"})
    EXPECT_NE(sent.find(secret), std::string::npos) << sent;
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api::xrequest
