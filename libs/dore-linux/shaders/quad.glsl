// Quads: a fill (colour, gradients, patterns) inside a rounded or superellipse box with solid or
// dashed borders. A record is 140 words; its fill starts at word 19.

#ifdef VERTEX_SHADER
flat out int v_record;
flat out vec4 v_bounds;
flat out vec4 v_mask_bounds;
flat out vec4 v_mask_radii;
flat out vec4 v_params;  // mask superellipse, corner superellipse, border style, fill type
flat out vec4 v_radii;
flat out vec4 v_border_widths;  // top, right, bottom, left
flat out vec4 v_color;
flat out vec4 v_border_color;
out vec2 v_position;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 140;
  v_record = at;
  v_bounds = word_vec4(at + 2);
  v_mask_bounds = word_vec4(at + 10);
  v_mask_radii = word_vec4(at + 14);
  v_params = vec4(word_f(at + 18), word_f(at + 132), float(word_u(at + 1)), float(word_u(at + 19)));
  v_color = hsla_to_rgba(word_vec4(at + 20));
  v_border_color = hsla_to_rgba(word_vec4(at + 120));
  v_radii = word_vec4(at + 124);
  v_border_widths = word_vec4(at + 128);

  v_position = place_corner(v_bounds, at + 134, word_vec4(at + 6));
}
#endif

#ifdef FRAGMENT_SHADER
flat in int v_record;
flat in vec4 v_bounds;
flat in vec4 v_mask_bounds;
flat in vec4 v_mask_radii;
flat in vec4 v_params;
flat in vec4 v_radii;
flat in vec4 v_border_widths;
flat in vec4 v_color;
flat in vec4 v_border_color;
in vec2 v_position;
out vec4 out_color;

const float kPi = 3.14159265;

float edge_factor(float width) { return width == 0.0 ? 0.0 : 1.0 / (3.0 * width); }
float corner_factor(float a, float b) { return a == 0.0 ? b : (b == 0.0 ? a : min(a, b)); }

// Alpha of a dashed border at p; w, q and in_corner as in main.
float dashed_alpha(vec2 p, vec2 q, vec2 w, bool in_corner, float r) {
  vec4 radii = v_radii;
  vec4 widths = v_border_widths;
  vec2 origin = v_bounds.xy;
  vec2 size = v_bounds.zw;
  bool square = all(equal(radii, vec4(0.0)));
  float s;
  float f;
  float total;
  if (square) {
    if (w.x < w.y) {
      f = 1.0 / (3.0 * max(widths.x, widths.z));
      s = f * (p.x - origin.x);
      total = f * size.x;
    } else {
      f = 1.0 / (3.0 * max(widths.w, widths.y));
      s = f * (p.y - origin.y);
      total = f * size.y;
    }
  } else {
    float f_t = edge_factor(widths.x);
    float f_r = edge_factor(widths.y);
    float f_b = edge_factor(widths.z);
    float f_l = edge_factor(widths.w);
    float c_tr = corner_factor(f_t, f_r);
    float c_br = corner_factor(f_b, f_r);
    float c_bl = corner_factor(f_b, f_l);
    float c_tl = corner_factor(f_t, f_l);
    float top = (size.x - radii.x - radii.y) * f_t;
    float arc_tr = radii.y * c_tr * kPi / 2.0;
    float right = (size.y - radii.y - radii.z) * f_r;
    float arc_br = radii.z * c_br * kPi / 2.0;
    float bottom = (size.x - radii.z - radii.w) * f_b;
    float arc_bl = radii.w * c_bl * kPi / 2.0;
    float left = (size.y - radii.w - radii.x) * f_l;
    float arc_tl = radii.x * c_tl * kPi / 2.0;
    float s1 = top + arc_tr;
    float s2 = s1 + right;
    float s3 = s2 + arc_br;
    float s4 = s3 + bottom;
    float s5 = s4 + arc_bl;
    float s6 = s5 + left;
    total = s6 + arc_tl;
    if (in_corner) {
      float theta = atan(w.y, w.x);
      float l = r * theta;
      if (q.x >= 0.0 && q.y < 0.0) {
        f = c_tr;
        s = s1 - l * c_tr;
      } else if (q.x >= 0.0) {
        f = c_br;
        s = s2 + l * c_br;
      } else if (q.y >= 0.0) {
        f = c_bl;
        s = s5 - l * c_bl;
      } else {
        f = c_tl;
        s = s6 + l * c_tl;
      }
    } else if (w.x < w.y) {
      if (q.y < 0.0) {
        f = f_t;
        s = (p.x - origin.x - radii.x) * f_t;
      } else {
        f = f_b;
        s = s4 - (p.x - origin.x - radii.w) * f_b;
      }
    } else {
      if (q.x < 0.0) {
        f = f_l;
        s = s6 - (p.y - origin.y - radii.x) * f_l;
      } else {
        f = f_r;
        s = s1 + (p.y - origin.y - radii.y) * f_r;
      }
    }
  }
  float length_units = square ? total - 2.0 / 3.0 : total;
  float period;
  if (length_units >= 1.0) {
    period = length_units / floor(length_units);
  } else if (square && length_units > 2.0 / 3.0) {
    period = length_units;
  } else {
    return v_border_color.a;
  }
  float delta = abs(fracs((period / 2.0 + s - 1.0 / 3.0) / period) * period - period / 2.0) - 1.0 / 3.0;
  return saturate(0.5 - delta / f) * v_border_color.a;
}

