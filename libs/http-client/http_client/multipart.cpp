#include "http-client/http_client/multipart.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <random>

namespace http_client {

std::string random_uuid_v4() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

MultipartForm MultipartForm::with_random_boundary(std::vector<FormPart> parts) {
  MultipartForm form{std::move(parts), {}};
  auto collides = [&](const std::string& boundary) {
    for (const auto& part : form.parts) {
      if (part.data.find(boundary) != std::string::npos) return true;
    }
    return false;
  };
  do {
    form.boundary = random_uuid_v4();
  } while (collides(form.boundary));
  return form;
}

std::string MultipartForm::content_type() const { return "multipart/form-data; boundary=" + boundary; }

std::string MultipartForm::encode() const {
  std::string out;
  for (const auto& part : parts) {
    out += "--" + boundary + "\r\n";
    out += "Content-Disposition: form-data; name=\"" + part.name + "\"";
    if (part.file_name) out += "; filename=\"" + *part.file_name + "\"";
    out += "\r\n";
    if (part.content_type) out += "Content-Type: " + *part.content_type + "\r\n";
    out += "\r\n";
    out += part.data;
    out += "\r\n";
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace http_client
