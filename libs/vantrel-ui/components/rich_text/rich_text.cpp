/*
 * Draws one rich text through the styled set that the theme selects. The setters fill a value;
 * render() then settles the renderer, fetches the record of resolved media files kept for that
 * renderer's current markups, and fills the chosen set's element through styled(). There
 * media_builders() swaps in the application's media cards, whose closures hold opener copies that
 * share the one record. render() moves content_ out, so a value is meant to be rendered once.
 */
#include "vantrel-ui/components/rich_text/rich_text.h"

#include <memory>
#include <string>
#include <utility>

#include "brennet/components/rich_text/rich_text.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/rich_text/rich_text.h"
#include "xlog/log/log.h"

namespace vantrel_ui::rich_text {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::components::rich_text::rich_text::rich_text";

// Puts the media cards into a styled set's builders; C is the set's block type.
template <typename C, typename Kind>
void media_builders(headless::rich_text::RichTextBuilders<C>& builders, const MediaOpener& opener, bool velmor) {
  builders.image = [opener](const headless::rich_text::RichTextMarkup& markup, dore::App& app) {
    const theme::Theme& theme = theme::Theme::global(app);
    // The tag is one alternative of the markup and the image one alternative of the tag, so both
    // are probed. Markup without an image gives an empty image block.
    const auto* tag = std::get_if<headless::rich_text::Tag>(&markup);
    const auto* image = tag ? headless::rich_text::item_if<headless::rich_text::ImageTag>(tag->tag) : nullptr;
    if (!image) return C::container(Kind::Image, dore::div());
    XLOG_DEBUG(kTarget, "image_tag={}", image->url.view());
    // A refused image stands as its description, drawn once: the image kind drops the text that
    // follows the tag.
    if (!opener.shows(image->url.view())) {
      // The description comes before the title here, the reverse of user_image_card, which names
      // an attachment by its title.
      return C::container(Kind::Image, refused_media(image->alt_text ? image->alt_text : image->title));
    }
    return C::container(Kind::Image, is_user_content(image->class_name) ? user_image_card(*image, opener, theme)
                                                                        : model_image_card(*image, opener, theme));
  };
  builders.video = [opener, velmor](const headless::rich_text::VideoTag& tag, dore::Window&, dore::App& app) {
    // `velmor` changes only the wording of the log line, not the card.
    if (velmor) {
      XLOG_DEBUG(kTarget, "video_tag={}", tag.url.view());
    } else {
      XLOG_DEBUG(kTarget, "video_tag url={}, class={}", tag.url.view(),
                 tag.class_name ? std::string(tag.class_name->view()) : std::string("None"));
    }
    // Asked before the class is looked at, so a refusal holds for user and model videos alike and
    // no player is made for the source.
    if (!opener.shows(tag.url.view())) return C::container(Kind::Div, refused_media(tag.title));
    if (is_user_content(tag.class_name)) {
      XLOG_DEBUG("vantrel_ui::components::rich_text::rich_text::xcomponents::user_video_div", "video_url={}",
                 tag.url.view());
      return C::container(Kind::Div, dore::div());
    }
    return C::container(Kind::Div, model_video_card(tag, opener, theme::Theme::global(app)));
  };
  builders.embed = [opener](const headless::rich_text::EmbedTag& tag, dore::App& app) {
    if (!opener.shows(tag.url.view())) return C::container(Kind::Div, refused_media(tag.name));
    return C::container(Kind::Div, embed_card(tag, opener, theme::Theme::global(app)));
  };
}

// The files of one conversion of the text, kept in the window's element state under the rich
// text's id: a new conversion (a streamed reply's next delta, an edit) starts an empty record, so
// a card is resolved once per text it stands in.
struct MediaFilesOfText {
  // Weak, so the record does not keep an old text alive. Once that text is freed, lock() gives
  // null and the record cannot be mistaken for a new text's.
  std::weak_ptr<const headless::rich_text::RichTextMarkups> text;
  std::shared_ptr<ResolvedFiles> files;
};

// Markups are compared by pointer, not by content. While the renderer holds markups A, each frame
// gets A's record back; once it holds B, A no longer matches and an empty record takes its place,
// even if both texts read the same.
std::shared_ptr<ResolvedFiles> media_files_of_text(const dore::ElementId& id,
                                                   const dore::WeakEntity<RichTextRenderer>& renderer,
                                                   dore::Window& window, dore::App& app) {
  std::shared_ptr<const headless::rich_text::RichTextMarkups> text;
  if (auto entity = renderer.upgrade(); entity && entity->read(app).has_markups()) text = entity->read(app).markups();
  dore::ElementId key = dore::ElementId::named_child(id, dore::SharedString::from_static("media_files"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<MediaFilesOfText>(
        *unique, [&](std::optional<MediaFilesOfText> kept, dore::Window&) {
          // Before the first conversion (later in this frame) the record serves this frame only.
          if (!kept || !text || kept->text.lock() != text) {
            kept = MediaFilesOfText{text, std::make_shared<ResolvedFiles>()};
          }
          // Copied before `kept` is moved into the stored state. The state and the caller then
          // share one map, so answers found while drawing are there in the next frame.
          std::shared_ptr<ResolvedFiles> files = kept->files;
          return std::pair{std::move(files), std::move(*kept)};
        });
  });
}

template <typename Styled, typename C, typename Kind>
dore::AnyElement styled(Styled drawn, const dore::ElementId& id, dore::WeakEntity<RichTextRenderer> renderer,
                        headless::rich_text::ContentSource content, std::optional<bool> selectable,
                        const MediaOpener& opener, bool velmor) {
  drawn.inner.element_id = id;
  drawn.inner.renderer = std::move(renderer);
  drawn.inner.content = std::move(content);
  drawn.inner.selectable = selectable;
  // Works on the builders the set's element already has: image, video and embed are replaced, the
  // others keep the set's look.
  media_builders<C, Kind>(drawn.inner.builders, opener, velmor);
  return dore::into_any_element(std::move(drawn));
}

}  // namespace

