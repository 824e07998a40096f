/*
 * Builds the elements that stand for images, videos and files in a rich text, and decides which
 * sources they may read or open. Each card builder copies the tag's URL, shapes a bounded or
 * file-like div and gives it a click handler that owns a MediaOpener. At a click the opener puts
 * the source through target(), which accepts web addresses as they are while local_only is off and
 * sends other sources through local_file() to confined_file(). With a `resolved` record set,
 * drawing and clicking share one answer per source.
 */
#include "vantrel-ui/components/rich_text/media_cards.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "dore/img/img.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "vantrel-ui/components/video_player/video_player.h"
#include "vantrel-ui/typography/truncate/truncate.h"
#include "xfile/image/image.h"
#include "xlog/log/log.h"

namespace vantrel_ui::rich_text {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::components::rich_text::rich_text::rich_text";

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t n = 0; n < prefix.size(); ++n) {
    char c = text[n];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[n]) return false;
  }
  return true;
}

// A click that holds no Mouse alternative is ignored. The count must be exactly 2, so a click
// counted as the third of a series does not open the media again.
template <typename Listener>
dore::Div on_double_click(dore::Div card, Listener open) {
  return std::move(card).on_click(
      [open = std::move(open)](const dore::ClickEvent& event, dore::Window&, dore::App& app) {
        const auto* mouse = std::get_if<dore::ClickEvent::Mouse>(&event.kind);
        if (mouse && mouse->up.click_count == 2) open(app);
      });
}

// A card's id: the media's URL, with the tag's place in the text, so that two cards of the same
// media keep click states of their own.
dore::ElementId card_id(const std::string& url, const headless::rich_text::RichTextIx& at) {
  return dore::ElementId::named_integer(dore::SharedString(url), at.utf8_ix);
}

dore::Div bounded_card(dore::ElementId id, const theme::Theme& theme) {
  dore::Div card = dore::div().element_id(std::move(id));
  dore::StyleRefinement& s = card.style();
  s.min_size.width = dore::Length::pixels(200);
  s.max_size.width = dore::Length::pixels(400);
  s = theme.apply_radius(std::move(s));
  s.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  return card;
}

dore::Div file_card(dore::ElementId id, dore::AnyElement square,
                    const std::optional<headless::rich_text::SharedString>& name, const theme::Theme& theme) {
  dore::Div card = dore::div().element_id(std::move(id)).flex();
  dore::StyleRefinement& s = card.style();
  s.size.width = dore::Length::pixels(150);
  s.size.height = dore::Length::pixels(50);
  s.border_widths = {dore::FixedLength::pixels(1), dore::FixedLength::pixels(1), dore::FixedLength::pixels(1),
                     dore::FixedLength::pixels(1)};
  s.border_color = theme.muted_scale().solid.step(5);
  dore::FixedLength corner = dore::FixedLength::rems(0.25f);
  s.corner_radii = {corner, corner, corner, corner};
  dore::RelativeLength pad = dore::RelativeLength::rems(0.5f);
  s.padding = {pad, pad, pad, pad};
  s.flex_direction = dore::FlexDirection::Row;
  s.align_items = dore::AlignItems::Center;
  s.gap = {pad, pad};
  // The writes through `s` all come before the card is moved and reassigned here, so none depends
  // on where its style lives afterwards.
  card = std::move(card).child(std::move(square));
  if (name) {
    dore::Div label = dore::div();
    label.style() = truncate(std::move(label.style()));
    // A zero minimum lets the flex row shrink the label below the width of its text. With 16 px
    // rems, and border and padding counted inside the 150 px, 150 - 2 - 16 - 32 - 8 leaves 92 px
    // for the name.
    label.style().min_size.width = dore::Length::pixels(0);
    card = std::move(card).child(std::move(label).child(*name));
  }
  return card;
}

dore::Div small_square() {
  dore::Div square = dore::div().flex();
  dore::StyleRefinement& s = square.style();
  s.size.width = s.size.height = dore::Length::rems(2);
  // The square keeps its two rems when a long name competes for the row's width.
  s.flex_shrink = 0;
  dore::FixedLength corner = dore::FixedLength::rems(0.125f);
  s.corner_radii = {corner, corner, corner, corner};
  s.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  s.align_items = dore::AlignItems::Center;
  s.justify_content = dore::AlignContent::Center;
  return square;
}

