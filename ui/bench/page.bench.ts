// Times the built page (ui/dist, so run `npm run build` first) in Chromium with a large
// history: from the page's first script to the newest clip drawn in the clipboard timeline,
// and the timeline search per keystroke. The history comes from a stand-in for the desktop
// shell that answers clips_list with the records as JSON, as the core does. Prints medians;
// run with `npm run bench:page`.

import type { Page } from 'playwright-core';
import { buildClip } from '../model/clip';
import type { Clip } from '../model/clip';
import { launchBrowser } from '../e2e/browser';
import { startPagePreview } from '../e2e/pagePreview';
import { STICKY_WINDOW } from '../e2e/windowSizes';
import { historyTexts } from './corpus';

const DAY_MS = 86_400_000;
const SIZES = [1_000, 10_000];
const RUNS = 3;
/** Typed one character at a time, as a user types; each prefix extends the last. */
const TYPED = 'error st';

function median(values: readonly number[]): number {
  const sorted = [...values].sort((first, second) => first - second);
  return sorted[Math.floor(sorted.length / 2)] ?? 0;
}

/** Newest first, spread over the last 90 days; about one in ten copied more than once. */
function history(size: number): Clip[] {
  const now = Date.now();
  return historyTexts(size).map(({ text }, index) => {
    const at = new Date(now - Math.floor((index * 90 * DAY_MS) / size) - 1000).toISOString();
    const clip = buildClip(text, { sensitiveDetection: true });
    return {
      ...clip,
      createdAt: at,
      updatedAt: at,
      lastCopiedAt: at,
      copyCount: index % 10 === 0 ? 3 : 1,
    };
  });
}

interface Timings {
  /** The page's first script to the dashboard's recent list in the DOM and to the newest timeline entry drawn. */
  dashboard: number;
  timeline: number;
  /** The clips_list answer decoded and the page's share after it. */
  decode: number;
}

/**
 * Installs the shell stand-in and, as soon as the mode tabs exist, opens the clipboard
 * timeline; notes when the dashboard and the newest entry are drawn (two frames later).
 */
function installShell([json, newest]: readonly [string, string]): void {
  const start = performance.now();
  const marks: Record<string, number> = {};
  const afterPaint = (name: string): void => {
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        marks[name] = performance.now() - start;
      }),
    );
  };
  Object.assign(window, { __benchMarks: marks });
  window.__SCRIVLET__ = Object.freeze({
    invoke: async (name: string) => {
      if (name === 'clips_list') {
        const decodeStart = performance.now();
        const clips: unknown = JSON.parse(json);
        marks.decode = performance.now() - decodeStart;
        return clips;
      }
      if (name === 'clipboard.readText') return '';
      if (name === 'clipboard.readImage') throw 'No image on the clipboard';
      return null;
    },
    listen: () => () => undefined,
  });
  let opened = false;
  const observer = new MutationObserver(() => {
    // In the DOM only: its frames come after the timeline, which the tab click starts at once.
    if (marks.dashboard === undefined && document.querySelector('.recent-clip')) {
      marks.dashboard = performance.now() - start;
    }
    const tab = [...document.querySelectorAll('nav[aria-label="Modes"] button')].find((button) =>
      button.textContent?.includes('Clipboard'),
    );
    if (!opened && tab instanceof HTMLElement) {
      opened = true;
      tab.click();
    }
    if (document.querySelector(`.timeline-entry time[datetime="${newest}"]`)) {
      observer.disconnect();
      afterPaint('timeline');
    }
  });
  observer.observe(document, { childList: true, subtree: true });
}

async function startPage(page: Page, url: string): Promise<Timings> {
  await page.goto(url);
  const marks = await page.waitForFunction(
    () => {
      const found = (window as unknown as { __benchMarks?: Record<string, number> }).__benchMarks;
      return found?.timeline !== undefined ? found : undefined;
    },
    undefined,
    { timeout: 120_000, polling: 50 },
  );
  const values = (await marks.jsonValue()) as Record<string, number>;
  return {
    dashboard: values.dashboard ?? NaN,
    timeline: values.timeline ?? NaN,
    decode: values.decode ?? NaN,
  };
}

