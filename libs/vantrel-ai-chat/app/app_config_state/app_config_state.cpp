/*
 * Turns the interface configuration into JSON text and back, and moves that text to and from disk.
 * A single table of keys and member pointers, kFields, drives both directions: write_app_config
 * walks it to emit each key, and the record description built from it lets xjson fill the members.
 * Loading reads the whole file and falls back to an empty record on any error, while saving
 * reports its errors to the caller. A save goes through a temporary file that is flushed and then
 * renamed, so the order of those steps matters.
 */
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>

#include "vara/uuid/uuid.h"
#include "xdirs/dirs/dirs.h"
#include "xjson/xjson.h"

namespace xjson {

// These descriptions stand ahead of the AppConfigState one because a template specialisation has
// to be declared before the first use that would instantiate it.
template <>
struct Describe<vantrel_ai_chat::app::AppThemeMode> {
  static auto description() {
    using M = vantrel_ai_chat::app::AppThemeMode;
    // The first text of each pair is the one kept in the file. Changing it makes files saved with
    // the old text fail to parse, and such a failure resets the whole record, not just this key.
    return enumeration<M>("AppThemeMode", {{M::Light, "LIGHT"}, {M::Dark, "DARK"}, {M::System, "SYSTEM"}})
        .shown_as({{M::Light, "Light"}, {M::Dark, "Dark"}, {M::System, "System"}});
  }
};

template <>
struct Describe<theme::ThemeVariant> {
  static auto description() {
    using V = theme::ThemeVariant;
    return enumeration<V>("ThemeVariant", {{V::Brennet, "Brennet"}, {V::VelmorUI, "Velmor UI"}});
  }
};

template <>
struct Describe<vantrel_ai_chat::app::ConfigWindowBounds::Kind> {
  static auto description() {
    using K = vantrel_ai_chat::app::ConfigWindowBounds::Kind;
    return enumeration<K>("WindowBounds",
                          {{K::Windowed, "windowed"}, {K::Maximized, "maximized"}, {K::Fullscreen, "fullscreen"}});
  }
};

template <>
struct Describe<vantrel_ai_chat::app::ConfigPoint> {
  static auto description() {
    using P = vantrel_ai_chat::app::ConfigPoint;
    return record<P>("Point", field("x", &P::x), field("y", &P::y));
  }
};

template <>
struct Describe<vantrel_ai_chat::app::ConfigSize> {
  static auto description() {
    using S = vantrel_ai_chat::app::ConfigSize;
    return record<S>("Size", field("width", &S::width), field("height", &S::height));
  }
};

template <>
struct Describe<vantrel_ai_chat::app::ConfigWindowBounds> {
  static auto description() {
    using B = vantrel_ai_chat::app::ConfigWindowBounds;
    // The key in the file is `type`, without the underscore the member carries.
    return record<B>("WindowBounds", field("type", &B::type_).shown_as("type"), field("origin", &B::origin),
                     field("size", &B::size));
  }
};

}  // namespace xjson

namespace vantrel_ai_chat::app {

namespace {

// The keys in file order, each with its member; the reading and the writing both go by this list.
template <typename... M>
constexpr auto fields(std::pair<const char*, M AppConfigState::*>... pairs) {
  // Each pair has its own member type M, so the result is a tuple, not an array, and has to be
  // walked with std::apply.
  return std::make_tuple(pairs...);
}
// A member added to AppConfigState but not listed here still compiles, yet is neither saved nor
// loaded. The strings are the file's keys: renaming one makes the value under the old key an
// unknown key, which is skipped.
constexpr auto kFields =
    fields(std::pair{"ai_chat_window_display_id", &AppConfigState::ai_chat_window_display_id},
           std::pair{"ai_chat_window_bounds", &AppConfigState::ai_chat_window_bounds},
           std::pair{"ai_chat_sidebar_width", &AppConfigState::ai_chat_sidebar_width},
           std::pair{"settings_window_bounds", &AppConfigState::settings_window_bounds},
           std::pair{"settings_window_display_id", &AppConfigState::settings_window_display_id},
           std::pair{"app_theme_mode", &AppConfigState::app_theme_mode},
           std::pair{"theme_variant", &AppConfigState::theme_variant},
           std::pair{"syntax_light_theme_name", &AppConfigState::syntax_light_theme_name},
           std::pair{"syntax_dark_theme_name", &AppConfigState::syntax_dark_theme_name},
           std::pair{"velmor_ui_light_polychromy_name", &AppConfigState::velmor_ui_light_polychromy_name},
           std::pair{"velmor_ui_dark_polychromy_name", &AppConfigState::velmor_ui_dark_polychromy_name},
           std::pair{"ollama_api_url", &AppConfigState::ollama_api_url},
           std::pair{"lm_studio_api_url", &AppConfigState::lm_studio_api_url},
           std::pair{"amazon_bedrock_api_url", &AppConfigState::amazon_bedrock_api_url},
           std::pair{"website_url", &AppConfigState::website_url}, std::pair{"blog_url", &AppConfigState::blog_url},
           std::pair{"docs_url", &AppConfigState::docs_url});

}  // namespace

}  // namespace vantrel_ai_chat::app

