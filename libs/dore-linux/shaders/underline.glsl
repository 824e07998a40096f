// Underlines and strikethroughs, straight or wavy. A record is 25 words.

#ifdef VERTEX_SHADER
flat out vec4 v_bounds;
flat out vec4 v_color;
flat out vec2 v_shape;  // thickness, wavy
out vec2 v_position;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 25;
  v_bounds = word_vec4(at + 2);
  v_color = hsla_to_rgba(word_vec4(at + 19));
  v_shape = vec2(word_f(at + 23), float(word_u(at + 24)));
  v_position = place_corner(v_bounds, -1, word_vec4(at + 6));
}
#endif

#ifdef FRAGMENT_SHADER
flat in vec4 v_bounds;
flat in vec4 v_color;
flat in vec2 v_shape;
in vec2 v_position;
out vec4 out_color;

void main() {
  if (v_shape.y == 0.0) {
    out_color = v_color;
    return;
  }
  float thickness = v_shape.x;
  float height = v_bounds.w;
  vec2 s = (v_position - v_bounds.xy) / height;
  s.y -= 0.5;
  float frequency = 2.0 * 3.14159265 * thickness / height;
  float amplitude = 0.8 * thickness / height;
  float x = s.x * frequency;
  float dist = (s.y - amplitude * sin(x)) / sqrt(1.0 + pow(frequency * amplitude * cos(x), 2.0));
  float delta = abs(dist * height) - thickness / 2.0;
  out_color = vec4(v_color.rgb, v_color.a * saturate(0.5 - delta));
}
#endif
