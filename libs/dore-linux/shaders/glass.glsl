// Glass: the blurred backdrop refracted through a rounded slab, with chromatic aberration, rim
// light, tint, saturation and noise, or simply frosted. The fragment stage reads its record
// (52 words) itself.

uniform sampler2D t_sprite;

#ifdef VERTEX_SHADER
flat out int v_record;
out vec2 v_position;
out vec2 v_uv;

void main() {
  int at = (u_first_instance + gl_InstanceID) * 52;
  v_record = at;
  vec4 bounds = word_vec4(at + 2);
  vec2 p = bounds.xy + quad_corner(gl_VertexID) * bounds.zw;
  vec2 drawn = transform_point(p, at + 46);
  v_position = p;
  v_uv = drawn / global_viewport_size;
  gl_Position = to_clip(drawn);
  no_clip();
}
#endif

#ifdef FRAGMENT_SHADER
flat in int v_record;
in vec2 v_position;
in vec2 v_uv;
out vec4 out_color;

const vec3 kLumaWeights = vec3(0.299, 0.587, 0.114);

// The blurred backdrop at a screen coordinate (y downward); the texture holds rows bottom first.
vec4 backdrop(vec2 uv) { return texture(t_sprite, vec2(uv.x, 1.0 - uv.y)); }

vec3 tint_blend(vec3 c, vec4 tint, float k_t) {
  if (k_t <= 0.001) return c;
  if (dot(tint.rgb, kLumaWeights) < 0.5) return mix(c, 2.0 * tint.rgb * c, k_t);
  return mix(c, 1.0 - (1.0 - c) * (1.0 - tint.rgb), k_t);
}

vec3 saturate_color(vec3 c, float saturation) {
  float l = dot(c, kLumaWeights);
  return saturate(l + saturation * (c - l));
}

float hash(vec2 v) { return fract(sin(dot(v, vec2(127.1, 311.7))) * 43758.55); }

vec3 add_noise(vec3 c, vec2 p, float amount, float scale) {
  if (amount > 0.0) {
    vec2 cell = floor(p * 0.3);
    vec2 fr = p * 0.3 - cell;
    vec2 s = fr * fr * (3.0 - 2.0 * fr);
    float n = mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), s.x), mix(hash(cell + vec2(0.0, 1.0)), hash(cell + vec2(1.0, 1.0)), s.x), s.y);
    c += (n - 0.5) * amount * scale;
  }
  return saturate(c);
}

