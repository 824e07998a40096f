/*
 * Draws the prompts page and builds the popovers through which a prompt is created, edited or
 * deleted. Rendering obtains a keyed renderer whose store supplies the grid's rows, and the search
 * field writes its text back to that renderer, which leads to new rows. A popover works on a
 * PromptDrawer entity: its buttons cancel or confirm, and an observer dismisses the popover when
 * is_open turns false. The callbacks capture entity handles and read current values through them
 * at each call, so little is held in the elements themselves.
 */
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompts_section.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/data_grid/data_grid.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/tooltip/tooltip.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_drawer.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_store.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/data_grid/data_grid.h"
#include "vantrel-ui/components/data_grid/data_grid_cells.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/form/form_label.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ui/components/settings_layout/settings_layout.h"
#include "vantrel-ui/components/text_area/text_area.h"
#include "vantrel-ui/components/text_field/text_field.h"
#include "vantrel-ui/xsettings/styled_inputs/styled_inputs.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

namespace {

using headless::data_grid::Column;
using headless::data_grid::ColumnType;
using headless::popover::PopoverContentRenderer;
using vantrel_ui::button::Button;
using vantrel_ui::dialog::DialogContent;
using vantrel_ui::dialog::DialogContentState;
using vantrel_ui::drawer::DrawerContent;
using vantrel_ui::drawer::DrawerContentState;

constexpr std::string_view kTarget = "vantrel_ai_chat::settings_window::xcomponents::prompts_section::xrenderer";

dore::RelativeLength px(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

// The cell code depends on these values: ColumnType::Index selects the position cell, the id
// "actions" selects the buttons, and ix 1 selects the name. Renaming or renumbering a column here
// has to be matched in render_cell.
std::vector<Column> prompt_columns() {
  auto column = [](std::size_t ix, const char* id, const char* name, ColumnType type, float width, bool pinned) {
    Column c;
    c.ix = ix;
    c.id = dore::SharedString::from_static(id);
    c.name = dore::SharedString::from_static(name);
    c.column_type = type;
    c.default_width = width;
    c.is_resizable = true;
    c.is_pinned = pinned;
    return c;
  };
  return {column(0, "ix", "", ColumnType::Index, 50, true), column(1, "name", "Name", ColumnType::Value, 100, false),
          column(2, "content", "Content", ColumnType::Value, 230, false),
          column(3, "actions", "", ColumnType::Value, 100, false)};
}

// The popover is held weakly, so a dismissal that arrives after it has gone does nothing.
void dismiss(const dore::WeakEntity<PopoverContentRenderer>& popover, dore::App& app) {
  if (auto strong = popover.upgrade()) headless::popover::emit_popover_dismiss(*strong, app);
}

// Closes the popover once its state says it is closed (after a successful write, or Cancel).
std::shared_ptr<dore::Subscription> close_when_done(const dore::Entity<PromptDrawer>& drawer,
                                                    dore::WeakEntity<PopoverContentRenderer> popover, dore::App& app) {
  // The observation lasts as long as its Subscription. Sharing the pointer lets the popover's body
  // callback hold it, and copies of that callback then refer to one observation instead of needing
  // their own.
  return std::make_shared<dore::Subscription>(
      app.observe(drawer, [popover](const dore::Entity<PromptDrawer>& d, dore::App& a) {
        // The observer runs on each notification of the drawer, including those for edits or
        // errors, so the flag has to be checked. A failed write leaves is_open true, and the
        // popover stays with its text and message.
        if (!d.read(a).is_open) dismiss(popover, a);
      }));
}

// Stacks a styled label and the given input in one entry. The label goes through from_static, so
// it must be a string that outlives the element, such as a literal.
dore::Div form_entry(const char* label, dore::AnyElement input, std::uint8_t size, const theme::Theme& theme) {
  dore::Div entry = dore::div();
  // The style helper takes the style by value and returns the result, so the style is moved out of
  // the div and assigned back. The same pattern recurs for the other styled parts below.
  entry.style() = vantrel_ui::drawer::drawer_form_entry_style(std::move(entry.style()), size, theme);
  dore::Div text = dore::div();
  text.style() = vantrel_ui::form::form_label_style(std::move(text.style()), theme);
  return std::move(entry).child(std::move(text).child(dore::SharedString::from_static(label))).child(std::move(input));
}

dore::AnyElement error_text(const std::optional<vara::SharedString>& error, const theme::Theme& theme) {
  dore::Div text = dore::div().id("PromptError");
  // Without an error the element is still returned, with its id but no text, so callers can add it
  // as a child unconditionally.
  if (!error) return dore::into_any_element(std::move(text));
  text.style().text.color = theme.variant_scale(theme::ColorVariant::Danger).solid.step(11);
  text.style().text.font_size = dore::FixedLength::rems(0.875f);
  return dore::into_any_element(std::move(text).child(*error));
}

// The actions row of the prompt drawer and of the delete dialog, at their end: "Cancel", which
// closes `target` without a change, then the confirming button (`confirm_id`, `label`, `color`),
// disabled while `target` writes.
template <typename Confirm>
dore::Div cancel_and_confirm(const dore::Entity<PromptDrawer>& target, const char* confirm_id, const char* label,
                             theme::ColorVariant color, Confirm confirm, dore::App& app) {
  dore::Div actions = dore::div().flex();
  actions.style().justify_content = dore::AlignContent::FlexEnd;
  actions.style().gap.width = px(theme::Theme::global(app).spacing[1]);
  return std::move(actions)
      .child(Button::create()
                 .element_id(dore::ElementId::name(dore::SharedString::from_static("Cancel")))
                 .label(dore::SharedString::from_static("Cancel"))
                 .on_click([target](const dore::ClickEvent&, dore::Window&, dore::App& a) {
                   cancel_prompt_drawer(a, target);
                 }))
      .child(Button::create()
                 .element_id(dore::ElementId::name(dore::SharedString::from_static(confirm_id)))
                 .label(dore::SharedString::from_static(label))
                 .color_variant(color)
                 .disabled(target.read(app).is_writing)
                 .on_click([confirm = std::move(confirm)](const dore::ClickEvent&, dore::Window&, dore::App& a) {
                   confirm(a);
                 }));
}

// Builds the form from the drawer's current state each time it is called. Typed text is sent to
// the drawer entity as it changes, so a later build starts from what was typed, and confirming
// needs no access to the input elements.
dore::AnyElement drawer_body(const dore::Entity<PromptDrawer>& drawer, const xsettings::PromptList& prompts,
                             std::uint8_t size, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const PromptDrawer& d = drawer.read(app);

  vantrel_ui::text_field::TextField name(headless::text_field::TextField(
      headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("Name")))));
  name.input().placeholder = dore::SharedString::from_static("Name");
  // This is the text the field starts with: the stored name when a prompt is edited, or whatever
  // the drawer entity holds by now.
  name.input().default_value = d.name;
  // emplace() starts a fresh callback list, so callbacks set earlier on this input would be
  // dropped; further ones must be pushed onto the list it returns.
  name.input().input_callback.emplace().push_back(
      [drawer](headless::text_input::TextInputRenderer& r, dore::App& a) { set_name(a, drawer, r.text()); });

