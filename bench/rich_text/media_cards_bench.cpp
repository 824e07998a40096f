// One frame (render, layout, prepaint, paint) of a reply holding 100 pictures of the files folder,
// drawn as a message draws them (only files of the folder shown, each card's file checked), against
// the same reply in a rich text that confines nothing (a prompt's description); prints the ratio,
// what keeping a message's pictures inside the files folder costs a frame once its text is
// converted.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/bench_ratio.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/rich_text/rich_text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 100;

// A files folder with the reply's pictures, nested as the program stores them.
struct Files {
  fs::path root = fs::temp_directory_path() / ("vantrel-media-bench-" + std::to_string(::getpid()));
  fs::path files = root / "Vantrel-AI-Chat" / "files";
  std::string reply;
  Files() {
    fs::create_directories(files / "generated");
    for (int i = 0; i < kCards; ++i) {
      const fs::path picture = files / "generated" / ("picture-" + std::to_string(i) + ".png");
      std::ofstream(picture) << "png";
      reply += "Picture " + std::to_string(i) + ":\n\n<img src=\"file://" + picture.string() + "\">\n\n";
    }
  }
  ~Files() { fs::remove_all(root); }
};

void run_frames(benchmark::State& state, bool confined) {
  Files files;
  headless::test::OverlayWindow w(
      [&](dore::Window&, dore::App&) {
        auto text = vantrel_ui::rich_text::RichText::create("reply")
                        .markdown(dore::SharedString(files.reply))
                        .files_dir(files.files);
        if (confined) text = std::move(text).local_media_only();
        return dore::into_any_element(std::move(text));
      },
      {dore::px(1200), dore::px(4000)});
  w.redraw();
  for (auto _ : state) w.redraw();
  state.counters["cards"] = kCards;
}

void BM_MessageReplyWithPictures(benchmark::State& state) { run_frames(state, true); }
void BM_UnconfinedReplyWithPictures(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_MessageReplyWithPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnconfinedReplyWithPictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"100 confined picture cards / 100 unconfined", "BM_MessageReplyWithPictures",
                                          "BM_UnconfinedReplyWithPictures"}});
}
