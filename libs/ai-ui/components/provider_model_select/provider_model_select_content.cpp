/*
 * Builds the popup content of the model picker and the trigger that opens it. One filter state per
 * popup is shared by the search callback and the kind toggles: either changes it and then has the
 * whole item list rebuilt from the models as they are at that moment. create() wires these
 * callbacks but does not fill the list itself; update_provider_model_items does. A click on an
 * item goes out through the picker's on_select with the provider and model ids.
 */
#include "ai-ui/components/provider_model_select/provider_model_select_content.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ai-icons/asset_manager/asset_manager.h"
#include "ai-ui/components/provider_model_select/provider_model_row.h"
#include "headless/components/tooltip/tooltip.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/typography/truncate/truncate.h"
#include "xlog/log/log.h"

namespace ai_ui {

namespace {

using vantrel_ui::select::SelectContentState;
using vantrel_ui::select::SelectItem;

dore::AnyView text_tooltip(std::string text, dore::App& app) {
  return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(std::move(text), app));
}

// Stands in for the items when no model passes the search and toggles. It takes the arguments of a
// custom menu row's builder and needs none of them.
dore::AnyElement empty_list(const SelectContentState&, dore::Window&, dore::App&) {
  dore::Svg inbox = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::Inbox);
  inbox.style().size.width = dore::Length::rems(2);
  inbox.style().size.height = dore::Length::rems(2);
  dore::Div block = dore::div().flex().child(std::move(inbox));
  block.style().size.height = dore::Length::rems(8);
  block.style().min_size.width = dore::Length::rems(12);
  block.style().align_items = dore::AlignItems::Center;
  block.style().justify_content = dore::AlignContent::Center;
  block.style().opacity = 0.5f;
  return dore::into_any_element(std::move(block));
}

// Everything the callbacks need is copied into them. The provider model lives in a vector local to
// update_provider_model_items, which is gone by the time the item is drawn or clicked, so
// capturing a reference to it would dangle.
SelectItem model_item(const ai::provider::ProviderModel& provider_model, const ProviderModelPicker& picker) {
  SelectItem item;
  const ai::provider::ModelEntry& model = provider_model.model;
  // A model that is not enabled stays in the list as a disabled item and is not filtered out.
  item.item.disabled = !model.is_enabled();
  // Without a description no element builder is set, so the item gets no tooltip from here. The
  // text is copied into a string of its own, which each tooltip then copies again.
  if (const std::optional<vara::SharedString>& description = model.description()) {
    item.item.element =
        std::make_shared<const headless::menu::MenuItem::ElementBuilder>([text = std::string(description->view())] {
          return dore::div().tooltip([text](dore::Window&, dore::App& app) { return text_tooltip(text, app); });
        });
  }
  // The row content is worked out once, when the item is made; each drawing only builds fresh
  // elements from it. A changed model therefore shows after the next rebuild of the items.
  item.item.content_builder = std::make_shared<const headless::menu::MenuItem::ContentBuilder>(
      [content = provider_model_row_content(provider_model), model_id = model.id()](const headless::menu::MenuItem&,
                                                                                    dore::Window&, dore::App&) {
        // Named by the model's id, which tells the rows apart to whoever looks for one.
        dore::Div row = dore::div().flex().element_id(dore::ElementId::name(model_id));
        row.style().align_items = dore::AlignItems::Center;
        row.style().flex_grow = 1.0f;
        for (dore::AnyElement& element : render_provider_model_row(content))
          row = std::move(row).child(std::move(element));
        return dore::into_any_element(std::move(row));
      });
  // Only reports the choice. The picker is const here, so its current ids, and with them the
  // selected row of the next rebuild, stay as they were when the picker was made.
  item.item.on_click = std::make_shared<const headless::menu::MenuItem::Action>(
      [provider_id = provider_model.provider.id(), model_id = model.id(), on_select = picker.on_select](
          dore::Window& window, dore::App& app) {
        if (on_select) (*on_select)(provider_id, model_id, window, app);
      });
  return item;
}

// The pointer to member ties a button to its flag, so one loop can draw the toggles and one
// function can flip them. The label is both the tooltip and the element id, so it has to be unique
// within the bar.
struct Toggle {
  const char* label;
  ai_icons::AiIcon icon;
  bool ProviderModelFilterState::*active;
};
// Drawn in this order. The click handlers hold references to these entries, which is valid because
// the array lives as long as the program.
constexpr Toggle kToggles[] = {
    {"Text models", ai_icons::AiIcon::Text, &ProviderModelFilterState::is_text_active},
    {"Image models", ai_icons::AiIcon::Image, &ProviderModelFilterState::is_image_active},
    {"Video models", ai_icons::AiIcon::Video, &ProviderModelFilterState::is_video_active},
};

