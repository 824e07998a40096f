// PulseServer: a private PulseAudio server for tests, with one null sink and its own socket in a
// temporary folder. Starting it points this process's PULSE_SERVER at it; the monitor of the null
// sink lets a test hear what was played.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dore-linux/test_support/process.h"

namespace video::test {

struct Heard {
  int peak = 0;             // the largest sample magnitude
  double frequency_hz = 0;  // from the zero crossings
};

class PulseServer {
 public:
  // None when the server did not come up.
  static std::unique_ptr<PulseServer> start();
  ~PulseServer();

  const std::string& address() const { return address_; }
  // Records the null sink's monitor until a window of 0.25 s holds sound louder than `level`, or
  // `limit` runs out; the loudest window heard.
  Heard listen(int level, std::chrono::milliseconds limit);

 private:
  PulseServer() = default;

  std::filesystem::path folder_;
  std::string address_;
  std::optional<dore_linux::test::BackgroundProcess> process_;
};

}  // namespace video::test
