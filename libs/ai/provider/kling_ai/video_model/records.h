// Kling AI's video wire records: the three create requests with their nested records and
// enumerations (absent members left out), the create reply, and the task query reply through
// which a running job is followed. Unknown reply members are ignored; an unknown task status
// fails the reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "xjson/xjson.h"

namespace ai::provider::kling_ai {

// Sent as "std" or "pro". As with the other enumerations here, the spelling is given by KLING_ENUM
// below, so a new value needs an entry there too.
enum class Mode : std::uint8_t { Std, Pro };
enum class Sound : std::uint8_t { On, Off };
enum class ShotType : std::uint8_t { Customize, Intelligence };
enum class CameraType : std::uint8_t { Simple, DownBack, ForwardUp, RightTurnForward, LeftTurnForward };
enum class CharacterOrientation : std::uint8_t { Image, Video };
// Sent as "yes" or "no"; an unset option leaves the member out, which is a third state.
enum class KeepOriginalSound : std::uint8_t { Yes, No };

// Each movement is optional by itself, so an explicit 0 is written while an unset one is left out.
struct CameraControlConfig {
  std::optional<double> horizontal, vertical, pan, tilt, roll, zoom;
};
struct CameraControl {
  // Written under the key "type", not under the member's name.
  CameraType camera_type = CameraType::Simple;
  std::optional<CameraControlConfig> config;
};
struct TrajectoryPoint {
  double x = 0, y = 0;
};
struct DynamicMask {
  std::string mask;
  std::vector<TrajectoryPoint> trajectories;
};
struct ShotPrompt {
  std::int64_t index = 0;
  std::string prompt;
  // Text rather than a number, as are the durations of the requests and of the finished videos.
  std::string duration;
};
struct ElementRef {
  std::int64_t element_id = 0;
};
struct VoiceRef {
  std::string voice_id;
};
struct WatermarkInfo {
  bool enabled = false;
};

// The optional members are left out when unset, so the service sees just what was chosen.
// request_video fills the model name, prompt, duration and aspect ratio and leaves the rest unset.
struct TextToVideoRequest {
  std::string model_name;
  std::optional<std::string> prompt;
  std::optional<std::string> negative_prompt;
  std::optional<double> cfg_scale;
  std::optional<Mode> mode;
  std::optional<std::string> duration;
  std::optional<std::string> aspect_ratio;
  std::optional<Sound> sound;
  std::optional<CameraControl> camera_control;
  std::optional<bool> multi_shot;
  std::optional<ShotType> shot_type;
  std::optional<std::vector<ShotPrompt>> multi_prompt;
  std::optional<std::vector<VoiceRef>> voice_list;
};

// Shares most members with TextToVideoRequest but has no aspect_ratio, and adds the images, the
// masks and the element list.
struct ImageToVideoRequest {
  std::string model_name;
  std::optional<std::string> prompt;
  std::optional<std::string> image;
  std::optional<std::string> image_tail;
  std::optional<std::string> negative_prompt;
  std::optional<double> cfg_scale;
  std::optional<Mode> mode;
  std::optional<std::string> duration;
  std::optional<Sound> sound;
  std::optional<CameraControl> camera_control;
  std::optional<std::string> static_mask;
  std::optional<std::vector<DynamicMask>> dynamic_masks;
  std::optional<bool> multi_shot;
  std::optional<ShotType> shot_type;
  std::optional<std::vector<ShotPrompt>> multi_prompt;
  std::optional<std::vector<ElementRef>> element_list;
  std::optional<std::vector<VoiceRef>> voice_list;
};

// The first four members are not optional and so are written in every such request, with Image and
// Std as defaults for the two enumerations. request_video refuses this kind before it builds a
// record.
struct MotionControlRequest {
  std::string model_name;
  std::string video_url;
  CharacterOrientation character_orientation = CharacterOrientation::Image;
  Mode mode = Mode::Std;
  std::optional<std::string> prompt;
  std::optional<std::string> image_url;
  std::optional<KeepOriginalSound> keep_original_sound;
  std::optional<WatermarkInfo> watermark_info;
  std::optional<std::vector<ElementRef>> element_list;
};

// Written as the inner record alone; the debug text names the kind.
struct KlingVideoRequest : std::variant<TextToVideoRequest, ImageToVideoRequest, MotionControlRequest> {
  using variant::variant;
};
// The JSON bears no mark of which kind it holds; the endpoint in the URL has to match it, and
// request_video picks both from the same VideoKind.
std::string to_json(const KlingVideoRequest& request);
std::string debug_text(const KlingVideoRequest& request);

// Submitted and Processing both count as still awaiting; Succeed and Failed are final. status_of
// in video_model.cpp makes this mapping.
enum class TaskStatus : std::uint8_t { Submitted, Processing, Succeed, Failed };

struct TaskInfo {
  std::optional<std::string> external_task_id;
};
// The members are optional so that a reply lacking some still parses; request_video then insists
// on task_id itself.
struct CreateTaskData {
  // Becomes the second half of the id handed to the caller, as in "text2video/" plus this value.
  std::optional<std::string> task_id;
  // When missing, the task counts as awaiting.
  std::optional<TaskStatus> task_status;
  std::optional<TaskInfo> task_info;
  std::optional<std::uint64_t> created_at;
  std::optional<std::uint64_t> updated_at;
};
// The envelope of a create reply. data may be absent, so it has to be checked before it is read.
struct KlingResponse {
  std::uint64_t code = 0;
  std::string message;
  std::optional<std::string> request_id;
  std::optional<CreateTaskData> data;
};

struct TaskVideo {
  std::optional<std::string> id;
  // poll_video takes the url of the first video in the list; without one it reports an empty url.
  std::optional<std::string> url;
  std::optional<std::string> duration;
};
struct TaskResult {
  std::optional<std::vector<TaskVideo>> videos;
};
struct TaskQueryData {
  std::optional<std::string> task_id;
  std::optional<TaskStatus> task_status;
  // Shown as the error text when the status is Failed; if missing or empty, "Unexpected error" is
  // used.
  std::optional<std::string> task_status_msg;
  std::optional<TaskResult> task_result;
};
struct TaskQueryResponse {
  std::uint64_t code = 0;
  std::string message;
  std::optional<std::string> request_id;
  std::optional<TaskQueryData> data;
};

// {"message": "..."}: the error body of a failed reply.
struct ResponseError {
  std::string text;  // the "message" member

