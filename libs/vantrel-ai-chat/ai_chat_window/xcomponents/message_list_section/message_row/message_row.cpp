#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_row/message_row.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "dore/span/span.h"
#include "headless/components/async_pattern/async_pattern.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/actions_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/document_view.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ui/typography/truncate/truncate.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using xmodels::Message;

constexpr std::string_view kUserTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::user_message";
constexpr std::string_view kAssistantTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::assistant_message";
constexpr std::string_view kThreadSectionTarget = "vantrel_ai_chat::ai_chat_window::xcomponents::thread_section";

// The thread's documents, shared by its rows and kept while the thread is drawn.
std::shared_ptr<MessageDocuments> thread_documents(dore::Window& window) {
  return element_state<std::shared_ptr<MessageDocuments>>(
      window, dore::ElementId::name(dore::SharedString::from_static("MessageDocuments")),
      [](const dore::UniqueElementId&) { return std::make_shared<MessageDocuments>(); });
}

// The markup shared by the documents of every thread of the window.
std::shared_ptr<MarkdownMarkups> window_markups(dore::Window& window) {
  const dore::ElementId key = dore::ElementId::name(dore::SharedString::from_static("MarkdownMarkups"));
  return element_state_at<std::shared_ptr<MarkdownMarkups>>(
      window, dore::UniqueElementId(std::span<const dore::ElementId>(&key, 1)),
      [](const dore::UniqueElementId&) { return std::make_shared<MarkdownMarkups>(); });
}

dore::AnyElement user_message(const theme::Theme& theme, const Message& message, const MessageDocument& document,
                              dore::AnyElement actions, dore::App& app) {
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
  if (document.markdown) {
    bubble = std::move(bubble).child(document_view(document, xdb::ChatStore::global(app).files_dir()));
  }
  // Shown while the pointer is over the message's row.
  dore::Div actions_row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::flex(st, dore::FlexDirection::RowReverse);
    st.visibility = dore::Visibility::Hidden;
  });
  actions_row =
      std::move(actions_row).element_id(dore::ElementId::name(dore::SharedString::from_static("actions_section")));
  dore::StyleRefinement shown;
  shown.visibility = dore::Visibility::Visible;
  actions_row.interactivity.styles.group_hover_style =
      dore::GroupStyle{dore::SharedString::from_static("UserMessage"), std::move(shown)};
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.max_size.width = dore::Length::fraction_of(0.7f);
    xstyle::gap_px(st, 4);
  });
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::flex(st, dore::FlexDirection::RowReverse);
    xstyle::width_full(st);
  });
  return dore::into_any_element(
      std::move(row)
          .element_id(dore::ElementId::integer(static_cast<std::uint64_t>(message.id)))
          .group(dore::SharedString::from_static("UserMessage"))
          .child(std::move(column).child(std::move(bubble)).child(std::move(actions_row).child(std::move(actions)))));
}

// The element id of a reply's mark, by its kind: "ReplyErrorMark", "ReplyStoppedMark" or
// "ReplyInterruptedMark", with the message id.
dore::ElementId reply_mark_id(const xdb::ReplyMark& mark, std::int64_t message_id) {
  std::string_view name = "ReplyErrorMark";
  if (mark.kind == xdb::ReplyMark::Kind::Stopped) name = "ReplyStoppedMark";
  if (mark.kind == xdb::ReplyMark::Kind::Interrupted) name = "ReplyInterruptedMark";
  return dore::ElementId::named_integer(dore::SharedString::from_static(name), static_cast<std::uint64_t>(message_id));
}

// One quiet line under a reply that did not finish: a failure in the theme's danger colour, a stop
// in its muted one; a long error is cut with an ellipsis.
std::optional<dore::AnyElement> reply_mark(const theme::Theme& theme, const Message& message) {
  if (!message.reply_mark || message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting) return std::nullopt;
  auto line = xdb::reply_mark_line(*message.reply_mark);
  if (!line) return std::nullopt;
  std::string text(*line);
  std::replace(text.begin(), text.end(), '\n', ' ');
  const bool stopped = message.reply_mark->kind == xdb::ReplyMark::Kind::Stopped;
  dore::Div mark = xstyle::styled([&](dore::StyleRefinement& st) {
    st = vantrel_ui::truncate(std::move(st));
    st.min_size.width = dore::Length::pixels(0);
    st.text.font_size = dore::FixedLength::rems(0.875f);
    st.text.color = (stopped ? theme.muted_scale() : theme.danger_scale()).solid.step(11);
  });
  return dore::into_any_element(std::move(mark)
                                    .element_id(reply_mark_id(*message.reply_mark, message.id))
                                    .child(dore::Span(vara::SharedString(text))));
}

dore::AnyElement assistant_message(const theme::Theme& theme, const Message& message, const MessageDocument& document,
                                   dore::AnyElement actions, dore::App& app) {
  XLOG_DEBUG(kAssistantTarget, "message_id={}", message.id);
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::width_full(st);
    xstyle::padding_rems(st, 0.5f, 1);
    xstyle::gap_px(st, 4);
  });
  if (document.markdown) {
    column = std::move(column).child(document_view(document, xdb::ChatStore::global(app).files_dir()));
  }
  if (message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting) {
    std::vector<dore::SharedString> frames;
    for (std::string_view frame : kSpinnerFrames) frames.push_back(dore::SharedString::from_static(frame));
    column = std::move(column).child(headless::async_pattern::AsyncPattern(std::move(frames)));
  }
  if (auto mark = reply_mark(theme, message)) column = std::move(column).child(std::move(*mark));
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
  const MessageDocument document = thread_documents(window)->document(entity, app, *window_markups(window));
  // The next frame takes the markup if it has landed.
  if (document.converting) window.request_animation_frame();
  dore::AnyElement actions = actions_section(message, document.markdown, state, app_state, window, app);
  dore::AnyElement element = message.role == xdb::Role::Assistant
                                 ? assistant_message(theme, message, document, std::move(actions), app)
                                 : user_message(theme, message, document, std::move(actions), app);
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
