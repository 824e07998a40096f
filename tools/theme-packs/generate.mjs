// Writes the built-in colour-theme packs (libs/theme/velmor_ui/packs) and syntax-theme packs
// (libs/syntax/syntax_theme/packs) from the palettes in colour_palettes.mjs and
// syntax_palettes.mjs. The output is checked in; run this after changing a palette:
//
//   node tools/theme-packs/generate.mjs
//
// Every colour is written "#rrggbbaa". A colour theme gets all 104 keys, derived from its
// palette unless the palette fixes a key outright. A syntax theme leaves its twenty colours null
// and sets the capture styles of its pack's tier.
import { mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { contrast, mix, opaque, readableOn, withAlpha } from './colour.mjs';
import { colourPacks } from './colour_palettes.mjs';
import { syntaxPacks } from './syntax_palettes.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// ---- Colour themes ----

// The keys in declared order.
const COLOUR_KEYS = [
  'primary', 'secondary', 'danger', 'warning', 'success', 'muted', 'link', 'background', 'foreground', 'border',
  'accent', 'accent_foreground', 'muted_foreground', 'popover', 'popover_foreground', 'ring', 'input',
  'primary_foreground', 'secondary_foreground', 'selection', 'caret', 'overlay', 'danger_foreground',
  'success_foreground', 'warning_foreground', 'info', 'info_foreground', 'primary_hover', 'primary_active',
  'secondary_hover', 'secondary_active', 'danger_hover', 'danger_active', 'warning_hover', 'warning_active',
  'success_hover', 'success_active', 'info_hover', 'info_active', 'link_hover', 'link_active', 'scrollbar',
  'scrollbar_thumb', 'scrollbar_thumb_hover', 'title_bar', 'title_bar_border', 'window_border', 'panel', 'list',
  'list_active', 'list_active_border', 'list_even', 'list_hover', 'list_head', 'tab', 'tab_active',
  'tab_active_foreground', 'tab_bar', 'tab_bar_segmented', 'tab_foreground', 'sidebar', 'sidebar_border',
  'sidebar_foreground', 'sidebar_accent', 'sidebar_accent_foreground', 'sidebar_primary',
  'sidebar_primary_foreground', 'table_row_border', 'table_head', 'table_head_foreground', 'table', 'table_active',
  'table_active_border', 'table_even', 'table_foot', 'table_foot_foreground', 'table_hover', 'accordion',
  'accordion_hover', 'group_box', 'group_box_foreground', 'progress_bar', 'skeleton', 'slider_bar', 'slider_thumb',
  'switch', 'switch_thumb', 'drag_border', 'drop_target', 'description_list_label',
  'description_list_label_foreground', 'tiles', 'red', 'red_light', 'green', 'green_light', 'blue', 'blue_light',
  'yellow', 'yellow_light', 'magenta', 'magenta_light', 'cyan', 'cyan_light',
];

function colourTheme(p) {
  const dark = p.mode === 'DARK';
  const bg = opaque(p.bg);
  const fg = opaque(p.fg);
  // Neutral surfaces step from the background toward the text colour.
  const tint = (t) => mix(bg, fg, t);
  const c = { ...p, ...p.exact };
  const primary = opaque(c.primary ?? p.blue);
  const red = opaque(p.red), green = opaque(p.green), yellow = opaque(p.yellow);
  const blue = opaque(p.blue), magenta = opaque(p.magenta), cyan = opaque(p.cyan);
  const surface = opaque(p.surface ?? tint(dark ? 0.05 : 0.035));
  const border = opaque(c.border ?? tint(dark ? 0.16 : 0.14));
  const accent = tint(dark ? 0.1 : 0.07);
  // Dimmed text stays readable: a palette's comment colour only where it keeps a 3:1 contrast.
  const comment = p.comment && contrast(p.comment, bg) >= 3 ? opaque(p.comment) : null;
  const mutedFg = comment ?? tint(0.7);
  // Hover and active move toward the text colour: lighter on dark themes, darker on light ones.
  const hover = (x) => mix(x, fg, 0.12);
  const active = (x) => mix(x, fg, 0.22);
  const light = (x) => mix(x, bg, 0.7);
  // Text on coloured fills: white, or the theme's darkest colour.
  const ink = dark ? bg : fg;
  const onPrimary = readableOn(primary, ink);
  const secondary = c.secondary ?? tint(dark ? 0.14 : 0.1);

  const t = {
    primary,
    secondary,
    danger: red,
    warning: yellow,
    success: green,
    muted: c.muted ?? surface,
    link: opaque(c.link ?? blue),
    background: bg,
    foreground: fg,
    border,
    accent,
    accent_foreground: fg,
    muted_foreground: mutedFg,
    popover: dark ? tint(0.04) : mix(bg, '#ffffff', 0.7),
    popover_foreground: fg,
    ring: primary,
    input: border,
    primary_foreground: onPrimary,
    secondary_foreground: fg,
    selection: withAlpha(primary, 0x4d),
    caret: primary,
    overlay: withAlpha('#000000', dark ? 0x80 : 0x40),
    danger_foreground: readableOn(red, ink),
    success_foreground: readableOn(green, ink),
    warning_foreground: readableOn(yellow, ink),
    info: cyan,
    info_foreground: readableOn(cyan, ink),
    primary_hover: hover(primary),
    primary_active: active(primary),
    secondary_hover: mix(secondary, fg, 0.06),
    secondary_active: mix(secondary, fg, 0.12),
    danger_hover: hover(red),
    danger_active: active(red),
    warning_hover: hover(yellow),
    warning_active: active(yellow),
    success_hover: hover(green),
    success_active: active(green),
    info_hover: hover(cyan),
    info_active: active(cyan),
    link_hover: hover(opaque(c.link ?? blue)),
    link_active: active(opaque(c.link ?? blue)),
    scrollbar: withAlpha(bg, 0),
    scrollbar_thumb: withAlpha(fg, 0x33),
    scrollbar_thumb_hover: withAlpha(fg, 0x55),
    title_bar: surface,
    title_bar_border: border,
    window_border: border,
    panel: dark ? tint(0.03) : mix(bg, '#ffffff', 0.5),
    list: bg,
    list_active: withAlpha(primary, 0x26),
    list_active_border: primary,
    list_even: tint(0.02),
    list_hover: accent,
    list_head: surface,
    tab: withAlpha(bg, 0),
    tab_active: bg,
    tab_active_foreground: fg,
    tab_bar: surface,
    tab_bar_segmented: secondary,
    tab_foreground: mutedFg,
    sidebar: surface,
    sidebar_border: border,
    sidebar_foreground: fg,
    sidebar_accent: accent,
    sidebar_accent_foreground: fg,
    sidebar_primary: primary,
    sidebar_primary_foreground: onPrimary,
    table_row_border: border,
    table_head: surface,
    table_head_foreground: mutedFg,
    table: bg,
    table_active: withAlpha(primary, 0x26),
    table_active_border: primary,
    table_even: tint(0.02),
    table_foot: surface,
    table_foot_foreground: mutedFg,
    table_hover: accent,
    accordion: bg,
    accordion_hover: accent,
    group_box: surface,
    group_box_foreground: fg,
    progress_bar: primary,
    skeleton: secondary,
    slider_bar: primary,
    slider_thumb: dark ? fg : '#ffffffff',
    switch: tint(dark ? 0.25 : 0.2),
    switch_thumb: '#ffffffff',
    drag_border: primary,
    drop_target: withAlpha(primary, 0x1a),
    description_list_label: surface,
    description_list_label_foreground: mutedFg,
    tiles: surface,
    red,
    red_light: light(red),
    green,
    green_light: light(green),
    blue,
    blue_light: light(blue),
    yellow,
    yellow_light: light(yellow),
    magenta,
    magenta_light: light(magenta),
    cyan,
    cyan_light: light(cyan),
  };
  Object.assign(t, p.exact ?? {});

  const out = { name: p.name, theme_mode: p.mode };
  for (const key of COLOUR_KEYS) {
    if (!/^#[0-9a-f]{8}$/.test(t[key])) throw new Error(`${p.name}: bad ${key} ${t[key]}`);
    out[key] = t[key];
  }
  return out;
}

// ---- Syntax themes ----

const THEME_COLOURS = [
  'color', 'background', 'active_line_background', 'line_number_color', 'line_number_active_color',
  'notice_color', 'notice_background', 'notice_border', 'danger_color', 'danger_background', 'danger_border',
  'warning_color', 'warning_background', 'warning_border', 'success_color', 'success_background', 'success_border',
  'hint_color', 'hint_background', 'hint_border',
];
const STYLE_KEYS = [
  'attribute', 'boolean', 'comment', 'comment_doc', 'constant', 'constructor', 'embedded', 'emphasis',
  'emphasis_strong', 'enum', 'function', 'hint', 'keyword', 'label', 'link_text', 'link_uri', 'number', 'operator',
  'predictive', 'preproc', 'primary', 'property', 'punctuation', 'punctuation_bracket', 'punctuation_delimiter',
  'punctuation_list_marker', 'punctuation_special', 'string', 'string_escape', 'string_regex', 'string_special',
  'string_special_symbol', 'tag', 'tag_doctype', 'text_literal', 'title', 'type', 'variable', 'variable_special',
  'variant',
];

// The capture keys each tier sets; every tier holds the ones before it.
const CORE = ['comment', 'constant', 'keyword', 'number', 'string', 'tag'];
const T1 = [...CORE, 'function', 'property', 'type', 'variable'];
const TIERS = {
  T0: CORE,
  T1,
  T1p: [...T1, 'boolean', 'punctuation'],
  T2: [...T1, 'boolean', 'punctuation', 'attribute', 'constructor', 'operator'],
};
TIERS.T3 = [...TIERS.T2, 'link_text', 'link_uri', 'title'];
TIERS.T4 = [...TIERS.T3, 'embedded', 'emphasis'];
TIERS.T5 = [...TIERS.T4, 'enum', 'variant', 'label'];
TIERS.T6 = [...TIERS.T5, 'primary', 'predictive', 'hint', 'preproc'];

function style(color, font_style = null, font_weight = null) {
  return { color: color === null ? null : opaque(color), font_style, font_weight };
}

function roleStyle(key, theme) {
  // Only the palette's own roles: a plain object would answer `constructor` itself.
  const c = Object.fromEntries(Object.entries(theme.c));
  Object.setPrototypeOf(c, null);
  switch (key) {
    case 'comment': return style(c.comment, theme.italicComments ? 'ITALIC' : null);
    case 'keyword':
      return style(c.keyword, theme.italicKeywords ? 'ITALIC' : null, theme.keywordWeight ?? null);
    case 'boolean': return style(c.boolean ?? c.constant);
    case 'attribute': return style(c.attribute ?? c.type);
    case 'constructor': return style(c.constructor ?? c.type);
    case 'operator': return style(c.operator ?? c.punctuation);
    case 'link_text': return style(c.link ?? c.function, 'NORMAL');
    case 'link_uri': return style(c.link_uri ?? c.string, 'ITALIC');
    case 'title': return style(c.title ?? c.keyword, null, theme.titleWeight ?? null);
    case 'embedded': return style(c.embedded ?? c.variable);
    case 'emphasis': return style(null, 'ITALIC');
    case 'enum': return style(c.type);
    case 'variant': return style(c.constant);
    case 'label': return style(c.label ?? c.tag);
    case 'primary': return style(c.variable);
    case 'predictive': return style(c.comment, 'ITALIC');
    case 'hint': return style(c.comment);
    case 'preproc': return style(c.preproc ?? c.keyword);
    default:
      if (!c[key]) throw new Error(`${theme.name}: no colour for ${key}`);
      return style(c[key]);
  }
}

function syntaxTheme(theme, tier) {
  const styles = {};
  if (tier === 'exact') {
    for (const [key, [color, font_style = null, font_weight = null]] of Object.entries(theme.exact))
      styles[key] = { color, font_style, font_weight };
  } else {
    for (const key of TIERS[tier]) styles[key] = roleStyle(key, theme);
  }
  const out = { name: theme.name, theme_mode: theme.mode };
  for (const key of THEME_COLOURS) out[key] = null;
  for (const key of STYLE_KEYS) out[key] = styles[key] ?? null;
  for (const key of Object.keys(styles)) if (!STYLE_KEYS.includes(key)) throw new Error(`unknown key ${key}`);
  return out;
}

// ---- Output ----

function writePacks(dir, packs) {
  mkdirSync(dir, { recursive: true });
  for (const file of readdirSync(dir)) if (file.endsWith('.json')) rmSync(join(dir, file));
  for (const { file, pack } of packs) writeFileSync(join(dir, `${file}.json`), JSON.stringify(pack, null, 2) + '\n');
}

writePacks(
  join(root, 'libs/theme/velmor_ui/packs'),
  colourPacks.map((p) => ({
    file: p.name,
    pack: { name: p.name, author: p.author, url: null, polychromies: p.themes.map(colourTheme) },
  })),
);
writePacks(
  join(root, 'libs/syntax/syntax_theme/packs'),
  syntaxPacks.map((p) => ({
    file: p.file,
    pack: { name: p.name, author: p.author, url: null, syntax_themes: p.themes.map((t) => syntaxTheme(t, p.tier)) },
  })),
);
