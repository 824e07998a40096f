// The X server of a test binary: Xvfb started on first use on a display number it picks itself
// (-displayfd), ready to accept connections when `instance` returns, and killed when the binary
// ends (at exit, or with it when it crashes). Tests connect to `display()` and hand `env()` to
// the X clients they start; the process's own DISPLAY is left alone.
#pragma once

#include <string>
#include <vector>

namespace dore_linux::test {

class XvfbServer {
 public:
  // Fails the calling test (and every later one) when Xvfb cannot be started.
  static const XvfbServer& instance();

  const std::string& display() const { return display_; }
  std::vector<std::string> env() const { return {"DISPLAY=" + display_}; }

 private:
  std::string display_;
};

}  // namespace dore_linux::test
