#include "vantrel-ai-chat/ai_chat_window/xcomponents/welcome_section/welcome_section.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xplain_button/plain_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ui/components/rich_text/rich_text.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using AnimationStart = std::shared_ptr<std::optional<scheduler::Instant>>;

dore::Div card(const theme::Theme& theme, std::string_view title) {
  dore::Div div = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.size.width = dore::Length::rems(14);
    xstyle::gap_px(st, xstyle::kSpacing);
    xstyle::padding_px(st, xstyle::kSpacing, xstyle::kSpacing);
  });
  dore::Div heading = xstyle::styled([&](dore::StyleRefinement& st) {
    st.text.font_family = dore::SharedString::from_static("IBM Plex Serif");
    st.text.font_weight = dore::FontWeight{600};
    st.text.color = theme.muted_scale().solid.step(12);
    st.margin.bottom = dore::Length::pixels(xstyle::kSpacing);
  });
  return std::move(div).child(std::move(heading).child(dore::Span(dore::SharedString(std::string(title)))));
}

// A configured address as a Markdown link destination: in angle brackets, with the few bytes
// that could end it or break its line written as %XX.
std::string link_destination(std::string_view address) {
  std::string out = "<";
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '<' || c == '>' || c == '\\') {
      out += fmt::format("%{:02X}", byte);
    } else {
      out += c;
    }
  }
  return out + ">";
}

// A link label taken as plain text: Markdown's punctuation (math's "$" too) escaped.
std::string link_label(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\`*_[]()<>#!|~&$").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string website_domain(std::string_view address) {
  std::string_view rest = address;
  if (std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // A port goes, but not the colons of a bracketed IPv6 address.
  if (std::size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.find(']', colon) == rest.npos) {
    rest = rest.substr(0, colon);
  }
  return std::string(rest.empty() ? address : rest);
}

std::optional<std::string> resources_markdown(const app::AppConfigState& config) {
  std::string markdown;
  auto link = [&](const std::optional<vara::SharedString>& address, std::string_view label) {
    if (!address || address->view().empty()) return;
    if (!markdown.empty()) markdown += "\n\n";
    markdown += fmt::format("[{}]({})", link_label(label), link_destination(address->view()));
  };
  link(config.website_url, config.website_url ? website_domain(config.website_url->view()) : std::string());
  link(config.blog_url, "View Blog");
  link(config.docs_url, "View Docs");
  if (markdown.empty()) return std::nullopt;
  return markdown;
}

float welcome_text_bottom_padding(std::chrono::milliseconds elapsed) {
  float t =
      std::clamp(static_cast<float>(elapsed.count()) / static_cast<float>(kWelcomeTextDuration.count()), 0.0f, 1.0f);
  return 20.0f - 20.0f * t;
}

dore::AnyElement welcome_section(dore::Div root, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  dore::ElementId id = dore::ElementId::name(dore::SharedString::from_static("WelcomeSection"));
  AnimationStart start = element_state<AnimationStart>(
      window, state_key(id, "animator_renderer_entity"),
      [](const dore::UniqueElementId&) { return std::make_shared<std::optional<scheduler::Instant>>(); });
  const scheduler::Instant now = app.background_executor().now();
  if (!*start) *start = now;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - **start);
  if (elapsed < kWelcomeTextDuration) window.request_animation_frame();

  dore::Div heading = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::padding_px(st, 0, xstyle::kSpacing);
    st.padding.bottom = dore::RelativeLength::pixels(welcome_text_bottom_padding(elapsed));
    dore::Hsla border = theme.border_color();
    border.a *= 0.5f;
    xstyle::border(st, border, 0, 0, 1, 0);
    st.text.font_family = dore::SharedString::from_static("IBM Plex Serif");
    st.text.font_size = dore::FixedLength::rems(2);
  });
  heading = std::move(heading).child(dore::Span(dore::SharedString::from_static("Welcome to Vantrel AI Chat")));

  dore::Div getting_started =
      card(theme, "Getting Started")
          .child(link_text(theme, dore::ElementId::name(dore::SharedString::from_static("StartConversation")),
                           "Start Conversation",
                           [state](dore::Window&, dore::App& app) { start_conversation_click(app, state); }))
          .child(link_text(
              theme, dore::ElementId::name(dore::SharedString::from_static("OpenSettings")), "Open Settings",
              [app_state](dore::Window&, dore::App& app) { settings_window::open_settings_window(app_state, app); }));
  dore::Div cards = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::gap_px(st, xstyle::kSpacing);
  });
  cards = std::move(cards).child(std::move(getting_started));
  const app::AppState& s = app_state.read(app);
  if (std::optional<std::string> resources = resources_markdown(s.app_config_state_entity.read(app))) {
    dore::Div links = dore::div();
    links.style().size.width = dore::Length::rems(12);
    links = std::move(links).child(vantrel_ui::rich_text::RichText::create("WelcomeResources")
                                       .markdown(dore::SharedString(std::move(*resources))));
    cards = std::move(cards).child(card(theme, "Resources").child(std::move(links)));
  }

  xstyle::column(root.style());
  xstyle::centred(root.style());
  xstyle::gap_px(root.style(), xstyle::kSpacing);
  root.style().overflow.x = dore::Overflow::Hidden;
  root.style().overflow.y = dore::Overflow::Hidden;
  return dore::into_any_element(std::move(root)
                                    .element_id(id)
                                    .on_click([start](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
                                      *start = app.background_executor().now();
                                      window.refresh();
                                    })
                                    .child(std::move(heading))
                                    .child(std::move(cards)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
