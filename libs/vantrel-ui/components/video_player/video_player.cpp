/*
 * Passes the description on to one of two styled players, chosen from the Theme global at each
 * render. Both go through one template, which relies on the two classes having the same chained
 * setters.
 */
#include "vantrel-ui/components/video_player/video_player.h"

#include <utility>

#include "brennet/components/video_player/video_player.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/video_player/video_player.h"

namespace vantrel_ui::video_player {

namespace {

template <typename Styled>
dore::AnyElement styled(VideoPlayerDescription d) {
  // The styled players lay out an empty div where none is given.
  Styled player =
      Styled(std::move(d.id)).base(d.base ? std::move(*d.base) : dore::div()).video_url(std::move(d.video_url));
  // Without a renderer the setter is not called at all, which leaves finding one to the styled
  // player.
  if (!d.renderer) return dore::into_any_element(std::move(player));
  return dore::into_any_element(std::move(player).renderer(std::move(*d.renderer)));
}

}  // namespace

dore::AnyElement VideoPlayer::render(dore::Window&, dore::App& app) {
  VideoPlayerDescription taken = take_record();
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return styled<velmor_ui::video_player::VideoPlayer>(std::move(taken));
  }
  return styled<brennet::video_player::VideoPlayer>(std::move(taken));
}

}  // namespace vantrel_ui::video_player
