// Key hints in the words of the platform the page runs on, written from accelerators in the
// shell's notation ("CommandOrControl+Shift+Comma"): ⌘ on a Mac, Ctrl everywhere else.

interface PlatformHints {
  platform: string;
  userAgentData?: { platform: string };
}

/** True on a Mac, where the Command key does what Ctrl does elsewhere. */
export function runsOnMac(nav: PlatformHints = navigator): boolean {
  return /^(mac|iphone|ipad)/i.test(nav.userAgentData?.platform ?? nav.platform);
}

/**
 * How a hint is written on a Mac, as the product writes it in each place: "⌘1", "⌘ K",
 * "Shift + Command + ," and "Command-Shift-X". Elsewhere all read "Ctrl+Shift+X".
 */
export type HintStyle = 'glyphs' | 'spacedGlyphs' | 'words' | 'menuWords';

const MAC_STYLES: Record<
  HintStyle,
  { glyphs: boolean; between: string; beforeKey: string; appleOrder: boolean }
> = {
  glyphs: { glyphs: true, between: '', beforeKey: '', appleOrder: true },
  spacedGlyphs: { glyphs: true, between: '', beforeKey: ' ', appleOrder: true },
  words: { glyphs: false, between: ' + ', beforeKey: ' + ', appleOrder: true },
  menuWords: { glyphs: false, between: '-', beforeKey: '-', appleOrder: false },
};

interface Modifier {
  mac: string;
  macGlyph: string;
  other: string;
  /** Macs list modifiers as Control, Option, Shift, Command. */
  appleRank: number;
}

const COMMAND: Modifier = { mac: 'Command', macGlyph: '⌘', other: 'Ctrl', appleRank: 3 };
const CONTROL: Modifier = { mac: 'Control', macGlyph: '⌃', other: 'Ctrl', appleRank: 0 };
const ALT: Modifier = { mac: 'Option', macGlyph: '⌥', other: 'Alt', appleRank: 1 };
const SUPER: Modifier = { mac: 'Command', macGlyph: '⌘', other: 'Super', appleRank: 3 };

const MODIFIERS: Record<string, Modifier> = {
  commandorcontrol: COMMAND,
  cmdorctrl: COMMAND,
  control: CONTROL,
  ctrl: CONTROL,
  alt: ALT,
  option: ALT,
  shift: { mac: 'Shift', macGlyph: '⇧', other: 'Shift', appleRank: 2 },
  super: SUPER,
  meta: SUPER,
};

const KEY_NAMES: Record<string, string> = {
  comma: ',',
  period: '.',
  plus: '+',
  minus: '-',
  equal: '=',
  slash: '/',
  semicolon: ';',
};

// Node, which runs the unit tests, has no navigator before version 21.
const ON_MAC = typeof navigator !== 'undefined' && runsOnMac();

/** The hint for an accelerator, such as "Ctrl+Shift+," or on a Mac "Shift + Command + ,". */
export function keyHint(accelerator: string, style: HintStyle, mac = ON_MAC): string {
  const parts = accelerator.split('+');
  const key = parts.pop() ?? '';
  const keyText = KEY_NAMES[key.toLowerCase()] ?? key;
  const modifiers = parts.map(
    (name): Modifier =>
      MODIFIERS[name.toLowerCase()] ?? { mac: name, macGlyph: name, other: name, appleRank: 4 },
  );
  if (!mac) return [...modifiers.map((modifier) => modifier.other), keyText].join('+');
  const { glyphs, between, beforeKey, appleOrder } = MAC_STYLES[style];
  const ordered = appleOrder ? modifiers.toSorted((a, b) => a.appleRank - b.appleRank) : modifiers;
  const names = ordered.map((modifier) => (glyphs ? modifier.macGlyph : modifier.mac));
  return names.length === 0 ? keyText : names.join(between) + beforeKey + keyText;
}
