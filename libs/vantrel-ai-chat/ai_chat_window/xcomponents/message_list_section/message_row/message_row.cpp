#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_row/message_row.h"

#include <memory>
#include <optional>
#include <utility>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/content/content_md.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using xmodels::Message;

constexpr std::string_view kUserTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::user_message";
constexpr std::string_view kAssistantTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::assistant_message";
constexpr std::string_view kThreadSectionTarget = "vantrel_ai_chat::ai_chat_window::xcomponents::thread_section";

// A message's Markdown, made again after the entity changed.
struct MessageMarkdown {
  std::optional<vara::SharedString> markdown;
  bool stale = true;
  dore::Subscription message_subscription;
};

std::optional<vara::SharedString> message_markdown(const dore::Entity<Message>& entity, const Message& message,
                                                   dore::Window& window, dore::App& app) {
  dore::ElementId id = dore::ElementId::named_integer(dore::SharedString::from_static("Message"),
                                                      static_cast<std::uint64_t>(message.id));
  auto cell = element_state<std::shared_ptr<MessageMarkdown>>(
      window, state_key(id, "message_subscription"), [&](const dore::UniqueElementId&) {
        auto made = std::make_shared<MessageMarkdown>();
        std::weak_ptr<MessageMarkdown> weak = made;
        made->message_subscription = app.observe(entity, [weak](dore::Entity<Message>, dore::App&) {
          if (auto cell = weak.lock()) cell->stale = true;
        });
        return made;
      });
  if (cell->stale) {
    const bool is_assistant = message.role == xdb::Role::Assistant;
    cell->markdown.reset();
    if (message.content) cell->markdown = vid_irid::content_md(is_assistant, *message.content);
    cell->stale = false;
    XLOG_DEBUG(is_assistant ? kAssistantTarget : kUserTarget, "markdown={:?}",
               cell->markdown ? cell->markdown->view() : std::string_view());
  }
  // The cell outlives this frame: the element state holds it.
  return cell->markdown;
}

// The row of actions under a message.
dore::AnyElement actions_row(const Message& message, const std::optional<vara::SharedString>& markdown,
                             const dore::Entity<vid_irid::AIChatWindowState>& state,
                             const dore::Entity<app::AppState>& app_state, dore::App& app) {
  auto button = vantrel_ui::button::Button::create()
                    .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("SpeakMessage"),
                                                               static_cast<std::uint64_t>(message.id)))
                    .variant(vantrel_ui::button::ButtonVariant::Ghost)
                    .size(1);
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::gap_px(st, 8);
  });
  return dore::into_any_element(std::move(row).child(
      speak_message_button(std::move(button), markdown, message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting,
                           app_state.read(app).open_ai_provider_entity, state.read(app).toaster)));
}

dore::Div text_block(const vara::SharedString& markdown) {
  dore::Div block = xstyle::styled([](dore::StyleRefinement& st) { xstyle::width_full(st); });
  return std::move(block).child(dore::Span(markdown));
}

dore::AnyElement user_message(const theme::Theme& theme, const Message& message,
                              const std::optional<vara::SharedString>& markdown, dore::AnyElement actions) {
  XLOG_DEBUG(kUserTarget, "message_id={}", message.id);
  dore::Div bubble = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::padding_rems(st, 1, 1);
    xstyle::rounded(st, dore::FixedLength::rems(1));
    if (theme.variant == theme::ThemeVariant::VelmorUI) {
      st.corner_superellipse = 0.5f;
      dore::Hsla primary = theme.variant_scale(theme::ColorVariant::Primary).solid.step(9);
      primary.a *= 0.1f;
      xstyle::border_all(st, primary);
    } else {
      st.background = dore::Background{theme.variant_scale(theme::ColorVariant::Primary).alpha.step(3)};
    }
  });
  if (markdown) bubble = std::move(bubble).child(dore::Span(*markdown));
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.max_size.width = dore::Length::fraction_of(0.7f);
    xstyle::gap_px(st, 4);
  });
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::flex(st, dore::FlexDirection::RowReverse);
    xstyle::width_full(st);
  });
  return dore::into_any_element(std::move(row)
                                    .element_id(dore::ElementId::integer(static_cast<std::uint64_t>(message.id)))
                                    .group(dore::SharedString::from_static("UserMessage"))
                                    .child(std::move(column).child(std::move(bubble)).child(std::move(actions))));
}

dore::AnyElement assistant_message(const Message& message, const std::optional<vara::SharedString>& markdown,
                                   dore::AnyElement actions, dore::Window& window, dore::App& app) {
  XLOG_DEBUG(kAssistantTarget, "message_id={}", message.id);
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::width_full(st);
    xstyle::padding_rems(st, 0.5f, 1);
    xstyle::gap_px(st, 4);
  });
  if (markdown) column = std::move(column).child(text_block(*markdown));
  if (message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting) {
    auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(app.background_executor().now().time_since_epoch());
    column = std::move(column).child(dore::Span(dore::SharedString::from_static(spinner_frame(since))));
    window.request_animation_frame();
  }
  column = std::move(column).child(std::move(actions));
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.justify_content = dore::AlignContent::Start;
    xstyle::width_full(st);
  });
  return dore::into_any_element(std::move(row)
                                    .element_id(dore::ElementId::integer(static_cast<std::uint64_t>(message.id)))
                                    .child(std::move(column)));
}

}  // namespace

std::string_view spinner_frame(std::chrono::milliseconds since_start) {
  constexpr std::size_t kFrames = std::size(kSpinnerFrames);
  return kSpinnerFrames[static_cast<std::size_t>(since_start.count() / 150) % kFrames];
}

dore::AnyElement message_rich_text(const xmodels::VecHandle<Message>& messages, std::size_t ix,
                                   const dore::Entity<vid_irid::AIChatWindowState>& state,
                                   const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  const auto& items = messages.read(app).items;
  if (ix >= items.size()) return dore::into_any_element(dore::div());
  dore::Entity<Message> entity = items[ix];
  const std::size_t count = items.size();
  Message message = entity.read(app);
  XLOG_DEBUG(kThreadSectionTarget, "ix={}", ix);
  const theme::Theme& theme = theme::Theme::global(app);
  const std::optional<vara::SharedString> markdown = message_markdown(entity, message, window, app);
  dore::AnyElement actions = actions_row(message, markdown, state, app_state, app);
  dore::AnyElement element = message.role == xdb::Role::Assistant
                                 ? assistant_message(message, markdown, std::move(actions), window, app)
                                 : user_message(theme, message, markdown, std::move(actions));
  if (ix + 1 != count && ix != 0) return element;
  dore::Div wrap = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::width_full(st);
    if (ix + 1 == count) {
      st.padding.bottom = dore::RelativeLength::rems(3);
    } else {
      st.padding.top = dore::RelativeLength::rems(3);
    }
  });
  return dore::into_any_element(std::move(wrap).child(std::move(element)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
