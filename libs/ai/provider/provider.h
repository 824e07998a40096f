// The provider catalogue: the fifteen AI services the application can talk to, each with its
// configuration (id, display name, settings help text, API URL, optional key, models, the shared
// HTTP client). One value per provider lives in an entity for the application's whole life;
// background work receives clones.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/provider/model_entry.h"
#include "ai/provider/ollama/client.h"
#include "vara/shared_string/shared_string.h"

namespace http_client {
class HttpClient;
}

namespace ai::provider {

// Declaration order; also the index of every per-provider table.
enum class ProviderKind : std::uint8_t {
  OpenAI,
  HuggingFace,
  Stability,
  OpenRouter,
  Anthropic,
  GoogleAI,
  XAI,
  LMStudio,
  Vercel,
  GithubCopilot,
  Ollama,
  AmazonBedrock,
  KlingAI,
  DeepSeek,
  Replicate,
};
inline constexpr std::size_t kProviderKindCount = 15;

// The variant's name as written in debug text ("OpenAI", "GithubCopilot", ...).
std::string_view kind_name(ProviderKind kind);
// The configuration record's type name ("OpenAIProvider"; "XAIProvider" for Vercel too).
std::string_view record_name(ProviderKind kind);
// The provider's stable id ("open-ai", "hugging-face", ...).
std::string_view kind_id(ProviderKind kind);
// The logo's name in the "ai-icons" set; equal to the id except for Vercel ("v0").
std::string_view icon_name(ProviderKind kind);
// "ai-icons/" + icon + ".svg"
std::string icon_asset_path(std::string_view icon);
// The API URL a provider of the kind starts with, and returns to when its settings are reset.
SharedString default_api_url(ProviderKind kind);

struct ProviderConfig {
  SharedString id;
  SharedString name;
  SharedString instructions;  // Markdown help text of the settings form
  SharedString api_url;       // request paths are appended to it
  std::optional<SharedString> api_key;
  // LM Studio and Ollama: absent until the local server's list has been fetched. Every other
  // provider always holds a list.
  std::optional<std::vector<ModelEntry>> models;
  std::shared_ptr<http_client::HttpClient> http_client;
};

class Provider {
 public:
  // An Ollama provider also gets its Ollama API client, over the configuration's HTTP client.
  Provider(ProviderKind kind, ProviderConfig config);

  // A provider with its default configuration. Amazon Bedrock's URL is the runtime host of one
  // region, which the user changes for another. `environment_github_token` is the GitHub Copilot key read from
  // "GITHUB_TOKEN" at creation.
  static Provider with_defaults(ProviderKind kind, std::shared_ptr<http_client::HttpClient> http_client,
                                std::optional<SharedString> environment_github_token = std::nullopt);
  // The providers the application creates, in the order it keeps them; Amazon Bedrock last.
  static const std::array<ProviderKind, kProviderKindCount>& created_kinds();

  ProviderKind kind() const { return kind_; }
  const SharedString& id() const { return config_.id; }
  const SharedString& name() const { return config_.name; }
  const SharedString& instructions() const { return config_.instructions; }
  const SharedString& api_url() const { return config_.api_url; }
  const std::optional<SharedString>& api_key() const { return config_.api_key; }
  const std::shared_ptr<http_client::HttpClient>& http_client() const { return config_.http_client; }
  const ProviderConfig& config() const { return config_; }
  // The Ollama API client of an Ollama provider; null for every other kind.
  const ollama::OllamaClient* ollama_client() const { return ollama_client_ ? &*ollama_client_ : nullptr; }

  // The selectable entries: the stored models when usable, else the placeholder entry alone.
  std::vector<ModelEntry> models() const;
  // Whether the key is set and not only white space.
  bool has_usable_key() const;

  void set_api_url(SharedString url) { config_.api_url = std::move(url); }
  void set_api_key(std::optional<SharedString> key) { config_.api_key = std::move(key); }
  void set_models(std::optional<std::vector<ModelEntry>> models) { config_.models = std::move(models); }

  // An independent value: texts shared, models copied, Ollama client copied, HTTP client shared.
  Provider clone() const { return *this; }

  // `OpenAI(OpenAIProvider { id: "open-ai", ..., api_key: "sk-ab..." })`, the key masked.
  std::string fmt_debug() const;

 private:
  ProviderKind kind_;
  ProviderConfig config_;
  std::optional<ollama::OllamaClient> ollama_client_;
};

// The entry shown when a provider has no usable model list; built once, shared afterwards.
const ModelEntry& placeholder_entry(ProviderKind kind);
// Whether an id is the id of one of the fifteen placeholder entries.
bool is_placeholder_id(std::string_view id);

// "Provide your " + name + " API key in settings to continue"
SharedString missing_key_message(std::string_view provider_name);

}  // namespace ai::provider
