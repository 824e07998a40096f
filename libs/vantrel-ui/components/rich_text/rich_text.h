// RichText: the application's rich text (messages, prompts, descriptions). It keeps the rich
// text's renderer, which holds the parsed text, its layout and the selection, either the one its
// caller gives or one of its own in the window's element state under its name, so a switch of the
// styled set keeps the selection. Each frame the Velmor UI rich text draws it while the Theme's
// variant is Velmor UI, the Brennet rich text otherwise, with the application's media cards in
// place of images, videos and embedded files (media_cards.h).
//
//   RichText::create("prompt-description").markdown(text).files_dir(dirs.files)
//   RichText::create("RichText").renderer(own).markdown(text).files_dir(files).local_media_only()
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "headless/components/rich_text/rich_text.h"
#include "headless/components/xhelper/component.h"
#include "vantrel-ui/components/rich_text/media_cards.h"

namespace vantrel_ui::rich_text {

using headless::rich_text::RichTextRenderer;

class RichText : public headless::Component<RichText> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::rich_text::rich_text::rich_text::RichText";

  // A rich text whose element id is `name`.
  static RichText create(std::string_view name);

  // Draws this renderer's content and keeps none in element state.
  RichText renderer(dore::WeakEntity<RichTextRenderer> renderer) &&;
  // The text, converted from Markdown while the renderer has none.
  RichText markdown(dore::SharedString text) &&;
  RichText selectable(bool on) &&;
  // Files inside it open on a click; without it only web addresses do.
  RichText files_dir(std::filesystem::path folder) &&;
  // Media are read and opened only from files inside the files folder (a chat message's): any
  // other image, video or file stands as its text (media_cards.h).
  RichText local_media_only() &&;

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::ElementId element_id_ = dore::ElementId::integer(0);
  std::optional<dore::WeakEntity<RichTextRenderer>> renderer_;
  headless::rich_text::ContentSource content_;
  std::optional<bool> selectable_;
  MediaOpener opener_;
};

}  // namespace vantrel_ui::rich_text
