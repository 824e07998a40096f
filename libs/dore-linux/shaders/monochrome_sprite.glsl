// Monochrome sprites (text and icon coverage) and, with SUBPIXEL defined, subpixel text drawn
// with dual-source blending. A record is 37 words.

uniform sampler2D t_sprite;

#ifdef VERTEX_SHADER
flat out vec4 v_mask_bounds;
flat out vec4 v_mask_radii;
flat out float v_mask_k;
flat out vec4 v_color;
out vec2 v_position;
out vec2 v_uv;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 37;
  vec4 bounds = word_vec4(at + 2);
  v_mask_bounds = word_vec4(at + 10);
  v_mask_radii = word_vec4(at + 14);
  v_mask_k = word_f(at + 18);
  v_color = hsla_to_rgba(word_vec4(at + 19));
  ivec4 tile = word_ivec4(at + 27);
  v_position = place_corner(bounds, at + 31, word_vec4(at + 6));
  v_uv = (vec2(tile.xy) + quad_corner(gl_VertexID) * vec2(tile.zw)) / vec2(textureSize(t_sprite, 0));
}
#endif

#ifdef FRAGMENT_SHADER
flat in vec4 v_mask_bounds;
flat in vec4 v_mask_radii;
flat in float v_mask_k;
flat in vec4 v_color;
in vec2 v_position;
in vec2 v_uv;

// Contrast-enhanced, gamma-corrected coverage (the colour's own channel, or its luma).
vec3 corrected(vec3 coverage, vec3 color_channel, float contrast) {
  vec3 e = coverage * (contrast + 1.0) / (coverage * contrast + 1.0);
  return e + e * (1.0 - e) * ((gamma_ratios.x * color_channel + gamma_ratios.y) * e + gamma_ratios.z * color_channel +
                              gamma_ratios.w);
}

#ifdef SUBPIXEL
layout(location = 0, index = 0) out vec4 out_color;
layout(location = 0, index = 1) out vec4 out_coverage;

void main() {
  vec3 t = texture(t_sprite, v_uv).rgb;
  float luma = dot(v_color.rgb, vec3(0.3, 0.59, 0.11));
  float k = subpixel_enhanced_contrast * saturate(4.0 * (0.75 - luma));
  vec3 c = corrected(t, v_color.rgb, k);
  out_color = vec4(v_color.rgb, 1.0);
  out_coverage = vec4(c * v_color.a, 1.0);
}
#else
out vec4 out_color;

void main() {
  float mask = content_mask_coverage(v_position, v_mask_bounds, v_mask_radii, v_mask_k);
  if (mask < 0.001) {
    out_color = vec4(0.0);
    return;
  }
  float a = texture(t_sprite, v_uv).r;
  float luma = dot(v_color.rgb, vec3(0.3, 0.59, 0.11));
  float k = grayscale_enhanced_contrast * saturate(4.0 * (0.75 - luma));
  float c = corrected(vec3(a), vec3(luma), k).x;
  out_color = vec4(v_color.rgb, mask * c * v_color.a);
}
#endif
#endif