RichText RichText::create(std::string_view name) {
  RichText text;
  text.element_id_ = dore::ElementId::name(dore::SharedString(std::string(name)));
  return text;
}

// The setters take an rvalue and hand the value back, so a chain moves one object along; a named
// object needs std::move.
RichText RichText::renderer(dore::WeakEntity<RichTextRenderer> renderer) && {
  renderer_ = std::move(renderer);
  return std::move(*this);
}

RichText RichText::markdown(dore::SharedString text) && {
  content_ = headless::rich_text::markdown_content(std::move(text));
  return std::move(*this);
}

RichText RichText::selectable(bool on) && {
  // Left unset, the option reaches the set's element as nullopt, which is not the same as false.
  selectable_ = on;
  return std::move(*this);
}

RichText RichText::files_dir(std::filesystem::path folder) && {
  opener_.files_dir = std::move(folder);
  return std::move(*this);
}

RichText RichText::local_media_only() && {
  opener_.local_only = true;
  return std::move(*this);
}

dore::AnyElement RichText::render(dore::Window& window, dore::App& app) {
  // The strong handle from element_renderer is a temporary; the window's element state keeps the
  // entity alive, so a weak one is enough.
  dore::WeakEntity<RichTextRenderer> renderer =
      renderer_ ? *renderer_ : headless::rich_text::element_renderer(element_id_, window, app).downgrade();
  // Set before styled() runs, because the builders copy the opener there; a record assigned later
  // would not reach their closures.
  opener_.resolved = media_files_of_text(element_id_, renderer, window, app);
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return styled<velmor_ui::rich_text::RichText, velmor_ui::rich_text::RichTextComponent,
                  velmor_ui::rich_text::ContainerKind>(velmor_ui::rich_text::RichText{}, element_id_,
                                                       std::move(renderer), std::move(content_), selectable_, opener_,
                                                       true);
  }
  return styled<brennet::rich_text::RichText, brennet::rich_text::RichTextComponent, brennet::rich_text::ContainerKind>(
      brennet::rich_text::RichText{}, element_id_, std::move(renderer), std::move(content_), selectable_, opener_,
      false);
}

}  // namespace vantrel_ui::rich_text
