/*
 * Hands data to other X programs and fetches theirs through selections, in one event loop that
 * works both ways. Writing renders the content into an Offer up front, takes ownership, and from
 * then on events drive the answers. Reading sends a request and blocks in wait_for, which passes
 * unrelated events to handle_event, so other programs are still served and a stored offer can
 * vanish while a read or write is waiting. Large answers live on as Transfers, moved forward by
 * property events. Nothing locks, so one thread at a time may use an object, and it must call
 * process_events regularly to be a working owner.
 */
#include "dore-linux/clipboard/x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "dore-linux/clipboard/png_encode.h"
#include "dore-linux/clipboard/selection_data.h"
#include "dore-linux/clipboard/uri_list.h"
#include "dore-linux/x11/connection.h"
#include "dore/image/resource.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::clipboard";
// A selection larger than this is refused: another program cannot make this one take all memory.
constexpr std::size_t kMaxSelectionBytes = 256u * 1024 * 1024;

using Bytes = std::span<const std::uint8_t>;
// A view, not a copy: the vector must outlive the returned span and must not be resized meanwhile.
Bytes bytes_of(const std::vector<std::uint8_t>& v) { return {v.data(), v.size()}; }

// Takes the bytes by value and moves them into shared immutable storage, so several targets and
// any running transfer can point at one copy.
std::shared_ptr<const std::string> share(std::string data) {
  return std::make_shared<const std::string>(std::move(data));
}

}  // namespace

// One written item, rendered in advance into each form it can be asked for. It is complete before
// it becomes clipboard_ or primary_, and is replaced as a whole rather than edited.
struct X11Clipboard::Offer {
  struct Target {
    xcb_atom_t target;
    // The type can differ from the target asked for: a request for TEXT is answered with data
    // typed UTF8_STRING, which tells the requestor how to decode it.
    xcb_atom_t type;
    std::shared_ptr<const std::string> data;
  };
  // Kept beside the rendered bytes so that read() can give back the original entry without a trip
  // through the X server.
  dore::ClipboardItem item;
  // When ownership was taken; serve() refuses requests with an older timestamp.
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  std::vector<Target> targets;

  // Gives null for a target that is not offered. TARGETS, TIMESTAMP and MULTIPLE are not in the
  // list, since they are answered without stored data.
  const Target* find(xcb_atom_t target) const {
    for (const Target& t : targets) {
      if (t.target == target) return &t;
    }
    return nullptr;
  }
};

// A chunked send in progress, identified by requestor and property together. It holds its own
// reference to the data, so a paste already under way finishes even if the offer is dropped or
// replaced in the middle.
struct X11Clipboard::Transfer {
  xcb_window_t requestor;
  xcb_atom_t property;
  xcb_atom_t type;
  std::shared_ptr<const std::string> data;
  std::size_t offset = 0;
};

// Built in two steps because creating the window can fail and a constructor cannot return an
// error. A failure in set_up destroys the half-made object and passes the error on.
vara::Result<std::unique_ptr<X11Clipboard>> X11Clipboard::open(const std::optional<std::string>& display) {
  auto x = TRY(XConnection::open(display));
  std::unique_ptr<X11Clipboard> clipboard(new X11Clipboard(std::move(x)));
  TRY(clipboard->set_up());
  return clipboard;
}

X11Clipboard::X11Clipboard(std::shared_ptr<XConnection> x) : x_(std::move(x)) {}

// Defined here, where Offer and Transfer are complete types; the header only declares them, and
// destroying the unique_ptr and vector members needs their definitions.
X11Clipboard::~X11Clipboard() = default;