  vantrel_ui::text_area::TextArea content(headless::text_area::TextArea(
      headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("Content")))));
  content.input().placeholder = dore::SharedString::from_static("Content");
  content.input().default_value = d.content;
  content.input().rows = headless::text_input::RowMode::fixed(5);
  content.input().input_callback.emplace().push_back(
      [drawer](headless::text_input::TextInputRenderer& r, dore::App& a) { set_content(a, drawer, r.text()); });

  // Having a prompt_id is what separates editing from creating, and here it changes just the
  // label: id 7 gives "Save", no id gives "Create". The button's element id is "Confirm" either
  // way, and confirm_prompt_drawer receives the same arguments.
  dore::Div actions = cancel_and_confirm(
      drawer, "Confirm", d.prompt_id ? "Save" : "Create", theme::ColorVariant::Primary,
      [drawer, prompts](dore::App& a) { confirm_prompt_drawer(a, drawer, prompts); }, app);

  actions.style() = vantrel_ui::drawer::drawer_actions_section_style(std::move(actions.style()), size, theme);

  dore::Div section = dore::div().flex_col();
  section.style() = vantrel_ui::drawer::drawer_content_section_style(std::move(section.style()), size, theme);
  // The message gets its own padded wrapper, which remains in place while there is no error.
  dore::Div error = dore::div();
  error.style().padding.left = error.style().padding.right = px(theme.spacing[4]);
  section = std::move(section)
                .child(form_entry("Name", dore::into_any_element(std::move(name)), size, theme))
                .child(form_entry("Content", dore::into_any_element(std::move(content)), size, theme))
                .child(std::move(error).child(error_text(d.error, theme)));
  return vantrel_ui::drawer::drawer_body(dore::into_any_element(std::move(section)),
                                         dore::into_any_element(std::move(actions)));
}

