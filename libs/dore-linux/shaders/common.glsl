// Shared by every pipeline: the frame's parameters, the instance record reader and the geometry
// helpers. Positions are device pixels with y growing downward; records are 32-bit words read
// from a buffer texture. Each program's own file follows this one, compiled once with
// VERTEX_SHADER and once with FRAGMENT_SHADER defined.

layout(std140) uniform GlobalParams {
  vec4 gamma_ratios;
  vec2 global_viewport_size;
  float grayscale_enhanced_contrast;
  float subpixel_enhanced_contrast;
};

uniform usamplerBuffer u_records;
// The batch's first record in the buffer.
uniform int u_first_instance;

uint word_u(int at) { return texelFetch(u_records, at).r; }
float word_f(int at) { return uintBitsToFloat(texelFetch(u_records, at).r); }
vec2 word_vec2(int at) { return vec2(word_f(at), word_f(at + 1)); }
vec4 word_vec4(int at) { return vec4(word_f(at), word_f(at + 1), word_f(at + 2), word_f(at + 3)); }
ivec4 word_ivec4(int at) { return ivec4(word_u(at), word_u(at + 1), word_u(at + 2), word_u(at + 3)); }

float saturate(float x) { return clamp(x, 0.0, 1.0); }
vec3 saturate(vec3 x) { return clamp(x, 0.0, 1.0); }
// The fractional part with the sign of x.
float fracs(float x) { return x - trunc(x); }
float smooth01(float x) { return x * x * (3.0 - 2.0 * x); }

// h in turns; s, l and a in 0..1.
vec4 hsla_to_rgba(vec4 hsla) {
  float h = hsla.x;
  float c = (1.0 - abs(2.0 * hsla.z - 1.0)) * hsla.y;
  float x = c * (1.0 - abs(2.0 * fracs(3.0 * h) - 1.0));
  float m = hsla.z - c / 2.0;
  vec3 rgb;
  if (h >= 0.0 && h < 1.0 / 6.0) {
    rgb = vec3(c, x, 0.0);
  } else if (h >= 1.0 / 6.0 && h < 1.0 / 3.0) {
    rgb = vec3(x, c, 0.0);
  } else if (h >= 1.0 / 3.0 && h < 0.5) {
    rgb = vec3(0.0, c, x);
  } else if (h >= 0.5 && h < 2.0 / 3.0) {
    rgb = vec3(0.0, x, c);
  } else if (h >= 2.0 / 3.0 && h < 5.0 / 6.0) {
    rgb = vec3(x, 0.0, c);
  } else {
    rgb = vec3(c, 0.0, x);
  }
  return vec4(rgb + m, hsla.w);
}

// The strip corner of vertex 0..3: (0,0), (1,0), (0,1), (1,1).
vec2 quad_corner(int vertex_id) { return vec2(float(vertex_id & 1), float((vertex_id & 2) >> 1)); }

// The record's transformation at `at`: a, b, c, d, tx, ty.
vec2 transform_point(vec2 p, int at) {
  vec4 m = word_vec4(at);
  vec2 t = word_vec2(at + 4);
  return vec2(m.x * p.x + m.y * p.y + t.x, m.z * p.x + m.w * p.y + t.y);
}

vec4 to_clip(vec2 p) {
  return vec4(2.0 * p.x / global_viewport_size.x - 1.0, 1.0 - 2.0 * p.y / global_viewport_size.y, 0.0, 1.0);
}

#ifdef FRAGMENT_SHADER
// A screen-space gradient with y growing downward (GL's window y grows upward).
vec2 screen_gradient(float v) { return vec2(dFdx(v), -dFdy(v)); }
#endif

// The radius of the corner whose quadrant `q` (a position from the box's centre) lies in.
float corner_radius(vec2 q, vec4 radii) {
  if (q.x < 0.0) return q.y < 0.0 ? radii.x : radii.w;
  return q.y < 0.0 ? radii.y : radii.z;
}

// Signed distance to a box with per-corner radii (top-left, top-right, bottom-right,
// bottom-left), negative inside; k > 0 gives superellipse corners.
float rounded_box_distance(vec2 p, vec4 box, vec4 radii, float k) {
  vec2 half_size = box.zw * 0.5;
  vec2 q = p - (box.xy + half_size);
  float r = corner_radius(q, radii);
  vec2 e = abs(q) - half_size;
  vec2 w = e + r;
  if (k <= 0.0) return length(max(w, 0.0)) + min(max(w.x, w.y), 0.0) - r;
  if (r == 0.0) return max(e.x, e.y);
  float n = exp2(2.0 * k + 1.0);
  vec2 m = max(w, 0.0);
  return pow(pow(m.x, n) + pow(m.y, n), 1.0 / n) + min(max(w.x, w.y), 0.0) - r;
}

// Coverage of the rounded part of a content mask; 1 for a square mask, which the clip
// distances already handle.
float content_mask_coverage(vec2 p, vec4 sdf_bounds, vec4 radii, float k) {
  if (all(lessThanEqual(radii, vec4(0.0)))) return 1.0;
  return saturate(0.5 - rounded_box_distance(p, sdf_bounds, radii, k));
}

#ifdef VERTEX_SHADER
out float gl_ClipDistance[4];
void clip_to(vec2 p, vec4 m) {
  gl_ClipDistance[0] = p.x - m.x;
  gl_ClipDistance[1] = m.x + m.z - p.x;
  gl_ClipDistance[2] = p.y - m.y;
  gl_ClipDistance[3] = m.y + m.w - p.y;
}
// Puts this vertex at its corner of `bounds`, through the record's transformation at
// `transform_at` (none when negative), clipped to `mask`; answers the untransformed position.
vec2 place_corner(vec4 bounds, int transform_at, vec4 mask) {
  vec2 p = bounds.xy + quad_corner(gl_VertexID) * bounds.zw;
  vec2 drawn = transform_at < 0 ? p : transform_point(p, transform_at);
  gl_Position = to_clip(drawn);
  clip_to(drawn, mask);
  return p;
}