vara::Result<void> X11Clipboard::set_up() {
  window_ = xcb_generate_id(x_->get());
  // Property events on this window are needed twice: server_time() reads its timestamp from one,
  // and request() learns from them that the next INCR chunk has arrived. Without the mask both
  // would run into their timeouts.
  std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  auto created = xcb_create_window_checked(x_->get(), XCB_COPY_FROM_PARENT, window_, x_->root(), -10, -10, 1, 1, 0,
                                           XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  if (auto error = request_error(x_->get(), created, "Creating the clipboard window")) return vara::fail(*error);
  return {};
}

int X11Clipboard::fd() const { return x_->fd(); }

void X11Clipboard::process_events() {
  while (XEvent event = x_->next_event(true)) handle_event(event.get());
  // Handlers only queue their answers in the connection's buffer; the flush sends them, so that a
  // requestor is not left waiting.
  x_->flush();
}

xcb_atom_t X11Clipboard::selection_atom(Selection selection) const {
  // PRIMARY is an atom predefined by the protocol, while CLIPBOARD has to be looked up by name on
  // each server.
  return selection == Selection::Clipboard ? x_->atoms().CLIPBOARD : xcb_atom_t{XCB_ATOM_PRIMARY};
}

void X11Clipboard::handle_event(const xcb_generic_event_t* event) {
  // The top bit marks events sent by another client with SendEvent. SelectionNotify is 31 but
  // arrives as 159 when an owner sends it; masking with 0x7F gives 31 again.
  switch (event->response_type & 0x7F) {
    case XCB_SELECTION_REQUEST: serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event)); break;
    case XCB_SELECTION_CLEAR: {
      const auto* clear = reinterpret_cast<const xcb_selection_clear_event_t*>(event);
      // Another program owns it now; what was offered goes.
      if (clear->selection == x_->atoms().CLIPBOARD) clipboard_.reset();
      if (clear->selection == XCB_ATOM_PRIMARY) primary_.reset();
      break;
    }
    case XCB_PROPERTY_NOTIFY: continue_transfer(*reinterpret_cast<const xcb_property_notify_event_t*>(event)); break;
    default: break;
  }
}

// ---- Owning ----

void X11Clipboard::serve(const xcb_selection_request_event_t& request) {
  const Atoms& atoms = x_->atoms();
  const Offer* offer = request.selection == atoms.CLIPBOARD    ? clipboard_.get()
                       : request.selection == XCB_ATOM_PRIMARY ? primary_.get()
                                                               : nullptr;
  // Old clients name no property: the target's name serves as one.
  xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
  // Stays false when nothing is offered, the request is too old or the target is unknown. The
  // requestor still gets a notify, with property None, instead of waiting in vain.
  bool answered = false;
  // An offer taken at time 5000 refuses a request stamped 4000, which was meant for the owner
  // before it. XCB_CURRENT_TIME carries no time to compare and is let through.
  if (offer && (request.time == XCB_CURRENT_TIME || request.time >= offer->time)) {
    if (request.target == atoms.MULTIPLE) {
      // Pairs of (target, property); a pair that cannot be served has its target set to None.
      auto pairs = x_->get_property32(request.requestor, property, atoms.ATOM_PAIR);
      // The bound i + 1 keeps both halves of a pair in range: with three atoms, the first two are
      // handled and the unpaired third is left as it is.
      for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!answer_target(request.requestor, pairs[i + 1], pairs[i], *offer)) pairs[i] = XCB_ATOM_NONE;
      }
      // The list is written back even if each pair failed, since the None entries are how the
      // requestor learns which conversions it did not get.
      xcb_change_property(x_->get(), XCB_PROP_MODE_REPLACE, request.requestor, property, atoms.ATOM_PAIR, 32,
                          static_cast<std::uint32_t>(pairs.size()), pairs.data());
      answered = true;
    } else {
      answered = answer_target(request.requestor, property, request.target, *offer);
    }
  }
  // Sent last, because the requestor reads the property as soon as this notify arrives.
  send_selection_notify(*x_, request, answered ? property : xcb_atom_t{XCB_ATOM_NONE});
}

