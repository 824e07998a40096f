// Reads arbitrary text as the JSON payload of one Converse stream frame, of the event or
// exception type the first byte picks, through the reader a user's reply takes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ai/provider/amazon_bedrock/language_model/response/response_stream.h"

using namespace ai::provider::amazon_bedrock::language_model::response;

namespace {
// The headers that mark a frame: the value of ":message-type", then the name and the value of the
// header that gives the exact type.
struct Kind {
  std::string_view message_type;
  std::string_view header;
  std::string_view type;
};
// The position in this table is what the first input byte selects, so inserting or reordering
// entries changes what saved inputs exercise.
constexpr std::array<Kind, 12> kKinds = {{
    {"event", ":event-type", "contentBlockStart"},
    {"event", ":event-type", "contentBlockDelta"},
    {"event", ":event-type", "contentBlockStop"},
    {"event", ":event-type", "messageStart"},
    {"event", ":event-type", "messageStop"},
    {"event", ":event-type", "metadata"},
    {"event", ":event-type", "unknownEvent"},
    {"exception", ":exception-type", "internalServerException"},
    {"exception", ":exception-type", "modelStreamErrorException"},
    {"exception", ":exception-type", "throttlingException"},
    {"exception", ":exception-type", "validationException"},
    {"exception", ":exception-type", "serviceUnavailableException"},
}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The remainder maps every byte onto an entry: 7 and 19 both pick "internalServerException".
  const Kind& kind = kKinds[data[0] % kKinds.size()];
  Frame frame;
  frame.headers = {{":message-type", std::string(kind.message_type)},
                   {std::string(kind.header), std::string(kind.type)}};
  // The size is at least 1 here, so the subtraction cannot wrap; a single byte gives an empty
  // payload.
  frame.payload.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  auto item = item_of(frame);
  // An exception frame must yield an error item whatever its payload; no item or a successful one
  // stops the run.
  if (kind.message_type == "exception" && (!item || *item)) __builtin_trap();
  // An event may yield nothing or an error, but a successful item has to carry content.
  if (item && *item && !(*item)->content) __builtin_trap();
  return 0;
}
