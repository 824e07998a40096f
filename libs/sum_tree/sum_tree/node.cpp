/*
 * Fatal reports for nodes asked for the wrong kind of entry or lacking children; none of them
 * returns.
 */
#include "sum_tree/sum_tree/node.h"

namespace sum_tree {

void panic_internal_has_no_items() { vara::panic("Internal nodes have no items"); }
void panic_leaf_has_no_child_trees() { vara::panic("Leaf nodes have no child trees"); }
void panic_internal_without_children() { vara::panic("sum tree: an internal node has no children"); }

}  // namespace sum_tree