  // A class cannot have a data member and a method of one name, so the field is called text and
  // its description maps it to "message".
  const std::string& message() const { return text; }
  std::string debug() const;
  // Wraps plain text in the same record without parsing, so both sources of an error are read
  // through message().
  static ResponseError from_status_text(std::string status) { return ResponseError{std::move(status)}; }
};

}  // namespace ai::provider::kling_ai

// Specialises xjson::Describe, by which xjson learns the wire names. It is used outside the
// kling_ai namespace because a specialisation must stand in a namespace enclosing the template.
// The alias E shortens the entries. Commas inside braces still separate macro arguments, so the
// entries arrive in pieces and __VA_ARGS__ joins them again: {E::Std, "std"}, {E::Pro, "pro"}
// comes out unchanged.
#define KLING_ENUM(Type, Name, ...)                      \
  template <>                                            \
  struct xjson::Describe<ai::provider::kling_ai::Type> { \
    static auto description() {                          \
      using E = ai::provider::kling_ai::Type;            \
      return enumeration<E>(Name, {__VA_ARGS__});        \
    }                                                    \
  };
// These descriptions come before those of the records that contain the types, and a specialisation
// has to be declared before the first use that would instantiate it. KLING_RECORD below works
// alike with R; a member without a field entry there would be neither written nor read.
KLING_ENUM(Mode, "Mode", {E::Std, "std"}, {E::Pro, "pro"})
KLING_ENUM(Sound, "Sound", {E::On, "on"}, {E::Off, "off"})
KLING_ENUM(ShotType, "ShotType", {E::Customize, "customize"}, {E::Intelligence, "intelligence"})
KLING_ENUM(CameraType, "CameraType", {E::Simple, "simple"}, {E::DownBack, "down_back"}, {E::ForwardUp, "forward_up"},
           {E::RightTurnForward, "right_turn_forward"}, {E::LeftTurnForward, "left_turn_forward"})
