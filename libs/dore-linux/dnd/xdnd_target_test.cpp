// Drops from a small XDND source written here, on its own X connection and thread, speaking the
// protocol as a file manager does.
#include "dore-linux/dnd/xdnd_target.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/xvfb.h"

namespace dore_linux {
namespace {

using dore::Pixels;

// A drag source: owns XdndSelection with `offers`, drives one drag over `target` and records the
// answers it gets.
class XdndSource {
 public:
  enum class End { Drop, Leave };
  struct Answers {
    std::vector<bool> accepted;  // per XdndStatus
    std::optional<bool> finished_accepted;
    std::optional<xcb_atom_t> finished_action;
  };

  // The thread starts last, once the window, the interned offers and the selection ownership it
  // relies on are in place. From then on the connection is used by that thread.
  XdndSource(xcb_window_t target, std::vector<std::pair<std::string, std::string>> offers, End end)
      : x_(*XConnection::open(test::XvfbServer::instance().display())), target_(target), end_(end) {
    for (auto& [type, data] : offers) offers_.push_back({x_->intern(type), std::move(data)});
    window_ = xcb_generate_id(x_->get());
    xcb_create_window(x_->get(), XCB_COPY_FROM_PARENT, window_, x_->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Owned before Enter is sent, so the target's request for the data finds this window.
    xcb_set_selection_owner(x_->get(), window_, x_->atoms().XDND_SELECTION, XCB_CURRENT_TIME);
    thread_ = std::thread([this] { drag(); });
  }
  // The join ends because each wait in `drag` gives up after about five seconds.
  ~XdndSource() { thread_.join(); }

  // The flag is set after the last write to `answers_`, so once this returns true the answers can
  // be read from the test's thread without a lock.
  bool done() const { return done_; }
  const Answers& answers() const { return answers_; }

 private:
  void send(xcb_atom_t type, std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target_;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    xcb_send_event(x_->get(), 0, target_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    x_->flush();
  }
  // Serves selection requests until a client message of `type` comes; false on a timeout.
  bool await(xcb_atom_t type) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      // The short poll timeout lets the loop look at the deadline again even when no event
      // arrives.
      pollfd p{x_->fd(), POLLIN, 0};
      ::poll(&p, 1, 20);
      while (XEvent event = x_->next_event(true)) {
        // The top bit marks events made by xcb_send_event: a sent client message arrives as 0xA1,
        // and masking gives 0x21, which is XCB_CLIENT_MESSAGE.
        std::uint8_t kind = event->response_type & 0x7F;
        // The target asks for the file list while it handles a position, before it sends its
        // status. Requests therefore have to be served inside this wait, or both sides would wait
        // for each other.
        if (kind == XCB_SELECTION_REQUEST) serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
        if (kind != XCB_CLIENT_MESSAGE) continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        // Answers are recorded whatever type is awaited, so an extra status would show up in the
        // list.
        if (message->type == x_->atoms().XDND_STATUS) answers_.accepted.push_back(message->data.data32[1] & 1);
        if (message->type == x_->atoms().XDND_FINISHED) {
          answers_.finished_accepted = (message->data.data32[1] & 1) != 0;
          answers_.finished_action = message->data.data32[2];
        }
        // Returns at the awaited message and leaves later events for the next call.
        if (message->type == type) return true;
      }
    }
    return false;
  }
  void serve(const xcb_selection_request_event_t& request) {
    // Stays none when no offer matches the requested target, which tells the requestor that the
    // conversion was refused.
    xcb_atom_t property = XCB_ATOM_NONE;
    for (const auto& [type, data] : offers_) {
      if (type != request.target) continue;
      xcb_change_property(x_->get(), XCB_PROP_MODE_REPLACE, request.requestor, request.property, type, 8,
                          static_cast<std::uint32_t>(data.size()), data.data());
      property = request.property;
    }
    // Sent after the property is written, because the requestor reads the property once notified.
    send_selection_notify(*x_, request, property);
  }
  void drag() {
    const Atoms& atoms = x_->atoms();
    // Word 1 holds version 5 in its top byte and a clear bit 0, meaning that the types are all in
    // this message. Only the first three offers are announced.
    std::array<std::uint32_t, 5> enter{window_, 5u << 24, 0, 0, 0};
    for (std::size_t i = 0; i < offers_.size() && i < 3; ++i) enter[2 + i] = offers_[i].first;
    send(atoms.XDND_ENTER, enter);
    auto position = [&](std::uint32_t x, std::uint32_t y) {
      // Packs x above y: 150 and 130 become 150 * 65536 + 130 = 9830530.
      send(atoms.XDND_POSITION, {window_, 0, (x << 16) | y, XCB_CURRENT_TIME, atoms.XDND_ACTION_COPY});
      return await(atoms.XDND_STATUS);
    };
    // The second position is sent only after the first was answered. If either wait times out,
    // neither a drop nor a leave follows.
    if (position(150, 130) && position(160, 140)) {
      if (end_ == End::Drop) {
        send(atoms.XDND_DROP, {window_, 0, XCB_CURRENT_TIME, 0, 0});
        await(atoms.XDND_FINISHED);
      } else {
        // A leave has no reply in the protocol, so `done_` can turn true before the target has
        // handled it.
        send(atoms.XDND_LEAVE, {window_, 0, 0, 0, 0});
      }
    }
    // Set after a timeout as well, so a silent target fails the test's expectations on the answers
    // instead of leaving it waiting for the source.
    done_ = true;
  }