// Makes an icon with a tooltip and no visible label. The tooltip callback keeps the bare pointer
// and reads it later, so the text must have static lifetime; the callers here pass literals.
dore::AnyElement icon_button(dore::ElementId id, tabler_icons::TablerIcon icon, const char* tooltip,
                             theme::ColorVariant color, std::uint8_t variant) {
  // The glyph needs a size of its own: an svg has no intrinsic one.
  dore::Svg glyph = tabler_icons::tabler_icon_svg(icon);
  glyph.style().size.width = glyph.style().size.height = dore::Length::rems(1);
  glyph.style().flex_shrink = 0.0f;
  return dore::into_any_element(Button::create()
                                    .element_id(std::move(id))
                                    .variant(headless::button::ButtonVariant::from_byte(variant))
                                    .color_variant(color)
                                    .child(std::move(glyph))
                                    .tooltip([tooltip](dore::Window&, dore::App& app) {
                                      return headless::tooltip::Tooltip::view(
                                          headless::tooltip::Tooltip::with_text(tooltip, app));
                                    }));
}

// Wires a trigger to a popover whose content comes from build. The function is handed over as a
// callback and not called here, so drawing a row's buttons does not itself open a drawer or dialog
// state. view_of turns the built content into what the popover shows, and has to suit the Content
// type of the root.
template <typename Content, typename Build, typename ViewOf>
dore::AnyElement popover_of(headless::popover::PopoverRoot<Content> root, dore::ElementId id, dore::AnyElement trigger,
                            Build build, ViewOf view_of) {
  return dore::into_any_element(
      std::move(root)
          .element_id(std::move(id))
          .trigger(std::move(trigger))
          .content([build = std::move(build)](dore::Window&, dore::App& app) { return std::optional(build(app)); },
                   view_of));
}

