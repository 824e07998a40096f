// The conversation's messages as Responses input messages, shared by the OpenAI and Hugging Face
// requests. A user message takes its text parts as "input_text" and its images as "input_image"
// data URLs (detail "auto"); an assistant message takes its text parts as "output_text", the only
// content the service accepts from an assistant, and its images are not sent back. Other parts,
// and every provider message id, are left out.
#pragma once

#include "ai/language_model/request.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/input_item.h"

namespace ai::provider::open_ai::responses_api::xrequest {

InputListItem input_list_item(const language_model::LanguageModelMessage& message);

}  // namespace ai::provider::open_ai::responses_api::xrequest
