/*
 * Keeps one password per URL in the Secret Service through libsecret's blocking calls. Reading,
 * writing and deleting first connect through `service`, then match on a table holding only the
 * prefixed URL, so the user name plays no part in finding an item. GLib errors become
 * `vara::Error` values through `take_error`, and the connection and tables are released by their
 * `unique_ptr` deleters on every return.
 */
#include "dore-linux/credentials/secret_store.h"

#include <libsecret/secret.h>

#include <memory>

namespace dore_linux {

namespace {

// The schema's attributes, both strings; the rest of the record stays zero.
const SecretSchema kSchema = [] {
  // libsecret reads attributes up to the first null name, so the zeroed entry after `username`
  // ends the list.
  SecretSchema schema{};
  schema.name = "org.vantrel.AiChat.Credential";
  schema.flags = SECRET_SCHEMA_NONE;
  schema.attributes[0] = {"target", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {"username", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}();

struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashTableDeleter {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableDeleter>;

// Takes a GError (and frees it) into an Error.
vara::Error take_error(GError* error, std::string_view what) {
  // The message is formatted into the result before the free below; a null error still gives a
  // text, "unknown error".
  vara::Error result(fmt::format("{}: {}", what, error ? error->message : "unknown error"));
  if (error) g_error_free(error);
  return result;
}

vara::Result<std::unique_ptr<SecretService, GObjectDeleter>> service() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) return vara::fail(take_error(error, "No Secret Service is available"));
  return std::unique_ptr<SecretService, GObjectDeleter>(service);
}

// The lookup attributes of a URL's item; the strings must outlive the table.
Attributes attributes(const std::string& target) {
  Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
  g_hash_table_insert(table.get(), const_cast<char*>("target"), const_cast<char*>(target.c_str()));
  return table;
}

}  // namespace

std::string credential_target(std::string_view url) { return "korrin:url=" + std::string(url); }

vara::Result<void> write_secret(std::string_view url, std::string_view username,
                                std::span<const std::uint8_t> password) {
  auto secrets = TRY(service());
  std::string target = credential_target(url);
  // A `string_view` need not end in NUL, as the table's C strings must. Declared before `lookup`,
  // this copy also outlives it.
  std::string user(username);
  Attributes lookup = attributes(target);
  GError* error = nullptr;
  // One item per URL: an item of another user name would otherwise stay beside the new one.
  secret_service_clear_sync(secrets.get(), &kSchema, lookup.get(), nullptr, &error);
  // Clearing nothing returns false without setting an error, so only the error counts: the first
  // write for a URL passes here.
  if (error) return vara::fail(take_error(error, "Failed to write credentials to the Secret Service"));
  // Added only after the clear: any earlier, it would limit the clear to items of this same user
  // name.
  g_hash_table_insert(lookup.get(), const_cast<char*>("username"), const_cast<char*>(user.c_str()));
  // The explicit length keeps what follows a NUL byte; a length of -1 would stop at the first one.
  SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(password.data()),
                                        static_cast<gssize>(password.size()), "application/octet-stream");
  std::string label = "Vantrel AI Chat: " + std::string(url);
  gboolean stored = secret_service_store_sync(secrets.get(), &kSchema, lookup.get(), SECRET_COLLECTION_DEFAULT,
                                              label.c_str(), value, nullptr, &error);
  secret_value_unref(value);
  if (!stored) return vara::fail(take_error(error, "Failed to write credentials to the Secret Service"));
  return {};
}

vara::Result<std::optional<dore::Credentials>> read_secret(std::string_view url) {
  auto secrets = TRY(service());
  std::string target = credential_target(url);
  Attributes lookup = attributes(target);
  GError* error = nullptr;
  // Without `SECRET_SEARCH_ALL` the search gives at most one item, so the first element is all
  // there is.
  GList* items = secret_service_search_sync(
      secrets.get(), &kSchema, lookup.get(),
      static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK), nullptr, &error);
  if (error) return vara::fail(take_error(error, "Failed to read credentials from the Secret Service"));
  if (!items) return std::optional<dore::Credentials>();
  auto* item = static_cast<SecretItem*>(items->data);
  std::optional<dore::Credentials> found;
  SecretValue* value = secret_item_get_secret(item);
  if (value) {
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    dore::Credentials credentials;
    // `bytes` points into `value`, so the copy must come before the unref below.
    credentials.password.assign(reinterpret_cast<const std::uint8_t*>(bytes),
                                reinterpret_cast<const std::uint8_t*>(bytes) + length);
    GHashTable* stored = secret_item_get_attributes(item);
    if (const auto* user = static_cast<const char*>(g_hash_table_lookup(stored, "username")))
      credentials.username = user;
    g_hash_table_unref(stored);
    secret_value_unref(value);
    found = std::move(credentials);
  }
  g_list_free_full(items, g_object_unref);
  // An item whose secret did not load is an error, unlike a missing item, which returned an empty
  // optional above.
  if (!found) return vara::fail("Failed to read credentials from the Secret Service: the item holds no secret");
  return found;
}

vara::Result<void> delete_secret(std::string_view url) {
  auto secrets = TRY(service());
  std::string target = credential_target(url);
  Attributes lookup = attributes(target);
  GError* error = nullptr;
  // False without an error means that nothing matched, which `write_secret` ignores but a delete
  // reports.
  gboolean removed = secret_service_clear_sync(secrets.get(), &kSchema, lookup.get(), nullptr, &error);
  if (error) return vara::fail(take_error(error, "Failed to delete credentials from the Secret Service"));
  if (!removed) return vara::fail("No credentials are stored for {}", url);
  return {};
}

}  // namespace dore_linux
