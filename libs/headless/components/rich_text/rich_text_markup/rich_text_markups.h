// The markup list of a rich text (rich_text_markup.h): its items in order, read as a vector is.
//
// A list may begin with kept items (KeptMarkups, below) that it shares with other lists: a reply
// being written is converted again at each delta (xmarkdown/markdown_stream.h), and each new list
// holds the blocks that can no longer change once, followed by its own items. Reading and
// appending leave the kept items shared; changing an item in place (which only producers and
// tests do, while they build a list) first copies the kept items into the list's own.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

// Markup items written once and then only read, shared by every list that holds some of them.
//
// Items are appended in chunks that never move (the n-th chunk holds 64 << n items), so a list
// reading its items on one thread is never disturbed by another list appending after them on
// another thread. Appending after a list whose store has grown past it (two lists growing from one
// prefix) copies that list's items into a store of its own first.
class KeptMarkups {
 public:
  std::size_t size() const { return size_; }
  const RichTextMarkup& operator[](std::size_t i) const;

  // These items followed by the first `count` of `items`, which are moved out of it.
  KeptMarkups append(std::vector<RichTextMarkup>& items, std::size_t count) const;

 private:
  struct Chunk;
  struct Store;
  using Chunks = std::vector<std::shared_ptr<Chunk>>;

  std::shared_ptr<Store> store_;
  std::shared_ptr<const Chunks> chunks_;
  std::size_t size_ = 0;
};

class RichTextMarkups {
 public:
  using value_type = RichTextMarkup;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = RichTextMarkup&;
  using const_reference = const RichTextMarkup&;
  using iterator = std::vector<RichTextMarkup>::iterator;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = RichTextMarkup;
    using difference_type = std::ptrdiff_t;
    using pointer = const RichTextMarkup*;
    using reference = const RichTextMarkup&;

    const_iterator() = default;
    const_iterator(const RichTextMarkups* list, std::size_t i) : list_(list), i_(i) {}
    reference operator*() const { return (*list_)[i_]; }
    pointer operator->() const { return &(*list_)[i_]; }
    reference operator[](difference_type n) const { return (*list_)[i_ + n]; }
    const_iterator& operator++() { ++i_; return *this; }
    const_iterator operator++(int) { const_iterator old = *this; ++i_; return old; }
    const_iterator& operator--() { --i_; return *this; }
    const_iterator operator--(int) { const_iterator old = *this; --i_; return old; }
    const_iterator& operator+=(difference_type n) { i_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { i_ -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

   private:
    const RichTextMarkups* list_ = nullptr;
    std::size_t i_ = 0;
  };

  RichTextMarkups() = default;
  RichTextMarkups(std::initializer_list<RichTextMarkup> items) : own_(items) {}
  RichTextMarkups(std::vector<RichTextMarkup> items) : own_(std::move(items)) {}  // NOLINT: a list is its items
  RichTextMarkups(KeptMarkups kept, std::vector<RichTextMarkup> own) : kept_(std::move(kept)), own_(std::move(own)) {}

  // The items shared with other lists, first in this one.
  const KeptMarkups& kept() const { return kept_; }

  std::size_t size() const { return kept_.size() + own_.size(); }
  bool empty() const { return size() == 0; }
  const RichTextMarkup& operator[](std::size_t i) const {
    return i < kept_.size() ? kept_[i] : own_[i - kept_.size()];
  }
  const RichTextMarkup& at(std::size_t i) const;
  const RichTextMarkup& front() const { return (*this)[0]; }
  const RichTextMarkup& back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  // Changes in place.
  RichTextMarkup& operator[](std::size_t i);
  RichTextMarkup& at(std::size_t i);
  RichTextMarkup& front() { return (*this)[0]; }
  RichTextMarkup& back() { return (*this)[size() - 1]; }
  iterator begin();
  iterator end();
  void push_back(const RichTextMarkup& markup) { own_.push_back(markup); }
  void push_back(RichTextMarkup&& markup) { own_.push_back(std::move(markup)); }
  template <typename... Args>
  RichTextMarkup& emplace_back(Args&&... args) {
    return own_.emplace_back(std::forward<Args>(args)...);
  }
  void pop_back();
  void reserve(std::size_t n) { own_.reserve(n > kept_.size() ? n - kept_.size() : 0); }
  void clear();

  friend bool operator==(const RichTextMarkups& a, const RichTextMarkups& b);

 private:
  // Copies the kept items into the list's own, before one of them changes.
  void own_kept();

  KeptMarkups kept_;
  std::vector<RichTextMarkup> own_;
};

}  // namespace headless::rich_text