// Fills one grid cell according to its column. The tests run in a fixed order: missing row, index
// column, actions column, and then the two text columns, which the last step can tell apart by ix
// alone because the others have already returned.
dore::Div render_cell(dore::Div cell, std::size_t row_ix, const headless::data_grid::ColumnRenderer& column,
                      const dore::Entity<PromptStore>& store, const xsettings::PromptList& prompts, dore::App& app) {
  XLOG_DEBUG(kTarget, "on_render_cell");
  const std::vector<PromptRow>& rows = store.read(app).rows;
  // The row count is read in a separate callback, so an index may be out of date by the time its
  // cell is drawn. If a search cuts three rows to one, a request for index 2 gets its cell back
  // unfilled instead of reading past the vector.
  if (row_ix >= rows.size()) {
    XLOG_DEBUG(kTarget, "prompt_row not found");
    return cell;
  }
  const PromptRow& row = rows[row_ix];
  if (column.column.column_type == ColumnType::Index) {
    XLOG_DEBUG(kTarget, "rendering index cell");
    // The number is the position among the rows shown, not the prompt's id: the best match of a
    // search is row_ix 0 and shows 1.
    return vantrel_ui::data_grid::index_cell(std::move(cell), row_ix + 1);
  }
  if (column.column.id.view() == "actions") {
    XLOG_DEBUG(kTarget, "rendering actions cell");
    // The id is copied because row refers into the store's vector, which the next rebuild
    // replaces, while the popover callbacks below run later.
    std::int64_t id = row.id;
    cell.style().justify_content = dore::AlignContent::Center;
    cell.style().display = dore::Display::Flex;
    // The popovers are keyed by prompt id and not by row position. Prompt 7 keeps the ids "edit" 7
    // and "delete" 7 when a search moves it from the third row to the first, so an element's
    // identity stays with its prompt.
    return std::move(cell)
        .child(popover_of(
            vantrel_ui::drawer::drawer_popover_root(),
            dore::ElementId::named_integer(dore::SharedString::from_static("edit"), static_cast<std::uint64_t>(id)),
            icon_button(dore::ElementId::name(dore::SharedString::from_static("Edit")),
                        tabler_icons::TablerIcon::Pencil, "Edit", theme::ColorVariant::Primary, 2),
            [prompts, id](dore::App& a) { return prompt_drawer_content(prompts, id, a); },
            &vantrel_ui::drawer::drawer_view))
        .child(popover_of(
            vantrel_ui::dialog::dialog_popover_root(),
            dore::ElementId::named_integer(dore::SharedString::from_static("delete"), static_cast<std::uint64_t>(id)),
            icon_button(dore::ElementId::name(dore::SharedString::from_static("Delete")),
                        tabler_icons::TablerIcon::Trash, "Delete", theme::ColorVariant::Danger, 2),
            [prompts, id](dore::App& a) { return delete_prompt_dialog_content(prompts, id, a); },
            &vantrel_ui::dialog::dialog_view));
  }
  XLOG_DEBUG(kTarget, "rendering data cell");
  // With index and actions handled above, ix 1 is the name and ix 2 falls through to the content.
  // A new value column would also show the content unless it gets a case here.
  const vara::SharedString& value = column.column.ix == 1 ? row.name : row.content;
  // A prompt may have an empty name or content; its cell then stays without a text child.
  if (value.view().empty()) return cell;
  return vantrel_ui::data_grid::text_cell(std::move(cell), value.view());
}

}  // namespace

// Creates the popover's content first and then fills the shared state that was passed to it, which
// is why header and body can be assigned after create_drawer_content. The field state is made once
// per call, outside the body callback, so drawing the body again does not reset what was typed.
dore::Entity<DrawerContent> prompt_drawer_content(xsettings::PromptList prompts, std::optional<std::int64_t> prompt_id,
                                                  dore::App& app) {
  auto state = vantrel_ui::drawer::drawer_content_state();
  dore::Entity<DrawerContent> drawer = vantrel_ui::drawer::create_drawer_content(state, app);
  headless::popover::SharedPopoverContentState popover = drawer.read(app).popover_content_state();
  // Without a live content renderer there is nothing to dismiss later, so the drawer is returned
  // with no header or body set here and no prompt state is opened.
  if (!popover->content_renderer().upgrade()) return drawer;
  // An id loads the existing prompt's values into the drawer state; without one the state is that
  // of a new prompt.
  dore::Entity<PromptDrawer> fields =
      prompt_id ? open_edit_prompt_drawer(app, prompts, *prompt_id) : open_new_prompt_drawer(app);
  auto closing = close_when_done(fields, popover->content_renderer(), app);
  state->header = vantrel_ui::popover::titled_top_section(dore::SharedString::from_static("Prompt"), popover);
  // The body never uses closing, yet must capture it: this copy keeps the observer alive after the
  // function returns. Without it the observation would end here, and a successful save would no
  // longer close the popover.
  state->body = std::make_shared<const DrawerContentState::Builder>(
      [fields, prompts, closing](const DrawerContentState& d, dore::Window&, dore::App& a) {
        return drawer_body(fields, prompts, d.size, a);
      });
  return drawer;
}

