// Owning handles of the tree-sitter C library's objects.
#pragma once

#include <memory>

#include <tree_sitter/api.h>

namespace syntax {

namespace detail {
// One stateless deleter for all four types: the pointer type of the handle selects the overload
// and so the matching library call. unique_ptr skips the deleter for a null pointer, so an empty
// handle releases nothing.
struct TreeSitterDelete {
  void operator()(TSParser* parser) const { ts_parser_delete(parser); }
  void operator()(TSTree* tree) const { ts_tree_delete(tree); }
  void operator()(TSQuery* query) const { ts_query_delete(query); }
  void operator()(TSQueryCursor* cursor) const { ts_query_cursor_delete(cursor); }
};
}  // namespace detail

using ParserHandle = std::unique_ptr<TSParser, detail::TreeSitterDelete>;
using TreeHandle = std::unique_ptr<TSTree, detail::TreeSitterDelete>;
using QueryHandle = std::unique_ptr<TSQuery, detail::TreeSitterDelete>;
using QueryCursorHandle = std::unique_ptr<TSQueryCursor, detail::TreeSitterDelete>;

}  // namespace syntax