dore::AnyElement full_image(std::string_view url, const MediaOpener& opener) {
  std::optional<dore::ImageOrigin> origin = opener.image(url);
  // An unreadable source shows nothing in its place.
  if (!origin) return dore::into_any_element(dore::div());
  dore::Img image = dore::img(std::move(*origin));
  // The image takes its size from its holder, so the same code serves the wide card and the
  // two-rem thumbnail.
  image.style().size.width = dore::Length::fraction_of(1.0f);
  image.style().size.height = dore::Length::fraction_of(1.0f);
  return dore::into_any_element(std::move(image));
}

// Each video of a text keeps its own player, even two of the same address: the id holds the
// tag's place in the text.
dore::ElementId player_id(const headless::rich_text::VideoTag& tag) {
  return dore::ElementId::named_integer(dore::SharedString::from_static("VideoPlayer"), tag.rich_text_ix.utf8_ix);
}

// The file `source` names inside `files_dir`, resolved; see MediaOpener::local_file.
std::optional<std::filesystem::path> confined_file(const std::optional<std::filesystem::path>& files_dir,
                                                   std::string_view source) {
  // Without a files folder nothing can lie inside it, so absolute paths are refused too.
  if (!files_dir) return std::nullopt;
  std::filesystem::path path;
  if (source.starts_with("file://")) {
    vara::Result<std::filesystem::path> local = xfile::file_url_to_path(source);
    if (!local) return std::nullopt;
    path = std::move(*local);
  } else {
    path = std::filesystem::path(std::string(source));
  }
  // Resolving a relative path could bring in the process's working directory, so it is turned away
  // first.
  if (!path.is_absolute()) return std::nullopt;
  // The error_code overloads turn a failed lookup, such as a loop of links, into a refusal instead
  // of an exception. A missing file is no error: the part that exists is resolved and the rest
  // appended.
  std::error_code error;
  // Links are followed before the check, so a link inside the folder cannot point out of it.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return std::nullopt;
  // The folder is resolved as well, since one reached through a link would otherwise not be a
  // prefix of the resolved file.
  std::filesystem::path root = std::filesystem::weakly_canonical(*files_dir, error);
  if (error) return std::nullopt;
  // Compares whole path components, not characters. For the root /data/files, /data/files/a
  // passes, /data/files-old/a differs at the third name, and /data/files itself ends together with
  // the root and is refused.
  auto [root_end, resolved_at] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  if (root_end != root.end() || resolved_at == resolved.end()) return std::nullopt;
  return resolved;
}

}  // namespace

std::optional<MediaOpener::Target> MediaOpener::target(std::string_view source) const {
  if (!local_only && (starts_with_no_case(source, "http://") || starts_with_no_case(source, "https://"))) {
    return Target{Kind::Address, std::string(source)};
  }
  // Other schemes end here too: "mailto:a" reads as a relative path, so local_file refuses it.
  std::optional<std::filesystem::path> file = local_file(source);
  if (!file) return std::nullopt;
  return Target{Kind::File, file->string()};
}

std::optional<std::filesystem::path> MediaOpener::local_file(std::string_view source) const {
  if (!resolved) return confined_file(files_dir, source);
  auto known = resolved->find(source);
  if (known != resolved->end()) return known->second;
  // A refusal is stored like a found file, so a file created later under that name stays refused
  // until a new record starts. The map can be filled from a const method because only the pointer
  // is const; copies of the opener share the map.
  return resolved->emplace(std::string(source), confined_file(files_dir, source)).first->second;
}

std::optional<dore::ImageOrigin> MediaOpener::image(std::string_view source) const {
  // Without local_only, files_dir limits what a click opens but not which image is shown.
  if (!local_only) return image_source(source);
  std::optional<std::filesystem::path> file = local_file(source);
  if (!file) return std::nullopt;
  return dore::ImageOrigin::resource(dore::Resource::file(file->string()));
}

void MediaOpener::open(std::string_view source, dore::App& app) const {
  // The target is worked out at the click, not handed over from drawing; a `resolved` record makes
  // both agree on a local file.
  std::optional<Target> found = target(source);
  if (!found) {
    XLOG_WARN(kTarget, "not opening media outside the files folder: url={}", source);
    return;
  }
  if (found->kind == Kind::Address) {
    app.platform().open_url(found->text);
  } else {
    app.platform().open_with_system(std::filesystem::path(found->text));
  }
}

