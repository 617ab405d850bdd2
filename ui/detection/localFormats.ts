// The user's locale date formatters, made once per locale, time zone and options, and
// shared. A formatter holds much memory outside the script heap, where the collector does
// not see it, so formatters made afresh at every drawing and keystroke would pile up; a
// formatter never changes, so sharing one is safe.

interface Formats {
  fingerprint: string;
  zone: string;
  byOptions: Map<Intl.DateTimeFormatOptions, Intl.DateTimeFormat>;
}

let kept: Formats | undefined;

/**
 * Differs whenever the locale or the time zone does: the zone's offsets now, in winter and
 * in summer. Much cheaper than a formatter, which is the only way to name the zone.
 */
function fingerprint(): string {
  const now = new Date();
  const year = now.getFullYear();
  return [
    globalThis.navigator?.language,
    now.getTimezoneOffset(),
    new Date(year, 0, 1).getTimezoneOffset(),
    new Date(year, 6, 1).getTimezoneOffset(),
  ].join(' ');
}

function current(): Formats {
  const print = fingerprint();
  if (kept?.fingerprint !== print) {
    const { locale, timeZone } = new Intl.DateTimeFormat().resolvedOptions();
    kept = { fingerprint: print, zone: `${locale} ${timeZone}`, byOptions: new Map() };
  }
  return kept;
}

/** The user's locale and time zone, in which dates are written out. */
export function localZone(): string {
  return current().zone;
}

/**
 * `date` written out in the user's locale and time zone, as `toLocaleString` with `options`
 * would. Formatters are kept by options object: pass a constant.
 */
export function localDateText(date: Date, options: Intl.DateTimeFormatOptions): string {
  if (Number.isNaN(date.getTime())) return 'Invalid Date';
  const { byOptions } = current();
  let format = byOptions.get(options);
  if (format === undefined) {
    format = new Intl.DateTimeFormat(undefined, options);
    byOptions.set(options, format);
  }
  return format.format(date);
}