void main() {
  vec2 p = v_position;
  float mask = content_mask_coverage(p, v_mask_bounds, v_mask_radii, v_params.x);
  if (mask < 0.001) {
    out_color = vec4(0.0);
    return;
  }
  vec4 color = fill_color(p, v_bounds, v_record + 19, uint(v_params.w), v_color, true);
  if (all(equal(v_radii, vec4(0.0))) && all(equal(v_border_widths, vec4(0.0)))) {
    out_color = vec4(color.rgb, color.a * mask);
    return;
  }

  vec2 half_size = v_bounds.zw * 0.5;
  vec2 q = p - (v_bounds.xy + half_size);
  float r = corner_radius(q, v_radii);
  vec2 e = abs(q) - half_size;
  vec2 w = e + r;
  float bx = q.x < 0.0 ? v_border_widths.w : v_border_widths.y;
  float by = q.y < 0.0 ? v_border_widths.x : v_border_widths.z;
  if (bx == 0.0) bx = -0.5;
  if (by == 0.0) by = -0.5;
  vec2 inner = vec2(e.x + bx, e.y + by);
  bool in_corner = w.x >= 0.0 && w.y >= 0.0;
  if (inner.x < -0.5 && inner.y < -0.5 && !in_corner) {
    out_color = vec4(color.rgb, color.a * mask);
    return;
  }

  float d_out = rounded_box_distance(p, v_bounds, v_radii, v_params.y);
  float d_in;
  if (w.x <= 0.0 || w.y <= 0.0) {
    d_in = -max(inner.x, inner.y);
  } else if (inner.x > 0.0 || inner.y > 0.0) {
    d_in = -1.0;
  } else if (bx == by) {
    d_in = -(d_out + bx);
  } else {
    vec2 rho = vec2(max(r - bx, 0.0), max(r - by, 0.0));
    d_in = -0.5 * (rho.x + rho.y) * (length(w / rho) - 1.0);
  }
  if (max(d_out, d_in) < 0.5) {
    float a_b = v_params.z == 1.0 ? dashed_alpha(p, q, w, in_corner, r) : v_border_color.a;
    float a = color.a * (1.0 - a_b) + a_b;
    vec3 rgb = a > 0.0 ? (v_border_color.rgb * a_b + color.rgb * color.a * (1.0 - a_b)) / a : vec3(0.0);
    color = mix(color, vec4(rgb, a), saturate(0.5 - d_in));
  }
  out_color = vec4(color.rgb, color.a * saturate(0.5 - d_out) * mask);
}
#endif
