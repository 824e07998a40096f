// Shadows: inset or outer, sharp or Gaussian-blurred, of a rounded box. A record is 45 words.

#ifdef VERTEX_SHADER
flat out vec4 v_element_bounds;
flat out vec4 v_element_radii;
flat out vec4 v_bounds;
flat out vec4 v_radii;
flat out vec4 v_mask_bounds;
flat out vec4 v_mask_radii;
flat out vec4 v_params;  // mask superellipse, corner superellipse, blur radius, inset
flat out vec4 v_color;
out vec2 v_position;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 45;
  bool inset = word_u(at + 1) != 0u;
  float blur = word_f(at + 2);
  v_element_bounds = word_vec4(at + 4);
  v_element_radii = word_vec4(at + 8);
  v_bounds = word_vec4(at + 12);
  v_radii = word_vec4(at + 16);
  v_mask_bounds = word_vec4(at + 24);
  v_mask_radii = word_vec4(at + 28);
  v_params = vec4(word_f(at + 32), word_f(at + 37), blur, inset ? 1.0 : 0.0);
  v_color = hsla_to_rgba(word_vec4(at + 33));

  vec4 covered = inset ? v_element_bounds : v_bounds + vec4(-3.0 * blur, -3.0 * blur, 6.0 * blur, 6.0 * blur);
  v_position = place_corner(covered, at + 39, word_vec4(at + 20));
}
#endif

#ifdef FRAGMENT_SHADER
flat in vec4 v_element_bounds;
flat in vec4 v_element_radii;
flat in vec4 v_bounds;
flat in vec4 v_radii;
flat in vec4 v_mask_bounds;
flat in vec4 v_mask_radii;
flat in vec4 v_params;
flat in vec4 v_color;
in vec2 v_position;
out vec4 out_color;

float erf_approx(float x) {
  float a = abs(x);
  float d = 1.0 + 0.278393 * a + 0.230389 * a * a + 0.000972 * a * a * a + 0.078108 * a * a * a * a;
  return sign(x) * (1.0 - 1.0 / (d * d * d * d));
}

float step_coverage(float x) { return smooth01(saturate(x)); }

// The Gaussian-blurred rounded box `v_bounds` at p, integrated over four samples in y.
float blurred_box(vec2 p, float sigma, float sigma_x, float sigma_y, float gain) {
  vec2 half_size = v_bounds.zw * 0.5;
  vec2 q = p - (v_bounds.xy + half_size);
  float r = corner_radius(q, v_radii);
  float low = q.y - half_size.y;
  float high = q.y + half_size.y;
  float start = min(high, max(low, -3.0 * sigma));
  float end = min(high, max(low, 3.0 * sigma));
  float step_size = (end - start) / 4.0;
  float y = start + step_size / 2.0;
  float integral = 0.0;
  for (int i = 0; i < 4; ++i) {
    float c = min(half_size.y - r - abs(q.y - y), 0.0);
    float x_extent = (half_size.x - r) + sqrt(max(r * r - c * c, 0.0));
    float g = gain * 0.5 *
              (erf_approx((q.x + x_extent) / (sigma_x * sqrt(2.0))) - erf_approx((q.x - x_extent) / (sigma_x * sqrt(2.0))));
    integral += g * exp(-(y * y) / (2.0 * sigma_y * sigma_y)) / (sigma_y * sqrt(2.0 * 3.14159265)) * step_size;
    y += step_size;
  }
  return integral;
}

void main() {
  vec2 p = v_position;
  float mask = content_mask_coverage(p, v_mask_bounds, v_mask_radii, v_params.x);
  if (mask < 0.001) {
    out_color = vec4(0.0);
    return;
  }
  float k = v_params.y;
  float sigma = v_params.z;
  float d_element = rounded_box_distance(p, v_element_bounds, v_element_radii, k);
  float d_shadow = rounded_box_distance(p, v_bounds, v_radii, k);
  float alpha;
  if (v_params.w != 0.0) {
    if (sigma == 0.0) {
      alpha = min(step_coverage((1.0 - d_element) / 2.0), step_coverage((d_shadow + 1.0) / 2.0));
    } else {
      alpha = min(step_coverage((1.0 - d_element) / 2.0), 1.0 - blurred_box(p, sigma, sigma, sigma, 1.2));
    }
  } else {
    if (sigma == 0.0) {
      alpha = min(step_coverage((1.0 - d_shadow) / 2.0), step_coverage((d_element + 1.0) / 2.0));
    } else {
      alpha = min(blurred_box(p, sigma, sigma / 2.0, 0.6 * sigma, 1.0), step_coverage((d_element + 1.0) / 2.0));
    }
  }
  out_color = vec4(v_color.rgb, v_color.a * alpha);
}
#endif
