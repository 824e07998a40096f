// multipart/form-data bodies. The boundary is a fresh random (version 4) UUID per form, and a
// form whose data happens to contain it gets another one, so no part can end early.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace http_client {

struct FormPart {
  std::string name;
  std::optional<std::string> content_type = std::string("text/plain;charset=UTF-8");
  std::optional<std::string> file_name;
  std::string data;
};

struct MultipartForm {
  std::vector<FormPart> parts;
  std::string boundary;

  // A form with a boundary that occurs in none of the parts' data.
  static MultipartForm with_random_boundary(std::vector<FormPart> parts);

  // "multipart/form-data; boundary=" + boundary
  std::string content_type() const;
  std::string encode() const;
};

// A random version-4 UUID in hyphenated lower-case form.
std::string random_uuid_v4();

}  // namespace http_client