// Follows the same steps as the edit drawer, with a question in place of the form.
dore::Entity<DialogContent> delete_prompt_dialog_content(xsettings::PromptList prompts, std::int64_t prompt_id,
                                                         dore::App& app) {
  auto state = vantrel_ui::dialog::dialog_content_state();
  state->width = dore::RelativeLength::pixels(400);
  dore::Entity<DialogContent> dialog = vantrel_ui::dialog::create_dialog_content(state, app);
  headless::popover::SharedPopoverContentState popover = dialog.read(app).popover_content_state();
  if (!popover->content_renderer().upgrade()) return dialog;
  // The dialog reuses the edit state of the prompt for its id and its is_open, is_writing and
  // error values, so cancelling, disabling the button and closing work as they do in the drawer.
  // Its name and content are not shown.
  dore::Entity<PromptDrawer> target = open_edit_prompt_drawer(app, prompts, prompt_id);
  auto closing = close_when_done(target, popover->content_renderer(), app);
  // As in the drawer, closing is captured to keep the observer alive. The error is read inside the
  // callback, so a failed deletion can show its message the next time the body is drawn.
  state->body =
      std::make_shared<const DialogContentState::Body>([target, prompts, closing](dore::Window&, dore::App& a) {
        const theme::Theme& theme = theme::Theme::global(a);
        dore::Div actions = cancel_and_confirm(
            target, "Delete", "Delete", theme::ColorVariant::Danger,
            [target, prompts](dore::App& b) { confirm_delete_prompt(b, target, prompts); }, a);
        dore::Div body = dore::div().flex_col();
        return dore::into_any_element(
            std::move(body)
                .child(vantrel_ui::dialog::dialog_top_section(dore::div().child("Delete prompt"), theme))
                .child(vantrel_ui::dialog::dialog_section(
                    dore::div().child("Are you sure you want to delete the prompt?"), theme))
                .child(error_text(target.read(a).error, theme))
                .child(std::move(actions)));
      });
  return dialog;
}

