/*
 * Talks to the desktop portal and the file manager over D-Bus with blocking calls, each made on a
 * connection from `connect`. File dialogs go through `choose`, which sends the request and then
 * runs a private main context on the calling thread until the answer, a cancellation or a closed
 * connection. Cancellation is shared by the whole process through one replaceable cancellable
 * guarded by a mutex. Settings are read one at a time, and changes of the colour scheme arrive on
 * a thread owned by the watch.
 */
#include "dore-linux/portal/desktop_portal.h"

#include <gio/gio.h>

#include <atomic>
#include <mutex>
#include <string_view>
#include <thread>

#include "dore-linux/clipboard/uri_list.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::platform";
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
// Kept short because the caller is blocked meanwhile; it also limits the call that closes an
// abandoned dialog.
constexpr int kSettingsTimeoutMs = 1000;
constexpr int kFileManagerTimeoutMs = 5000;

// Every dialog waits on the current generation; cancelling ends them and starts a new one.
std::mutex cancel_mutex;
// Returns the slot by reference so that cancelling can replace its content. `cancel_mutex` must be
// held for every access.
GCancellable*& cancellable_slot() {
  static GCancellable* slot = g_cancellable_new();
  return slot;
}
// The caller gets a reference of its own, which keeps its cancellable alive after the slot has
// moved on to a new one.
GCancellable* take_cancellable() {
  std::lock_guard lock(cancel_mutex);
  return G_CANCELLABLE(g_object_ref(cancellable_slot()));
}

// Takes ownership of the error and frees it, so `error` must not be used afterwards; null is
// accepted.
std::string message_of(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// The bus to talk on; an owned reference.
vara::Result<GDBusConnection*> connect(const std::optional<std::string>& address) {
  GError* error = nullptr;
  // A given address opens a new connection, and the message-bus flag makes it register with the
  // bus and receive the unique name that request paths are built from. Without an address, GLib's
  // shared session connection is used.
  GDBusConnection* connection =
      address ? g_dbus_connection_new_for_address_sync(
                    address->c_str(),
                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                    nullptr, nullptr, &error)
              : g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!connection) return vara::fail("No session bus: {}", message_of(error));
  return connection;
}

// Adopts the reference returned by `connect` and drops it at the end of the scope. It must not be
// copied, or the reference would be dropped twice.
struct Connection {
  GDBusConnection* connection;
  ~Connection() { g_object_unref(connection); }
};

// Unwraps variants of variants, as the settings portal nests its values.
GVariant* unwrap(GVariant* value) {
  // Consumes the caller's reference and returns a new one. The inner value is fetched before the
  // outer one is released; null passes straight through.
  while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  return value;
}

// Returns an owned value that the caller must unref. For a reply of (<<uint32 1>>) the tuple's
// content is still a variant, and unwrapping it yields the plain uint32 1.
vara::Result<GVariant*> read_setting(const std::optional<std::string>& address, const char* name_space,
                                     const char* key) {
  Connection bus{TRY(connect(address))};
  GError* error = nullptr;
  // The expected type "(v)" makes GLib report any other reply as an error, so the unpacking below
  // can rely on the shape.
  GVariant* reply = g_dbus_connection_call_sync(bus.connection, kPortal, kPortalPath, "org.freedesktop.portal.Settings",
                                                "Read", g_variant_new("(ss)", name_space, key), G_VARIANT_TYPE("(v)"),
                                                G_DBUS_CALL_FLAGS_NONE, kSettingsTimeoutMs, nullptr, &error);
  if (!reply) return vara::fail("No desktop portal answers on the session bus: {}", message_of(error));
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  return unwrap(value);
}

// A file-chooser request: the call, then the Response signal on its request object.
struct Request {
  GMainContext* context = nullptr;
  bool done = false;
  std::uint32_t response = 2;
  GVariant* results = nullptr;
  std::string path;
};

// Runs on the thread inside `choose`, while that iterates its context, so the request needs no
// lock.
void on_response(GDBusConnection*, const char*, const char* object_path, const char*, const char*, GVariant* parameters,
                 gpointer data) {
  auto* request = static_cast<Request*>(data);
  // The subscription does not filter by object path, so answers to other requests get here too.
  // Ignoring anything after the first match also keeps `results` from being overwritten while it
  // holds a reference.
  if (request->done || request->path != object_path) return;
  g_variant_get(parameters, "(u@a{sv})", &request->response, &request->results);
  request->done = true;
}

