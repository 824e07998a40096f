// The senders of threads whose model makes images or videos. Nothing is streamed: the assistant
// message stays empty and generating until the whole reply is stored, then changes once.
//
// Images: the message (converted to its request form) is the prompt of one request for one image
// of 1024x1024; the images of the reply are written into the "files" folder and become the
// message's content. A reply none of whose images could be stored is an error, not an empty
// answer. Videos: the stored message is the prompt of a job, polled every 5 seconds up to 120
// times; the finished video is downloaded into the "files" folder and becomes the message's one
// file part; the row keeps the job's id as its provider message id.
//
// No web search is made for either. The row writes after the reply are detached: their failure is
// logged and does not fail the send. The message always ends finished, unless stopped.
#pragma once

#include "ai/image_model/image_model.h"
#include "ai/video_model/video_model.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<vara::Result<void>> send_image_model_message(dore::App& app, ThreadTurn turn);
scheduler::Task<vara::Result<void>> send_video_model_message(dore::App& app, ThreadTurn turn);

// The runtime parts both senders share with the regenerations.

// Requests one 1024x1024 image for `content` and stores the images of the reply.
scheduler::Task<vara::Result<ai::language_model::LanguageModelResponse>> generate_images(
    ai::provider::Provider provider, ai::image_model::ImageModelRequest request, Services services);
// The job step: creates the job, polls it and downloads the video; answers the job id and the
// content of the stored video.
struct GeneratedVideo {
  SharedString video_task_id;
  Content content;
};
scheduler::Task<vara::Result<GeneratedVideo>> generate_video(ai::provider::Provider provider,
                                                             ai::video_model::VideoModelRequest request,
                                                             std::int64_t assistant_message_id, Services services,
                                                             std::string_view log_target);

}  // namespace vantrel_ai_chat::vid_irid
