#include "headless/components/rich_text/rich_text_markup/rich_text_markups.h"

#include <bit>
#include <memory>
#include <mutex>

namespace headless::rich_text {
namespace {

constexpr std::size_t kFirstChunk = 64;

struct Place {
  std::size_t chunk;
  std::size_t offset;
};

// Chunk n holds the items from 64 * (2^n - 1) on, 64 << n of them.
Place place_of(std::size_t i) {
  std::size_t chunk = static_cast<std::size_t>(std::bit_width(i / kFirstChunk + 1)) - 1;
  return {chunk, i - kFirstChunk * ((std::size_t{1} << chunk) - 1)};
}

}  // namespace

struct KeptMarkups::Chunk {
  explicit Chunk(std::size_t capacity)
      : items(std::allocator<RichTextMarkup>().allocate(capacity)), capacity(capacity) {}
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() {
    std::destroy_n(items, constructed);
    std::allocator<RichTextMarkup>().deallocate(items, capacity);
  }

  RichTextMarkup* items;
  std::size_t capacity;
  std::size_t constructed = 0;  // written under the store's lock
};

// What every list sharing the chunks agrees on: how many items have been appended to them.
struct KeptMarkups::Store {
  std::mutex mutex;
  std::size_t size = 0;
};

const RichTextMarkup& KeptMarkups::operator[](std::size_t i) const {
  Place place = place_of(i);
  return (*chunks_)[place.chunk]->items[place.offset];
}

KeptMarkups KeptMarkups::append(std::vector<RichTextMarkup>& items, std::size_t count) const {
  if (count == 0) return *this;
  KeptMarkups out = *this;
  if (!out.store_) {
    out.store_ = std::make_shared<Store>();
    out.chunks_ = std::make_shared<const Chunks>();
  }
  // The check and the append hold one lock: two lists growing from one prefix on two threads
  // would otherwise both write the same places.
  std::unique_lock lock(out.store_->mutex);
  if (out.store_->size != out.size_) {
    // Another list has appended after these items: this one gets chunks of its own.
    lock.unlock();
    std::vector<RichTextMarkup> copy;
    copy.reserve(size_ + count);
    for (std::size_t i = 0; i < size_; ++i) copy.push_back((*this)[i]);
    for (std::size_t i = 0; i < count; ++i) copy.push_back(std::move(items[i]));
    return KeptMarkups().append(copy, copy.size());
  }
  std::shared_ptr<Chunks> grown;
  for (std::size_t i = 0; i < count; ++i) {
    Place place = place_of(out.size_);
    const Chunks& chunks = grown ? *grown : *out.chunks_;
    if (place.chunk >= chunks.size()) {
      // Lists reading the chunk table are never disturbed: a longer table is a new one.
      if (!grown) grown = std::make_shared<Chunks>(*out.chunks_);
      grown->push_back(std::make_shared<Chunk>(kFirstChunk << place.chunk));
    }
    Chunk& chunk = *(grown ? *grown : *out.chunks_)[place.chunk];
    std::construct_at(chunk.items + place.offset, std::move(items[i]));
    ++chunk.constructed;
    ++out.size_;
  }
  if (grown) out.chunks_ = std::move(grown);
  out.store_->size = out.size_;
  return out;
}

}  // namespace headless::rich_text
