// The Kling AI branch of the video requests: creating a text-to-video or image-to-video task,
// signed with a fresh token, and querying a task's state. A job id is the task's query path
// below "/v1/videos/" ("text2video/<task id>" or "image2video/<task id>"), so a poll knows which
// endpoint the task was created at.
#pragma once

#include <string_view>

#include "ai/provider/provider.h"
#include "ai/video_model/types.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider::kling_ai {

enum class VideoKind { TextToVideo, ImageToVideo, MotionControl };

// By the model id's suffix: "-t2v", "-i2v", "-motion-control"; anything else is text to video.
VideoKind video_kind(std::string_view model_id);
// The id without its kind suffix and one trailing ".0", with every "." made "-".
std::string model_name(std::string_view model_id);

// The provider must outlive the returned tasks.
scheduler::Task<vara::Result<video_model::VideoModelResponse>> request_video(
    const Provider& provider, const video_model::VideoModelRequest& request);
scheduler::Task<vara::Result<video_model::VideoModelResponse>> poll_video(const Provider& provider,
                                                                          std::string_view id);

}  // namespace ai::provider::kling_ai
