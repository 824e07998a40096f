// Colour arithmetic for the pack generator: "#rrggbb" / "#rrggbbaa" texts in, "#rrggbbaa" out.

export function parse(hex) {
  const m = /^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$/.exec(hex);
  if (!m) throw new Error(`not a colour: ${hex}`);
  const v = parseInt(m[1], 16);
  return { r: (v >> 16) & 255, g: (v >> 8) & 255, b: v & 255, a: m[2] ? parseInt(m[2], 16) : 255 };
}

function byte(x) {
  return Math.max(0, Math.min(255, Math.round(x)));
}

export function format({ r, g, b, a }) {
  return '#' + [r, g, b, a].map((x) => byte(x).toString(16).padStart(2, '0')).join('');
}

// `from` (t = 0) to `to` (t = 1), channel by channel; alpha stays that of `from`.
export function mix(from, to, t) {
  const a = parse(from);
  const b = parse(to);
  return format({ r: a.r + (b.r - a.r) * t, g: a.g + (b.g - a.g) * t, b: a.b + (b.b - a.b) * t, a: a.a });
}

export function withAlpha(hex, alpha) {
  return format({ ...parse(hex), a: alpha });
}

export function opaque(hex) {
  return withAlpha(hex, 255);
}

function luminance(hex) {
  const { r, g, b } = parse(hex);
  const lin = (c) => {
    c /= 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

export function contrast(a, b) {
  const [x, y] = [luminance(a) + 0.05, luminance(b) + 0.05];
  return Math.max(x, y) / Math.min(x, y);
}

// Text on `hex`: white, or `dark` where white would read worse.
export function readableOn(hex, dark = '#000000') {
  return opaque(contrast(hex, '#ffffff') >= contrast(hex, dark) ? '#ffffff' : dark);
}
