// Video frames: a full-range YUV frame from a luma and a chroma texture. A record is 18 words.

uniform sampler2D y_texture;
uniform sampler2D uv_texture;

#ifdef VERTEX_SHADER
flat out uint v_matrix;
out vec2 v_uv;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 18;
  vec4 bounds = word_vec4(at);
  v_matrix = word_u(at + 17);
  place_corner(bounds, -1, word_vec4(at + 4));
  v_uv = quad_corner(gl_VertexID);
}
#endif

#ifdef FRAGMENT_SHADER
flat in uint v_matrix;
in vec2 v_uv;
out vec4 out_color;

void main() {
  float y = texture(y_texture, v_uv).r;
  vec2 uv = texture(uv_texture, v_uv).rg - 0.5;
  vec3 rgb;
  if (v_matrix == 0u) {
    rgb = vec3(y + 1.402 * uv.y, y - 0.3441 * uv.x - 0.7141 * uv.y, y + 1.772 * uv.x);
  } else {
    rgb = vec3(y + 1.5748 * uv.y, y - 0.1873 * uv.x - 0.4681 * uv.y, y + 1.8556 * uv.x);
  }
  out_color = vec4(rgb, 1.0);
}
#endif