// Sits between two blocks of the app namespace because it needs kFields from the first, while a
// specialisation of an xjson template cannot be declared inside vantrel_ai_chat::app.
template <>
struct xjson::Describe<vantrel_ai_chat::app::AppConfigState> {
  static auto description() {
    // Unpacks the tuple into one parameter pack, so each (key, member) pair becomes one field(...)
    // argument of the record.
    return std::apply(
        [](auto... pairs) {
          return record<vantrel_ai_chat::app::AppConfigState>("AppConfigState", field(pairs.first, pairs.second)...);
        },
        vantrel_ai_chat::app::kFields);
  }
};

namespace vantrel_ai_chat::app {

namespace {

// Leaves `path` either as it was or holding the complete text. Each failure after the temporary
// file is made removes that file before returning the error.
vara::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view text) {
  std::error_code error;
  // A folder that already exists is not an error here, and the error_code overload reports
  // failures without throwing.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return vara::fail("Creating {}: {}", path.parent_path().string(), error.message());
  // A fresh name beside the file, renamed over it once complete.
  auto temporary = path;
  // For app_config.json the name becomes app_config.json.<uuid>.tmp. Being in the same folder
  // keeps it on the same file system, which rename needs.
  temporary += "." + vara::new_uuid_v4() + ".tmp";
  // O_EXCL makes the open fail if the name is already taken, so another save's temporary file is
  // not overwritten.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return vara::Unexpected(vara::Error::from_errno(fmt::format("Creating {}", temporary.string())));
  auto fail_and_remove = [&](std::string what) {
    // The error is built before close and unlink, since either of them may change errno.
    auto failure = vara::Error::from_errno(what);
    ::close(fd);
    ::unlink(temporary.c_str());
    return vara::Unexpected(std::move(failure));
  };
  // write may take fewer bytes than asked: with 10 bytes to write and 6 taken, the next round
  // starts at offset 6 and asks for 4. An empty text skips the loop and gives an empty file.
  for (std::size_t written = 0; written < text.size();) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A signal interrupted the call before anything was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too; otherwise a write that makes no progress would loop forever.
    if (n <= 0) return fail_and_remove(fmt::format("Writing {}", temporary.string()));
    written += static_cast<std::size_t>(n);
  }
  // The contents must reach the disk before the rename; otherwise a crash could leave the final
  // name pointing at incomplete data.
  if (::fsync(fd) != 0) return fail_and_remove(fmt::format("Flushing {}", temporary.string()));
  ::close(fd);
  // Replaces an existing file in one step, so a reader sees the old text or the new one. The
  // descriptor is already closed here, which is why this branch cleans up itself instead of
  // calling fail_and_remove, which would close it again.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    auto failure = vara::Error::from_errno(fmt::format("Renaming {} to {}", temporary.string(), path.string()));
    ::unlink(temporary.c_str());
    return vara::Unexpected(std::move(failure));
  }
  return {};
}

}  // namespace

std::string write_app_config(const AppConfigState& config) {
  xjson::Writer out;
  out.begin_object();
  std::apply(
      [&](auto... pairs) {
        auto member = [&](std::string_view key, const auto& value) {
          out.key(key);
          // An empty optional is written as null and reads back as absent, so a record survives
          // the round trip with its gaps intact.
          if (value) {
            xjson::write(*value, out);
          } else {
            out.null();
          }
        };
        (member(pairs.first, config.*pairs.second), ...);
      },
      kFields);
  out.end_object();
  return out.take();
}

vara::Result<AppConfigState> read_app_config(std::string_view text) {
  // The record layer would also take an array of the fields; the file holds an object.
  std::size_t first = text.find_first_not_of(" \t\r\n");
  // The npos test comes first, so text[first] is not evaluated for an empty or all-blank text.
  // "[1,2]" stops here at its '['.
  if (first == std::string_view::npos || text[first] != '{') return vara::fail("app_config.json: not an object");
  return xjson::from_str<AppConfigState>(text);
}

std::filesystem::path AppConfigState::path() { return xdirs::config_dir("vantrel-ai-chat") / "app_config.json"; }

AppConfigState AppConfigState::load() { return load(path()); }

AppConfigState AppConfigState::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file and one that cannot be opened both end here with an empty record.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {};
  // The error is dropped and nothing is kept from a partly good file: one bad value, such as a
  // text for the sidebar width, also loses the valid keys around it.
  return read_app_config(text.str()).value_or(AppConfigState{});
}

vara::Result<void> AppConfigState::save() const { return save(path()); }

vara::Result<void> AppConfigState::save(const std::filesystem::path& path) const {
  return write_file_atomically(path, write_app_config(*this));
}

}  // namespace vantrel_ai_chat::app
