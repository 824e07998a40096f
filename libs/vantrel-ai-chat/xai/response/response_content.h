// compute_response_content: makes a provider's reply storable. Every part holding media in memory
// or behind an address is written into the "files" folder and replaced by a "file" part; the
// parts are stored at the same time and keep their order. A part that cannot be stored is left
// out; text and link parts pass unchanged. The provider message id is not touched.
#pragma once

#include <filesystem>
#include <memory>

#include "ai/language_model/response.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "xruntime/blocking/blocking_pool.h"

namespace vantrel_ai_chat::xai {

// Answers how many parts had to be stored and how many of them were (a plain text counts none).
struct StoredParts {
  std::size_t media = 0;
  std::size_t stored = 0;
};

scheduler::Task<StoredParts> compute_response_content(ai::language_model::LanguageModelResponse& response,
                                                      std::shared_ptr<http_client::HttpClient> client,
                                                      std::filesystem::path files_dir, xruntime::BlockingPool& pool);

}  // namespace vantrel_ai_chat::xai
