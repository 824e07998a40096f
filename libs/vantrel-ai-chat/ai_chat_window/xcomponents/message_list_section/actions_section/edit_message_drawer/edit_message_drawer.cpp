/*
 * Builds the drawer that edits a message and writes the result back. Opening it copies the
 * message's parts into an EditSession, which the body builder, the text areas and the Save button
 * then share. Typing only fills the session's map of texts; the message itself is untouched until
 * Save merges that map with the copied parts. The merge goes by part index, so the copied list
 * must keep its order and length while the drawer is open.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/edit_message_drawer/edit_message_drawer.h"

#include <memory>
#include <utility>

#include "dore/img/img.h"
#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/form/form_label.h"
#include "vantrel-ui/components/popover/close_buttons.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ui/components/rich_text/media_cards.h"
#include "vantrel-ui/components/text_area/text_area.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vantrel_ui::drawer::DrawerContent;
using vantrel_ui::drawer::DrawerContentState;
using xcontent::Content;
using xcontent::Part;

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::actions_section::xcomponents::"
    "edit_message_drawer";

// What an open drawer keeps: the parts as they were at its opening, the texts typed since, and
// the attached images' files, looked up once when it opened.
struct EditSession {
  // Filled once at opening and not changed afterwards; the keys of texts are positions in this
  // list.
  std::vector<Part> parts;
  // Holds an entry only for a text part whose input callback has run. A part without an entry
  // keeps its original text on Save.
  std::map<std::size_t, std::string> texts;
  vantrel_ui::rich_text::MediaOpener files;
};

// Looks the message up by thread id, then message id, in the conversation the window holds now. A
// missing thread, a missing message and a message without content all give nullopt, and the drawer
// then opens with no entries.
std::optional<Content> current_content(dore::App& app, const vid_irid::AIChatWindowState& s, std::int64_t thread_id,
                                       std::int64_t message_id) {
  auto thread = xmodels::vec_find(app, s.conversation.read(app).thread_vec_entity,
                                  [&](const xmodels::Thread& t) { return t.id == thread_id; });
  if (!thread) return std::nullopt;
  auto message = xmodels::vec_find(app, thread->read(app).message_vec_entity,
                                   [&](const xmodels::Message& m) { return m.id == message_id; });
  if (!message) return std::nullopt;
  // Returned by value, so the snapshot does not follow later changes to the message.
  return message->read(app).content;
}

// Puts a caption above or beside one part's content, in the drawer's form style. The label goes
// through from_static, so pass a string literal, as the calls below do.
dore::Div form_entry(const char* label, dore::AnyElement content, std::uint8_t size, const theme::Theme& theme) {
  dore::Div entry = dore::div();
  entry.style() = vantrel_ui::drawer::drawer_form_entry_style(std::move(entry.style()), size, theme);
  dore::Div caption = dore::div();
  caption.style() = vantrel_ui::form::form_label_style(std::move(caption.style()), theme);
  return std::move(entry)
      .child(std::move(caption).child(dore::Span(dore::SharedString::from_static(label))))
      .child(std::move(content));
}

// Draws a bordered box of at most 8 by 8 rem and puts the picture in it for JPG, PNG and WEBP.
// Other file types get the same box left empty, so the entry still shows that a file is attached.
dore::AnyElement file_preview(const xcontent::File& file, const vantrel_ui::rich_text::MediaOpener& files,
                              dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  dore::Div box = xstyle::styled([&](dore::StyleRefinement& st) {
    st.max_size.width = dore::Length::rems(8);
    st.max_size.height = dore::Length::rems(8);
    st.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
    xstyle::border_all(st, theme.border_color());
    st = theme.apply_radius(std::move(st));
  });
  const bool image = file.file_type == xcontent::FileType::JPG || file.file_type == xcontent::FileType::PNG ||
                     file.file_type == xcontent::FileType::WEBP;
  if (image) {
    // Attachments live in the files folder; a path elsewhere shows the empty box.
    if (auto path = files.local_file(file.path.view())) {
      // The picture takes the full width and height of the box, and the box's hidden overflow cuts
      // off what would stick out.
      dore::StyleRefinement full;
      full.size = {dore::Length::fraction_of(1.0f), dore::Length::fraction_of(1.0f)};
      box = std::move(box).child(
          dore::img(dore::ImageOrigin::resource(dore::Resource::file(path->string()))).style(std::move(full)));
    }
  }
  return dore::into_any_element(std::move(box));
}

// Makes one entry per part, in the order of the list. It reads only the session, not the message,
// so a rebuild while a reply is being written still shows the parts as they were at opening.
dore::AnyElement drawer_body(const std::shared_ptr<EditSession>& session, std::uint8_t size, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  dore::Div body = xstyle::styled([](dore::StyleRefinement& st) { xstyle::column(st); });
  body.style() = vantrel_ui::drawer::drawer_content_section_style(std::move(body.style()), size, theme);
  for (std::size_t ix = 0; ix < session->parts.size(); ++ix) {
    const Part& part = session->parts[ix];
    if (const auto* text = std::get_if<Part::Text>(&part.kind)) {
      // The index is part of the id, so each text area has its own, and it stays the same across
      // rebuilds because the list of parts does not change.
      headless::text_input::TextInput input = headless::text_input::TextInput::with_id(
          dore::ElementId::named_integer(dore::SharedString::from_static("EditMessagePart"), ix));
      input.rows = headless::text_input::RowMode::automatic(std::nullopt, 5);
      input.default_value = text->text;
      // A weak pointer, so the text area's callback does not keep the session alive. The body
      // builder holds the strong one; once that is gone, input is ignored.
      std::weak_ptr<EditSession> weak = session;
      input.input_callback = std::vector<headless::text_input::InputCallback>{
          [weak, ix](headless::text_input::TextInputRenderer& renderer, dore::App&) {
            // Each call replaces the whole text of this part, so the map holds the latest state.
            // With a text, a file and a text, typing in the second text area writes key 2, not 1.
            if (auto s = weak.lock()) s->texts[ix] = std::string(renderer.text().view());
          }};
      body = std::move(body).child(form_entry("Content",
                                              dore::into_any_element(vantrel_ui::text_area::TextArea(
                                                  headless::text_area::TextArea(std::move(input)))),
                                              size, theme));
    } else if (const auto* file = std::get_if<xcontent::File>(&part.kind)) {
      body = std::move(body).child(form_entry("Attached File", file_preview(*file, session->files, app), size, theme));
    } else if (const auto* link = std::get_if<xcontent::Link>(&part.kind)) {
      dore::Div url =
          xstyle::styled([](dore::StyleRefinement& st) { st.text.font_size = dore::FixedLength::rems(0.875f); });
      body = std::move(body).child(
          form_entry("Link", dore::into_any_element(std::move(url).child(dore::Span(link->url))), size, theme));
    } else {
      // A part of any other kind gets an empty element. It can't be edited here, but Save still
      // keeps it, since edited_content copies it by index.
      body = std::move(body).child(dore::div());
    }
  }
  return dore::into_any_element(std::move(body));
}

}  // namespace

std::vector<Part> edit_parts_snapshot(const std::optional<Content>& content) {
  if (!content) return {};
  // Wrapping the text as a single part lets the drawer handle both forms of content alike;
  // edited_content undoes this on Save.
  if (const auto* text = content->as_text()) return {Part{Part::Text{text->text}}};
  // Past the text check the code counts on a parts content: as_parts is dereferenced without a
  // null check, so a further kind of Content would need its own branch before this line.
  return *content->as_parts();
}

// Merges by index. Parts {text "a", file, text "b"} with texts {2: "c"} give {text "a", file, text
// "c"}: index 0 has no entry and keeps "a".
Content edited_content(const std::vector<Part>& parts, const std::map<std::size_t, std::string>& texts) {
  std::vector<Part> edited;
  edited.reserve(parts.size());
  for (std::size_t ix = 0; ix < parts.size(); ++ix) {
    auto text = texts.find(ix);
    // Both conditions are needed: an entry at the index of a file or link is ignored, so such a
    // part can't be turned into text.
    if (text != texts.end() && std::holds_alternative<Part::Text>(parts[ix].kind)) {
      edited.push_back(Part::text(text->second));
    } else {
      edited.push_back(parts[ix]);
    }
  }
  // One text part with texts {0: "x"} becomes the plain text content "x". This goes by the result
  // alone, so a parts content that held just one text part is stored as a text content too.
  if (edited.size() == 1) {
    if (const auto* text = std::get_if<Part::Text>(&edited.front().kind)) return Content{Content::Text{text->text}};
  }
  // A single file or link, several parts and an empty list all end here; with no parts the result
  // is a parts content with nothing in it.
  return Content::parts(std::move(edited));
}

bool save_message_edit(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                       std::int64_t message_id, const std::vector<Part>& parts,
                       const std::map<std::size_t, std::string>& texts) {
  Content content = edited_content(parts, texts);
  // The log call gets a copy in the optional, because content is still needed for the update
  // below.
  XLOG_DEBUG(kTarget, "message updated_content={}", xmodels::debug::content(std::optional<Content>(content)));
  // The edit is what stays: a reply still being written into the message stops first.
  if (state.read(app).message_task_manager.read(app).running_message(app, message_id)) {
    // Must come before the update: a generation still running could otherwise write over the
    // edited content. Without a running one this step is skipped.
    vid_irid::stop_message_generation(app, state, thread_id, message_id);
  }
  // Replaces the content as a whole with the merged parts, and passes on whether the message was
  // found.
  return xmodels::message::update_message_content(app, state.read(app).models(), thread_id, message_id,
                                                  std::move(content));
}

dore::AnyElement edit_message_drawer(vantrel_ui::button::Button trigger,
                                     const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                                     std::int64_t message_id, dore::App&) {
  return dore::into_any_element(
      vantrel_ui::drawer::drawer_popover_root()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("EditMessageDrawer")))
          .trigger(std::move(trigger))
          .content(
              [state, thread_id, message_id](dore::Window&,
                                             dore::App& app) -> std::optional<dore::Entity<DrawerContent>> {
                // Created inside the content callback, so each run of it starts with a fresh
                // snapshot and no typed texts.
                auto session = std::make_shared<EditSession>();
                session->parts = edit_parts_snapshot(current_content(app, state.read(app), thread_id, message_id));
                // The ResolvedFiles object is made here and kept in the session, so all builds of
                // the body share it.
                session->files = {xdb::ChatStore::global(app).files_dir(), true,
                                  std::make_shared<vantrel_ui::rich_text::ResolvedFiles>()};
                auto drawer_state = vantrel_ui::drawer::drawer_content_state();
                // The builder below reads this back as drawer.size and passes it to the body, form
                // entry and action styles, so the size is set in one place.
                drawer_state->size = 4;
                dore::Entity<DrawerContent> drawer = vantrel_ui::drawer::create_drawer_content(drawer_state, app);
                // Needs the created drawer, which is why header and body are filled in only after
                // create_drawer_content.
                auto popover = drawer.read(app).popover_content_state();
                drawer_state->header =
                    vantrel_ui::popover::titled_top_section(dore::SharedString::from_static("Message"), popover);
                // Captures the session by shared pointer, which keeps the snapshot and the typed
                // texts alive after this callback returns and from one build of the body to the
                // next.
                drawer_state->body = std::make_shared<const DrawerContentState::Builder>(
                    [session, popover, state, thread_id, message_id](const DrawerContentState& drawer, dore::Window&,
                                                                     dore::App& app) {
                      auto save = vantrel_ui::button::Button::create()
                                      .color_variant(theme::ColorVariant::Primary)
                                      .label(dore::SharedString::from_static("Save"))
                                      .on_click([session, popover, state, thread_id, message_id](
                                                    const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                        // Parts and texts are passed by const reference, so a
                                        // failed Save leaves the session as it was, with the typed
                                        // texts still in it.
                                        if (!save_message_edit(app, state, thread_id, message_id, session->parts,
                                                               session->texts)) {
                                          return;  // the message is gone: the drawer stays open
                                        }
                                        // Reached only after a successful save. The renderer is
                                        // held weakly; if it is already gone, there is nothing
                                        // left to dismiss.
                                        if (auto renderer = popover->content_renderer().upgrade()) {
                                          headless::popover::emit_popover_dismiss(*renderer, app);
                                        }
                                      });
                      dore::Div actions = dore::div();
                      actions.style() = vantrel_ui::drawer::drawer_actions_section_style(
                          std::move(actions.style()), drawer.size, theme::Theme::global(app));
                      actions = std::move(actions)
                                    .child(vantrel_ui::popover::cancel_button(popover))
                                    .child(std::move(save));
                      return vantrel_ui::drawer::drawer_body(drawer_body(session, drawer.size, app),
                                                             dore::into_any_element(std::move(actions)));
                    });
                return drawer;
              },
              &vantrel_ui::drawer::drawer_view));
}

}  // namespace vantrel_ai_chat::ai_chat_window
