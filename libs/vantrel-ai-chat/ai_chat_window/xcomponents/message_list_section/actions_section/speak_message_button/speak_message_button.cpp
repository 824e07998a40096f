/*
 * Builds the speak button and handles its click. The click handler gathers the playback settings
 * and passes them with the text, provider and toaster to speak_message_click, which starts the
 * speech on the async runtime and returns at once. The outcome comes back through a continuation
 * that shows a toast on failure and does nothing on success.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message_button.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "headless/components/tooltip/tooltip.h"
#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {
constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::actions_section::"
    "xcomponents::speak_message_button";
}  // namespace

SpeechPlayback default_speech_playback(dore::App& app) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  // temp_directory_path reports a failure through the error code instead of throwing, for example
  // when TMPDIR names no directory.
  if (error) folder = "/tmp";
  return SpeechPlayback{std::move(folder), xruntime_app::AsyncRuntime::global(app).runtime().blocking(),
                        video::default_audio_sink()};
}

void speak_message_click(const std::optional<vara::SharedString>& markdown, const app::ProviderEntity& speech_provider,
                         const xtoaster::Toaster& toaster, SpeechPlayback playback, dore::App& app) {
  if (!markdown) return;
  // Read at the click, so a setting changed afterwards counts for the next speech and not for this
  // one.
  ai::provider::Provider provider = speech_provider.read(app).clone();
  auto speech = speak_message(markdown->str(), std::move(provider), std::move(playback));
  auto shown = xruntime_app::spawn_on_runtime_task(
      app, std::move(speech), [toaster](vara::Result<void> spoken, dore::AsyncApp& cx) -> vara::Result<void> {
        if (spoken) return {};
        std::string text = spoken.error().message();
        XLOG_DEBUG(kTarget, "error_message={}", text);
        auto entered = cx.update([&](dore::App& app) { xtoaster::show_toast(text, toaster, app); });
        // A speech error that reached its toast counts as handled; only a failure to enter the app
        // is passed on, to be logged by detach_and_log_err.
        if (!entered) return vara::Unexpected(entered.error());
        return {};
      });
  // Nothing here keeps a handle to the task, so the speech goes on after the click handler has
  // returned.
  app.detach_and_log_err(std::move(shown));
}

vantrel_ui::button::Button speak_message_button(vantrel_ui::button::Button button,
                                                std::optional<vara::SharedString> markdown, bool is_loading,
                                                app::ProviderEntity speech_provider, xtoaster::Toaster toaster) {
  // Only an absent text disables the button: a string that is present but empty leaves it enabled.
  bool disabled = !markdown || is_loading;
  // The catalogue's icon comes unsized; 1 rem fits the compact button.
  dore::Svg icon = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::Volume);
  icon.style().size.width = dore::Length::rems(1);
  icon.style().size.height = dore::Length::rems(1);
  return std::move(button)
      .child(std::move(icon))
      .icon_only(true)
      .disabled(disabled)
      .tooltip([](dore::Window&, dore::App& app) {
        return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text("Speak", app));
      })
      .on_click([markdown = std::move(markdown), speech_provider = std::move(speech_provider),
                 toaster = std::move(toaster)](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
        window.input_state().propagate_event = 0;
        // The playback is built anew at each click because speak_message_click takes it by value
        // and moves it into the speech.
        speak_message_click(markdown, speech_provider, toaster, default_speech_playback(app), app);
      });
}

}  // namespace vantrel_ai_chat::ai_chat_window