// Assembles the page anew on each call. What has to survive between calls, namely the search text
// and the rows, lives in the keyed renderer and its store.
dore::AnyElement PromptsSection::render(dore::Window& window, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  xsettings::PromptList prompts = prompt_vec_entity_;
  // The factory is meant for the first draw under this key; later draws get the existing renderer
  // back. Calling new_prompts_section_renderer directly here would lose the search text and
  // rebuild the rows on every draw.
  auto renderer = headless::keyed_renderer<PromptsSectionRenderer>(
      dore::ElementId::name(dore::SharedString::from_static("renderer_entity")), window,
      [&](const dore::UniqueElementId&) { return new_prompts_section_renderer(app, prompts); });
  // The handle is optional because the renderer is created before its store and linked to it
  // afterwards.
  std::optional<dore::Entity<PromptStore>> store = renderer.read(app).prompt_store_entity;
  XLOG_DEBUG(kTarget, "prompt_store_entity.is_none={}", !store);
  if (!store) {
    XLOG_DEBUG(kTarget, "returning, empty div");
    return dore::into_any_element(dore::div());
  }

  dore::Div title = dore::div();
  title.style().text.font_weight = dore::FontWeight{600};
  // The description borrows the settings row style and then clears its border and reduces its font
  // size, so the overrides have to come after the style call.
  dore::Div description = vantrel_ui::settings_layout::settings_row_style(dore::div(), theme);
  description.style().border_widths = {};
  description.style().text.font_size = dore::FixedLength::rems(0.875f);

  headless::text_field::TextField search(
      headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("search"))));
  search.input().placeholder = dore::SharedString::from_static("Search prompts…");
  search.input().div_styles.emplace().push_back([](dore::StyleRefinement style) {
    style.size.width = dore::Length::rems(12);
    return style;
  });
  // The renderer is captured by handle, so the callback sees the current search text and not the
  // one from the time of this draw.
  search.input().input_callback.emplace().push_back(
      [renderer](headless::text_input::TextInputRenderer& r, dore::App& a) {
        // The first paint reports the empty field, which is no search yet.
        if (!renderer.read(a).search_text && r.text().view().empty()) return;
        // Once a text has been set, an empty one gets through as well: typing "rec" and clearing
        // the field stores "", which brings all rows back. Rejecting every empty text would leave
        // the grid filtered by the last letters typed.
        set_search_text(a, renderer, r.text());
      });

  dore::Div toolbar = dore::div().flex();
  toolbar.style().size.width = dore::Length::fraction_of(1.0f);
  toolbar.style().justify_content = dore::AlignContent::SpaceBetween;
  toolbar.style().align_items = dore::AlignItems::Center;
  // This popover passes no id, which makes prompt_drawer_content open a new prompt; the rows' Edit
  // buttons use the same function with one.
  toolbar =
      std::move(toolbar)
          .child(popover_of(
              vantrel_ui::drawer::drawer_popover_root(),
              dore::ElementId::name(dore::SharedString::from_static("NewPrompt")),
              icon_button(dore::ElementId::name(dore::SharedString::from_static("New prompt")),
                          tabler_icons::TablerIcon::SquareRoundedPlus, "New prompt", theme::ColorVariant::Primary, 5),
              [prompts](dore::App& a) { return prompt_drawer_content(prompts, std::nullopt, a); },
              &vantrel_ui::drawer::drawer_view))
          .child(vantrel_ui::xsettings::styled_text_field(std::move(search), app));

  // The grid callbacks copy this entity handle, not the rows, so they read whatever the store
  // holds when they are called.
  dore::Entity<PromptStore> rows = *store;
  // Built in one expression: the setters return the value itself, so assigning their result back
  // to the same variable would be a self-move, which empties the style list.
  vantrel_ui::data_grid::DataGrid grid(
      headless::data_grid::DataGrid()
          .base(dore::div().id("PromptGrid"))
          .style(headless::StyleList(std::vector<dore::StyleFunction>{[](dore::StyleRefinement style) {
            // The fixed height together with a zero shrink factor keeps the grid at 32 rems inside
            // the page's flex column, however many rows it has.
            style.display = dore::Display::Flex;
            style.flex_direction = dore::FlexDirection::Column;
            style.flex_shrink = 0.0f;
            style.size.width = dore::Length::fraction_of(1.0f);
            style.size.height = dore::Length::rems(32);
            return style;
          }}))
          .columns([](dore::App&) { return prompt_columns(); })
          .row_count([rows](dore::App& a) { return rows.read(a).rows.size(); })
          .render_head_cell(
              [](dore::Div cell, const headless::data_grid::ColumnRenderer& column, dore::Window&, dore::App&) {
                return vantrel_ui::data_grid::text_cell(std::move(cell), column.column.name.view());
              })
          .render_cell([rows, prompts](dore::Div cell, std::size_t row,
                                       const headless::data_grid::ColumnRenderer& column, dore::Window&, dore::App& a) {
            // The cell callback reads the same store as the row count and passes the library on,
            // since the Edit and Delete popovers need it for their writes.
            return render_cell(std::move(cell), row, column, rows, prompts, a);
          })
          .width_limits(10, 1200)
          .cached());

  dore::Div group = vantrel_ui::settings_layout::settings_body_style(dore::div(), theme)
                        .child(std::move(title).child("Prompts"))
                        .child(std::move(description).child("Manage Vantrel AI Chat's prompts"))
                        .child(std::move(toolbar))
                        .child(std::move(grid));
  dore::Div column = dore::div().flex_col().id("prompts");
  column.style().size.width = dore::Length::fraction_of(1.0f);
  column.style().align_items = dore::AlignItems::Center;
  auto panel = vantrel_ui::settings_layout::settings_panel_style(
      headless::sectioned_scroll_area::SectionedScrollArea().leading_element(std::nullopt), theme);
  // child() consumes the scroll area and returns it, so it is moved out of the panel and assigned
  // back before the panel itself is converted.
  panel.scroll_area = std::move(panel.scroll_area).child(std::move(column).child(std::move(group)));
  return dore::into_any_element(std::move(panel));
}

}  // namespace vantrel_ai_chat::settings_window::prompts_section
