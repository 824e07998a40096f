// InstanceBuffer: one pipeline's records on the GPU, a buffer object read by the shaders as a
// buffer texture of 32-bit words. It holds a power-of-two number of records and only grows; each
// upload replaces the whole content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dore-linux/gpu/gl_objects.h"
#include "vara/error/error.h"

namespace dore_linux {

class InstanceBuffer {
 public:
  // Needs the device's context current. `max_words` is the GPU's buffer-texture limit.
  InstanceBuffer(std::string label, std::size_t record_size, std::size_t initial_capacity, std::int64_t max_words);

  // Makes room for `count` records (logging the growth) and uploads them.
  vara::Result<void> upload(const void* records, std::size_t count);

  const std::string& label() const { return label_; }
  std::size_t capacity() const { return capacity_; }
  std::size_t record_size() const { return record_size_; }
  // The buffer texture the shaders read.
  GLuint texture() const { return texture_.get(); }

 private:
  vara::Result<void> reserve(std::size_t count);

  std::string label_;
  std::size_t record_size_;
  std::size_t capacity_;
  std::int64_t max_words_;
  GlBuffer buffer_;
  GlTexture texture_;
};

}  // namespace dore_linux
