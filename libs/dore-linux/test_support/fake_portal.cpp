/*
 * Runs a GLib main loop on the object's own thread and serves the portal and file manager
 * interfaces from it. The constructor returns once run() has connected, registered the objects and
 * asked for the bus names; the destructor quits the loop and joins. Calls arrive in on_method on
 * the loop thread while the test's thread sets answers and reads records, so mutex_ guards the
 * answer and the records, and the colour scheme is atomic. A dialog is answered in two steps: the
 * method reply carries a request handle, then a Response signal on that handle carries the result.
 */
#include "dore-linux/test_support/fake_portal.h"

#include "vara/panic/panic.h"

namespace dore_linux::test {

namespace {

// GDBus checks incoming calls against this description and rejects unknown methods or wrong
// argument types itself, so on_method can unpack parameters without checking them. A signature
// changed here must change in the matching g_variant_get too.
constexpr const char* kPortalXml = R"(<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="SaveFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  </interface>
</node>)";

constexpr const char* kFileManagerXml = R"(<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>)";

// Turns a unique bus name into one object path element, which may hold neither ':' nor '.':
// ":1.42" becomes "1_42". A client can work out the same path from its own name and subscribe
// before it calls.
std::string sender_part(const char* sender) {
  std::string name = sender + (sender[0] == ':' ? 1 : 0);
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

}  // namespace

// Waits until run() has set the connection, context and loop pointers, which the other methods use
// without a lock. thread_ is the last member declared, so the rest are initialised before the
// thread starts.
FakePortal::FakePortal(const std::string& address) : thread_([this, address] { run(address); }) {
  while (!ready_) std::this_thread::yield();
}

FakePortal::~FakePortal() {
  g_main_loop_quit(loop_);
  g_main_context_wakeup(context_);
  // on_method works on this object through a raw pointer, so the thread has to end before the
  // members are destroyed.
  thread_.join();
}

// The answer is not used up: every later dialog gets it until the next call. Both values change
// under one lock, so a dialog never pairs a new code with old URIs.
void FakePortal::answer(std::uint32_t response, std::vector<std::string> uris) {
  std::lock_guard lock(mutex_);
  response_ = response;
  uris_ = std::move(uris);
}

void FakePortal::set_color_scheme(std::uint32_t scheme, bool announce) {
  // Stored before the signal goes out, so a client that reacts to the signal with a Read gets the
  // new value.
  color_scheme_ = scheme;
  if (!announce) return;
  g_dbus_connection_emit_signal(
      connection_, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged",
      g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme", g_variant_new_uint32(scheme)), nullptr);
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
}

std::vector<FakePortal::Call> FakePortal::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> FakePortal::shown_items() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

// Runs on the loop thread for every registered interface. It branches on the interface first, then
// on Read; what is left is OpenFile or SaveFile, which share one signature.
void FakePortal::on_method(GDBusConnection* connection, const char* sender, const char*, const char* interface,
                           const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<FakePortal*>(data);
  std::string name = method;
  if (std::string(interface) == "org.freedesktop.FileManager1") {
    const gchar** uris = nullptr;
    const gchar* startup = nullptr;
    // This format allocates only the array and borrows the strings from `parameters`, hence the
    // plain g_free below and the copies into shown_ before it.
    g_variant_get(parameters, "(^a&s&s)", &uris, &startup);
    {
      std::lock_guard lock(self->mutex_);
      for (const gchar** u = uris; *u; ++u) self->shown_.push_back(*u);
    }
    g_free(uris);
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  if (name == "Read") {
    // The value is wrapped twice: the v of Read's signature holds another variant, which holds the
    // number. A client has to unwrap both layers to reach the uint32.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(self->color_scheme_))));
    return;
  }
  const char* parent = nullptr;
  const char* title = nullptr;
  GVariant* options = nullptr;
  g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
  // Stays "t" when the options carry no handle_token. Sender ":1.42" with token "a1" gives a
  // handle ending in "request/1_42/a1".
  const char* token = "t";
  g_variant_lookup(options, "handle_token", "&s", &token);
  std::string handle = std::string("/org/freedesktop/portal/desktop/request/") + sender_part(sender) + "/" + token;
  gchar* printed = g_variant_print(options, FALSE);
  std::uint32_t response;
  std::vector<std::string> uris;
  {
    // The call is recorded before the reply is sent, so a test that has seen a dialog answered
    // finds it in calls().
    std::lock_guard lock(self->mutex_);
    self->calls_.push_back({name, parent, printed});
    response = self->response_;
    uris = self->uris_;
  }
  g_free(printed);
  // `token` points into the options, so they are released only after the handle is built.
  g_variant_unref(options);
  // The reply goes out before the signal on the same connection, so the caller learns the handle
  // before the Response for it arrives.
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
  // The answer comes later, as the Response signal of the request object.
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE("a{sv}"));
  GVariantBuilder list;
  // The explicit type lets an empty list end as a valid empty "as"; the uris entry is therefore
  // present for a cancelled dialog too.
  g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
  for (const auto& uri : uris) g_variant_builder_add(&list, "s", uri.c_str());
  g_variant_builder_add(&results, "{sv}", "uris", g_variant_builder_end(&list));
  g_dbus_connection_emit_signal(connection, sender, handle.c_str(), "org.freedesktop.portal.Request", "Response",
                                g_variant_new("(ua{sv})", response, &results), nullptr);
}

void FakePortal::run(std::string address) {
  context_ = g_main_context_new();
  // GDBus delivers method calls to the context that is the thread default at registration, so this
  // has to come before the objects are registered.
  g_main_context_push_thread_default(context_);
  loop_ = g_main_loop_new(context_, FALSE);
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!connection) vara::panic("The fake portal could not connect");
  connection_ = connection;
  static const GDBusInterfaceVTable kVTable = {&FakePortal::on_method, nullptr, nullptr, {}};
  GDBusNodeInfo* portal = g_dbus_node_info_new_for_xml(kPortalXml, nullptr);
  GDBusNodeInfo* file_manager = g_dbus_node_info_new_for_xml(kFileManagerXml, nullptr);
  for (GDBusInterfaceInfo** info = portal->interfaces; *info; ++info) {
    g_dbus_connection_register_object(connection, "/org/freedesktop/portal/desktop", *info, &kVTable, this, nullptr,
                                      nullptr);
  }
  g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1", file_manager->interfaces[0], &kVTable,
                                    this, nullptr, nullptr);
  // The names are requested after the objects are registered, so a client that sees a name appear
  // can already call its methods.
  for (const char* name : {"org.freedesktop.portal.Desktop", "org.freedesktop.FileManager1"}) {
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }
  ready_ = true;
  g_main_loop_run(loop_);
  g_dbus_node_info_unref(portal);
  g_dbus_node_info_unref(file_manager);
  g_object_unref(connection);
  g_main_loop_unref(loop_);
  g_main_context_pop_thread_default(context_);
  g_main_context_unref(context_);
}

}  // namespace dore_linux::test