// For the programs that draw unclipped.
void no_clip() {
  for (int i = 0; i < 4; ++i) gl_ClipDistance[i] = 1.0;
}
#endif

// ---- Fills ---------------------------------------------------------------------------------
// A fill record at `at` (101 words): type, colour, linear gradient, radial gradient, slash and
// checkerboard patterns.

// The published transform between linear sRGB and Oklab.
vec3 srgb_to_oklab(vec3 c) {
  float l = 0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b;
  float m = 0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b;
  float s = 0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b;
  vec3 lms = exp2(log2(max(vec3(l, m, s), 0.0)) / 3.0);
  return vec3(0.2104542553 * lms.x + 0.7936177850 * lms.y - 0.0040720468 * lms.z,
              1.9779984951 * lms.x - 2.4285922050 * lms.y + 0.4505937099 * lms.z,
              0.0259040371 * lms.x + 0.7827717662 * lms.y - 0.8086757660 * lms.z);
}

vec3 oklab_to_srgb(vec3 lab) {
  vec3 lms = vec3(lab.x + 0.3963377774 * lab.y + 0.2158037573 * lab.z,
                  lab.x - 0.1055613458 * lab.y - 0.0638541728 * lab.z,
                  lab.x - 0.0894841775 * lab.y - 1.2914855480 * lab.z);
  lms = lms * lms * lms;
  return vec3(4.0767416621 * lms.x - 3.3077115913 * lms.y + 0.2309699292 * lms.z,
              -1.2684380046 * lms.x + 2.6097574011 * lms.y - 0.3413193965 * lms.z,
              -0.0041960863 * lms.x - 0.7034186147 * lms.y + 1.7076147010 * lms.z);
}

// Oklab interpolation works on linear light: the stops are decoded from sRGB first and the mix is
// encoded back.
vec4 mix_stops(vec4 a, vec4 b, float f, uint color_space) {
  if (color_space != 1u) return mix(a, b, f);
  vec3 lab_a = srgb_to_oklab(pow(max(a.rgb, 0.0), vec3(2.2)));
  vec3 lab_b = srgb_to_oklab(pow(max(b.rgb, 0.0), vec3(2.2)));
  vec3 rgb = pow(max(oklab_to_srgb(mix(lab_a, lab_b, f)), 0.0), vec3(0.4545455));
  return vec4(rgb, mix(a.a, b.a, f));
}

// Stops at `at`: eight of (position, hsla).
vec4 gradient_color(float t, int at, uint stop_count, uint color_space) {
  int n = int(clamp(stop_count, 1u, 8u));
  if (t <= word_f(at)) return hsla_to_rgba(word_vec4(at + 1));
  int last = at + (n - 1) * 5;
  if (t >= word_f(last)) return hsla_to_rgba(word_vec4(last + 1));
  int i = 0;
  for (int k = 1; k < n - 1; ++k) {
    if (word_f(at + k * 5) <= t) i = k;
  }
  int j = min(n - 1, i + 1);
  float pos_i = word_f(at + i * 5);
  float pos_j = word_f(at + j * 5);
  float f = pos_i >= pos_j ? 0.0 : saturate((t - pos_i) / (pos_j - pos_i));
  return mix_stops(hsla_to_rgba(word_vec4(at + i * 5 + 1)), hsla_to_rgba(word_vec4(at + j * 5 + 1)), f, color_space);
}

// The fill's colour at p over `box`; `color` is the fill's own colour, already converted.
vec4 fill_color(vec2 p, vec4 box, int at, uint fill_type, vec4 color, bool checkerboard) {
  vec2 size = box.zw;
  vec2 q = p - (box.xy + size * 0.5);
  if (fill_type == 1u) {
    float angle = radians(fracs(word_f(at + 5) / 360.0) * 360.0 - 90.0);
    vec2 v = size.y < size.x ? vec2(cos(angle), sin(angle) * size.y / size.x)
                             : vec2(cos(angle) * size.x / size.y, sin(angle));
    float tau = dot(q, v) / length(v);
    float t = abs(v.y) < abs(v.x) ? (size.x / 2.0 + tau) / size.x : (size.y / 2.0 + tau) / size.y;
    return gradient_color(t, at + 8, word_u(at + 7), word_u(at + 6));
  }
  if (fill_type == 2u) {
    vec2 half_size = size * 0.5;
    float t = word_u(at + 90) != 0u ? length(q) / length(half_size) : length(q / half_size);
    return gradient_color(t, at + 50, word_u(at + 49), word_u(at + 48));
  }
  if (fill_type == 3u) {
    float h = word_f(at + 95);
    float a = fracs(h * 1.525902e-5) * 257.0;
    float b = h * 5.983931e-8;
    float period = a + b;
    const float kHalfRoot = 0.70710678;
    float z = dot(p - box.xy, vec2(kHalfRoot));
    float l = period * kHalfRoot;
    float u = fracs(z / l) * l;
    float delta = min(u, l - u) - b * kHalfRoot / 2.0;
    return vec4(color.rgb, color.a * saturate(0.5 - delta));
  }
  if (fill_type == 4u && checkerboard) {
    vec2 cell = floor((p - box.xy) / word_f(at + 100));
    return vec4(color.rgb, color.a * saturate(2.0 * fracs((cell.x + cell.y) / 2.0)));
  }
  return color;
}
