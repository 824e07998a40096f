// The cards that stand in a chat message for its media: a model's image (shown 200 to 400 px
// wide) and video (a player on black), and a file shown by its name beside a red file icon; an
// image the user attached is such a file card with a thumbnail. A double click on an image or
// video card, a single click on a file card, opens the media with the system's default
// application, but only an http or https address or a file inside the program's files folder:
// any other source a message names is logged and left alone, so a click never launches what a
// model named.
//
// A message's media go further (`MediaOpener::local_only`): only files of the files folder are
// read or shown at all, so a reply can make the program neither fetch an address nor read a file
// of the user's. Media refused so stand as their text (alternative text, title or name).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dore/app/app.h"
#include "dore/div/div.h"
#include "dore/image/image_origin.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "theme/theme/theme.h"

namespace vantrel_ui::rich_text {

// What `MediaOpener::local_file` answered for each source of one text.
using ResolvedFiles = std::map<std::string, std::optional<std::filesystem::path>, std::less<>>;

// What a click on a card may open.
struct MediaOpener {
  // The program's files folder; none: only addresses open.
  std::optional<std::filesystem::path> files_dir;
  // Only files of files_dir are shown or opened: addresses and files elsewhere are refused.
  bool local_only = false;
  // When set, each source is resolved once and its answer kept here: the rich text gives the
  // cards of one conversion of its text one such record, so drawing them again asks the file
  // system nothing, and a click opens the file that was checked.
  std::shared_ptr<ResolvedFiles> resolved = nullptr;

  // The address or the local file the source names, when it may be opened.
  enum class Kind { Address, File };
  struct Target {
    Kind kind;
    std::string text;  // the address, or the file's path
  };
  std::optional<Target> target(std::string_view source) const;
  // The file a "file://" URL or an absolute path names, resolved (links followed), when it lies
  // inside files_dir; the folder itself, "..", links out and relative paths are refused.
  // Answered from `resolved` when it holds the source.
  std::optional<std::filesystem::path> local_file(std::string_view source) const;
  // Whether the media of `source` may be read and shown.
  bool shows(std::string_view source) const { return !local_only || local_file(source).has_value(); }
  // What an image card reads for `source`: with local_only the resolved file, else the source as
  // image_source reads it; none when nothing may or can be read.
  std::optional<dore::ImageOrigin> image(std::string_view source) const;
  // Opens the target of `source`, or logs that it is not opened.
  void open(std::string_view source, dore::App& app) const;
};

// True when "user-content" occurs anywhere in the class list.
bool is_user_content(const std::optional<headless::rich_text::SharedString>& class_name);

// The image of a source: a "file://" URL as that local file, other sources as the framework
// loads them; none when a "file://" URL names no local path.
std::optional<dore::ImageOrigin> image_source(std::string_view url);

// What stands for media that is not shown: its text, when it has one.
dore::Div refused_media(const std::optional<headless::rich_text::SharedString>& text);

dore::Div model_image_card(const headless::rich_text::ImageTag& tag, MediaOpener opener, const theme::Theme& theme);
dore::Div user_image_card(const headless::rich_text::ImageTag& tag, MediaOpener opener, const theme::Theme& theme);
dore::Div model_video_card(const headless::rich_text::VideoTag& tag, MediaOpener opener, const theme::Theme& theme);
dore::Div embed_card(const headless::rich_text::EmbedTag& tag, MediaOpener opener, const theme::Theme& theme);

}  // namespace vantrel_ui::rich_text
