#include "vantrel-ai-chat/ai_chat_window/xcomponents/welcome_section/welcome_section.h"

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

}  // namespace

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
