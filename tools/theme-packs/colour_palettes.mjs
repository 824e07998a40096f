// The published palettes of the built-in Velmor UI colour themes, one pack each, in file-name
// order. A palette is the background, the text colour, a dimmed text colour and the six terminal
// hues (orange, a surface, a primary and a link colour where the theme has its own); `exact`
// holds colours the theme fixes for a key outright.

const after = (name) => `Vantrel AI Chat, after the published ${name} palette`;

export const colourPacks = [
  {
    name: 'Adventure',
    author: after('Adventure'),
    themes: [
      { name: 'Adventure', mode: 'DARK', bg: '#040404', fg: '#feffff', comment: '#685656', red: '#d84a33',
        green: '#5da602', yellow: '#eebb6e', blue: '#417ab3', magenta: '#e5c499', cyan: '#bdcfe5',
        orange: '#d76b42', primary: '#eebb6e' },
      { name: 'Adventure Time', mode: 'DARK', bg: '#1f1d45', fg: '#f8dcc0', comment: '#4e7cbf', red: '#bd0013',
        green: '#4ab118', yellow: '#e7741e', blue: '#0f4ac6', magenta: '#665993', cyan: '#70a598',
        orange: '#fc5f5a', primary: '#1997c6', link: '#1997c6' },
    ],
  },
  {
    name: 'Alduin',
    author: after('Alduin'),
    themes: [
      { name: 'Alduin', mode: 'DARK', bg: '#1c1c1c', fg: '#dfdfaf', comment: '#878787', red: '#af5f5f',
        green: '#87875f', yellow: '#dfaf87', blue: '#87afaf', magenta: '#af8787', cyan: '#87afaf',
        orange: '#af875f', primary: '#af875f' },
    ],
  },
  {
    name: 'Asciinema',
    author: after('Asciinema'),
    themes: [
      { name: 'Asciinema', mode: 'DARK', bg: '#121314', fg: '#cccccc', comment: '#4d4d4d', red: '#dd3c69',
        green: '#4ebf22', yellow: '#ddaf3c', blue: '#26b0d7', magenta: '#b954e1', cyan: '#54e1b9' },
    ],
  },
  {
    name: 'Ayu Light',
    author: after('Ayu'),
    themes: [
      { name: 'Ayu Light', mode: 'LIGHT', bg: '#fcfcfc', fg: '#5c6166', comment: '#adaeb1', red: '#f07171',
        green: '#86b300', yellow: '#f2ae49', blue: '#399ee6', magenta: '#a37acc', cyan: '#4cbf99',
        orange: '#fa8d3e', primary: '#ff9940', surface: '#f3f4f5' },
      { name: 'Ayu Dark', mode: 'DARK', bg: '#0b0e14', fg: '#bfbdb6', comment: '#5a6378', red: '#d95757',
        green: '#aad94c', yellow: '#ffb454', blue: '#59c2ff', magenta: '#d2a6ff', cyan: '#95e6cb',
        orange: '#ff8f40', primary: '#e6b450', surface: '#11151c' },
    ],
  },
  {
    name: 'Catppuccin',
    author: after('Catppuccin'),
    themes: [
      { name: 'Catppuccin Latte', mode: 'LIGHT', bg: '#eff1f5', fg: '#4c4f69', comment: '#6c6f85', red: '#d20f39',
        green: '#40a02b', yellow: '#df8e1d', blue: '#1e66f5', magenta: '#8839ef', cyan: '#179299',
        orange: '#fe640b', primary: '#8839ef', surface: '#e6e9ef', border: '#ccd0da' },
      { name: 'Catppuccin Frappe', mode: 'DARK', bg: '#303446', fg: '#c6d0f5', comment: '#a5adce', red: '#e78284',
        green: '#a6d189', yellow: '#e5c890', blue: '#8caaee', magenta: '#ca9ee6', cyan: '#81c8be',
        orange: '#ef9f76', primary: '#ca9ee6', surface: '#292c3c', border: '#414559' },
      { name: 'Catppuccin Macchiato', mode: 'DARK', bg: '#24273a', fg: '#cad3f5', comment: '#a5adcb',
        red: '#ed8796', green: '#a6da95', yellow: '#eed49f', blue: '#8aadf4', magenta: '#c6a0f6',
        cyan: '#8bd5ca', orange: '#f5a97f', primary: '#c6a0f6', surface: '#1e2030', border: '#363a4f' },
      { name: 'Catppuccin Mocha', mode: 'DARK', bg: '#1e1e2e', fg: '#cdd6f4', comment: '#a6adc8', red: '#f38ba8',
        green: '#a6e3a1', yellow: '#f9e2af', blue: '#89b4fa', magenta: '#cba6f7', cyan: '#94e2d5',
        orange: '#fab387', primary: '#cba6f7', surface: '#181825', border: '#313244' },
    ],
  },
  {
    name: 'Everforest',
    author: after('Everforest'),
    themes: [
      { name: 'Everforest Light', mode: 'LIGHT', bg: '#fdf6e3', fg: '#5c6a72', comment: '#939f91', red: '#f85552',
        green: '#8da101', yellow: '#dfa000', blue: '#3a94c5', magenta: '#df69ba', cyan: '#35a77c',
        orange: '#f57d26', primary: '#8da101', surface: '#f4f0d9', border: '#e6e2cc' },
      { name: 'Everforest Dark', mode: 'DARK', bg: '#2d353b', fg: '#d3c6aa', comment: '#859289', red: '#e67e80',
        green: '#a7c080', yellow: '#dbbc7f', blue: '#7fbbb3', magenta: '#d699b6', cyan: '#83c092',
        orange: '#e69875', primary: '#a7c080', surface: '#343f44', border: '#475258' },
    ],
  },
  {
    name: 'Fahrenheit',
    author: after('Fahrenheit'),
    themes: [
      { name: 'Fahrenheit', mode: 'DARK', bg: '#000000', fg: '#ffffce', comment: '#979797', red: '#cda074',
        green: '#9e744d', yellow: '#fecf75', blue: '#720102', magenta: '#734c4d', cyan: '#979797',
        orange: '#fd9f4d', primary: '#fd9f4d', link: '#fecf75' },
    ],
  },
  {
    name: 'Flexoki',
    author: after('Flexoki'),
    themes: [
      { name: 'Flexoki Light', mode: 'LIGHT', bg: '#fffcf0', fg: '#100f0f', comment: '#6f6e69', red: '#af3029',
        green: '#66800b', yellow: '#ad8301', blue: '#205ea6', magenta: '#a02f6f', cyan: '#24837b',
        orange: '#bc5215', surface: '#f2f0e5', border: '#dad8ce' },
      { name: 'Flexoki Dark', mode: 'DARK', bg: '#100f0f', fg: '#cecdc3', comment: '#878580', red: '#d14d41',
        green: '#879a39', yellow: '#d0a215', blue: '#4385be', magenta: '#ce5d97', cyan: '#3aa99f',
        orange: '#da702c', surface: '#1c1b1a', border: '#343331' },
    ],
  },
  {
    name: 'Gruvbox',
    author: after('Gruvbox'),
    themes: [
      { name: 'Gruvbox Light', mode: 'LIGHT', bg: '#fbf1c7', fg: '#3c3836', comment: '#928374', red: '#9d0006',
        green: '#79740e', yellow: '#b57614', blue: '#076678', magenta: '#8f3f71', cyan: '#427b58',
        orange: '#af3a03', surface: '#f2e5bc', border: '#d5c4a1' },
      { name: 'Gruvbox Dark', mode: 'DARK', bg: '#282828', fg: '#ebdbb2', comment: '#928374', red: '#fb4934',
        green: '#b8bb26', yellow: '#fabd2f', blue: '#83a598', magenta: '#d3869b', cyan: '#8ec07c',
        orange: '#fe8019', primary: '#fe8019', surface: '#32302f', border: '#504945' },
    ],
  },
  {
    name: 'Harper',
    author: after('Harper'),
    themes: [
      { name: 'Harper', mode: 'DARK', bg: '#010101', fg: '#a8a49d', comment: '#726e6a', red: '#f8b63f',
        green: '#7fb5e1', yellow: '#d6da25', blue: '#489e48', magenta: '#b296c6', cyan: '#f5bfd7',
        primary: '#f8b63f', link: '#7fb5e1' },
    ],
  },
  {
    name: 'Hybrid',
    author: after('Hybrid'),
    themes: [
      { name: 'Hybrid Light', mode: 'LIGHT', bg: '#f5f5f5', fg: '#1d1f21', comment: '#707880', red: '#a54242',
        green: '#8c9440', yellow: '#de935f', blue: '#5f819d', magenta: '#85678f', cyan: '#5e8d87',
        surface: '#e8e8e8' },
      { name: 'Hybrid Dark', mode: 'DARK', bg: '#1d1f21', fg: '#c5c8c6', comment: '#707880', red: '#cc6666',
        green: '#b5bd68', yellow: '#f0c674', blue: '#81a2be', magenta: '#b294bb', cyan: '#8abeb7',
        orange: '#de935f', surface: '#282a2e', border: '#373b41' },
    ],
  },
  {
    name: 'Jellybeans',
    author: after('Jellybeans'),
    themes: [
      { name: 'Jellybeans', mode: 'DARK', bg: '#151515', fg: '#e8e8d3', comment: '#888888', red: '#cf6a4c',
        green: '#99ad6a', yellow: '#fad07a', blue: '#8197bf', magenta: '#c6b6ee', cyan: '#8fbfdc',
        orange: '#ffb964' },
    ],
  },
  {
    name: 'Kibble',
    author: after('Kibble'),
    themes: [
      { name: 'Kibble', mode: 'DARK', bg: '#0e100a', fg: '#f7f7f7', comment: '#5a5a5a', red: '#c70031',
        green: '#29cf13', yellow: '#d8e30e', blue: '#3449d1', magenta: '#8400ff', cyan: '#0798ab',
        link: '#97a4f7' },
    ],
  },
  {
    name: 'Matrix',
    author: after('Matrix'),
    themes: [
      { name: 'Matrix', mode: 'DARK', bg: '#0f191c', fg: '#8fd98c', comment: '#4f8a52', red: '#23755a',
        green: '#82d967', yellow: '#ffd700', blue: '#3f5242', magenta: '#409931', cyan: '#50b45a',
        primary: '#82d967', link: '#50b45a' },
    ],
  },
  {
    name: 'Mellifluous',
    author: after('Mellifluous'),
    themes: [
      { name: 'Mellifluous Light', mode: 'LIGHT', bg: '#f2efe9', fg: '#2a2a2a', comment: '#8a8278', red: '#b54d4d',
        green: '#6f7d4a', yellow: '#a9792f', blue: '#5a6f9f', magenta: '#8a5f8a', cyan: '#4f7f7f',
        primary: '#a47a4f', surface: '#e8e4dc' },
      { name: 'Mellifluous Dark', mode: 'DARK', bg: '#1a1a1a', fg: '#dadada', comment: '#5b5b5b', red: '#d29393',
        green: '#b3b393', yellow: '#cbaa89', blue: '#a8a1be', magenta: '#b39fb0', cyan: '#9fb5b5',
        orange: '#ffa173', primary: '#c0af8c', surface: '#212121' },
    ],
  },
  {
    name: 'Molokai',
    author: after('Molokai'),
    themes: [
      { name: 'Molokai Light', mode: 'LIGHT', bg: '#fafafa', fg: '#272822', comment: '#75715e', red: '#d0105d',
        green: '#679c00', yellow: '#998f2f', blue: '#0089b3', magenta: '#7c4dff', cyan: '#00a89a',
        orange: '#cf7000', primary: '#d0105d' },
      { name: 'Molokai Dark', mode: 'DARK', bg: '#1b1d1e', fg: '#f8f8f2', comment: '#7e8e91', red: '#f92672',
        green: '#a6e22e', yellow: '#e6db74', blue: '#66d9ef', magenta: '#ae81ff', cyan: '#66d9ef',
        orange: '#fd971f', primary: '#f92672', surface: '#232526' },
    ],
  },
  {
    name: 'Solarized',
    author: after('Solarized'),
    themes: [
      { name: 'Solarized Light', mode: 'LIGHT', bg: '#fdf6e3', fg: '#657b83', comment: '#93a1a1', red: '#dc322f',
        green: '#859900', yellow: '#b58900', blue: '#268bd2', magenta: '#d33682', cyan: '#2aa198',
        orange: '#cb4b16', surface: '#eee8d5' },
      { name: 'Solarized Dark', mode: 'DARK', bg: '#002b36', fg: '#839496', comment: '#586e75', red: '#dc322f',
        green: '#859900', yellow: '#b58900', blue: '#268bd2', magenta: '#d33682', cyan: '#2aa198',
        orange: '#cb4b16', surface: '#073642' },
    ],
  },
  {
    name: 'Spaceduck',
    author: after('Spaceduck'),
    themes: [
      { name: 'Spaceduck', mode: 'DARK', bg: '#0f111b', fg: '#ecf0c1', comment: '#686f9a', red: '#e33400',
        green: '#5ccc96', yellow: '#f2ce00', blue: '#00a3cc', magenta: '#ce6f8f', cyan: '#7a5ccc',
        orange: '#e39400', primary: '#7a5ccc', surface: '#16172d', border: '#30365f' },
    ],
  },
  {
    name: 'Tokyo',
    author: after('Tokyo Night'),
    themes: [
      { name: 'Tokyo Night', mode: 'DARK', bg: '#1a1b26', fg: '#c0caf5', comment: '#565f89', red: '#f7768e',
        green: '#9ece6a', yellow: '#e0af68', blue: '#7aa2f7', magenta: '#bb9af7', cyan: '#7dcfff',
        orange: '#ff9e64', surface: '#16161e', border: '#292e42' },
      { name: 'Tokyo Storm', mode: 'DARK', bg: '#24283b', fg: '#c0caf5', comment: '#565f89', red: '#f7768e',
        green: '#9ece6a', yellow: '#e0af68', blue: '#7aa2f7', magenta: '#bb9af7', cyan: '#7dcfff',
        orange: '#ff9e64', surface: '#1f2335', border: '#292e42' },
      { name: 'Tokyo Moon', mode: 'DARK', bg: '#222436', fg: '#c8d3f5', comment: '#636da6', red: '#ff757f',
        green: '#c3e88d', yellow: '#ffc777', blue: '#82aaff', magenta: '#c099ff', cyan: '#86e1fc',
        orange: '#ff966c', surface: '#1e2030', border: '#2f334d' },
    ],
  },
  {
    name: 'Twilight',
    author: after('Twilight'),
    themes: [
      { name: 'Twilight', mode: 'DARK', bg: '#141414', fg: '#f7f7f7', comment: '#5f5a60', red: '#cf6a4c',
        green: '#8f9d6a', yellow: '#f9ee98', blue: '#7587a6', magenta: '#9b859d', cyan: '#afc4db',
        orange: '#cda869', primary: '#cda869' },
    ],
  },
  {
    name: 'macOS Classic',
    author: after('classic desktop'),
    themes: [
      { name: 'macOS Classic Light', mode: 'LIGHT', bg: '#f9f9f9', fg: '#000000', comment: '#808080',
        red: '#d21f07', green: '#319a00', yellow: '#b59a00', blue: '#0060de', magenta: '#9a3fc2', cyan: '#008fa3',
        orange: '#d76a00',
        exact: {
          primary: '#0060deff', primary_foreground: '#ffffffff', secondary: '#e0e0e0ff', danger: '#d21f07ff',
          warning: '#b59a00ff', success: '#319a00ff', muted: '#eaeaeaff', link: '#0060deff', background: '#f9f9f9ff',
          foreground: '#000000ff', border: '#d2d2d2ff', selection: '#0060de4d', sidebar: '#f3f3f3ff',
          title_bar: '#fefefeff',
        } },
      { name: 'macOS Classic Dark', mode: 'DARK', bg: '#131313', fg: '#dedede', comment: '#8a8a8a',
        red: '#ff5257', green: '#30d158', yellow: '#ffc600', blue: '#077cfd', magenta: '#bf5af2', cyan: '#5ac8f5',
        orange: '#ff9f0a',
        exact: {
          primary: '#077cfdff', primary_foreground: '#f2f9ffff', secondary: '#353535ff', danger: '#ff5257ff',
          warning: '#ffc600ff', success: '#30d158ff', muted: '#202020ff', link: '#419cffff', background: '#131313ff',
          foreground: '#dededeff', border: '#303030ff', selection: '#3f638b4d', sidebar: '#171717ff',
          title_bar: '#1c1c1eff',
        } },
    ],
  },
];
