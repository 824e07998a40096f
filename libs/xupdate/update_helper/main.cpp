// update-helper: swaps a downloaded update into the installed folder once the program has quit
// (see xupdate/helper/helper.h for its command line).
#include <cstdio>
#include <string_view>
#include <vector>

#include "xupdate/helper/helper.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = xupdate::HelperArguments::parse(arguments);
  if (!parsed) {
    std::fprintf(stderr, "update-helper: %s\n", parsed.error().chain().c_str());
    return 2;
  }
  return xupdate::run_helper(*parsed);
}