// Changes the flag first, as the rebuild reads the same filter. If the content is not linked or is
// already gone, the flag stays flipped and no list is touched. Toggles are independent: turning on
// Video with Text already on lists both kinds.
void flip(const Toggle& toggle, const std::shared_ptr<ProviderModelFilterState>& filter, const ContentLink& link,
          const std::shared_ptr<const ProviderModelPicker>& picker, dore::App& app) {
  (*filter).*toggle.active = !((*filter).*toggle.active);
  XLOG_DEBUG(kProviderModelSelectTarget, "filter_text={}", filter->is_text_active);
  XLOG_DEBUG(kProviderModelSelectTarget, "filter_image={}", filter->is_image_active);
  XLOG_DEBUG(kProviderModelSelectTarget, "filter_video={}", filter->is_video_active);
  XLOG_DEBUG(kProviderModelSelectTarget, "filter_search_text={}", filter->search_text.value_or(""));
  // Two separate checks: the link may not be filled yet, and the content it names may have been
  // released since.
  if (!*link) return;
  std::optional<dore::Entity<SearchSelectContent>> content = (*link)->upgrade();
  if (!content) return;
  content->update(app, [&](SearchSelectContent& c, dore::Context<SearchSelectContent>&) {
    update_provider_model_items(*filter, c, *picker, app);
    // Redrawn now, with the toggle's new look and the new rows.
    app.notify(c.select().entity_id());
  });
}

}  // namespace

ProviderModelPicker ProviderModelPicker::of(const ai::provider::ProviderModel* current, ai::ProviderModelList models,
                                            ProviderModelSelected on_select) {
  // The callback goes behind a shared pointer, so each item can hold it without copying the
  // function.
  ProviderModelPicker picker{std::nullopt, std::nullopt, std::move(models),
                             std::make_shared<const ProviderModelSelected>(std::move(on_select))};
  // A null current leaves both ids absent, and then no row is selected. The ids are copied, so the
  // model need not outlive this call.
  if (current) {
    picker.provider_id = std::string(current->provider.id().view());
    picker.model_id = std::string(current->model.id().view());
  }
  return picker;
}

dore::Entity<SearchSelectContent> ProviderModelSelectContent::create(ProviderModelPicker picker, dore::App& app) {
  // Made anew for each content, so a popup starts without a search text and with every toggle off,
  // which lists all models.
  auto filter = std::make_shared<ProviderModelFilterState>();
  // An empty cell that is filled at the end. The callbacks copy the outer pointer, so they see the
  // value written after they were made.
  auto link = std::make_shared<std::optional<dore::WeakEntity<SearchSelectContent>>>();
  auto shared = std::make_shared<const ProviderModelPicker>(std::move(picker));
  dore::Entity<SearchSelectContent> content = SearchSelectContent::create(app);
  content.update(app, [&](SearchSelectContent& c, dore::Context<SearchSelectContent>&) {
    using vantrel_ui::search_select::SearchState;
    // Runs at drawing time and reads the flags then, which is how a toggle's look follows a flip.
    c.search_state()->header_end =
        std::make_shared<const SearchState::HeaderEnd>([filter, link, shared](dore::Window&, dore::App& app) {
          return render_model_kind_toggles(filter, link, shared, app);
        });
    // This callback is handed the content as an argument and so does not need the link. An absent
    // query clears the search text, which brings back the list order.
    c.search_state()->on_search = std::make_shared<const SearchState::OnSearch>(
        [filter, shared](const std::optional<dore::SharedString>& query, SearchSelectContent& c, dore::App& app) {
          filter->search_text = query ? std::optional<std::string>(std::string(query->view())) : std::nullopt;
          XLOG_DEBUG(kProviderModelSelectTarget, "search_text_changed={}", filter->search_text.value_or(""));
          update_provider_model_items(*filter, c, *shared, app);
        });
  });
  // Weak: the content owns the toggle bar that reads the link.
  *link = content.downgrade();
  return content;
}