bool is_user_content(const std::optional<headless::rich_text::SharedString>& class_name) {
  return class_name && class_name->view().find("user-content") != std::string_view::npos;
}

std::optional<dore::ImageOrigin> image_source(std::string_view url) {
  if (url.starts_with("file://")) {
    vara::Result<std::filesystem::path> path = xfile::file_url_to_path(url);
    if (!path) return std::nullopt;
    return dore::ImageOrigin::resource(dore::Resource::file(path->string()));
  }
  return dore::ImageOrigin::resource(dore::Resource::from_text(url));
}

dore::Div refused_media(const std::optional<headless::rich_text::SharedString>& text) {
  dore::Div container = dore::div();
  // Without a text the empty div is returned, so the caller still has an element to place.
  if (text) container = std::move(container).child(*text);
  return container;
}

dore::Div model_image_card(const headless::rich_text::ImageTag& tag, MediaOpener opener, const theme::Theme& theme) {
  std::string url(tag.url.view());
  dore::Div card = bounded_card(card_id(url, tag.rich_text_ix), theme).child(full_image(url, opener));
  // The opener is moved only after full_image has read through it. The handler owns it, and a copy
  // of the URL, because it outlives this call and the tag reference.
  return on_double_click(std::move(card), [opener = std::move(opener), url](dore::App& app) { opener.open(url, app); });
}

dore::Div user_image_card(const headless::rich_text::ImageTag& tag, MediaOpener opener, const theme::Theme& theme) {
  std::string url(tag.url.view());
  // An attachment is named by its title, a Markdown image by its description.
  const auto& name = tag.title ? tag.title : tag.alt_text;
  dore::Div card = file_card(card_id(url, tag.rich_text_ix),
                             dore::into_any_element(small_square().child(full_image(url, opener))), name, theme);
  return on_double_click(std::move(card), [opener = std::move(opener), url](dore::App& app) { opener.open(url, app); });
}

dore::Div model_video_card(const headless::rich_text::VideoTag& tag, MediaOpener opener, const theme::Theme& theme) {
  std::string url(tag.url.view());
  XLOG_DEBUG("vantrel_ui::components::rich_text::rich_text::xcomponents::assistant_video_div", "video_url={}", url);
  dore::Div card = bounded_card(card_id(url, tag.rich_text_ix), theme);
  // The player's base fills the card by fractions, so the card itself has to supply a height.
  card.style().min_size.height = dore::Length::pixels(300);
  card.style().background = dore::Background{dore::Hsla::black()};
  dore::Div fill = dore::div();
  fill.style().size.width = fill.style().size.height = dore::Length::fraction_of(1.0f);
  // A confined video plays the file that was checked, not a name that could change meanwhile.
  std::optional<std::filesystem::path> file = opener.local_only ? opener.local_file(url) : std::nullopt;
  std::string source = file ? file->string() : url;
  card = std::move(card).child(video_player::VideoPlayer(player_id(tag)).base(std::move(fill)).video_url(source));
  return on_double_click(std::move(card), [opener = std::move(opener), url](dore::App& app) { opener.open(url, app); });
}

dore::Div embed_card(const headless::rich_text::EmbedTag& tag, MediaOpener opener, const theme::Theme& theme) {
  std::string url(tag.url.view());
  dore::Div square = small_square();
  // Hue 0 at full saturation and half lightness is pure red, (255, 0, 0). The pixel test finds the
  // card by this square and expects the icon inside it in the white set next.
  square.style().background = dore::Background{dore::Hsla{0, 1, 0.5f, 1}};
  square.style().text.color = dore::Hsla::white();
  // An icon element draws at the size its holder gives it: most of the square.
  dore::Svg icon = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::FileTypePdf);
  icon.style().size = {dore::Length::rems(1.25f), dore::Length::rems(1.25f)};
  square = std::move(square).child(std::move(icon));
  dore::Div card =
      file_card(card_id(url, tag.rich_text_ix), dore::into_any_element(std::move(square)), tag.name, theme);
  // The event is not looked at, so a single click of whatever kind opens the file. A user's image
  // card has the same shape but goes through on_double_click.
  return std::move(card).on_click([opener = std::move(opener), url](const dore::ClickEvent&, dore::Window&,
                                                                    dore::App& app) { opener.open(url, app); });
}

}  // namespace vantrel_ui::rich_text