// Writes one target's data to the requestor's property and reports false, with nothing written,
// only if the offer lacks the target. Used for single requests and for each pair of a MULTIPLE; a
// MULTIPLE inside a MULTIPLE is refused because find() does not know it.
bool X11Clipboard::answer_target(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target, const Offer& offer) {
  const Atoms& atoms = x_->atoms();
  xcb_connection_t* c = x_->get();
  if (target == atoms.TARGETS) {
    std::vector<xcb_atom_t> list = {atoms.TARGETS, atoms.TIMESTAMP, atoms.MULTIPLE};
    for (const auto& t : offer.targets) list.push_back(t.target);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(list.size()), list.data());
    return true;
  }
  if (target == atoms.TIMESTAMP) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &offer.time);
    return true;
  }
  const Offer::Target* found = offer.find(target);
  if (!found) return false;
  if (found->data->size() <= x_->max_property_bytes()) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, found->type, 8,
                        static_cast<std::uint32_t>(found->data->size()), found->data->data());
    return true;
  }
  // Too large for one request: INCR, one chunk each time the requestor deletes the property.
  std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // Deletions on the requestor's window must be selected before the INCR property is written, or a
  // quick requestor could delete it unnoticed and the transfer would never start.
  xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &mask);
  auto size = static_cast<std::uint32_t>(found->data->size());
  // This first property carries just the total size. The data follows from continue_transfer,
  // beginning at offset 0.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, atoms.INCR, 32, 1, &size);
  transfers_.push_back(Transfer{requestor, property, found->type, found->data, 0});
  return true;
}

void X11Clipboard::continue_transfer(const xcb_property_notify_event_t& event) {
  // This program's own chunk writes also raise events here, as new values. Reacting to those would
  // overwrite a chunk before the requestor had read it.
  if (event.state != XCB_PROPERTY_DELETE) return;
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const Transfer& t) { return t.requestor == event.window && t.property == event.atom; });
  if (it == transfers_.end()) return;
  // With 600 bytes and a limit of 256, successive deletions give chunks of 256, 256, 88 and then
  // 0. The subtraction cannot wrap, since offset grows by no more than what is left.
  std::size_t chunk = std::min(x_->max_property_bytes(), it->data->size() - it->offset);
  xcb_change_property(x_->get(), XCB_PROP_MODE_REPLACE, it->requestor, it->property, it->type, 8,
                      static_cast<std::uint32_t>(chunk), it->data->data() + it->offset);
  it->offset += chunk;
  // The zero-length chunk written last ends the transfer.
  if (chunk == 0) {
    std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(x_->get(), it->requestor, XCB_CW_EVENT_MASK, &none);
    transfers_.erase(it);
  }
  x_->flush();
}