interface Keystrokes {
  /** Input event until the page's scripts have updated the list. */
  render: number[];
  /** Input event until the list is updated and laid out. */
  update: number[];
  /** Input event until two animation frames have passed, as a peer benchmark waits. */
  frames: number[];
  /** Two animation frames with nothing typed: the floor of the figure above. */
  idleFrames: number[];
  /** Entries shown after the last keystroke. */
  entries: number;
  /** "a" typed into the emptied field afterwards: input until laid out. */
  single: number;
}

/** Types `typed` into the timeline search, then clears it; times each keystroke in the page. */
function typeInSearch(typed: string): Promise<Keystrokes> {
  const twoFrames = () =>
    new Promise<void>((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(() => resolve())),
    );
  return (async () => {
    const input = document.querySelector<HTMLInputElement>(
      'input[aria-label="Search clipboard history"]',
    );
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
    if (!input || !setValue) throw new Error('no search field');
    const result: Keystrokes = {
      render: [],
      update: [],
      frames: [],
      idleFrames: [],
      entries: 0,
      single: NaN,
    };
    const type = (value: string) => {
      setValue.call(input, value);
      input.dispatchEvent(new Event('input', { bubbles: true }));
    };
    for (let length = 1; length <= typed.length; length += 1) {
      await twoFrames();
      const idleStart = performance.now();
      await twoFrames();
      result.idleFrames.push(performance.now() - idleStart);
      const start = performance.now();
      type(typed.slice(0, length));
      result.render.push(performance.now() - start);
      // Reading a layout figure makes the engine lay out the updated list now.
      void document.body.offsetHeight;
      result.update.push(performance.now() - start);
      await twoFrames();
      result.frames.push(performance.now() - start);
    }
    result.entries = document.querySelectorAll('.timeline-entry').length;
    type('');
    await twoFrames();
    // One character into the empty field, which no earlier search narrows.
    const start = performance.now();
    type('a');
    void document.body.offsetHeight;
    result.single = performance.now() - start;
    type('');
    await twoFrames();
    return result;
  })();
}

// PAGE_DIST names another build of the page to time, e.g. one made with `vite build --outDir`.
const preview = await startPagePreview(process.env.PAGE_DIST);
try {
  const figures: string[] = [];
  for (const size of SIZES) {
    const clips = history(size);
    const json = JSON.stringify(clips);
    const newest = clips[0]?.updatedAt ?? '';
    const starts: Timings[] = [];
    const keystrokes: Keystrokes[] = [];
    for (let run = 0; run < RUNS; run += 1) {
      const browser = await launchBrowser(STICKY_WINDOW);
      try {
        const page = browser.context.pages()[0] ?? (await browser.context.newPage());
        await page.addInitScript(installShell, [json, newest] as const);
        starts.push(await startPage(page, preview.url));
        keystrokes.push(await page.evaluate(typeInSearch, TYPED));
      } finally {
        await browser.close();
      }
    }
    const of = (pick: (timings: Timings) => number) => median(starts.map(pick)).toFixed(0);
    const all = (pick: (strokes: Keystrokes) => number[]) =>
      median(keystrokes.flatMap(pick)).toFixed(1);
    figures.push(
      `${size} clips (${(json.length / 1e6).toFixed(1)} MB of JSON), median of ${RUNS} starts:\n` +
        `  first script → dashboard in the DOM ${of((t) => t.dashboard)} ms, ` +
        `→ newest clip drawn in the timeline ${of((t) => t.timeline)} ms ` +
        `(JSON.parse of clips_list ${of((t) => t.decode)} ms)\n` +
        `  search, typing "${TYPED}" (median of ${TYPED.length * RUNS} keystrokes): ` +
        `input → list updated ${all((k) => k.render)} ms, and laid out ${all((k) => k.update)} ms; ` +
        `input → two frames ${all((k) => k.frames)} ms ` +
        `(two idle frames ${all((k) => k.idleFrames)} ms); ` +
        `${keystrokes[0]?.entries ?? 0} entries drawn for "${TYPED}"\n` +
        `  first keystroke, right after the timeline was drawn: input → two frames ` +
        `${median(keystrokes.map((k) => k.frames[0] ?? NaN)).toFixed(1)} ms; ` +
        `"a" typed into the emptied field later: input → laid out ` +
        `${median(keystrokes.map((k) => k.single)).toFixed(1)} ms`,
    );
    console.log(figures.at(-1));
  }
} finally {
  await preview.close();
}
