# The tree-sitter C runtime (parser, trees, queries) from the `tree-sitter` package, one
# amalgamated translation unit. Third-party code: built without the project's warnings and at -O2
# in every build type, so that Debug tests parse at a usable speed.
set(tree_sitter_lib ${VANTREL_NODE_MODULES}/tree-sitter/vendor/tree-sitter/lib)
add_library(tree_sitter STATIC ${tree_sitter_lib}/src/lib.c)
target_include_directories(tree_sitter SYSTEM PUBLIC ${tree_sitter_lib}/include)
target_include_directories(tree_sitter PRIVATE ${tree_sitter_lib}/src)
target_compile_definitions(tree_sitter PRIVATE _POSIX_C_SOURCE=200112L _DEFAULT_SOURCE)
target_compile_options(tree_sitter PRIVATE -O2 -w)
