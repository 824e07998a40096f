#include "ai/provider/amazon_bedrock/language_model/xrequest/request.h"

#include <algorithm>
#include <array>

#include "ai/language_model/mapping.h"
#include "ai/xurl/percent_encoding.h"

namespace ai::provider::amazon_bedrock::language_model::xrequest {
namespace {

using ai::language_model::LanguageModelRequest;

struct Limit {
  std::string_view model;
  std::int64_t tokens;
};
constexpr std::array<Limit, 30> kLimits = {{
    {"anthropic.claude-opus-4-6-v1", 128000},
    {"anthropic.claude-sonnet-4-6-v1", 128000},
    {"anthropic.claude-opus-4-5-20251101-v1:0", 64000},
    {"anthropic.claude-haiku-4-5-20251001-v1:0", 64000},
    {"anthropic.claude-sonnet-4-5-20250929-v1:0", 64000},
    {"anthropic.claude-sonnet-4-20250514-v1:0", 64000},
    {"anthropic.claude-opus-4-20250514-v1:0", 32000},
    {"anthropic.claude-opus-4-1-20250805-v1:0", 32000},
    {"anthropic.claude-3-7-sonnet-20250219-v1:0", 64000},
    {"anthropic.claude-3-5-sonnet-20241022-v2:0", 4096},
    {"anthropic.claude-3-5-haiku-20241022-v1:0", 4096},
    {"anthropic.claude-3-haiku-20240307-v1:0", 4096},
    {"anthropic.claude-3-opus-20240229-v1:0", 4096},
    {"us.amazon.nova-premier-v1:0", 5000},
    {"us.amazon.nova-pro-v1:0", 5000},
    {"us.amazon.nova-lite-v1:0", 5000},
    {"us.amazon.nova-micro-v1:0", 5000},
    {"amazon.titan-tg1-large", 4096},
    {"amazon.titan-text-express-v1", 4096},
    {"amazon.titan-text-lite-v1", 4096},
    {"meta.llama3-1-405b-instruct-v1:0", 4096},
    {"meta.llama3-1-70b-instruct-v1:0", 4096},
    {"meta.llama3-1-8b-instruct-v1:0", 4096},
    {"meta.llama3-70b-instruct-v1:0", 4096},
    {"meta.llama3-8b-instruct-v1:0", 4096},
    {"cohere.command-r-plus-v1:0", 4096},
    {"cohere.command-r-v1:0", 4096},
    {"mistral.mistral-large-2402-v1:0", 4096},
    {"mistral.mistral-small-2402-v1:0", 4096},
    {"us.deepseek.r1-v1:0", 8192},
}};
constexpr std::int64_t kDefaultLimit = 4096;

// The service refuses a text block with nothing but white space in it.
bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::vector<ContentBlock> text_blocks(const xcontent::Content& content) {
  std::vector<ContentBlock> blocks;
  auto add = [&](const SharedString& text) {
    if (!is_blank(text.view())) blocks.emplace_back(std::in_place_index<0>, text);
  };
  if (const auto* text = content.as_text()) {
    add(text->text);
  } else {
    for (const auto& part : *content.as_parts())
      if (const auto* text = std::get_if<xcontent::Part::Text>(&part.kind)) add(text->text);
  }
  return blocks;
}

}  // namespace

std::int64_t default_max_tokens(std::string_view model_id) {
  for (const auto& limit : kLimits)
    if (limit.model == model_id) return limit.tokens;
  return kDefaultLimit;
}

Request build_bedrock_request(const LanguageModelRequest& request) {
  Request out;
  out.model_id = request.model_id;
  InferenceConfig config;
  config.max_tokens = default_max_tokens(request.model_id);
  // The service refuses a limit below 1: such a limit is left out and the default applies.
  if (request.output_token_limit && *request.output_token_limit > 0)
    config.max_tokens = std::min(*request.output_token_limit, *config.max_tokens);
  config.temperature = ai::language_model::map_optional(request.temperature, ai::language_model::clamp_unit);
  config.top_p = ai::language_model::map_optional(request.top_p, ai::language_model::clamp_unit);
  out.inference_config = std::move(config);
  if (request.system_prompt && !is_blank(request.system_prompt->view()))
    out.system = std::vector{SystemContent{*request.system_prompt}};

  for (const auto& message : request.messages) {
    auto blocks = text_blocks(ai::language_model::message_content(message));
    if (blocks.empty()) continue;
    Role role = ai::language_model::is_user(message) ? Role::User : Role::Assistant;
    // The service wants the roles to alternate: a turn that follows one of its own role joins it.
    if (!out.messages.empty() && out.messages.back().role == role) {
      auto& content = out.messages.back().content;
      content.insert(content.end(), std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
    } else {
      out.messages.push_back(Message{role, std::move(blocks)});
    }
  }
  out.stream = true;
  return out;
}

std::string endpoint(std::string_view api_url, const Request& request) {
  return xurl::join_endpoint(api_url, "model/" + xurl::percent_encode(request.model_id.view()) +
                                          (request.stream ? "/converse-stream" : "/converse"));
}

std::string write_request_body(const Request& request) {
  xjson::Writer out(128);
  xjson::write(request, out);
  return out.take();
}

std::string debug_text(const Request& request) { return xjson::debug_text(request); }

}  // namespace ai::provider::amazon_bedrock::language_model::xrequest