// Turns the unique bus name into the form used in request paths: ":1.42" becomes "1_42".
std::string sender_path_part(GDBusConnection* connection) {
  std::string name = g_dbus_connection_get_unique_name(connection) ? g_dbus_connection_get_unique_name(connection) : "";
  if (!name.empty() && name.front() == ':') name.erase(0, 1);
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

// Runs one file-chooser method and waits for the user's answer: the chosen URIs, or none.
vara::Result<std::optional<std::vector<std::filesystem::path>>> choose(const std::optional<std::string>& address,
                                                                       const char* method, const std::string& parent,
                                                                       const char* title, GVariantBuilder* options) {
  // Atomic, since dialogs may run on several threads at once and each needs its own token.
  static std::atomic<unsigned> next_token{0};
  GMainContext* context = g_main_context_new();
  // GDBus delivers signals to the context that is thread-default at the time of subscribing, so
  // this must come first. The answer is then handled here, without help from the application's
  // main loop.
  g_main_context_push_thread_default(context);
  // Every return after the push has to call this once, on the same thread, or the private context
  // would stay the thread's default.
  auto finish = [&] {
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  };
  auto bus = connect(address);
  if (!bus) {
    g_variant_builder_unref(options);
    finish();
    return vara::fail(std::move(bus).error().context("No desktop portal answers on the session bus"));
  }
  Connection connection{*bus};
  std::string token = fmt::format("vantrel{}", next_token.fetch_add(1));
  g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  Request request;
  request.context = context;
  // For sender ":1.42" and the first token this gives
  // /org/freedesktop/portal/desktop/request/1_42/vantrel0.
  request.path = std::string(kPortalPath) + "/request/" + sender_path_part(connection.connection) + "/" + token;
  // Subscribed before the call, so that an answer sent right after the reply is not lost. It stays
  // queued in the context until the loop below runs, when the path is already the one the portal
  // returned.
  guint subscription =
      g_dbus_connection_signal_subscribe(connection.connection, kPortal, "org.freedesktop.portal.Request", "Response",
                                         nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_response, &request, nullptr);
  GError* error = nullptr;
  // This reply only names the request object; the user's choice comes later in the signal, so the
  // call's timeout does not limit how long the dialog stays open.
  GVariant* reply =
      g_dbus_connection_call_sync(connection.connection, kPortal, kPortalPath, "org.freedesktop.portal.FileChooser",
                                  method, g_variant_new("(ssa{sv})", parent.c_str(), title, options),
                                  G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  // Building the parameters ended the builder but did not release this function's reference to it.
  g_variant_builder_unref(options);
  if (!reply) {
    g_dbus_connection_signal_unsubscribe(connection.connection, subscription);
    finish();
    return vara::fail("No desktop portal answers on the session bus: {}", message_of(error));
  }
  const char* handle = nullptr;
  g_variant_get(reply, "(&o)", &handle);
  // A portal older than handle tokens names its own request object.
  request.path = handle;
  // `handle` points into the reply, so the reply is released only after the path has been copied.
  g_variant_unref(reply);

  GCancellable* cancellable = take_cancellable();
  // The loop below sleeps inside the iteration, and a cancellation comes from another thread;
  // without the wakeup it would go unnoticed until some other event. If the cancellable is already
  // cancelled, the callback runs at once.
  gulong woken = g_cancellable_connect(cancellable, G_CALLBACK(+[](GCancellable*, gpointer context) {
                                         g_main_context_wakeup(static_cast<GMainContext*>(context));
                                       }),
                                       context, nullptr);
  while (!request.done && !g_cancellable_is_cancelled(cancellable) &&
         !g_dbus_connection_is_closed(connection.connection)) {
    g_main_context_iteration(context, TRUE);
  }
  // Judged by the missing answer, not by the cancellable, so an answer that arrived just before a
  // cancellation still counts.
  bool cancelled = !request.done;
  if (cancelled && !g_dbus_connection_is_closed(connection.connection)) {
    // Closes the dialog that nobody waits for any more.
    g_dbus_connection_call_sync(connection.connection, kPortal, request.path.c_str(), "org.freedesktop.portal.Request",
                                "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kSettingsTimeoutMs, nullptr,
                                nullptr);
  }
  // Waits for a wakeup callback that is still running, so it has to come before `finish` releases
  // the context which that callback uses.
  g_cancellable_disconnect(cancellable, woken);
  g_object_unref(cancellable);
  g_dbus_connection_signal_unsubscribe(connection.connection, subscription);
  finish();

  // Any non-zero response means no choice was made. `results` is null when no signal arrived, but
  // may be set for a dismissed dialog and then has to be released.
  if (cancelled || request.response != 0) {
    if (request.results) g_variant_unref(request.results);
    return std::optional<std::vector<std::filesystem::path>>();
  }
  std::string list;
  if (GVariant* uris = g_variant_lookup_value(request.results, "uris", G_VARIANT_TYPE_STRING_ARRAY)) {
    gsize count = 0;
    // Only the array is newly allocated. The strings belong to `uris`, so they are copied before
    // it is released.
    const gchar** strings = g_variant_get_strv(uris, &count);
    for (gsize i = 0; i < count; ++i) list += std::string(strings[i]) + "\n";
    g_free(strings);
    g_variant_unref(uris);
  }
  g_variant_unref(request.results);
  std::vector<std::filesystem::path> paths = paths_from_uri_list(list);
  // An answer with no "uris" entry, or with none that yields a path, counts as no choice. A
  // returned list therefore has at least one element.
  if (paths.empty()) return std::optional<std::vector<std::filesystem::path>>();
  return std::optional<std::vector<std::filesystem::path>>(std::move(paths));
}

}  // namespace

// Each waiting dialog holds its own reference, so the old cancellable can be dropped here.
// Replacing it is what lets later dialogs open, since a cancelled one would end them immediately.
// The wakeup callbacks run inside the cancel call with the mutex held, so they must never take it.
void DesktopPortal::cancel_pending_dialogs() {
  std::lock_guard lock(cancel_mutex);
  GCancellable* old = cancellable_slot();
  g_cancellable_cancel(old);
  cancellable_slot() = g_cancellable_new();
  g_object_unref(old);
}

dore::PathsPromptResult DesktopPortal::open_files(const std::string& parent,
                                                  const dore::PathPromptOptions& options) const {
  // `choose` takes over the builder and releases it on success and on failure alike.
  GVariantBuilder* builder = g_variant_builder_new(G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(builder, "{sv}", "modal", g_variant_new_boolean(TRUE));
  g_variant_builder_add(builder, "{sv}", "multiple", g_variant_new_boolean(options.multiple));
  g_variant_builder_add(builder, "{sv}", "directory", g_variant_new_boolean(options.directories));
  if (options.prompt)
    g_variant_builder_add(builder, "{sv}", "accept_label", g_variant_new_string(options.prompt->c_str()));
  return choose(bus_address_, "OpenFile", parent, "Open", builder);
}

dore::PathPromptResult DesktopPortal::save_file(const std::string& parent, const std::filesystem::path& directory,
                                                const std::optional<std::string>& suggested_name) const {
  GVariantBuilder* builder = g_variant_builder_new(G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(builder, "{sv}", "modal", g_variant_new_boolean(TRUE));
  if (!directory.empty()) {
    std::error_code error;
    // Resolving requires the folder to exist. If it fails, the error is logged and the option left
    // out, so the dialog still opens.
    std::filesystem::path folder = std::filesystem::canonical(directory, error);
    if (error) {
      XLOG_ERROR(kTarget, "failed to canonicalize directory");
    } else {
      // A byte string with its terminating NUL.
      g_variant_builder_add(builder, "{sv}", "current_folder", g_variant_new_bytestring(folder.c_str()));
    }
  }
  if (suggested_name)
    g_variant_builder_add(builder, "{sv}", "current_name", g_variant_new_string(suggested_name->c_str()));
  auto chosen = choose(bus_address_, "SaveFile", parent, "Save", builder);
  if (!chosen) return vara::fail(std::move(chosen).error());
  if (!*chosen) return std::optional<std::filesystem::path>();
  // Taking the first element relies on `choose` never returning an empty list.
  return std::optional<std::filesystem::path>((*chosen)->front());
}

vara::Result<std::uint32_t> DesktopPortal::color_scheme() const {
  GVariant* value = TRY(read_setting(bus_address_, "org.freedesktop.appearance", "color-scheme"));
  // Zero stands for no preference and is also the answer for a value of an unexpected type; an
  // error means that no reply came.
  std::uint32_t scheme = 0;
  if (value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) scheme = g_variant_get_uint32(value);
  if (value) g_variant_unref(value);
  return scheme;
}

namespace {

// Follows the colour scheme for as long as it lives, and owns the connection passed in. The
// callback runs on the watch's own thread, so it has to hand work over to other threads itself.
// The watch must not be destroyed from inside that callback, as the thread would then join itself.
class SettingChangedWatch final : public ColorSchemeWatch {
 public:
  SettingChangedWatch(GDBusConnection* connection, std::function<void(std::uint32_t)> changed)
      : connection_(connection), changed_(std::move(changed)) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    // Signals are delivered to the thread-default context of the subscribing thread.
    g_main_context_push_thread_default(context_);
    // The match covers the namespace only; the key is checked in `on_signal`.
    subscription_ = g_dbus_connection_signal_subscribe(
        connection_, kPortal, "org.freedesktop.portal.Settings", "SettingChanged", kPortalPath,
        "org.freedesktop.appearance", G_DBUS_SIGNAL_FLAGS_NONE, &SettingChangedWatch::on_signal, this, nullptr);
    g_main_context_pop_thread_default(context_);
    // Started last, when the context, loop and subscription are in place. A signal that arrives
    // earlier waits in the context.
    thread_ = std::thread([this] {
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
  }
  ~SettingChangedWatch() override {
    // The quit is queued in the context instead of being called directly: a quit issued before the
    // thread has entered `g_main_loop_run` would have no effect, and the join would wait forever.
    g_main_context_invoke(
        context_,
        +[](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // After the join no callback can be running, so the members it uses can be taken apart, and
    // this thread may iterate the context itself.
    thread_.join();
    g_dbus_connection_signal_unsubscribe(connection_, subscription_);
    // What the unsubscription leaves queued for the context is dropped with it.
    while (g_main_context_iteration(context_, FALSE)) {}
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    g_object_unref(connection_);
  }

 private:
  static void on_signal(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                        gpointer data) {
    auto* self = static_cast<SettingChangedWatch*>(data);
    // `g_variant_get` needs a matching format, so a signal of another shape is dropped first.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
    const char* name_space = nullptr;
    const char* key = nullptr;
    GVariant* value = nullptr;
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    // The two strings are borrowed from `parameters`, but the value is an owned reference,
    // released at the end.
    value = unwrap(value);
    if (std::string_view(name_space) == "org.freedesktop.appearance" && std::string_view(key) == "color-scheme") {
      // A value of another type is reported as 0, just as `color_scheme` reads it.
      std::uint32_t scheme =
          value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) ? g_variant_get_uint32(value) : 0;
      self->changed_(scheme);
    }
    if (value) g_variant_unref(value);
  }

  GDBusConnection* connection_;
  std::function<void(std::uint32_t)> changed_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  guint subscription_ = 0;
  std::thread thread_;
};

}  // namespace

// Returns null when there is no bus, so callers have to check. Otherwise the connection's
// reference passes to the watch.
std::unique_ptr<ColorSchemeWatch> DesktopPortal::watch_color_scheme(std::function<void(std::uint32_t)> changed) const {
  auto bus = connect(bus_address_);
  if (!bus) {
    XLOG_ERROR(kTarget, "Following the system appearance: {}", bus.error());
    return nullptr;
  }
  return std::make_unique<SettingChangedWatch>(*bus, std::move(changed));
}

vara::Result<bool> DesktopPortal::overlay_scrolling() const {
  GVariant* value = TRY(read_setting(bus_address_, "org.gnome.desktop.interface", "overlay-scrolling"));
  // A value that is not a boolean counts as false, while a missing reply is an error for the
  // caller to handle.
  bool overlay = value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
  if (value) g_variant_unref(value);
  return overlay;
}

vara::Result<void> DesktopPortal::show_in_file_manager(const std::filesystem::path& path) const {
  Connection bus{TRY(connect(bus_address_))};
  // The list format ends its entries with line breaks, but the file manager expects a bare URI, so
  // they are trimmed off.
  std::string uri = uri_list_from_paths({path});
  while (!uri.empty() && (uri.back() == '\n' || uri.back() == '\r')) uri.pop_back();
  // Null-terminated, as the "^as" format requires; `uri` must stay unchanged while the call's
  // arguments are built.
  const gchar* uris[] = {uri.c_str(), nullptr};
  GError* error = nullptr;
  GVariant* reply =
      g_dbus_connection_call_sync(bus.connection, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                  "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""),
                                  nullptr, G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, &error);
  if (!reply) return vara::fail("No file manager answers on the session bus: {}", message_of(error));
  g_variant_unref(reply);
  return {};
}

}  // namespace dore_linux