void main() {
  int at = v_record;
  uint glass_type = word_u(at + 1);
  vec4 bounds = word_vec4(at + 2);
  vec4 radii = word_vec4(at + 19);
  vec4 clip = word_vec4(at + 23);
  vec4 tint = hsla_to_rgba(word_vec4(at + 27));
  float saturation = word_f(at + 32);
  float brightness = word_f(at + 33);
  float noise_amount = word_f(at + 34);
  float light_angle = word_f(at + 35);
  float tint_opacity = word_f(at + 36);
  float chromatic_aberration = word_f(at + 37);
  float thickness = word_f(at + 38);
  float refractive_index = word_f(at + 39);
  float light_intensity = word_f(at + 40);
  float outline_intensity = word_f(at + 41);
  float ambient_strength = word_f(at + 42);
  float white_overlay = word_f(at + 43);
  float superellipse = word_f(at + 44);
  float background_zoom = word_f(at + 45);
  vec2 p = v_position;
  vec2 viewport = global_viewport_size;

  float k_clip = 1.0;
  if (clip.x >= -5000.0) k_clip = saturate(min(min(p.x - clip.x, p.y - clip.y), min(clip.x + clip.z - p.x, clip.y + clip.w - p.y)) + 0.5);
  vec2 clamp_low = vec2(-1e30);
  vec2 clamp_high = vec2(1e30);
  if (clip.x > -5000.0) {
    clamp_low = clip.xy / viewport;
    clamp_high = (clip.xy + clip.zw) / viewport;
  }
  if (k_clip < 0.001) discard;

  vec4 r = min(radii, vec4(min(bounds.z, bounds.w) / 2.0));
  float d = rounded_box_distance(p, bounds, r, superellipse);
  float a_shape = (1.0 - smooth01(saturate((d + 1.5) / 3.0))) * k_clip;
  if (a_shape < 0.001) discard;
  float k_t = tint.a * tint_opacity;

  if (glass_type == 1u) {
    vec3 c = backdrop(clamp(v_uv, clamp_low, clamp_high)).rgb;
    c = saturate_color(c, saturation);
    c = brightness * c;
    c = tint_blend(c, tint, k_t);
    c = add_noise(c, p, noise_amount, 0.02);
    out_color = vec4(c, a_shape);
    return;
  }

  vec2 origin = transform_point(bounds.xy, at + 46) / viewport;
  vec2 uv_zoom = background_zoom != 1.0 ? origin + (v_uv - origin) / background_zoom : v_uv;

  float h;
  if (d >= 0.0 || thickness <= 0.0) {
    h = 0.0;
  } else if (d < -thickness) {
    h = thickness;
  } else {
    h = sqrt(max(thickness * thickness - (d + thickness) * (d + thickness), 0.0));
  }
  float slope = saturate((d + thickness) / max(thickness, 0.001));
  vec2 gradient = screen_gradient(d);
  vec3 n = normalize(vec3(gradient * slope, sqrt(1.0 - slope * slope)));

  float eta = 1.0 / refractive_index;
  float kappa = 1.0 - eta * eta * (1.0 - n.z * n.z);
  vec3 ray = kappa >= 0.0 ? eta * vec3(0.0, 0.0, -1.0) - (sqrt(kappa) - eta * n.z) * n : vec3(0.0);
  vec2 offset = ray.xy * (8.0 * thickness + h) / max(abs(ray.z), 0.001);

  vec3 c = backdrop(clamp(v_uv + offset / viewport, clamp_low, clamp_high)).rgb;
  float red = backdrop(clamp(uv_zoom + offset * (1.0 + chromatic_aberration / 2.0) / viewport, clamp_low, clamp_high)).r;
  float blue = backdrop(clamp(uv_zoom + offset * (1.0 - chromatic_aberration / 2.0) / viewport, clamp_low, clamp_high)).b;
  c.r = mix(c.r, red, 0.3);
  c.b = mix(c.b, blue, 0.3);
  vec3 c0 = c;
  c = tint_blend(c, tint, k_t);

  float rho = saturate((1.0 - (thickness > 0.0 ? h / thickness : 0.0)) * 1.111);
  float edge = saturate((thickness - 5.0) / 2.0);
  float falloff = 1.0 / (1.0 + 0.3955556 * d * d);
  if (rho >= 0.01 && edge >= 0.01 && falloff >= 0.01 && light_intensity >= 0.01) {
    vec2 light = vec2(cos(light_angle), -sin(light_angle));
    float diffuse = max(dot(n.xy, light), 0.0) + 0.8 * max(dot(n.xy, -light), 0.0);
    float l = dot(c0, kLumaWeights);
    float mx = max(c0.r, max(c0.g, c0.b));
    float tone = (2.5 * l / (2.5 * l + 1.0)) * (2.5 * mx / (2.5 * mx + 1.0));
    vec3 tinted = 1.0 + tone * (c0 / max(l, 0.001) - 1.0);
    vec3 highlight = (tinted * 0.7 * diffuse * diffuse * light_intensity * 2.0 + tinted * ambient_strength * 0.4) *
                     falloff * edge * rho;
    c += highlight * outline_intensity;
  }

  c = saturate_color(c, saturation);
  if (white_overlay > 0.0) c = mix(c, vec3(1.0), white_overlay);
  c = brightness * c;
  c = add_noise(c, p, noise_amount, 0.005);

  float a = (1.0 - smooth01(saturate((d + 2.0) / 2.0))) * k_clip;
  vec4 b = backdrop(v_uv);
  out_color = vec4(mix(b.rgb, c, a), max(a_shape, a));
}
#endif
