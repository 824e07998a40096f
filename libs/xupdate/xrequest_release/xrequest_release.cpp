/*
 * Builds the release URL, fetches it and decodes the JSON answer into a Release. The version field
 * goes through the SemanticVersion parser, so a malformed version fails the whole decoding. Bodies
 * quoted in errors first pass through lossy_text, which keeps the messages valid UTF-8.
 */
#include "xupdate/xrequest_release/xrequest_release.h"

#include <fmt/format.h>

#include "vara/text/text.h"
#include "xjson/xjson.h"
#include "xlog/log/log.h"

// A version travels as its text; a text that is not a semantic version fails the decoding.
template <>
struct xjson::Codec<xupdate::SemanticVersion> {
  static bool decode(Value v, xupdate::SemanticVersion& out, DecodeContext& cx) {
    // The kind is checked before the text is read, so a number such as 14 is reported as a wrong
    // type and not as a bad version.
    if (v.kind() != Kind::String) return cx.fail(v, invalid_type(v, "a semantic version string"));
    auto version = xupdate::SemanticVersion::parse(v.string());
    if (!version) return cx.fail(v, fmt::format("invalid semantic version: \"{}\"", v.string()));
    out = std::move(*version);
    return true;
  }
  static void write(const xupdate::SemanticVersion& value, Writer& out) { out.string(value.text()); }
  static void debug(const xupdate::SemanticVersion& value, std::string& out) { out += value.text(); }
};

template <>
struct xjson::Describe<xupdate::Release> {
  // The field order matters, since the array form is read by position: version first, then url.
  // Camel case makes the first key "appVersion".
  static auto description() {
    return xjson::record<xupdate::Release>("Release", xjson::field("app_version", &xupdate::Release::app_version),
                                           xjson::field("url", &xupdate::Release::url))
        .camel_case();
  }
};

namespace xupdate {

std::string release_url(const ReleaseQuery& query) {
  std::string url = fmt::format("{}/release?app_id={}&app_channel={}&os={}&arch={}", query.origin, query.app_id,
                                query.app_channel, query.os, query.arch);
  // Added last and only when set, so an absent version leaves no empty parameter in the URL.
  if (query.app_version) url += "&app_version=" + *query.app_version;
  return url;
}

vara::Result<Release> decode_release(std::string_view body) {
  return xjson::from_str<Release>(body).map_error(
      vara::context(fmt::format("deserialize release, body={}", lossy_text(body))));
}

std::string lossy_text(std::string_view bytes) {
  std::string out;
  // Only a starting size: a replacement character takes three bytes for one bad byte, so the
  // result can grow past it.
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    auto c = vara::decode_utf8_at(bytes, at);
    vara::append_utf8(out, c.value);
    at += c.len;
  }
  return out;
}

// Both parameters are taken by value, so they live in the coroutine's frame across the
// suspensions.
scheduler::Task<vara::Result<Release>> xrequest_release(std::shared_ptr<http_client::HttpClient> client,
                                                        ReleaseQuery query) {
  std::string url = release_url(query);
  XLOG_DEBUG("xupdate::xrequest_release", "path={}", url);
  auto sent = co_await client->get(url, http_client::HttpBody::empty(), true);
  auto response = CO_TRY(std::move(sent));
  auto read = co_await http_client::read_to_string(response.body);
  auto body = CO_TRY(std::move(read));
  // Tested after the body is read, because the error quotes it; a failed read is therefore
  // reported ahead of a bad status.
  if (response.status < 200 || response.status > 299) {
    co_return vara::fail("request release, body={}", lossy_text(body));
  }
  co_return decode_release(body);
}

}  // namespace xupdate
