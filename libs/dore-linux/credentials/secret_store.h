// The system credential store on Linux: the Secret Service (GNOME Keyring, KWallet and others),
// through libsecret, on the session bus.
//
// One item per URL, in the default collection, under the schema "org.vantrel.AiChat.Credential"
// with exactly two attributes:
//   "target"   = "korrin:url=" followed by the URL, unchanged (the lookup key);
//   "username" = the user name given with it (the application passes "Bearer").
// The secret is the password's bytes, unchanged (content type application/octet-stream), so
// any byte, NUL too, survives. Writing replaces the URL's item; reading a URL without one gives
// none; deleting one that does not exist is an error. Without a Secret Service on the bus every
// operation fails with "No Secret Service is available: ..."; nothing is ever written elsewhere,
// and no secret is logged.
//
// The calls block on D-Bus: run them off the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dore/platform/platform.h"
#include "vara/error/error.h"

namespace dore_linux {

std::string credential_target(std::string_view url);

vara::Result<void> write_secret(std::string_view url, std::string_view username,
                                std::span<const std::uint8_t> password);
vara::Result<std::optional<dore::Credentials>> read_secret(std::string_view url);
vara::Result<void> delete_secret(std::string_view url);

}  // namespace dore_linux
