/*
 * Reads, writes and deletes API keys in the platform's keychain, with the API URL identifying the
 * entry. Reading is a coroutine: it enters the app to get the URL and start the read, awaits the
 * result, then enters the app again to store the key in the provider and notify it. A failed step
 * ends it early with that error.
 */
#include "vantrel-ui/xkeychain/api_key.h"

#include "ai/provider/read_api_key.h"
#include "vara/text/utf8.h"
#include "xkeychain/keychain/keychain.h"
#include "xlog/log/log.h"

namespace vantrel_ui::xkeychain {

using ::xkeychain::Keychain;

scheduler::Task<vara::Result<void>> read_api_key(dore::Entity<ai::provider::Provider> provider, dore::AsyncApp cx) {
  constexpr std::string_view kTarget = "vantrel_ui::xkeychain::read_api_key";
  // The keychain is copied on the main thread; the read runs on the platform's side.
  auto started = cx.update([&](dore::App& app) {
    std::string api_url = provider.read(app).api_url().str();
    XLOG_DEBUG(kTarget, "set_api_key, api_url={}", api_url);
    return Keychain::global(app).read(app.platform(), api_url);
  });
  auto pending = CO_TRY(std::move(started));
  auto read = co_await pending;
  auto entry = CO_TRY(std::move(read));
  // A missing entry counts as success: the provider keeps what it had and is not notified.
  if (!entry) co_return vara::Result<void>{};
  std::optional<vara::SharedString> key;
  std::string_view secret(reinterpret_cast<const char*>(entry->password.data()), entry->password.size());
  // Bytes that are not valid UTF-8 leave `key` unset, yet the provider is still updated and
  // notified, unlike when there is no entry.
  if (vara::is_valid_utf8(secret)) key = vara::SharedString(secret);
  // Logs only whether a key is present, which keeps the secret out of the log.
  XLOG_DEBUG(kTarget, "api_key={}", key ? "present" : "none");
  auto updated = cx.update_entity(provider, [&](ai::provider::Provider& p, dore::Context<ai::provider::Provider>& c) {
    ai::provider::store_read_api_key(p, std::move(key));
    c.notify();
  });
  CO_TRY(std::move(updated));
  co_return vara::Result<void>{};
}

scheduler::Task<vara::Result<void>> create_api_key(dore::App& app, std::string_view api_url, std::string_view key) {
  XLOG_DEBUG("vantrel_ui::xkeychain::create_api_key", "create_api_key");
  // The key's bytes are stored as given, without a UTF-8 check; read_api_key makes that check on
  // the way back.
  return Keychain::global(app).write(app.platform(), api_url, "Bearer",
                                     std::vector<std::uint8_t>(key.begin(), key.end()));
}

scheduler::Task<vara::Result<void>> delete_api_key(dore::App& app, std::string_view api_url) {
  return Keychain::global(app).remove(app.platform(), api_url);
}

}  // namespace vantrel_ui::xkeychain
