// Polychrome sprites (images and colour glyphs) with their own rounded corners, opacity and an
// optional grayscale. Records are 41 words apart; the last word is not read.

uniform sampler2D t_sprite;

#ifdef VERTEX_SHADER
flat out vec4 v_bounds;
flat out vec4 v_radii;
flat out vec4 v_mask_bounds;
flat out vec4 v_mask_radii;
flat out vec4 v_params;  // mask superellipse, corner superellipse, grayscale, opacity
out vec2 v_position;
out vec2 v_uv;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 41;
  v_bounds = word_vec4(at + 4);
  v_mask_bounds = word_vec4(at + 12);
  v_mask_radii = word_vec4(at + 16);
  v_radii = word_vec4(at + 21);
  v_params = vec4(word_f(at + 20), word_f(at + 33), float(word_u(at + 2) & 0xFFu), word_f(at + 3));
  ivec4 tile = word_ivec4(at + 29);
  v_position = place_corner(v_bounds, at + 34, word_vec4(at + 8));
  v_uv = (vec2(tile.xy) + quad_corner(gl_VertexID) * vec2(tile.zw)) / vec2(textureSize(t_sprite, 0));
}
#endif

#ifdef FRAGMENT_SHADER
flat in vec4 v_bounds;
flat in vec4 v_radii;
flat in vec4 v_mask_bounds;
flat in vec4 v_mask_radii;
flat in vec4 v_params;
in vec2 v_position;
in vec2 v_uv;
out vec4 out_color;

void main() {
  float mask = content_mask_coverage(v_position, v_mask_bounds, v_mask_radii, v_params.x);
  if (mask < 0.001) {
    out_color = vec4(0.0);
    return;
  }
  float d = rounded_box_distance(v_position, v_bounds, v_radii, v_params.y);
  vec4 texel = texture(t_sprite, v_uv);
  vec3 rgb = v_params.z != 0.0 ? vec3(dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722))) : texel.rgb;
  out_color = vec4(rgb, saturate(0.5 - d) * v_params.w * mask * texel.a);
}
#endif