// Renders all targets first and asks for ownership last, storing the offer only once the server
// confirms it. An item without entries, or with a file list first, still takes ownership but with
// no data targets, which empties the selection.
void X11Clipboard::write(Selection selection, dore::ClipboardItem item) {
  const Atoms& atoms = x_->atoms();
  auto offer = std::make_unique<Offer>();
  // Only the first entry goes on the clipboard.
  if (!item.entries.empty()) {
    // Refers into item, so everything read through it has to happen before item is moved into the
    // offer below.
    const dore::ClipboardEntry& entry = item.entries.front();
    if (const auto* text = std::get_if<dore::ClipboardString>(&entry)) {
      auto utf8 = share(text->text);
      offer->targets = {{atoms.UTF8_STRING, atoms.UTF8_STRING, utf8},
                        {atoms.TEXT_PLAIN_UTF8, atoms.TEXT_PLAIN_UTF8, utf8},
                        {atoms.TEXT, atoms.UTF8_STRING, utf8},
                        {XCB_ATOM_STRING, XCB_ATOM_STRING, share(utf8_to_latin1(text->text))}};
      // The two private targets go out together: read_from_owner ignores metadata that comes
      // without a hash to check it by.
      if (text->metadata) {
        offer->targets.push_back({atoms.TEXT_HASH, atoms.TEXT_HASH, share(text_hash_bytes(text->text))});
        offer->targets.push_back({atoms.METADATA, atoms.METADATA, share(*text->metadata)});
      }
    } else if (const auto* image = std::get_if<dore::Image>(&entry)) {
      auto bytes = share(std::string(image->bytes.begin(), image->bytes.end()));
      xcb_atom_t native = XCB_ATOM_NONE;
      switch (image->format) {
        case dore::EncodedFormat::Png: native = atoms.IMAGE_PNG; break;
        case dore::EncodedFormat::Jpeg: native = atoms.IMAGE_JPEG; break;
        case dore::EncodedFormat::Gif: native = atoms.IMAGE_GIF; break;
        case dore::EncodedFormat::Svg: native = atoms.IMAGE_SVG; break;
        default:
          XLOG_WARN(kTarget, "Clipboard unsupported image format: {}, convert to PNG instead.",
                    dore::encoded_format_name(image->format));
          break;
      }
      if (native != XCB_ATOM_NONE) offer->targets.push_back({native, native, bytes});
      // JPEG and GIF are offered natively and as PNG; a format without a native atom, such as
      // WebP, as PNG alone; PNG and SVG just as they are.
      if (native != atoms.IMAGE_PNG && native != atoms.IMAGE_SVG) {
        auto png = convert_to_png(image->bytes);
        if (!png) {
          XLOG_ERROR(kTarget, "Failed to write to the clipboard: {}", png.error());
          // Nothing has been asked of the server yet, so the previous offer stays in place and
          // keeps being served.
          return;
        }
        offer->targets.push_back({atoms.IMAGE_PNG, atoms.IMAGE_PNG, share(std::move(*png))});
      }
    }
    // File lists are not written: the clipboard is emptied.
  }
  offer->item = std::move(item);
  // A real server time rather than XCB_CURRENT_TIME, so that serve() can tell older requests apart
  // and TIMESTAMP has a value to report. The previous offer goes on answering during this wait.
  offer->time = server_time();
  xcb_atom_t atom = selection_atom(selection);
  xcb_set_selection_owner(x_->get(), window_, atom, offer->time);
  // Setting an owner has no reply, and the server silently ignores a request whose time is out of
  // date. Asking who owns the selection now is the way to find out.
  XReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(x_->get(), xcb_get_selection_owner(x_->get(), atom), nullptr));
  if (!owner || owner->owner != window_) {
    XLOG_ERROR(kTarget, "Failed to write to the clipboard: the X server did not hand over the selection");
    return;
  }
  (selection == Selection::Clipboard ? clipboard_ : primary_) = std::move(offer);
}

xcb_timestamp_t X11Clipboard::server_time() {
  xcb_atom_t property = x_->atoms().TIMESTAMP_PROPERTY;
  // Appending nothing leaves the property's content alone but still makes the server send a
  // PropertyNotify stamped with its current time.
  xcb_change_property(x_->get(), XCB_PROP_MODE_APPEND, window_, property, XCB_ATOM_INTEGER, 32, 0, nullptr);
  x_->flush();
  // Remains the result if no notify comes in time; callers then work with XCB_CURRENT_TIME.
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  wait_for(
      [&](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != window_ || notify->atom != property) return false;
        time = notify->time;
        return true;
      },
      kAnswerTimeout);
  return time;
}

// ---- Reading ----

template <typename Done>
bool X11Clipboard::wait_for(Done&& done, std::chrono::milliseconds timeout) {
  // Fixed once, so a steady stream of unrelated events cannot prolong the wait.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Queued events are drained before polling, because an event already read from the socket
    // would not make the descriptor readable again. The event that done accepts is used up here
    // and does not reach handle_event.
    while (XEvent event = x_->next_event(true)) {
      if (done(event.get())) return true;
      // Other programs' requests are served meanwhile.
      handle_event(event.get());
    }
    x_->flush();
    if (x_->has_error()) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{x_->fd(), POLLIN, 0};
    // An interrupted poll is no failure: the loop goes round and computes the remaining time anew.
    if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
  }
}

