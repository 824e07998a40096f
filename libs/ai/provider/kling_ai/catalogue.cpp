/*
 * Builds the fixed list of Kling AI video models, giving for each its id, display name and
 * accepted inputs.
 */
#include "ai/provider/kling_ai/catalogue.h"

namespace ai::provider::kling_ai {

ModelCatalogue catalogue() {
  using enum Modality;
  // The ending of an id is more than a label: video_kind picks the endpoint by "-t2v", "-i2v" or
  // "-motion-control", and model_name derives the name sent from the rest. An id with another
  // ending is treated as text-to-video. Text-to-video rows accept text alone, the others text and
  // images.
  return video_catalogue({
      {"kling-v1-t2v", "Kling v1 Text-to-Video", {Text}, ""},
      {"kling-v1.6-t2v", "Kling v1.6 Text-to-Video", {Text}, ""},
      {"kling-v2-master-t2v", "Kling v2 Master Text-to-Video", {Text}, ""},
      {"kling-v2.1-master-t2v", "Kling v2.1 Master Text-to-Video", {Text}, ""},
      {"kling-v2.5-turbo-t2v", "Kling v2.5 Turbo Text-to-Video", {Text}, ""},
      {"kling-v2.6-t2v", "Kling v2.6 Text-to-Video", {Text}, ""},
      {"kling-v3.0-t2v", "Kling v3.0 Text-to-Video", {Text}, ""},
      {"kling-v1-i2v", "Kling v1 Image-to-Video", {Text, Image}, ""},
      {"kling-v1.5-i2v", "Kling v1.5 Image-to-Video", {Text, Image}, ""},
      {"kling-v1.6-i2v", "Kling v1.6 Image-to-Video", {Text, Image}, ""},
      {"kling-v2-master-i2v", "Kling v2 Master Image-to-Video", {Text, Image}, ""},
      {"kling-v2.1-i2v", "Kling v2.1 Image-to-Video", {Text, Image}, ""},
      {"kling-v2.1-master-i2v", "Kling v2.1 Master Image-to-Video", {Text, Image}, ""},
      {"kling-v2.5-turbo-i2v", "Kling v2.5 Turbo Image-to-Video", {Text, Image}, ""},
      {"kling-v2.6-i2v", "Kling v2.6 Image-to-Video", {Text, Image}, ""},
      {"kling-v3.0-i2v", "Kling v3.0 Image-to-Video", {Text, Image}, ""},
      {"kling-v2.6-motion-control", "Kling v2.6 Motion Control", {Text, Image}, ""},
      {"kling-v3.0-motion-control", "Kling v3.0 Motion Control", {Text, Image}, ""},
  });
}

}  // namespace ai::provider::kling_ai
