/*
 * Carries out a press of Save. The click takes the drafts and a copy of the provider, marks the
 * form as awaiting and starts a detached task, which applies the URL, then the key, shows the
 * outcome for a while and finally puts newly fetched models on the provider. Validation and the
 * model request run on the async runtime, while entities are changed inside updates of the app.
 * The renderer's save token links a task to its status, so that an older Save does not clear what
 * a later one shows.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/ok_button.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "ai/provider/model_list/request_models.h"
#include "vantrel-ui/xkeychain/api_key.h"
#include "vara/text/text.h"
#include "xkeychain/keychain/keychain.h"
#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button {

namespace {

using ai::provider::ModelEntry;
using ai::provider::Provider;
using ai::provider::ProviderKind;
using Models = std::optional<std::vector<ModelEntry>>;

constexpr std::string_view kTarget =
    "vantrel_ui::xsettings::ai_provider_list_section::provider_form::xcomponents::ok_button";
// The task waits this long before it goes on, so fetched models reach the provider after the
// delay.
constexpr std::chrono::seconds kStatusShown{3};

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
// libcurl allocates the strings that curl_url_get hands out, and they must go back through
// curl_free.
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// Gives none both for a part the URL lacks and for a failed query. The text is copied, so the
// result does not depend on the handle or on curl's buffer.
std::optional<std::string> url_part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return std::nullopt;
  std::unique_ptr<char, CurlTextDeleter> text(raw);
  return std::string(text.get());
}

// The cause goes in first and kInvalidUrl is put around it as context, so the chain has both the
// general message and the detail.
vara::Unexpected invalid_url(std::string cause) {
  return vara::fail(vara::Error(std::move(cause)).context(std::string(kInvalidUrl)));
}

void set_status(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer, AsyncStatus status) {
  app.update(renderer, [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>& cx) {
    r.status = std::move(status);
    cx.notify();
  });
}

// Shows the part's outcome, then Ready after kStatusShown unless a later Save took the status.
scheduler::Task<void> show_outcome(const vara::Result<void>& outcome, dore::Entity<ProviderFormRenderer> renderer,
                                   std::uint64_t token, dore::AsyncApp cx) {
  // The whole error chain becomes the status message, which the form shows as the icon's tooltip.
  auto status = outcome ? AsyncStatus::succeeded() : AsyncStatus::errored(outcome.error().chain());
  (void)cx.update([&](dore::App& app) { set_status(app, renderer, std::move(status)); });
  co_await cx.background_executor().timer(kStatusShown);
  (void)cx.update([&](dore::App& app) {
    // If Save 1 has ended and Save 2 starts within the three seconds, save_token is 2 when the
    // first timer fires; 2 differs from 1, and the Awaiting of Save 2 stays.
    if (renderer.read(app).save_token == token) set_status(app, renderer, AsyncStatus::ready());
  });
}

scheduler::Task<vara::Result<void>> validate_url_task(std::string url) {
  XLOG_DEBUG(kTarget, "validate_api_url");
  co_return validate_api_url(url);
}

scheduler::Task<vara::Result<void>> validate_key_task(Provider provider, std::string key) {
  XLOG_DEBUG(kTarget, "validate_api_key");
  co_return validate_api_key(provider, key);
}

// Checks the URL, writes it into the provider and asks for the new model list of the kinds whose
// models follow their URL.
scheduler::Task<vara::Result<Models>> save_api_url(dore::Entity<Provider> provider, vara::SharedString draft,
                                                   dore::AsyncApp cx) {
  auto started =
      cx.update([&](dore::App& app) { return xruntime_app::spawn_on_runtime(app, validate_url_task(draft.str())); });
  // Two failures are told apart: this one means that the update could not start the check, while
  // the awaited result is the verdict on the URL.
  auto validating = CO_TRY(std::move(started));
  auto valid = co_await validating;

  XLOG_DEBUG(kTarget, "set_api_url, api_url={}", draft.view());
  // Returns before the provider is touched, so a refused URL leaves the old one in place.
  if (!valid) co_return vara::fail(std::move(valid).error());
  auto request = cx.update([&](dore::App& app) {
    auto updated = app.update(provider, [&](Provider& p, dore::Context<Provider>& pcx) {
      p.set_api_url(draft);
      pcx.notify();
      return p.clone();
    });
    // The request works on a clone made after the new URL was set, so it asks the new address. A
    // failure from here on reports an error, but the provider keeps the new URL.
    return xruntime_app::spawn_on_runtime(app, request_models(std::move(updated)));
  });
  auto requesting = CO_TRY(std::move(request));
  co_return co_await requesting;
}

// Writes the key into the provider and the credential store; an empty key removes both.
scheduler::Task<vara::Result<void>> store_api_key(dore::Entity<Provider> provider, std::string key, dore::AsyncApp cx) {
  // A key of nothing but white space counts as empty. The trimmed text serves this test alone; the
  // key is stored as it was typed.
  bool is_empty = vara::trim_white_space(key).empty();
  auto pending = cx.update([&](dore::App& app) {
    // Read now and not at the click: the URL part has ended by this time, so the entry is filed
    // under the URL in force.
    std::string api_url = provider.read(app).api_url().str();
    XLOG_DEBUG(kTarget, "set_api_key, api_url={}", api_url);
    app.update(provider, [&](Provider& p, dore::Context<Provider>& pcx) {
      p.set_api_key(is_empty ? std::nullopt : std::optional<vara::SharedString>(key));
      pcx.notify();
    });
    const auto& keychain = ::xkeychain::Keychain::global(app);
    if (!is_empty) return vantrel_ui::xkeychain::create_api_key(app, api_url, key);
    // Nothing stored is what an empty key asks for: only an entry that exists is removed.
    return [](const ::xkeychain::Keychain& keychain, dore::Platform& platform, std::string api_url,
              dore::AsyncApp cx) -> scheduler::Task<vara::Result<void>> {
      // The lambda captures nothing and gets what it needs as parameters, because those live in
      // the coroutine's frame, while captures would be gone with the temporary closure at the
      // first suspension.
      auto entry = co_await keychain.read(platform, api_url);
      // Deleting a missing entry would be an error, so no entry ends here as a success; a failed
      // read is passed on.
      if (!CO_TRY(std::move(entry))) co_return vara::Result<void>{};
      auto removed = cx.update([&](dore::App& app) { return vantrel_ui::xkeychain::delete_api_key(app, api_url); });
      auto remove = CO_TRY(std::move(removed));
      co_return co_await remove;
    }(keychain, app.platform(), api_url, cx);
  });
  auto task = CO_TRY(std::move(pending));
  co_return co_await task;
}

scheduler::Task<vara::Result<void>> save_api_key(dore::Entity<Provider> provider, Provider copy,
                                                 vara::SharedString draft, dore::AsyncApp cx) {
  auto started = cx.update([&](dore::App& app) {
    return xruntime_app::spawn_on_runtime(app, validate_key_task(std::move(copy), draft.str()));
  });
  auto validating = CO_TRY(std::move(started));
  vara::Result<void> valid = co_await validating;
  if (!valid) co_return valid;
  co_return co_await store_api_key(provider, draft.str(), cx);
}

// One Save, one status: the URL part, then the key part, which so is stored under the URL the
// provider has after this Save; the status shows Awaiting until both ended, then their outcome
// (the first failure), and the new models arrive after that.
scheduler::Task<void> save(dore::Entity<ProviderFormRenderer> renderer, dore::Entity<Provider> provider, Provider copy,
                           std::optional<vara::SharedString> draft_url, std::optional<vara::SharedString> draft_key,
                           std::uint64_t token, dore::AsyncApp cx) {
  // Three outcomes in one value: an error, no list (no URL draft, or a kind whose models are not
  // refreshed), or a fetched list.
  vara::Result<Models> models = Models{};
  if (draft_url) {
    models = co_await save_api_url(provider, *draft_url, cx);
    if (models) {
      XLOG_DEBUG(kTarget, "request_models={}", *models ? fmt::format("{} entries", (*models)->size()) : "none");
    } else {
      XLOG_DEBUG(kTarget, "request_models={}", models.error().chain());
    }
  }
  vara::Result<void> key{};
  // Runs even when the URL part failed; the key then goes under whatever URL the provider holds.
  if (draft_key) {
    key = co_await save_api_key(provider, std::move(copy), *draft_key, cx);
    if (!key) XLOG_DEBUG(kTarget, "api_key error={}", key.error().chain());
  }

  // If both parts failed, the status shows the URL's error and the key's error appears only in the
  // debug log.
  vara::Result<void> outcome = !models ? vara::Result<void>(vara::fail(models.error())) : key;
  co_await show_outcome(outcome, renderer, token, cx);
  // The first test is for success, the second for a list. A fetched list that is empty passes both
  // and replaces the provider's models.
  if (models && *models) {
    (void)cx.update_entity(provider, [&](Provider& p, dore::Context<Provider>& pcx) {
      p.set_models(std::move(**models));
      pcx.notify();
    });
  }
}

}  // namespace

vara::Result<void> validate_api_url(std::string_view url) {
  std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
  if (!parsed) return invalid_url("out of memory");
  // libcurl needs a terminated string, which a string_view does not promise.
  std::string text(url);
  CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (code != CURLUE_OK) return invalid_url(curl_url_strerror(code));
  auto scheme = url_part(parsed.get(), CURLUPART_SCHEME);
  if (!scheme || (*scheme != "http" && *scheme != "https")) {
    return invalid_url(fmt::format("the scheme \"{}\" is not http or https", scheme.value_or("")));
  }
  auto host = url_part(parsed.get(), CURLUPART_HOST);
  if (!host || host->empty()) return invalid_url("no host");
  return {};
}

vara::Result<void> validate_api_key(const Provider&, std::string_view) { return {}; }

scheduler::Task<vara::Result<Models>> request_models(Provider provider) {
  bool updatable = are_models_updatable(provider.kind());
  XLOG_DEBUG(kTarget, "request_models, are_models_updatable={}", updatable);
  // No list, as opposed to an empty one, which tells save to leave the provider's models alone.
  if (!updatable) co_return Models{};
  auto models = co_await ai::provider::model_list::request_models(provider);
  if (!models) {
    if (provider.kind() == ProviderKind::LMStudio) {
      co_return vara::fail(std::move(models).error().context("LM Studio request models error"));
    }
    co_return vara::fail(std::move(models).error());
  }
  co_return Models(std::move(*models));
}

void on_click(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer,
              const dore::Entity<Provider>& provider) {
  Provider copy = provider.read(app).clone();
  auto fields = form_fields(copy.kind());
  const ProviderFormRenderer& state = renderer.read(app);
  // A draft counts only if the provider's kind has that field. Both drafts are copied out here,
  // before the renderer is updated below.
  auto draft_url = fields.api_url ? state.draft_api_url : std::nullopt;
  auto draft_key = fields.api_key ? state.draft_api_key : std::nullopt;
  // With nothing edited the click has no effect: no status is shown and the token does not move.
  if (!draft_url && !draft_key) return;

  std::uint64_t token = 0;
  app.update(renderer, [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>& cx) {
    // The first Save gets token 1. Counter and status change in one update before the task is
    // spawned, so the buttons are already disabled when the work begins.
    token = ++r.save_token;
    r.status = AsyncStatus::awaiting();
    cx.notify();
  });
  // The closure passes its values into save's own parameters, so the running coroutine does not
  // depend on the closure. Nobody awaits the task; its result reaches the user through the
  // renderer's status.
  app.spawn([renderer, provider, copy = std::move(copy), draft_url, draft_key, token](dore::AsyncApp cx) mutable {
       return save(renderer, provider, std::move(copy), draft_url, draft_key, token, std::move(cx));
     })
      .detach();
}

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button
