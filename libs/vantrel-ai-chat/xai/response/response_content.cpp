/*
 * Runs one storing task per part and waits for them all, then rebuilds the part list from what
 * they left behind. Each task writes to a result slot with its part's index, which keeps the order
 * whatever order the tasks finish in. An empty slot means the part is dropped.
 */
#include "vantrel-ai-chat/xai/response/response_content.h"

#include <optional>
#include <vector>

#include "scheduler/join/join_all.h"
#include "xfile/file/file.h"

namespace vantrel_ai_chat::xai {

namespace {

using xcontent::Part;

bool is_media(const Part& part) {
  return std::holds_alternative<Part::RemoteFile>(part.kind) || std::holds_alternative<Part::Base64File>(part.kind) ||
         std::holds_alternative<Part::BytesFile>(part.kind);
}

// The slot behind "out" must stay alive and in place until this task has ended.
scheduler::Task<void> store_part(xruntime::BlockingPool& pool, Part part,
                                 std::shared_ptr<http_client::HttpClient> client, std::filesystem::path files_dir,
                                 std::optional<Part>* out) {
  auto written =
      co_await xfile::write_response_part_file(pool, std::move(part), std::move(client), std::move(files_dir));
  if (written) *out = std::move(*written);
}

}  // namespace

scheduler::Task<StoredParts> compute_response_content(ai::language_model::LanguageModelResponse& response,
                                                      std::shared_ptr<http_client::HttpClient> client,
                                                      std::filesystem::path files_dir, xruntime::BlockingPool& pool) {
  if (!response.content) co_return StoredParts{};
  auto* parts = std::get_if<xcontent::Content::Parts>(&response.content->value);
  if (!parts) co_return StoredParts{};
  StoredParts counts;
  // Sized once and never resized, because the tasks hold pointers to its elements.
  std::vector<std::optional<Part>> results(parts->size());
  std::vector<bool> media(parts->size());
  std::vector<scheduler::Task<void>> conversions;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    // The kind has to be noted now, as the next steps move the part away.
    media[i] = is_media((*parts)[i]);
    if (media[i]) ++counts.media;
    conversions.push_back(store_part(pool, std::move((*parts)[i]), client, files_dir, &results[i]));
  }
  co_await scheduler::join_all(std::move(conversions));
  xcontent::Content::Parts kept;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!results[i]) continue;
    // A stored image, a text and a failed image give media 2 and stored 1, with two parts kept.
    if (media[i]) ++counts.stored;
    kept.push_back(std::move(*results[i]));
  }
  *parts = std::move(kept);
  co_return counts;
}

}  // namespace vantrel_ai_chat::xai