  std::shared_ptr<XConnection> x_;
  xcb_window_t target_;
  End end_;
  xcb_window_t window_ = XCB_NONE;
  std::vector<std::pair<xcb_atom_t, std::string>> offers_;
  Answers answers_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

struct Drops : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(window.wait_until_active()); }
  std::vector<dore::FileDropEvent> drops() const { return window.of<dore::FileDropEvent>(); }

  test::PlatformFixture fixture;
  // The origin at 100,100 is what the expected positions are measured from.
  test::RecordingWindow window{fixture, test::window_at(100, 100, 300, 200)};
};

TEST_F(Drops, DroppedFilesArriveWithTheirPathsAndTheCopyIsAccepted) {
  XdndSource source(
      window.id(),
      {{"text/uri-list", "file:///tmp/report%201.pdf\r\nfile:///tmp/b.png\r\n"}, {"text/plain", "/tmp/report 1.pdf"}},
      XdndSource::End::Drop);
  ASSERT_TRUE(fixture.wait_for([&] { return source.done(); }));
  auto events = drops();
  ASSERT_EQ(events.size(), 3u);
  auto* enter = std::get_if<dore::FileDropEvent::Enter>(&events[0].kind);
  ASSERT_NE(enter, nullptr);
  // Root position 150,130 less the window's origin 100,100 gives 50,30; the second position,
  // 160,140, gives 60,40 below.
  EXPECT_EQ(enter->position, (dore::Point<Pixels>{Pixels{50}, Pixels{30}}));
  // The escaped space in the first URI arrives decoded, and the list order is kept.
  EXPECT_EQ(enter->paths.paths, (std::vector<std::filesystem::path>{"/tmp/report 1.pdf", "/tmp/b.png"}));
  ASSERT_NE(std::get_if<dore::FileDropEvent::Over>(&events[1].kind), nullptr);
  EXPECT_EQ(std::get<dore::FileDropEvent::Over>(events[1].kind).position,
            (dore::Point<Pixels>{Pixels{60}, Pixels{40}}));
  ASSERT_NE(std::get_if<dore::FileDropEvent::Drop>(&events[2].kind), nullptr);
  EXPECT_EQ(source.answers().accepted, (std::vector<bool>{true, true}));
  EXPECT_EQ(source.answers().finished_accepted, true);
  EXPECT_EQ(source.answers().finished_action, fixture.platform->core()->x->atoms().XDND_ACTION_COPY);
}

TEST_F(Drops, ADragWithoutFilesIsRefusedAndDeliversNothing) {
  // The source sends its drop even though both positions were refused, so the finishing answer is
  // exercised too.
  XdndSource source(window.id(), {{"text/plain", "just text"}}, XdndSource::End::Drop);
  ASSERT_TRUE(fixture.wait_for([&] { return source.done(); }));
  EXPECT_TRUE(drops().empty());
  EXPECT_EQ(source.answers().accepted, (std::vector<bool>{false, false}));
  EXPECT_EQ(source.answers().finished_accepted, false) << "the refused drop is answered as refused";
}

TEST_F(Drops, ADragOfNoLocalFileIsRefused) {
  // Here the file list type is offered, so the target does read the data; the refusal comes from
  // finding no local path in it.
  XdndSource source(window.id(), {{"text/uri-list", "https://example.com/a.png\r\n"}}, XdndSource::End::Drop);
  ASSERT_TRUE(fixture.wait_for([&] { return source.done(); }));
  EXPECT_TRUE(drops().empty());
  EXPECT_EQ(source.answers().finished_accepted, false);
}

TEST_F(Drops, ADragThatLeavesEndsWithExited) {
  XdndSource source(window.id(), {{"text/uri-list", "file:///tmp/a\r\n"}}, XdndSource::End::Leave);
  // Waiting for the source alone is not enough, as its leave is unanswered. The three events are
  // the enter, the second position and the leave.
  ASSERT_TRUE(fixture.wait_for([&] { return source.done() && drops().size() == 3; }));
  EXPECT_NE(std::get_if<dore::FileDropEvent::Leave>(&drops().back().kind), nullptr);
}

}  // namespace
}  // namespace dore_linux
