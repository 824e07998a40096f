/*
 * Builds Replicate's model list from two literal tables, one for image models and one for video
 * models, which catalogue() joins into a single list. Each row gives the id, the display name, the
 * kinds of input the model accepts and a description. The tables hold plain data and no state is
 * kept between calls, so adding a model means adding a row to the table of its output kind.
 */
#include "ai/provider/replicate/catalogue.h"

namespace ai::provider::replicate {

// Rows marked with Text alone take just a prompt. The two FLUX Fill and two FLUX 2 rows add Image,
// because they work from a picture to be filled or from reference images; a row without Image
// describes the model as one that takes no picture.
ModelCatalogue image_models() {
  using enum Modality;
  // Ids have the form owner/name, and the owner is part of the id: "fofr/sdxl-emoji" and
  // "lucataco/realvisxl-v2.0" belong to different accounts. Names and descriptions are display
  // text and can be reworded freely, whereas an id has to match the service's own spelling
  // exactly.
  return image_catalogue({
      {"black-forest-labs/flux-1.1-pro", "FLUX 1.1 Pro", {Text},
       "Faster, better FLUX Pro. Text-to-image model with excellent prompt adherence, output quality, and diverse "
       "image generation capabilities."},
      {"black-forest-labs/flux-1.1-pro-ultra", "FLUX 1.1 Pro Ultra", {Text},
       "FLUX 1.1 Pro with ultra-high resolution support up to 4 megapixels."},
      {"black-forest-labs/flux-dev", "FLUX Dev", {Text},
       "FLUX Dev is a 12 billion parameter rectified flow transformer for text-to-image generation."},
      {"black-forest-labs/flux-pro", "FLUX Pro", {Text},
       "FLUX Pro is state-of-the-art image generation with top-of-the-line prompt following, visual quality, image "
       "detail, and output diversity."},
      {"black-forest-labs/flux-schnell", "FLUX Schnell", {Text},
       "The fastest image generation model tailored for local development and personal use."},
      {"black-forest-labs/flux-fill-pro", "FLUX Fill Pro", {Text, Image},
       "FLUX Fill Pro is a professional inpainting model for seamlessly filling masked regions of images."},
      {"black-forest-labs/flux-fill-dev", "FLUX Fill Dev", {Text, Image},
       "FLUX Fill Dev is an open-weight inpainting model for seamlessly filling masked regions of images."},
      {"black-forest-labs/flux-2-pro", "FLUX 2 Pro", {Text, Image},
       "FLUX 2 Pro supports up to 8 reference images for style transfer and identity-consistent generation."},
      {"black-forest-labs/flux-2-dev", "FLUX 2 Dev", {Text, Image},
       "FLUX 2 Dev open-weight model with support for up to 8 reference images."},
      {"bytedance/sdxl-lightning-4step", "SDXL Lightning 4-Step", {Text},
       "ByteDance SDXL Lightning generates high-quality images in just 4 diffusion steps for near-instant results."},
      {"fofr/aura-flow", "Aura Flow", {Text},
       "AuraFlow is a flow-based text-to-image model producing high-quality artistic images."},
      {"fofr/latent-consistency-model", "Latent Consistency Model", {Text},
       "Latent Consistency Model enables fast high-resolution image synthesis with very few inference steps."},
      {"fofr/realvisxl-v3-multi-controlnet-lora", "RealVisXL v3 Multi ControlNet LoRA", {Text},
       "RealVisXL v3 with multi-ControlNet and LoRA support for photorealistic image generation with fine-grained "
       "control."},
      {"fofr/sdxl-emoji", "SDXL Emoji", {Text},
       "An SDXL fine-tune specialised in generating emoji-style images from text prompts."},
      {"fofr/sdxl-multi-controlnet-lora", "SDXL Multi ControlNet LoRA", {Text},
       "SDXL with multi-ControlNet and LoRA support for versatile controlled image generation."},
      {"ideogram-ai/ideogram-v2", "Ideogram v2", {Text},
       "Ideogram v2 excels at generating realistic images with excellent text rendering capabilities."},
      {"ideogram-ai/ideogram-v2-turbo", "Ideogram v2 Turbo", {Text},
       "A faster version of Ideogram v2 with strong text rendering capabilities."},
      {"lucataco/dreamshaper-xl-turbo", "DreamShaper XL Turbo", {Text},
       "DreamShaper XL Turbo generates high-quality artistic and realistic images with accelerated inference."},
      {"lucataco/open-dalle-v1.1", "Open DALL-E v1.1", {Text},
       "Open DALL-E v1.1 is an open-source text-to-image model offering diverse and creative image generation."},
      {"lucataco/realvisxl-v2.0", "RealVisXL v2.0", {Text},
       "RealVisXL v2.0 is a photorealistic SDXL model fine-tuned for high-fidelity real-world imagery."},
      {"lucataco/realvisxl2-lcm", "RealVisXL 2 LCM", {Text},
       "RealVisXL 2 with Latent Consistency Model for fast photorealistic image generation."},
      {"luma/photon", "Luma Photon", {Text}, "Luma Photon is a high-quality text-to-image model optimised for photorealism."},
      {"luma/photon-flash", "Luma Photon Flash", {Text},
       "A faster variant of Luma Photon for rapid photorealistic image generation."},
      {"nvidia/sana", "NVIDIA Sana", {Text},
       "NVIDIA Sana is a high-efficiency text-to-image model delivering fast and high-resolution image generation."},
      {"playgroundai/playground-v2.5-1024px-aesthetic", "Playground v2.5 1024px Aesthetic", {Text},
       "Playground v2.5 is an aesthetic-focused model generating high-quality 1024px images with strong visual appeal."},
      {"recraft-ai/recraft-v3", "Recraft v3", {Text},
       "Recraft v3 is a state-of-the-art image generation model with high coherence and visual fidelity."},
      {"recraft-ai/recraft-v3-svg", "Recraft v3 SVG", {Text},
       "Recraft v3 SVG generates scalable vector graphics from text prompts with clean and editable output."},
      {"stability-ai/stable-diffusion-3.5-large", "Stable Diffusion 3.5 Large", {Text},
       "Stability AI's high-resolution text-to-image model with improved composition and prompt adherence."},
      {"stability-ai/stable-diffusion-3.5-large-turbo", "Stable Diffusion 3.5 Large Turbo", {Text},
       "A distilled version of Stable Diffusion 3.5 Large for faster generation."},
      {"stability-ai/stable-diffusion-3.5-medium", "Stable Diffusion 3.5 Medium", {Text},
       "A mid-size Stable Diffusion 3.5 model balancing quality and speed."},
      {"tstramer/material-diffusion", "Material Diffusion", {Text},
       "Material Diffusion generates seamless PBR material textures from text descriptions for 3D rendering workflows."},
  });
}

// Modalities describe the input, not the output, which is why no row mentions video. Stable Video
// Diffusion lists Image without Text, since it animates a source picture and takes no prompt.
ModelCatalogue video_models() {
  using enum Modality;
  // MiniMax Video-01 appears twice on purpose, once by plain name and once pinned to a version,
  // and the two ids differ only from the colon on. Code that compares ids must use the whole
  // string; cutting at the colon would make both rows look the same.
  return video_catalogue({
      {"minimax/video-01", "MiniMax Video-01", {Text, Image},
       "MiniMax video generation model that produces high-quality videos from text or image prompts."},
      {"minimax/video-01:6c1e4171-288a-4ca2-a738-894f0e87699d", "MiniMax Video-01 (Versioned)", {Text, Image},
       "Pinned versioned release of MiniMax Video-01 for reproducible video generation."},
      {"stability-ai/stable-video-diffusion:3f0457e4619daac51203dedb472816fd4af51f3149fa7a9e0b5ffcf1b8172438",
       "Stable Video Diffusion", {Image},
       "Stability AI's image-to-video model that animates a source image into a short video clip."},
  });
}

// Builds a new list on each call, so a caller may change or move from the result without affecting
// anyone else. With 31 image rows and 3 video rows, the first video model follows the last image
// model.
ModelCatalogue catalogue() {
  // Starting from the image list fixes the order, as video entries are only ever appended behind
  // it.
  ModelCatalogue entries = image_models();
  // The temporary returned by video_models() lives until the loop ends, so the references into it
  // stay valid. Nothing else can see that list, which makes it fine to move its entries out and
  // save copying their contents. The loop variable must stay a non-const reference: with const,
  // std::move would quietly fall back to a copy.
  for (auto& entry : video_models()) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace ai::provider::replicate
