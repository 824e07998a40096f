// A 64 MB update archive from a loopback server in a process of its own (so that its copy of the
// archive is not counted here):
//   - BM_DownloadAndVerify: the updater's download (the signature, then the archive streamed to
//     disk through its 8,192-byte buffer while its SHA-512 is taken) and the signature check;
//   - BM_CurlToFile: libcurl writing the same bytes to a file, nothing else (the baseline);
//   - BM_UpdateCheck: a whole check through the UpdateManager (the request, the download, the
//     check, the unpacking), reporting the longest main-thread turn it took and how much the
//     process's resident memory grew.
// Prints the ratio of the download and check to the baseline.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "common/bench_ratio.h"
#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/loopback_server.h"
#include "vara/test_support/temp_dir.h"
#include "xupdate/signature/signature.h"
#include "xupdate/test_support/update_archive.h"
#include "xupdate/test_support/updater_fixture.h"
#include "xupdate/xrequest_update_file/xrequest_update_file.h"

namespace {

using namespace xupdate;
constexpr std::size_t kArchiveBytes = 64u << 20;
constexpr const char* kArchivePath = "/files/0.14.0.tar.gz";

struct Published {
  std::string origin;
  std::vector<std::uint8_t> public_key;
  pid_t server = 0;
};
Published published;

// The release tree: the program and a 64 MB file that does not compress.
std::string make_archive() {
  std::string noise(kArchiveBytes, '\0');
  std::mt19937_64 random(42);
  for (std::size_t i = 0; i + 8 <= noise.size(); i += 8) {
    std::uint64_t word = random();
    std::memcpy(noise.data() + i, &word, 8);
  }
  return test::gzip(test::tar({test::file("vantrel-ai-chat", "#!/bin/sh\n", 0755), test::file("install.marker", ""),
                               test::file("share/payload", std::move(noise))}));
}

// Forks the server before any thread exists; it serves until this process closes the pipe.
void start_server() {
  test::SigningKey key;
  std::string archive = make_archive();
  std::string signature = key.sign(archive);
  published.public_key = key.public_key();
  int port_pipe[2], stop_pipe[2];
  if (pipe(port_pipe) != 0 || pipe(stop_pipe) != 0) std::abort();
  pid_t child = fork();
  if (child == 0) {
    close(port_pipe[0]);
    close(stop_pipe[1]);
    http_client::test::LoopbackServer server;
    server.reply("/release", http_client::test::Reply::text(
                                 fmt::format(R"({{"appVersion":"0.14.0","url":"{}"}})", server.url(kArchivePath))));
    server.reply(kArchivePath, http_client::test::Reply::text(archive));
    server.reply(std::string(kArchivePath) + ".sig", http_client::test::Reply::text(signature));
    std::uint16_t port = server.port();
    if (write(port_pipe[1], &port, sizeof port) != sizeof port) _exit(1);
    char byte;
    while (read(stop_pipe[0], &byte, 1) > 0) {}
    _exit(0);
  }
  close(port_pipe[1]);
  close(stop_pipe[0]);
  std::uint16_t port = 0;
  if (read(port_pipe[0], &port, sizeof port) != sizeof port) std::abort();
  published.origin = fmt::format("http://127.0.0.1:{}", port);
  published.server = child;
  // The write end stays open for the life of this process: the server ends with it.
}

std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The largest growth of the resident memory over its value at the start, sampled every
// millisecond on a thread of its own while the value lives.
class ResidentGrowth {
 public:
  ResidentGrowth()
      : before_(resident_bytes()), sampler_([this] {
          while (!stop_.load()) {
            std::size_t now = resident_bytes();
            if (now > before_) peak_.store(std::max(peak_.load(), now - before_));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~ResidentGrowth() { stop(); }
  std::size_t stop() {
    stop_.store(true);
    if (sampler_.joinable()) sampler_.join();
    return peak_.load();
  }

 private:
  std::size_t before_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> peak_{0};
  std::thread sampler_;
};

void BM_DownloadAndVerify(benchmark::State& state) {
  auto client = std::make_shared<http_client_default::DefaultHttpClient>("Vantrel-Bench/1.0");
  vara::test::TempDir dir;
  Release release{*SemanticVersion::parse("0.14.0"), published.origin + kArchivePath};
  std::size_t growth = 0;
  for (auto _ : state) {
    ResidentGrowth resident;
    auto downloaded = http_client::test::block_on(xrequest_update_file(client, release, dir.path() / "a.tar.gz"),
                                                  std::chrono::seconds(120));
    if (!downloaded || !*downloaded) {
      state.SkipWithError("download failed");
      return;
    }
    auto& archive = **downloaded;
    if (!verify_digest(archive.digest, archive.signature, published.public_key)) {
      state.SkipWithError("signature check failed");
      return;
    }
    growth = std::max(growth, resident.stop());
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth) / 1024;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kArchiveBytes));
}

std::size_t write_to_file(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void BM_CurlToFile(benchmark::State& state) {
  vara::test::TempDir dir;
  std::string url = published.origin + kArchivePath;
  std::size_t growth = 0;
  for (auto _ : state) {
    ResidentGrowth resident;
    std::FILE* file = std::fopen((dir.path() / "a.tar.gz").c_str(), "wb");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
    CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    std::fclose(file);
    if (result != CURLE_OK) {
      state.SkipWithError("download failed");
      return;
    }
    growth = std::max(growth, resident.stop());
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth) / 1024;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kArchiveBytes));
}

void BM_UpdateCheck(benchmark::State& state) {
  double longest_turn = 0;
  std::size_t growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::FixtureOptions options;
    options.origin = published.origin;
    auto f = std::make_unique<test::UpdaterFixture>(options);
    // The fixture signs with a key of its own; the archive here is the server's.
    auto context = f->manager().context();
    auto config = std::make_shared<UpdateConfig>(*context.config);
    config->public_key = published.public_key;
    context.config = config;
    auto& dispatcher = f->platform->dispatcher();
    const std::size_t before = resident_bytes();
    state.ResumeTiming();

    std::optional<scheduler::Task<void>> check;
    f->app->enter([&](dore::App& a) {
      check.emplace(a.spawn([context](dore::AsyncApp cx) {
        return UpdateManager::check(std::move(cx), context, UpdateCheck::Automatic);
      }));
    });
    while (!check->is_ready()) {
      for (;;) {
        auto start = std::chrono::steady_clock::now();
        if (!dispatcher.tick()) break;
        longest_turn = std::max(
            longest_turn, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      const std::size_t now = resident_bytes();
      growth = std::max(growth, now > before ? now - before : 0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    state.PauseTiming();
    if (f->status() != "Updated 0.14.0") {
      state.SkipWithError(("the check ended " + f->status()).c_str());
      return;
    }
    f.reset();
    state.ResumeTiming();
  }
  state.counters["longest_main_turn_ms"] = longest_turn;
  state.counters["rss_growth_kb"] = static_cast<double>(growth) / 1024;
}

BENCHMARK(BM_DownloadAndVerify)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_CurlToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_UpdateCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  start_server();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int code =
      bench_support::run_with_ratios(argc, argv,
                                     {{"download and verify / curl to file", "BM_DownloadAndVerify", "BM_CurlToFile"},
                                      {"whole check / curl to file", "BM_UpdateCheck", "BM_CurlToFile"}});
  kill(published.server, SIGTERM);
  waitpid(published.server, nullptr, 0);
  return code;
}