KLING_ENUM(CharacterOrientation, "CharacterOrientation", {E::Image, "image"}, {E::Video, "video"})
KLING_ENUM(KeepOriginalSound, "KeepOriginalSound", {E::Yes, "yes"}, {E::No, "no"})
KLING_ENUM(TaskStatus, "TaskStatus", {E::Submitted, "submitted"}, {E::Processing, "processing"},
           {E::Succeed, "succeed"}, {E::Failed, "failed"})
#undef KLING_ENUM

#define KLING_RECORD(Type, ...)                          \
  template <>                                            \
  struct xjson::Describe<ai::provider::kling_ai::Type> { \
    static auto description() {                          \
      using R = ai::provider::kling_ai::Type;            \
      return record<R>(#Type, __VA_ARGS__);              \
    }                                                    \
  };
KLING_RECORD(CameraControlConfig, field("horizontal", &R::horizontal), field("vertical", &R::vertical),
             field("pan", &R::pan), field("tilt", &R::tilt), field("roll", &R::roll), field("zoom", &R::zoom))
KLING_RECORD(CameraControl, field("type", &R::camera_type), field("config", &R::config))
KLING_RECORD(TrajectoryPoint, field("x", &R::x), field("y", &R::y))
KLING_RECORD(DynamicMask, field("mask", &R::mask), field("trajectories", &R::trajectories))
KLING_RECORD(ShotPrompt, field("index", &R::index), field("prompt", &R::prompt), field("duration", &R::duration))
KLING_RECORD(ElementRef, field("element_id", &R::element_id))
KLING_RECORD(VoiceRef, field("voice_id", &R::voice_id))
KLING_RECORD(WatermarkInfo, field("enabled", &R::enabled))
KLING_RECORD(TextToVideoRequest, field("model_name", &R::model_name), field("prompt", &R::prompt),
             field("negative_prompt", &R::negative_prompt), field("cfg_scale", &R::cfg_scale), field("mode", &R::mode),
             field("duration", &R::duration), field("aspect_ratio", &R::aspect_ratio), field("sound", &R::sound),
             field("camera_control", &R::camera_control), field("multi_shot", &R::multi_shot),
             field("shot_type", &R::shot_type), field("multi_prompt", &R::multi_prompt),
             field("voice_list", &R::voice_list))
KLING_RECORD(ImageToVideoRequest, field("model_name", &R::model_name), field("prompt", &R::prompt),
             field("image", &R::image), field("image_tail", &R::image_tail),
             field("negative_prompt", &R::negative_prompt), field("cfg_scale", &R::cfg_scale), field("mode", &R::mode),
             field("duration", &R::duration), field("sound", &R::sound), field("camera_control", &R::camera_control),
             field("static_mask", &R::static_mask), field("dynamic_masks", &R::dynamic_masks),
             field("multi_shot", &R::multi_shot), field("shot_type", &R::shot_type),
             field("multi_prompt", &R::multi_prompt), field("element_list", &R::element_list),
             field("voice_list", &R::voice_list))
KLING_RECORD(MotionControlRequest, field("model_name", &R::model_name), field("video_url", &R::video_url),
             field("character_orientation", &R::character_orientation), field("mode", &R::mode),
             field("prompt", &R::prompt), field("image_url", &R::image_url),
             field("keep_original_sound", &R::keep_original_sound), field("watermark_info", &R::watermark_info),
             field("element_list", &R::element_list))
KLING_RECORD(TaskInfo, field("external_task_id", &R::external_task_id))
KLING_RECORD(CreateTaskData, field("task_id", &R::task_id), field("task_status", &R::task_status),
             field("task_info", &R::task_info), field("created_at", &R::created_at),
             field("updated_at", &R::updated_at))
KLING_RECORD(KlingResponse, field("code", &R::code), field("message", &R::message), field("request_id", &R::request_id),
             field("data", &R::data))
KLING_RECORD(TaskVideo, field("id", &R::id), field("url", &R::url), field("duration", &R::duration))
KLING_RECORD(TaskResult, field("videos", &R::videos))
KLING_RECORD(TaskQueryData, field("task_id", &R::task_id), field("task_status", &R::task_status),
             field("task_status_msg", &R::task_status_msg), field("task_result", &R::task_result))
KLING_RECORD(TaskQueryResponse, field("code", &R::code), field("message", &R::message),
             field("request_id", &R::request_id), field("data", &R::data))
KLING_RECORD(ResponseError, field("message", &R::text))
#undef KLING_RECORD
