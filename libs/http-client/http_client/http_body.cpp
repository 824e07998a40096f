#include "http-client/http_client/http_body.h"

#include "vara/text/text.h"

namespace http_client {

HttpBody HttpBody::bytes(std::string data) { return bytes(std::make_shared<const std::string>(std::move(data))); }

HttpBody HttpBody::bytes(std::shared_ptr<const std::string> data) {
  HttpBody body;
  body.body_ = Buffer{std::move(data), 0};
  return body;
}

HttpBody HttpBody::reader(std::unique_ptr<BodyReader> reader) {
  HttpBody body;
  body.body_ = std::move(reader);
  return body;
}

const std::shared_ptr<const std::string>* HttpBody::shared_bytes() const {
  if (const auto* buffer = std::get_if<Buffer>(&body_)) return &buffer->data;
  return nullptr;
}

std::unique_ptr<BodyReader> HttpBody::take_reader() {
  auto* reader = std::get_if<std::unique_ptr<BodyReader>>(&body_);
  if (!reader) return nullptr;
  auto taken = std::move(*reader);
  body_ = std::monostate{};
  return taken;
}

scheduler::Task<ChunkResult> HttpBody::next_chunk() {
  if (auto* buffer = std::get_if<Buffer>(&body_)) {
    if (!buffer->data || buffer->position >= buffer->data->size())
      return scheduler::Task<ChunkResult>::ready(std::nullopt);
    std::string rest = buffer->data->substr(buffer->position);
    buffer->position = buffer->data->size();
    return scheduler::Task<ChunkResult>::ready(std::move(rest));
  }
  if (auto* reader = std::get_if<std::unique_ptr<BodyReader>>(&body_)) return (*reader)->next_chunk();
  return scheduler::Task<ChunkResult>::ready(std::nullopt);
}

scheduler::Task<vara::Result<std::string>> read_to_string(HttpBody& body, std::size_t limit) {
  std::string all;
  while (true) {
    ChunkResult next = co_await body.next_chunk();
    auto chunk = CO_TRY(std::move(next));
    if (!chunk) co_return all;
    if (chunk->size() > limit - all.size())
      co_return vara::fail("the body is longer than {}", vara::byte_size_text(limit));
    all += *chunk;
  }
}

scheduler::Task<std::string> read_to_string_until_failure(HttpBody& body, std::size_t limit) {
  std::string all;
  while (all.size() < limit) {
    ChunkResult chunk = co_await body.next_chunk();
    if (!chunk || !*chunk) co_return all;
    all.append(**chunk, 0, limit - all.size());
  }
  co_return all;
}

}  // namespace http_client
