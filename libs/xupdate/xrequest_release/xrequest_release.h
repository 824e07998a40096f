// The release request: asks the release endpoint for the latest release of this application on
// its channel, system and architecture, and reads the answer as a Release.
//
//   GET <origin>/release?app_id=<id>&app_channel=STABLE&os=linux&arch=x86_64
//   → {"appVersion":"0.14.0","url":"https://<origin host>/vantrel-ai-chat-0.14.0.tar.gz"}
//
// The answer may also be the two values as an array in that order; other keys are skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xupdate/update_state/update_state.h"

namespace xupdate {

struct Release {
  SemanticVersion app_version;
  std::string url;
};

// What the request asks for; `app_version` is never sent by the check.
struct ReleaseQuery {
  std::string origin;
  std::string app_id;
  std::string app_channel;
  std::string os;
  std::string arch;
  std::optional<std::string> app_version;
};

// The request's URL; the values go in as they are, without percent-encoding.
std::string release_url(const ReleaseQuery& query);

// The body as a Release: "deserialize release, body=<body>" with the decoding error as cause.
vara::Result<Release> decode_release(std::string_view body);

// The body as text, bytes that are not UTF-8 replaced by U+FFFD.
std::string lossy_text(std::string_view bytes);

// Fails with the client's error, or "request release, body=<body>" for a status outside 2xx.
scheduler::Task<vara::Result<Release>> xrequest_release(std::shared_ptr<http_client::HttpClient> client,
                                                        ReleaseQuery query);

}  // namespace xupdate
