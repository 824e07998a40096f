// Keychain: the App's global way to the system credential store, one entry per provider API URL.
// An entry's key is the URL exactly as configured, "#" and the application's namespace
// ("https://api.openai.com#vantrel-ai-chat"); the platform stores it under "korrin:url=" and
// that key, with the user name and the secret's bytes. Two providers with one URL share an entry;
// a changed URL no longer finds the entry stored under the old one.
//
// Secrets never leave the credential store for a file, and nothing here logs one. When no
// credential store answers, every operation fails with the platform's error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "dore/platform/platform.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace xkeychain {

class Keychain {
 public:
  explicit Keychain(std::string key_namespace) : namespace_(std::move(key_namespace)) {}

  // The global; stops the program when `init` has not run.
  static const Keychain& global(const dore::App& app);

  std::string credential_key(std::string_view url) const;

  // The entry, or none when nothing is stored under the URL.
  scheduler::Task<vara::Result<std::optional<dore::Credentials>>> read(dore::Platform& platform,
                                                                       std::string_view url) const;
  // Creates or replaces the entry.
  scheduler::Task<vara::Result<void>> write(dore::Platform& platform, std::string_view url, std::string username,
                                            std::vector<std::uint8_t> secret) const;
  // Removes the entry; one that does not exist is an error.
  scheduler::Task<vara::Result<void>> remove(dore::Platform& platform, std::string_view url) const;

 private:
  std::string namespace_;
};

// Installs the Keychain with the namespace "vantrel-ai-chat".
void init(dore::App& app);

}  // namespace xkeychain
