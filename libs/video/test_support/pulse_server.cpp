/*
 * Runs a pulseaudio process apart from the user's own and measures what is played into it. start
 * writes a config into a fresh folder, launches the server and waits until it answers; listen then
 * records through the same address. The folder holds socket, config and state, and lives as long
 * as the object.
 */
#include "video/test_support/pulse_server.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace video::test {

std::unique_ptr<PulseServer> PulseServer::start() {
  std::unique_ptr<PulseServer> server(new PulseServer());
  // mkdtemp replaces the X's in place, so this has to be a writable array.
  char folder[] = "/tmp/vantrel-pulse-XXXXXX";
  if (mkdtemp(folder) == nullptr) return nullptr;
  server->folder_ = folder;
  std::filesystem::path socket = server->folder_ / "native";
  server->address_ = "unix:" + socket.string();
  std::filesystem::path config = server->folder_ / "server.pa";
  std::ofstream(config) << "load-module module-null-sink sink_name=vantrel_test rate=48000\n"
                        << "load-module module-native-protocol-unix socket=" << socket.string() << " auth-anonymous=1\n"
                        << "set-default-sink vantrel_test\n";
  std::string dir = server->folder_.string();
  server->process_ = dore_linux::test::BackgroundProcess::start(
      {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "-F", config.string()},
      {"PULSE_RUNTIME_PATH=" + dir, "XDG_RUNTIME_DIR=" + dir, "HOME=" + dir, "PULSE_STATE_PATH=" + dir}, -1, {}, true);
  // From here on an early return destroys the server object, whose destructor removes the folder.
  if (!server->process_) return nullptr;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    // A started process may not have its socket ready yet, so readiness means that pactl gets an
    // answer.
    if (dore_linux::test::run_process({"pactl", "-s", server->address_, "info"}).exit_code == 0) break;
    if (std::chrono::steady_clock::now() > give_up || server->process_->has_exited()) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Set only after the server has answered, so a failed start leaves the environment as it was.
  setenv("PULSE_SERVER", server->address_.c_str(), 1);
  return server;
}

PulseServer::~PulseServer() {
  // The process goes before the folder that holds its socket and state.
  process_.reset();
  // The error_code overload reports a failed removal without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Heard PulseServer::listen(int level, std::chrono::milliseconds limit) {
  constexpr int kRate = 48000;
  pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
  int error = 0;
  pa_simple* stream = pa_simple_new(address_.c_str(), "listener", PA_STREAM_RECORD, "vantrel_test.monitor", "monitor",
                                    &spec, nullptr, nullptr, &error);
  Heard loudest;
  // A failed connection gives the same result as silence: peak 0 and frequency 0.
  if (stream == nullptr) return loudest;
  std::vector<std::int16_t> window(kRate / 4);
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < give_up && loudest.peak <= level) {
    // Blocks until a whole window of 12000 samples has arrived, so `limit` is checked only between
    // windows.
    if (pa_simple_read(stream, window.data(), window.size() * sizeof(std::int16_t), &error) < 0) break;
    Heard heard;
    int crossings = 0;
    for (std::size_t i = 0; i < window.size(); ++i) {
      heard.peak = std::max(heard.peak, std::abs(static_cast<int>(window[i])));
      if (i > 0 && (window[i - 1] < 0) != (window[i] < 0)) ++crossings;
    }
    // A cycle crosses zero twice: 440 Hz gives about 220 crossings in 0.25 s, and 220 / 2 / 0.25 =
    // 440. One crossing more or less shifts the result by 2 Hz.
    heard.frequency_hz = crossings / 2.0 / 0.25;
    if (heard.peak > loudest.peak) loudest = heard;
  }
  pa_simple_free(stream);
  return loudest;
}

}  // namespace video::test
