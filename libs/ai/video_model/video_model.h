// The video job operations: `request_video_model` creates a job at OpenAI, xAI, Replicate or
// Kling AI and answers its id; `poll_video_model_status` asks once for the job's state and video
// URL; `fetch_video_content` downloads the finished video as a byte stream; `wait_for_video`
// polls a job until it ends and answers its video URL. Each request or poll is exactly one HTTP
// exchange through the provider's client; nothing is retried. Every other provider kind fails at
// once, before anything is sent, as does a missing key.
#pragma once

#include <chrono>
#include <string_view>

#include "ai/media/exchange.h"
#include "ai/provider/provider.h"
#include "ai/video_model/types.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::video_model {

// The provider must outlive the returned tasks.
scheduler::Task<vara::Result<VideoModelResponse>> request_video_model(const provider::Provider& provider,
                                                                      VideoModelRequest request);
scheduler::Task<vara::Result<VideoModelResponse>> poll_video_model_status(const provider::Provider& provider,
                                                                          std::string_view id);
// The body of a successful reply, unread; a reply of any other status fails with the error its
// body holds, so that an error page is never saved as the video.
scheduler::Task<vara::Result<http_client::HttpBody>> fetch_video_content(const provider::Provider& provider,
                                                                         std::string_view video_url);

inline constexpr std::chrono::milliseconds kPollInterval{5000};
inline constexpr int kMaxPollAttempts = 120;

// Up to kMaxPollAttempts attempts, each waiting kPollInterval through `sleep` and then polling
// once: Succeeded with a URL answers the final poll; Succeeded without one, Errored, a failed
// poll and running out of attempts fail.
scheduler::Task<vara::Result<VideoModelResponse>> wait_for_video(const provider::Provider& provider, SharedString id,
                                                                 media::Sleep sleep);

}  // namespace ai::video_model
