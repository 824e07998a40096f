/*
 * Checks the exact JSON written for requests, and which prediction replies are accepted or
 * rejected.
 */
#include "ai/provider/replicate/prediction.h"

#include <gtest/gtest.h>

namespace ai::provider::replicate {
namespace {

TEST(ReplicateRecords, InputsWriteOnlyTheSetMembersInTheirOrder) {
  ImageRequest request;
  request.input.prompt = "a \"cat\"";
  EXPECT_EQ(xjson::to_string(request), R"({"input":{"prompt":"a \"cat\""}})");
  // Set out of order on purpose: num_outputs is assigned before size but written after it, since
  // the description decides the order.
  request.input.num_outputs = 4;
  request.input.size = "1024x1024";
  request.input.input_image_8 = "https://i/8";
  request.input.guidance_scale = 3.5;
  request.version = "v1";
  EXPECT_EQ(
      xjson::to_string(request),
      R"({"input":{"prompt":"a \"cat\"","size":"1024x1024","num_outputs":4,"guidance_scale":3.5,"input_image_8":"https://i/8"},"version":"v1"})");
}

TEST(ReplicateRecords, PredictionsNeedTheirIdAndStatusOnce) {
  // The unknown "logs" member is skipped, and a null output reads as unset.
  auto ok = xjson::from_str<Prediction>(R"({"id":"p","status":"canceled","output":null,"logs":"..."})");
  ASSERT_TRUE(ok) << ok.error().message();
  EXPECT_EQ(ok->status, PredictionStatus::Canceled);
  EXPECT_FALSE(ok->output);
  // In turn: no id, no status, id given twice, and an output of the wrong type.
  for (std::string_view bad :
       {R"({"status":"starting"})", R"({"id":"p"})", R"({"id":"p","id":"q","status":"starting"})",
        R"({"id":"p","status":"starting","output":[1]})"}) {
    EXPECT_FALSE(xjson::from_str<Prediction>(bad)) << bad;
  }
}

}  // namespace
}  // namespace ai::provider::replicate
