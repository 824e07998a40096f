// The network access of a container that a hosted tool creates (the shell's automatic container,
// the code interpreter's): none, or an allowlist of domains with secrets to use towards some of
// them. A secret's value is supplied by whoever builds the tool and never shown in diagnostics.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

struct DomainSecret {
  SharedString domain;
  SharedString name;
  SharedString value;
  bool operator==(const DomainSecret&) const = default;
};

struct NetworkDisabled {
  bool operator==(const NetworkDisabled&) const = default;
};
struct NetworkAllowlist {
  std::vector<SharedString> allowed_domains;
  std::optional<std::vector<DomainSecret>> domain_secrets;
  bool operator==(const NetworkAllowlist&) const = default;
};
// "disabled", "allowlist".
struct NetworkPolicy : std::variant<NetworkDisabled, NetworkAllowlist> {
  using variant::variant;
};

inline auto xjson_description(const DomainSecret*) {
  using R = DomainSecret;
  return xjson::record<R>("DomainSecret", xjson::field("domain", &R::domain), xjson::field("name", &R::name),
                          xjson::field("value", &R::value).redacted());
}
inline auto xjson_description(const NetworkDisabled*) { return xjson::record<NetworkDisabled>("Disabled"); }
inline auto xjson_description(const NetworkAllowlist*) {
  using R = NetworkAllowlist;
  return xjson::record<R>("Allowlist", xjson::field("allowed_domains", &R::allowed_domains),
                          xjson::field("domain_secrets", &R::domain_secrets))
      .variant_of("NetworkPolicy");
}
inline auto xjson_description(const NetworkPolicy*) {
  return xjson::tagged_union<NetworkPolicy>("NetworkPolicy", "type", {"disabled", "allowlist"});
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