// Asks the owner to convert the selection and collects the answer, whole or in chunks. Gives
// nullopt on refusal, timeout, unreadable property or too much data. All requests share one
// property on window_, so they must run one after another.
std::optional<X11Clipboard::Reply> X11Clipboard::request(xcb_atom_t selection, xcb_atom_t target,
                                                         xcb_timestamp_t time) {
  xcb_atom_t property = x_->atoms().SELECTION_PROPERTY;
  // Clears what an earlier, abandoned request may have left, so that old bytes are not taken for
  // this answer.
  xcb_delete_property(x_->get(), window_, property);
  xcb_convert_selection(x_->get(), window_, selection, target, property, time);
  x_->flush();
  bool converted = false;
  bool answered = wait_for(
      [&](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        // Checking the target as well skips a late answer to an earlier request for a different
        // one.
        if (notify->requestor != window_ || notify->selection != selection || notify->target != target) return false;
        converted = notify->property != XCB_ATOM_NONE;
        return true;
      },
      kAnswerTimeout);
  if (!answered || !converted) return std::nullopt;
  auto value = x_->get_property(window_, property, XCB_ATOM_ANY, true);
  x_->flush();
  if (!value) return std::nullopt;
  if (value->type != x_->atoms().INCR) {
    if (value->bytes.size() > kMaxSelectionBytes) return std::nullopt;
    return Reply{value->type, std::move(value->bytes)};
  }
  // INCR: the owner writes one chunk after each deletion, a zero-length one last.
  Reply reply;
  // Each chunk gets its own full timeout, so a large transfer may last much longer than one second
  // as long as the owner keeps sending.
  for (;;) {
    bool chunk = wait_for(
        [&](const xcb_generic_event_t* event) {
          if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
          const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
          return notify->window == window_ && notify->atom == property && notify->state == XCB_PROPERTY_NEW_VALUE;
        },
        kAnswerTimeout);
    if (!chunk) return std::nullopt;
    auto part = x_->get_property(window_, property, XCB_ATOM_ANY, true);
    x_->flush();
    if (!part) continue;
    if (part->bytes.empty()) break;
    // Checked before appending, so the buffer does not grow past the limit however many chunks the
    // owner sends.
    if (reply.bytes.size() + part->bytes.size() > kMaxSelectionBytes) return std::nullopt;
    reply.type = part->type;
    reply.bytes.insert(reply.bytes.end(), part->bytes.begin(), part->bytes.end());
  }
  return reply;
}

std::vector<xcb_atom_t> X11Clipboard::targets(xcb_atom_t selection) {
  std::vector<xcb_atom_t> list;
  auto reply = request(selection, x_->atoms().TARGETS, XCB_CURRENT_TIME);
  if (!reply || reply->type != XCB_ATOM_ATOM) return list;
  // Atoms are four bytes each and a remainder is dropped: 14 bytes give three atoms. Copying
  // avoids reading the byte buffer through a pointer of the wrong alignment.
  list.resize(reply->bytes.size() / 4);
  std::memcpy(list.data(), reply->bytes.data(), list.size() * 4);
  return list;
}

std::optional<std::vector<std::uint8_t>> X11Clipboard::convert(xcb_atom_t selection, xcb_atom_t target,
                                                               xcb_timestamp_t time) {
  auto reply = request(selection, target, time);
  if (!reply) return std::nullopt;
  return std::move(reply->bytes);
}

std::optional<dore::ClipboardItem> X11Clipboard::read(Selection selection) {
  // A SelectionClear may already be waiting; handling it first drops an offer that another program
  // has replaced, which would otherwise be returned as current.
  process_events();
  const std::unique_ptr<Offer>& own = selection == Selection::Clipboard ? clipboard_ : primary_;
  if (own) {
    // What this program wrote, first entry only, as it went out.
    dore::ClipboardItem item;
    if (!own->item.entries.empty() && !std::holds_alternative<dore::ExternalPaths>(own->item.entries.front())) {
      item.entries.push_back(own->item.entries.front());
    }
    if (item.entries.empty()) return std::nullopt;
    return item;
  }
  return read_from_owner(selection_atom(selection));
}