// Replaces the whole list; nothing of the earlier items is kept. The order matters: rank, narrow
// by the toggles, then look up the selection, so that its index fits the rows that are really
// shown.
void update_provider_model_items(const ProviderModelFilterState& filter, SearchSelectContent& content,
                                 const ProviderModelPicker& picker, dore::App& app) {
  std::string search_text = filter.search_text.value_or("");
  XLOG_DEBUG(kProviderModelSelectTarget, "search_text={}", search_text);
  // Filled completely before any row is made, since growing the vector later would move the models
  // the rows point to. It must also last until the final item is built.
  std::vector<ai::provider::ProviderModel> models;
  for (const auto& handle : picker.models.read(app).items) models.push_back(handle.read(app));
  std::vector<ProviderModelRow> rows = filter_provider_models(search_text, models);
  std::erase_if(rows, [&](const ProviderModelRow& row) { return !matches_model_kinds(filter, row); });
  XLOG_DEBUG(kProviderModelSelectTarget, "provider_models_count={}", rows.size());
  std::optional<std::size_t> selected = selected_row(rows, picker.provider_id, picker.model_id);

  content.search_state()->placeholder = dore::SharedString("Search models…");
  SelectContentState& state = *content.select_state();
  // The focused index goes along with the items, as it would otherwise point at some other row of
  // the new list or past its end.
  state.items.clear();
  state.focused_ix.reset();
  // No row means no selection either. The list then holds one custom row with the inbox picture,
  // so it is not blank.
  if (rows.empty()) {
    state.selected_ix.reset();
    using Custom = headless::menu::CustomRow<SelectContentState>;
    // Takes the function type from the build field itself, so the pointer made here matches that
    // field without spelling the type out.
    state.items.emplace_back(
        Custom{std::make_shared<const typename decltype(Custom::build)::element_type>(&empty_list)});
    return;
  }
  // Row positions can serve as item positions because the items were cleared and the rows are
  // pushed in the same order. With rows gpt-4o, gpt-image, GPT-4o and gpt-image current, the index
  // is 1.
  state.selected_ix = selected;
  for (const ProviderModelRow& row : rows)
    vantrel_ui::select::push_item(state, model_item(*row.provider_model, picker));
}

dore::AnyElement render_model_kind_toggles(const std::shared_ptr<ProviderModelFilterState>& filter,
                                           const ContentLink& link,
                                           const std::shared_ptr<const ProviderModelPicker>& picker, dore::App&) {
  XLOG_DEBUG(kProviderModelSelectTarget, "right_section_is_text_active={}", filter->is_text_active);
  XLOG_DEBUG(kProviderModelSelectTarget, "right_section_is_image_active={}", filter->is_image_active);
  XLOG_DEBUG(kProviderModelSelectTarget, "right_section_is_video_active={}", filter->is_video_active);
  // Without a link a click could not reach the list, so an empty box takes the place of the bar.
  if (!*link) return dore::into_any_element(dore::div());
  dore::Div bar = dore::div().flex();
  bar.style().align_items = dore::AlignItems::Center;
  bar.style().gap.width = dore::RelativeLength::rems(0.25f);
  bar.style().gap.height = dore::RelativeLength::rems(0.25f);
  for (const Toggle& toggle : kToggles) {
    // Decides both the variant and the selected state of the button: Soft when on, Ghost when off.
    bool on = (*filter).*toggle.active;
    vantrel_ui::button::Button button =
        vantrel_ui::button::Button::create()
            .element_id(dore::ElementId::name(dore::SharedString::from_static(toggle.label)))
            .variant(on ? vantrel_ui::button::ButtonVariant::Soft : vantrel_ui::button::ButtonVariant::Ghost)
            .selected(on)
            .child(picker_icon(toggle.icon))
            .tooltip([label = toggle.label](dore::Window&, dore::App& app) { return text_tooltip(label, app); })
            .on_click([&toggle, filter, link, picker](const dore::ClickEvent&, dore::Window&, dore::App& app) {
              flip(toggle, filter, link, picker, app);
            });
    bar = std::move(bar).child(std::move(button));
  }
  return dore::into_any_element(std::move(bar));
}

// Works with or without a current model: the logo and name are added only when there is one, while
// the tooltip, colours and minimum width are applied either way. The gap, in pixels, separates
// logo and name as well as the trigger's own children.
vantrel_ui::select::SelectTrigger provider_model_select_trigger(vantrel_ui::select::SelectTrigger trigger, float gap,
                                                                const ai::provider::ProviderModel* current) {
  // Adding a tooltip consumes the inner element, so the result is put back in its place.
  trigger.inner() = std::move(trigger.inner()).tooltip([](dore::Window&, dore::App& app) {
    return text_tooltip("Select model", app);
  });
  if (current) {
    dore::Div content = dore::div().flex();
    // Truncation passes the style through and replaces it, so alignment and gaps are set
    // afterwards, on the result.
    content.style() = vantrel_ui::truncate(std::move(content.style()));
    dore::StyleRefinement& s = content.style();
    s.align_items = dore::AlignItems::Center;
    s.gap.width = dore::RelativeLength::pixels(gap);
    s.gap.height = dore::RelativeLength::pixels(gap);
    content =
        std::move(content).child(picker_icon(provider_ai_icon(current->provider.kind()))).child(current->model.name());
    trigger = std::move(trigger).child(std::move(content));
  }
  headless::button::ButtonSettings& settings = trigger.settings();
  settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  settings.color_variant = theme::ColorVariant::Primary;
  settings.variant = headless::button::ButtonVariant::Soft;
  dore::StyleRefinement& style = trigger.inner().style();
  style.gap.width = dore::RelativeLength::pixels(gap);
  style.gap.height = dore::RelativeLength::pixels(gap);
  // Keeps the trigger from collapsing to a narrow button when the name is short or no model is
  // chosen.
  style.min_size.width = dore::Length::rems(12);
  return trigger;
}

}  // namespace ai_ui
