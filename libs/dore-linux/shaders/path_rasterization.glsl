// Path triangles into the multisampled path texture, premultiplied. One record (109 words) per
// vertex: position, curve coordinates, the path's fill and its clipped bounds.

#ifdef VERTEX_SHADER
flat out int v_record;
flat out vec4 v_bounds;
flat out vec4 v_color;
flat out uint v_fill_type;
out vec2 v_position;
out vec2 v_st;

void main() {
  int at = gl_VertexID * 109;
  v_record = at;
  vec2 p = word_vec2(at);
  v_st = word_vec2(at + 2);
  v_fill_type = word_u(at + 4);
  v_color = hsla_to_rgba(word_vec4(at + 5));
  v_bounds = word_vec4(at + 105);
  v_position = p;
  gl_Position = to_clip(p);
  clip_to(p, v_bounds);
}
#endif

#ifdef FRAGMENT_SHADER
flat in int v_record;
flat in vec4 v_bounds;
flat in vec4 v_color;
flat in uint v_fill_type;
in vec2 v_position;
in vec2 v_st;
out vec4 out_color;

void main() {
  vec2 ds = screen_gradient(v_st.x);
  float coverage = 1.0;
  if (length(ds) >= 0.001) {
    vec2 dt = screen_gradient(v_st.y);
    float f = v_st.x * v_st.x - v_st.y;
    vec2 gradient = vec2(2.0 * v_st.x * ds.x - dt.x, 2.0 * v_st.x * ds.y - dt.y);
    coverage = saturate(0.5 - f / length(gradient));
  }
  vec4 color = fill_color(v_position, v_bounds, v_record + 4, v_fill_type, v_color, false);
  float alpha = color.a * coverage;
  out_color = vec4(color.rgb * alpha, alpha);
}
#endif
