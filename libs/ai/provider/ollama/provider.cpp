/*
 * Translates between the program's general language-model types and the Ollama client. A request
 * is mapped to a ChatRequest, sent to the provider's URL, and the resulting ChatStream is wrapped
 * in a source that converts one item per pull. The model listing takes the same route through
 * client_of and builds text-only entries. Both tasks hold the provider by reference, so it must
 * outlive them.
 */
#include "ai/provider/ollama/provider.h"

#include <limits>

#include "ai/language_model/mapping.h"
#include "ai/provider/provider.h"
#include "xlog/log/log.h"

namespace ai::provider::ollama {
namespace {

constexpr std::string_view kTarget = "ai::provider::ollama::provider";

using language_model::LanguageModelResponse;
using language_model::LanguageModelResponseStream;

class ChatStreamSource final : public LanguageModelResponseStream::Source {
 public:
  explicit ChatStreamSource(ChatStream stream) : stream_(std::move(stream)) {}

  scheduler::Task<std::optional<LanguageModelResponseStream::Item>> next() override {
    // One pull here is one pull there: an error item is passed on as an item and doesn't end the
    // stream; only an empty result does.
    auto item = co_await stream_.next();
    if (!item) co_return std::nullopt;
    // A failure is shown in its display form, with the causes that say what went wrong.
    if (!*item) co_return LanguageModelResponseStream::Item(tl::unexpected(vara::Error(item->error().chain())));
    // A line without a message still gives an item, with empty text, so items stay one to one with
    // the client's.
    std::string text = (*item)->message ? std::move((*item)->message->content) : std::string();
    co_return LanguageModelResponseStream::Item(LanguageModelResponse{std::nullopt, xcontent::Content::text(text)});
  }

 private:
  ChatStream stream_;
};

// Requires a provider that has an Ollama client; one without it is a programming error and panics
// instead of returning an error.
const OllamaClient& client_of(const Provider& provider) {
  if (const auto* client = provider.ollama_client()) return *client;
  VARA_PANIC("Ollama provider without an Ollama client");
}

}  // namespace

ChatRequest chat_request(const language_model::LanguageModelRequest& request) {
  ChatRequest out;
  out.model = request.model_id.str();
  out.messages.reserve(request.messages.size());
  for (const auto& message : request.messages)
    out.messages.push_back(ChatMessage{language_model::is_user(message) ? "user" : "assistant",
                                       language_model::content_text(language_model::message_content(message))});
  Options options;
  auto to_float = [](double x) { return static_cast<float>(x); };
  options.temperature = language_model::map_optional(request.temperature, to_float);
  options.top_p = language_model::map_optional(request.top_p, to_float);
  options.repeat_penalty = language_model::map_optional(request.frequency_penalty, to_float);
  options.top_k = language_model::map_optional(request.top_k, [](std::int64_t k) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamped while still 64 bits wide: 5000000000 becomes 2147483647, where a bare cast would
    // wrap to 705032704.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::max<std::int64_t>(k, Limits::min()), Limits::max()));
  });
  // With no sampling option set, the options member stays empty instead of holding an object
  // without values.
  if (options != Options{}) out.options = options;
  return out;
}

scheduler::Task<vara::Result<LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  ChatRequest chat = chat_request(request);
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(chat));
  auto stream_result = co_await client_of(provider).chat_stream(provider.api_url().str(), std::move(chat));
  auto stream = CO_TRY(std::move(stream_result));
  // Getting this far means only that the status was a success; errors inside the reply arrive
  // later, as stream items.
  co_return LanguageModelResponseStream(std::make_unique<ChatStreamSource>(std::move(stream)));
}

scheduler::Task<vara::Result<std::vector<ModelEntry>>> request_models(const Provider& provider) {
  auto listed_result = co_await client_of(provider).list_local_models(provider.api_url().str());
  auto listed = CO_TRY(std::move(listed_result));
  std::vector<ModelEntry> entries;
  entries.reserve(listed.size());
  for (const auto& model : listed) {
    LanguageModel entry;
    // The name serves as both id and label, and the id is what chat_request later sends as the
    // model.
    entry.id = SharedString(model.name);
    entry.name = SharedString(model.name);
    entry.input_modalities = {Modality::Text};
    entry.output_modalities = {Modality::Text};
    entry.is_enabled = true;
    entries.emplace_back(std::move(entry));
  }
  co_return entries;
}

}  // namespace ai::provider::ollama
