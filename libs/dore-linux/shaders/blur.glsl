// The backdrop blur of glass, on a quarter-size image, as two passes of a 27-tap Gaussian.
// The horizontal pass (HORIZONTAL defined) samples the full-size backdrop bilinearly at the
// centre of each quarter-size texel, quantised to 8 bits, and keeps float sums; the vertical pass
// sums those rows. Both wrap around the edges.

uniform float u_sigma;
uniform ivec2 u_output_size;

#ifdef VERTEX_SHADER
void main() {
  // One triangle covering the viewport.
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
  no_clip();
}
#endif

#ifdef FRAGMENT_SHADER
uniform sampler2D blur_source;
out vec4 out_color;

float tap_weight(int k, float sigma) { return exp(-float(k * k) / (2.0 * sigma * sigma)); }

void main() {
  float sigma = max(u_sigma, 0.0001);
  float total = 0.0;
  for (int k = -13; k <= 13; ++k) total += tap_weight(k, sigma);
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int k = -13; k <= 13; ++k) {
#ifdef HORIZONTAL
    vec2 at = (vec2(pixel + ivec2(k, 0)) + 0.5) / vec2(u_output_size);
    vec4 texel = floor(texture(blur_source, at) * 255.0) / 255.0;
#else
    int row = (pixel.y + k) % u_output_size.y;
    if (row < 0) row += u_output_size.y;
    vec4 texel = texelFetch(blur_source, ivec2(pixel.x, row), 0);
#endif
    sum += texel * (tap_weight(k, sigma) / total);
  }
  out_color = sum;
}
#endif
