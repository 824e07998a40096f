// FakePortal: the desktop services the platform calls over D-Bus, served on a test's private bus
// from a thread of its own: the portal's file chooser (answering each dialog with the URIs, or
// the response code, the test set) and settings, and the file manager's ShowItems. It records
// the calls it was given.
#pragma once

#include <gio/gio.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dore_linux::test {

class FakePortal {
 public:
  struct Call {
    std::string method;
    std::string parent;
    std::string options;  // the options' printed form
  };

  // Serves on the bus at `address` until the handle goes.
  explicit FakePortal(const std::string& address);
  ~FakePortal();

  // What the next dialogs answer: 0 with `uris`, 1 for cancelled.
  void answer(std::uint32_t response, std::vector<std::string> uris);
  // What Read answers for the colour scheme from now on; `announce` also sends SettingChanged.
  void set_color_scheme(std::uint32_t scheme, bool announce = false);
  std::vector<Call> calls() const;
  std::vector<std::string> shown_items() const;

 private:
  static void on_method(GDBusConnection* connection, const char* sender, const char* path, const char* interface,
                        const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  void run(std::string address);

  GDBusConnection* connection_ = nullptr;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  mutable std::mutex mutex_;
  std::uint32_t response_ = 0;
  std::vector<std::string> uris_;
  std::atomic<std::uint32_t> color_scheme_{0};
  std::vector<Call> calls_;
  std::vector<std::string> shown_;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

}  // namespace dore_linux::test
