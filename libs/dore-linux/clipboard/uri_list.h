// text/uri-list (RFC 2483) as file managers put it on the clipboard and in drops: one URI a line,
// lines starting with '#' are comments. Only local file URIs name paths: "file:///a%20b" and
// "file://localhost/a%20b" give /a b; other hosts, other schemes, relative or malformed URIs
// (a bad percent escape, a NUL byte) are left out. Outside input: read with bounds checks.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dore_linux {

std::vector<std::filesystem::path> paths_from_uri_list(std::string_view text);
// The list for paths (each made absolute), CRLF-terminated, with every byte outside the
// unreserved set and '/' percent-encoded.
std::string uri_list_from_paths(const std::vector<std::filesystem::path>& paths);

}  // namespace dore_linux
