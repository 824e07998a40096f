// The resolved path texture drawn back over the frame, premultiplied. A record is 4 words.

uniform sampler2D t_sprite;

#ifdef VERTEX_SHADER
out vec2 v_uv;

void main() {
  vec4 bounds = word_vec4((u_first_instance + gl_InstanceID) * 4);
  vec2 p = bounds.xy + quad_corner(gl_VertexID) * bounds.zw;
  // The path texture holds framebuffer rows, bottom first.
  v_uv = vec2(p.x / global_viewport_size.x, 1.0 - p.y / global_viewport_size.y);
  gl_Position = to_clip(p);
  no_clip();
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 v_uv;
out vec4 out_color;

void main() { out_color = texture(t_sprite, v_uv); }
#endif