// Tries images, then files, then text, and moves on to the next form when one is refused, empty or
// invalid. Each attempt is a separate request, so the owner can change in between.
std::optional<dore::ClipboardItem> X11Clipboard::read_from_owner(xcb_atom_t selection) {
  const Atoms& atoms = x_->atoms();
  XReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(x_->get(), xcb_get_selection_owner(x_->get(), selection), nullptr));
  if (!owner || owner->owner == XCB_NONE) return std::nullopt;
  std::vector<xcb_atom_t> offered = targets(selection);
  // An owner that lists no targets may still give text.
  if (offered.empty()) offered = {atoms.UTF8_STRING, XCB_ATOM_STRING};
  auto has = [&](xcb_atom_t target) { return std::find(offered.begin(), offered.end(), target) != offered.end(); };

  // An image first, in the owner's order of targets.
  const std::pair<xcb_atom_t, dore::EncodedFormat> images[] = {{atoms.IMAGE_PNG, dore::EncodedFormat::Png},
                                                               {atoms.IMAGE_JPEG, dore::EncodedFormat::Jpeg},
                                                               {atoms.IMAGE_GIF, dore::EncodedFormat::Gif},
                                                               {atoms.IMAGE_SVG, dore::EncodedFormat::Svg},
                                                               {atoms.IMAGE_BMP, dore::EncodedFormat::Bmp}};
  // The outer loop follows the owner's list: if it names JPEG before PNG, JPEG is asked for first.
  // The order of the table does not matter.
  for (xcb_atom_t target : offered) {
    for (const auto& [atom, format] : images) {
      if (target != atom) continue;
      auto reply = request(selection, target, XCB_CURRENT_TIME);
      if (!reply || reply->bytes.empty()) continue;
      if (format == dore::EncodedFormat::Bmp && !is_valid_bmp(bytes_of(reply->bytes))) continue;
      return dore::ClipboardItem{{dore::Image::from_bytes(format, std::move(reply->bytes))}};
    }
  }
  // Then files, then text.
  if (has(atoms.URI_LIST)) {
    if (auto reply = request(selection, atoms.URI_LIST, XCB_CURRENT_TIME)) {
      auto paths = paths_from_uri_list(
          std::string_view(reinterpret_cast<const char*>(reply->bytes.data()), reply->bytes.size()));
      // A list that names no local file falls through to text instead of giving an empty set of
      // paths.
      if (!paths.empty()) return dore::ClipboardItem{{dore::ExternalPaths{std::move(paths)}}};
    }
  }
  std::optional<std::string> text;
  // Here the order is this program's own, with UTF-8 before Latin-1. The first target that gets an
  // answer is final, even if its text is empty.
  for (xcb_atom_t target : {atoms.UTF8_STRING, atoms.TEXT_PLAIN_UTF8, xcb_atom_t{XCB_ATOM_STRING}, atoms.TEXT}) {
    if (!has(target)) continue;
    auto reply = request(selection, target, XCB_CURRENT_TIME);
    if (!reply) continue;
    // The type of the reply decides the decoding, not the target asked for, since an owner may
    // answer TEXT with Latin-1 data.
    text =
        reply->type == XCB_ATOM_STRING ? latin1_to_utf8(bytes_of(reply->bytes)) : repair_utf8(bytes_of(reply->bytes));
    break;
  }
  if (!text) {
    for (xcb_atom_t target : offered) {
      XLOG_WARN(kTarget, "Try to paste with unsupported clipboard format: {}, {}.", target, x_->atom_name(target));
    }
    return std::nullopt;
  }
  // The metadata belongs to the text only while the hash says it is the text it was written with.
  std::optional<std::string> metadata;
  if (has(atoms.TEXT_HASH) && has(atoms.METADATA)) {
    auto hash = request(selection, atoms.TEXT_HASH, XCB_CURRENT_TIME);
    auto stored = hash ? read_text_hash(bytes_of(hash->bytes)) : std::nullopt;
    // If another program replaced the text "a" by "b" but left the old hash, the hashes differ and
    // the metadata is not even requested.
    if (stored && *stored == text_hash(*text)) {
      if (auto value = request(selection, atoms.METADATA, XCB_CURRENT_TIME))
        metadata = repair_utf8(bytes_of(value->bytes));
    }
  }
  return dore::ClipboardItem{{dore::ClipboardString{std::move(*text), std::move(metadata)}}};
}

}  // namespace dore_linux
