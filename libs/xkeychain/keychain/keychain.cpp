/*
 * Forwards credential reads, writes and removals to the platform, under a key built from the URL
 * and the stored namespace. init() places the Keychain among the App's globals and has to run
 * before global(), which panics otherwise. The platform is passed in on each call and its task is
 * returned as it is.
 */
#include "xkeychain/keychain/keychain.h"

#include <fmt/format.h>

#include "dore/entity/type_id.h"
#include "xlog/log/log.h"

namespace xkeychain {

const Keychain& Keychain::global(const dore::App& app) {
  const Keychain* keychain = app.try_global<Keychain>();
  if (!keychain) {
    vara::panic(fmt::format("no global of type {} exists", dore::type_name_of<Keychain>()));
  }
  return *keychain;
}

// The URL is not normalised, so any change in its text gives another key.
std::string Keychain::credential_key(std::string_view url) const { return fmt::format("{}#{}", url, namespace_); }

scheduler::Task<vara::Result<std::optional<dore::Credentials>>> Keychain::read(dore::Platform& platform,
                                                                               std::string_view url) const {
  return platform.read_credentials(credential_key(url));
}

scheduler::Task<vara::Result<void>> Keychain::write(dore::Platform& platform, std::string_view url,
                                                    std::string username, std::vector<std::uint8_t> secret) const {
  return platform.write_credentials(credential_key(url), std::move(username), std::move(secret));
}

scheduler::Task<vara::Result<void>> Keychain::remove(dore::Platform& platform, std::string_view url) const {
  return platform.delete_credentials(credential_key(url));
}

void init(dore::App& app) {
  app.insert_global(Keychain("vantrel-ai-chat"));
  XLOG_DEBUG("xkeychain::keychain", "keychain is initialized");
}

}  // namespace xkeychain
