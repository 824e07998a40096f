/*
 * Holds what is fixed for each kind of AI provider and builds the providers from it. A table gives
 * names, ids and placeholder texts, a switch gives default URLs and instructions, and
 * with_defaults() joins them with the starting catalogue into a config that the provider then
 * owns. models() decides between the stored list and a single placeholder entry that tells the
 * user what to supply. Placeholders reuse the kind's id as model id, which is how
 * is_placeholder_id() recognizes them later.
 */
#include "ai/provider/provider.h"

#include <fmt/format.h>

#include "vara/text/text.h"
#include "xjson/describe/context.h"

#include "ai/provider/anthropic/catalogue.h"
#include "ai/provider/deep_seek/catalogue.h"
#include "ai/provider/github_copilot/catalogue.h"
#include "ai/provider/google_ai/catalogue.h"
#include "ai/provider/hugging_face/catalogue.h"
#include "ai/provider/kling_ai/catalogue.h"
#include "ai/provider/open_ai/catalogue.h"
#include "ai/provider/replicate/catalogue.h"
#include "ai/provider/stability/catalogue.h"
#include "ai/provider/vercel/catalogue.h"
#include "ai/provider/x_ai/catalogue.h"

namespace ai::provider {
namespace {

// The columns look redundant but cannot be derived from one another: Vercel's row has the record
// `XAIProvider`, and its icon is `v0` while its id is `vercel`. A new kind needs its row at the
// position of its enum value, or its neighbours get each other's names.
struct KindRow {
  std::string_view variant;
  std::string_view record;
  std::string_view id;
  std::string_view icon;
  std::string_view placeholder_title;
  std::string_view placeholder_hint;
};

// Indexed by ProviderKind.
constexpr KindRow kKinds[kProviderKindCount] = {
    {"OpenAI", "OpenAIProvider", "open-ai", "open-ai", "OpenAI Models",
     "Provide your OpenAI API key in settings to retrieve models."},
    {"HuggingFace", "HuggingFaceProvider", "hugging-face", "hugging-face", "Hugging Face Models",
     "Provide your Hugging Face API key in settings to retrieve models."},
    {"Stability", "StabilityProvider", "stability", "stability", "Stability Models",
     "Provide your Stability API key in settings to retrieve models."},
    {"OpenRouter", "OpenRouterProvider", "open-router", "open-router", "Open Router Models",
     "Provide your OpenRouter API key in settings to retrieve models."},
    {"Anthropic", "AnthropicProvider", "anthropic", "anthropic", "Anthropic Models",
     "Provide your Anthropic API key in settings to retrieve models."},
    {"GoogleAI", "GoogleAIProvider", "google-ai", "google-ai", "GoogleAI Models",
     "Provide your GoogleAI API key in settings to retrieve models."},
    {"XAI", "XAIProvider", "x-ai", "x-ai", "xAI Models", "Provide your xAI API key in settings to retrieve models."},
    {"LMStudio", "LMStudioProvider", "lm-studio", "lm-studio", "LM Studio Models",
     "Run your local LM Studio to retrieve models."},
    {"Vercel", "XAIProvider", "vercel", "v0", "Vercel Models",
     "Provide your Vercel API key in settings to retrieve models."},
    {"GithubCopilot", "GithubCopilotProvider", "github-copilot", "github-copilot", "GitHub Copilot Models",
     "Set GITHUB_TOKEN environment variable to retrieve models."},
    {"Ollama", "OllamaProvider", "ollama", "ollama", "Ollama Models", "Run your local Ollama to retrieve models."},
    {"AmazonBedrock", "AmazonBedrockProvider", "amazon-bedrock", "amazon-bedrock", "Amazon Bedrock Models",
     "Provide your Amazon Bedrock API key in settings to retrieve models."},
    {"KlingAI", "KlingAIProvider", "kling-ai", "kling-ai", "Kling AI Models",
     "Provide your Kling AI API keys in settings to retrieve models."},
    {"DeepSeek", "DeepSeekProvider", "deep-seek", "deep-seek", "DeepSeek Models",
     "Provide your DeepSeek API key in settings to retrieve models."},
    {"Replicate", "ReplicateProvider", "replicate", "replicate", "Replicate Models",
     "Provide your Replicate API token in settings to retrieve models."},
};

// The index is not checked, so `kind` must be a real enumerator; a value cast from an unknown
// number could read past the table.
const KindRow& row(ProviderKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// The views are filled from string literals, so they stay valid after the struct itself is gone.
struct Defaults {
  std::string_view name;
  std::string_view api_url;
  std::string_view sentence;    // empty: `plain_instructions` is the whole text
  std::string_view link_label;  // of the key-management page
  std::string_view key_page;
  std::string_view plain_instructions;
};

// Every kind has a case and there is no default label, which lets a compiler warn when a new
// enumerator is forgotten here.
Defaults defaults(ProviderKind kind) {
  switch (kind) {
    case ProviderKind::OpenAI:
      return {"OpenAI",
              "https://api.openai.com",
              "Enter your OpenAI API key to use ChatGPT models.",
              "How to get OpenAI API key",
              "https://platform.openai.com/api-keys",
              ""};
    case ProviderKind::HuggingFace:
      return {"Hugging Face",
              "https://router.huggingface.co",
              "Enter your Hugging Face API key to use its models.",
              "How to get Hugging Face API key",
              "https://huggingface.co/settings/tokens",
              ""};
    case ProviderKind::Stability:
      return {"Stability",
              "https://api.stability.ai/v2beta/stable-image",
              "Enter your Stability API key to use Stable Diffusion models.",
              "How to get Stability API key",
              "https://platform.stability.ai/account/keys",
              ""};
    case ProviderKind::OpenRouter:
      return {"OpenRouter",
              "https://openrouter.ai",
              "Enter your OpenRouter API key to use its models.",
              "How to get OpenRouter API key",
              "https://openrouter.ai/settings/keys",
              ""};
    case ProviderKind::Anthropic:
      return {"Anthropic",
              "https://api.anthropic.com",
              "Enter your Anthropic API key to use Claude models.",
              "How to get Anthropic API key",
              "https://console.anthropic.com/settings/keys",
              ""};
    case ProviderKind::GoogleAI:
      return {"GoogleAI",
              "https://generativelanguage.googleapis.com/v1beta",
              "Enter your GoogleAI API key to use Gemini models.",
              "How to get GoogleAI API key",
              "https://aistudio.google.com/app/apikey",
              ""};
    case ProviderKind::XAI:
      return {"xAI",
              "https://api.x.ai",
              "Enter your xAI API key to use its models.",
              "How to get xAI API key",
              "https://console.x.ai",
              ""};
    case ProviderKind::Vercel:
      return {"Vercel",
              "https://api.v0.dev",
              "Enter your Vercel API key to use its models.",
              "How to get Vercel API key",
              "https://v0.dev/chat/settings/keys",
              ""};
    case ProviderKind::GithubCopilot:
      return {"GitHub Copilot",
              "https://api.githubcopilot.com",
              "",
              "",
              "",
              "Uses your GitHub Copilot token for AI models.\nRequires a valid GITHUB_TOKEN environment variable."};
    case ProviderKind::DeepSeek:
      return {"DeepSeek",
              "https://api.deepseek.com",
              "Enter your DeepSeek API key to use its models.",
              "How to get DeepSeek API key",
              "https://platform.deepseek.com/api_keys",
              ""};
    case ProviderKind::KlingAI:
      return {"Kling AI",
              "https://api-singapore.klingai.com",
              "Enter your Kling AI access key and secret key to use Kling video generation models. Separate them with "
              "a colon: `access_key:secret_key`",
              "How to get Kling AI API keys",
              "https://app.klingai.com/global/dev",
              ""};
    case ProviderKind::Replicate:
      return {"Replicate",
              "https://api.replicate.com/v1",
              "Enter your Replicate API token to use its models.",
              "How to get Replicate API token",
              "https://replicate.com/account/api-tokens",
              ""};
    case ProviderKind::LMStudio:
      return {"LM Studio", "http://localhost:1234", "", "", "", "Set the URL for your custom LM Studio server."};
    case ProviderKind::Ollama:
      return {"Ollama", "http://localhost:11434", "", "", "", "Set the URL for your custom Ollama server."};
    case ProviderKind::AmazonBedrock:
      return {"Amazon Bedrock",
              "https://bedrock-runtime.us-east-1.amazonaws.com",
              "",
              "",
              "",
              "Set the runtime URL of your Amazon Bedrock region and enter your Amazon Bedrock API key to use its "
              "models."};
  }
  return {};
}

// The static catalogue a provider starts with. The language catalogues of the OpenAI-compatible,
// Google AI and Hugging Face families join here as those families are added.
std::optional<std::vector<ModelEntry>> initial_models(ProviderKind kind) {
  // No value and an empty list mean different things to models(): LM Studio and Ollama start
  // without a list and show their placeholder until one is set.
  switch (kind) {
    case ProviderKind::OpenAI: return open_ai::catalogue();
    case ProviderKind::HuggingFace: return hugging_face::catalogue();
    case ProviderKind::Anthropic: return anthropic::catalogue();
    case ProviderKind::GoogleAI: return google_ai::catalogue();
    case ProviderKind::XAI: return x_ai::catalogue();
    case ProviderKind::Vercel: return vercel::catalogue();
    case ProviderKind::GithubCopilot: return github_copilot::catalogue();
    case ProviderKind::DeepSeek: return deep_seek::catalogue();
    case ProviderKind::Stability: return stability::catalogue();
    case ProviderKind::KlingAI: return kling_ai::catalogue();
    case ProviderKind::Replicate: return replicate::catalogue();
    case ProviderKind::LMStudio:
    case ProviderKind::Ollama: return std::nullopt;
    // OpenRouter and Amazon Bedrock land here and start with an empty list, so with a usable key
    // they show no entries at all until models are set. A new kind without a case lands here too.
    default: return std::vector<ModelEntry>{};
  }
}

// The key as debug text shows it: its first five characters and "...", or "..." alone.
std::string masked_key(const std::optional<SharedString>& key) {
  if (!key) return "None";
  std::string_view text = key->view();
  std::size_t at = 0;
  // Counts whole UTF-8 sequences, not bytes, so the cut does not fall inside a character:
  // "sk-or-v1-test" stops at 5 and gives "sk-or...".
  for (int count = 0; count < 5 && at < text.size(); ++count) at += vara::decode_utf8_at(text, at).len;
  // A key of five characters or fewer would be shown entirely, so nothing of it is given.
  if (at >= text.size()) return "...";
  return std::string(text.substr(0, at)) + "...";
}

}  // namespace

std::string_view kind_name(ProviderKind kind) { return row(kind).variant; }
std::string_view record_name(ProviderKind kind) { return row(kind).record; }
std::string_view kind_id(ProviderKind kind) { return row(kind).id; }
std::string_view icon_name(ProviderKind kind) { return row(kind).icon; }
// Expects an icon name, not a kind id: for Vercel "v0" gives "ai-icons/v0.svg".
std::string icon_asset_path(std::string_view icon) { return fmt::format("ai-icons/{}.svg", icon); }
SharedString default_api_url(ProviderKind kind) { return SharedString::from_static(defaults(kind).api_url); }

const std::array<ProviderKind, kProviderKindCount>& Provider::created_kinds() {
  using enum ProviderKind;
  // This order is not the table's: LM Studio has index 12 here but 7 in the table above. Use the
  // elements as kinds and never their positions.
  static const std::array<ProviderKind, kProviderKindCount> kinds = {
      OpenAI,        HuggingFace, Stability, OpenRouter, Anthropic, GoogleAI, XAI,          Vercel,
      GithubCopilot, DeepSeek,    KlingAI,   Replicate,  LMStudio,  Ollama,   AmazonBedrock};
  return kinds;
}

Provider::Provider(ProviderKind kind, ProviderConfig config) : kind_(kind), config_(std::move(config)) {
  // Reads the client from `config_`, because `config` has already been moved from by the time the
  // body runs. Only Ollama gets a client object of its own.
  if (kind_ == ProviderKind::Ollama) ollama_client_.emplace(config_.http_client);
}

Provider Provider::with_defaults(ProviderKind kind, std::shared_ptr<http_client::HttpClient> http_client,
                                 std::optional<SharedString> environment_github_token) {
  Defaults values = defaults(kind);
  ProviderConfig config;
  config.id = SharedString::from_static(kind_id(kind));
  config.name = SharedString::from_static(values.name);
  // A sentence is followed by a line break and a Markdown link to the key page; kinds without a
  // sentence, such as Ollama, use their plain text as it stands. Formatted text is not a literal
  // and so cannot go through from_static().
  config.instructions =
      values.sentence.empty()
          ? SharedString::from_static(values.plain_instructions)
          : SharedString(fmt::format("{}\n[{}]({}).", values.sentence, values.link_label, values.key_page));
  config.api_url = SharedString::from_static(values.api_url);
  // The token argument counts for GitHub Copilot alone; for other kinds it is ignored and the key
  // is left at its default.
  if (kind == ProviderKind::GithubCopilot) config.api_key = std::move(environment_github_token);
  config.models = initial_models(kind);
  config.http_client = std::move(http_client);
  return Provider(kind, std::move(config));
}

// A key of blanks alone counts as missing. The first test guards the access, since the key may be
// absent.
bool Provider::has_usable_key() const {
  return config_.api_key && !vara::trim_white_space(config_.api_key->view()).empty();
}

// Returns a copy, so callers may change it freely. The list is withheld, not erased, while the key
// is missing: once a key is set, the same models appear.
std::vector<ModelEntry> Provider::models() const {
  // LM Studio and Ollama run locally and need no key, so having a list is enough. Amazon Bedrock,
  // though also set up by URL, needs one.
  bool local = kind_ == ProviderKind::LMStudio || kind_ == ProviderKind::Ollama;
  bool usable = local ? config_.models.has_value() : has_usable_key();
  // The second test matters for keyed kinds, which can have a key but no list. A list that is
  // present but empty is returned empty, without the placeholder.
  if (usable && config_.models) return *config_.models;
  return {placeholder_entry(kind_)};
}

std::string Provider::fmt_debug() const {
  std::string out = fmt::format("{}({} {{ id: ", kind_name(kind_), record_name(kind_));
  xjson::append_debug_quoted(out, config_.id);
  out += ", name: ";
  xjson::append_debug_quoted(out, config_.name);
  out += ", instructions: ";
  xjson::append_debug_quoted(out, config_.instructions);
  out += ", api_url: ";
  xjson::append_debug_quoted(out, config_.api_url);
  out += ", api_key: ";
  // Masked first, so this field shows no more than five characters of the key; an absent key shows
  // as None.
  xjson::append_debug_quoted(out, masked_key(config_.api_key));
  out += " })";
  return out;
}

// The entry's address stays valid until the process ends, so callers may keep the reference.
const ModelEntry& placeholder_entry(ProviderKind kind) {
  // Built on first use, shared for the rest of the process.
  static const std::vector<ModelEntry> entries = [] {
    std::vector<ModelEntry> built;
    // Going through the table in order puts each entry at the index of its kind, which the lookup
    // below relies on.
    for (const auto& kind_row : kKinds) {
      LanguageModel model;
      model.id = SharedString::from_static(kind_row.id);
      model.name = SharedString::from_static(kind_row.placeholder_title);
      model.description = SharedString::from_static(kind_row.placeholder_hint);
      built.emplace_back(std::move(model));
    }
    return built;
  }();
  return entries[static_cast<std::size_t>(kind)];
}

// Works because placeholder entries take their id from this same table; real model ids must
// therefore differ from all kind ids.
bool is_placeholder_id(std::string_view id) {
  for (const auto& kind_row : kKinds) {
    if (kind_row.id == id) return true;
  }
  return false;
}

// The name is inserted as given: "Stability" gives "Provide your Stability API key in settings to
// continue".
SharedString missing_key_message(std::string_view provider_name) {
  return SharedString(fmt::format("Provide your {} API key in settings to continue", provider_name));
}

}  // namespace ai::provider
