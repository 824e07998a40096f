#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/document_view.h"

#include <utility>

#include "brennet/components/rich_text/rich_text.h"
#include "dore/img/img.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/local_media.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/rich_text/media_cards.h"
#include "velmor-ui/components/rich_text/rich_text.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::rich_text::EmbedTag;
using headless::rich_text::ImageTag;
using headless::rich_text::RichTextMarkup;
using headless::rich_text::VideoTag;
using vantrel_ui::rich_text::MediaOpener;

// What stands for media that is not shown: its text, when it has one.
dore::Div refused_media(const std::optional<headless::rich_text::SharedString>& text) {
  dore::Div container = dore::div();
  if (text) container = std::move(container).child(*text);
  return container;
}

template <typename C, auto kImageKind>
C local_image(const RichTextMarkup& markup, const std::filesystem::path& files_dir) {
  dore::Div container = dore::div();
  const auto* tag = std::get_if<headless::rich_text::Tag>(&markup);
  const auto* image = tag ? std::get_if<ImageTag>(&tag->tag) : nullptr;
  if (image) {
    if (auto path = local_media_path(image->url.view(), files_dir)) {
      dore::StyleRefinement style = *image->style;
      if (!style.max_size.width) style.max_size.width = dore::Length::fraction_of(1.0f);
      container = std::move(container).child(
          dore::img(dore::ImageOrigin::resource(dore::Resource::file(path->string()))).style(std::move(style)));
    } else if (const auto& text = image->alt_text ? image->alt_text : image->title) {
      container = std::move(container).child(*text);
    }
  }
  // The image kind drops the children that follow, so a Markdown image's description is not
  // drawn twice.
  return C::container(kImageKind, std::move(container));
}

// A model's video plays in its card; one the user attached draws nothing of its own.
template <typename C, auto kDivKind>
C local_video(const VideoTag& tag, const std::filesystem::path& files_dir, dore::App& app) {
  if (!local_media_path(tag.url.view(), files_dir)) return C::container(kDivKind, refused_media(tag.title));
  if (vantrel_ui::rich_text::is_user_content(tag.class_name)) return C::container(kDivKind, dore::div());
  return C::container(kDivKind,
                      vantrel_ui::rich_text::model_video_card(tag, MediaOpener{files_dir}, theme::Theme::global(app)));
}

// A file shown by its name, opened by a click.
template <typename C, auto kDivKind>
C local_embed(const EmbedTag& tag, const std::filesystem::path& files_dir, dore::App& app) {
  if (!local_media_path(tag.url.view(), files_dir)) return C::container(kDivKind, refused_media(tag.name));
  return C::container(kDivKind,
                      vantrel_ui::rich_text::embed_card(tag, MediaOpener{files_dir}, theme::Theme::global(app)));
}

template <typename Styled, typename Component, auto kImageKind, auto kDivKind>
dore::AnyElement styled_view(const MessageDocument& document, const std::filesystem::path& files_dir) {
  Styled text;
  text.inner.element_id = dore::ElementId::name(dore::SharedString::from_static("RichText"));
  text.inner.renderer = document.renderer.downgrade();
  text.inner.content = headless::rich_text::markdown_content(*document.markdown);
  text.inner.selectable = true;
  text.inner.builders.image = [files_dir](const RichTextMarkup& markup, dore::App&) {
    return local_image<Component, kImageKind>(markup, files_dir);
  };
  text.inner.builders.video = [files_dir](const VideoTag& tag, dore::Window&, dore::App& app) {
    return local_video<Component, kDivKind>(tag, files_dir, app);
  };
  text.inner.builders.embed = [files_dir](const EmbedTag& tag, dore::App& app) {
    return local_embed<Component, kDivKind>(tag, files_dir, app);
  };
  return dore::into_any_element(std::move(text));
}

}  // namespace

dore::AnyElement document_view(const MessageDocument& document, const std::filesystem::path& files_dir, dore::Window&,
                               dore::App& app) {
  if (vantrel_ui::button::draws_velmor_ui(theme::Theme::global(app))) {
    return styled_view<velmor_ui::rich_text::RichText, velmor_ui::rich_text::RichTextComponent,
                       velmor_ui::rich_text::ContainerKind::Image, velmor_ui::rich_text::ContainerKind::Div>(document,
                                                                                                             files_dir);
  }
  return styled_view<brennet::rich_text::RichText, brennet::rich_text::RichTextComponent,
                     brennet::rich_text::ContainerKind::Image, brennet::rich_text::ContainerKind::Div>(document,
                                                                                                       files_dir);
}

}  // namespace vantrel_ai_chat::ai_chat_window
