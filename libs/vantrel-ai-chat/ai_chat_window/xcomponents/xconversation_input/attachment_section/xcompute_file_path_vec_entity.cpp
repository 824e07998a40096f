/*
 * Carries the dialog's answer to the attachment list in three stages: the number of files is
 * checked, their heads are read and judged on the background pool, and one update of the app shows
 * the toasts and changes the list. The background stage works only on paths and returns plain
 * results. The list is cleared only after every result has been looked at, so a file that failed
 * leaves the old attachments in place.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/attachment_section/xcompute_file_path_vec_entity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "vara/fd/fd.h"
#include "xfile/image/image.h"
#include "xfile/pdf/pdf.h"
#include "xfile/text/text.h"
#include "xfile/video/video.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::xconversation_input::attachment_section::xcomponents::"
    "xcompute_file_path_vec_entity";

// Builds the error from errno, so it has to be called directly after the failed call, before
// another call can overwrite it.
vara::Unexpected system_error(std::string_view what, const std::filesystem::path& path) {
  return vara::Unexpected(vara::Error::from_errno(fmt::format("{} {}", what, path.string())));
}

struct Head {
  std::array<std::uint8_t, kAttachmentHeadBytes> bytes{};  // zero past what was read
  std::size_t read = 0;
};

// None for anything but a regular file, which is never opened: opening a FIFO waits for a writer
// and opening a device may act on it. The check is made again on the open descriptor, which
// does not wait (O_NONBLOCK), in case the path was replaced in between.
vara::Result<std::optional<Head>> read_head(const std::filesystem::path& path) {
  // stat follows symbolic links, so a link to a regular file is accepted and a link to a folder is
  // not.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return system_error("Opening", path);
  if (!S_ISREG(info.st_mode)) return std::optional<Head>{};
  // O_NOCTTY keeps a terminal that took the path's place from becoming the process's controlling
  // terminal.
  vara::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) return system_error("Opening", path);
  if (::fstat(fd.get(), &info) != 0) return system_error("Reading", path);
  if (!S_ISREG(info.st_mode)) return std::optional<Head>{};
  Head head;
  // A read may return less than was asked for: 600 bytes and then 424 fill the head. A file of 13
  // bytes gives 13, then 0, and ends the loop.
  while (head.read < head.bytes.size()) {
    ssize_t n = ::read(fd.get(), head.bytes.data() + head.read, head.bytes.size() - head.read);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error("Reading", path);
    }
    // An empty file ends here with `read` at 0 and still yields a Head; none is kept for what is
    // not a regular file.
    if (n == 0) break;
    head.read += static_cast<std::size_t>(n);
  }
  return std::optional<Head>(head);
}

// One chosen file's outcome.
struct Checked {
  std::filesystem::path path;
  // Three outcomes: true is kept, false gets a toast, and an error drops the whole choice.
  vara::Result<bool> supported;
};

// The results keep the order of the paths, and an error can only be the last one: if the second of
// three files fails, the list has two entries.
std::vector<Checked> check_all(const std::vector<std::filesystem::path>& paths) {
  std::vector<Checked> out;
  for (const auto& path : paths) {
    out.push_back({path, is_supported_attachment(path)});
    if (!out.back().supported) break;  // the choice is dropped: the rest need not be read
  }
  return out;
}

// Takes the paths by value so that the coroutine owns them while it runs on the pool.
scheduler::Task<std::vector<Checked>> check_in_background(std::vector<std::filesystem::path> paths) {
  co_return check_all(paths);
}

}  // namespace

vara::Result<bool> is_supported_attachment(const std::filesystem::path& path) {
  auto head = TRY(read_head(path));
  if (!head) {
    XLOG_DEBUG(kTarget, "not a regular file: {}", path.string());
    return false;
  }
  // `all` includes the zero padding, `read` only the file's own bytes. The text check needs
  // `read`, since the padding's NUL bytes would rule out every shorter text.
  std::string_view all(reinterpret_cast<const char*>(head->bytes.data()), head->bytes.size());
  std::string_view read = all.substr(0, head->read);
  bool is_image = xfile::is_image_file(all);
  bool is_pdf = xfile::is_pdf_file(all);
  // The flag says that the head is full, so its last character may be cut: true for a file of
  // 1,025 bytes, false for one of 101, where a half character is an error.
  bool is_text = xfile::is_text_file_head(read, head->read == head->bytes.size());
  bool is_video = xfile::is_video_file(head->bytes);
  XLOG_DEBUG(kTarget, "is_image_file={}, is_pdf_file={}, is_plain_text_file={}, is_video_file={}", is_image, is_pdf,
             is_text, is_video);
  return is_image || is_pdf || is_text || is_video;
}

scheduler::Task<vara::Result<void>> compute_file_path_vec_entity(dore::PathsPromptResult answer,
                                                                 xtoaster::Toaster toaster,
                                                                 xmodels::VecHandle<xmodels::FilePath> file_paths,
                                                                 dore::AsyncApp cx) {
  // The answer has two layers: the outer one is a failed dialog, the inner one a cancelled dialog.
  if (!answer) co_return vara::Unexpected(std::move(answer).error());
  if (!*answer) co_return vara::Result<void>{};
  std::vector<std::filesystem::path> paths = std::move(**answer);
  if (paths.size() > kMaxAttachments) {
    CO_TRY(cx.update([&](dore::App& app) { xtoaster::show_toast("Please select 3 files only", toaster, app); }));
    co_return vara::Result<void>{};
  }
  std::vector<Checked> checked = co_await cx.background_executor().spawn(check_in_background(std::move(paths)));
  // Set from inside the lambda below, whose `return` leaves only the lambda; this carries the
  // error on to the task's result.
  vara::Result<void> outcome;
  CO_TRY(cx.update([&](dore::App& app) {
    std::vector<std::filesystem::path> kept;
    for (auto& file : checked) {
      if (!file.supported) {
        // The toast comes first because the next line moves the error away. Toasts for unsupported
        // files earlier in the choice have already been shown by then.
        xtoaster::show_toast(file.supported.error(), toaster, app);
        outcome = vara::Unexpected(std::move(file.supported).error());
        return;
      }
      if (*file.supported) {
        kept.push_back(std::move(file.path));
      } else {
        xtoaster::show_toast("Please select supported files (jpg, png, pdf, plain text)", toaster, app);
      }
    }
    // Reached only when no file failed.
    xmodels::clear_file_path_vec(app, file_paths);
    for (auto& path : kept) xmodels::vec_push(app, file_paths, xmodels::FilePath{vara::SharedString(path.string())});
  }));
  co_return outcome;
}

}  // namespace vantrel_ai_chat::ai_chat_window
