/*
 * Feeds arrays of fixed-size records to shaders through a GL buffer seen as a texture of 32-bit
 * words. upload first lets reserve raise the capacity, then reallocates the store at that capacity
 * and copies the records to its start.
 */
#include "dore-linux/gpu/instance_buffer.h"

#include <bit>

#include "dore-linux/gpu/gl_check.h"
#include "xlog/log/log.h"

namespace dore_linux {

InstanceBuffer::InstanceBuffer(std::string label, std::size_t record_size, std::size_t initial_capacity,
                               std::int64_t max_words)
    : label_(std::move(label)),
      record_size_(record_size),
      capacity_(initial_capacity),
      max_words_(max_words),
      buffer_(GlBuffer::create()),
      texture_(GlTexture::create()) {
  glBindBuffer(GL_TEXTURE_BUFFER, buffer_.get());
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(capacity_ * record_size_), nullptr, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, texture_.get());
  // The texture refers to the buffer object, not to its present store, so upload can reallocate
  // without attaching it again.
  glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, buffer_.get());
}

vara::Result<void> InstanceBuffer::reserve(std::size_t count) {
  if (count <= capacity_) return {};
  // 1025 records make room for 2048; at 64 bytes each that is 32768 words to hold against the
  // limit.
  std::size_t size = std::bit_ceil(count);
  // On this failure capacity_ is unchanged and upload returns before touching the buffer.
  if (static_cast<std::int64_t>(size * record_size_ / 4) > max_words_) {
    return vara::fail("{} records for {} exceed what the GPU can read", count, label_);
  }
  XLOG_DEBUG("dore_linux::renderer", "Updating {} buffer size from {} to {}", label_, capacity_, size);
  capacity_ = size;
  return {};
}

vara::Result<void> InstanceBuffer::upload(const void* records, std::size_t count) {
  TRY(reserve(count));
  glBindBuffer(GL_TEXTURE_BUFFER, buffer_.get());
  // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
  // the draws of the last frame.
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(capacity_ * record_size_), nullptr, GL_STREAM_DRAW);
  if (count > 0) glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(count * record_size_), records);
  return gl_check(label_);
}

}  // namespace dore_linux
