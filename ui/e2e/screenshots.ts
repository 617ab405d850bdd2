// Writes PNGs of the interface at the desktop window's sizes into docs/screenshots/,
// so it can be looked at without running the app. Needs the built page (npm run build).

import { mkdir } from 'node:fs/promises';
import { resolve } from 'node:path';
import { launchBrowser } from './browser';
import { NORMAL_WINDOW, STICKY_WINDOW } from './windowSizes';
import { AppShell } from './pages/AppShell';
import { StickyNotePage } from './pages/StickyNotePage';
import { startPagePreview } from './pagePreview';

const folder = resolve('../docs/screenshots');

const preview = await startPagePreview();
const browser = await launchBrowser(NORMAL_WINDOW);
try {
  await mkdir(folder, { recursive: true });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  const shell = new AppShell(page);
  const sticky = new StickyNotePage(page);
  const shoot = (name: string) => page.screenshot({ path: `${folder}/${name}.png` });

  await shell.open(preview.url);
  await shoot('home');

  await page.setViewportSize(STICKY_WINDOW);
  await shell.tab('Sticky Note').click();
  await shoot('sticky-note-empty');
  await sticky.title.fill('Thursday');
  await sticky.type('Call the printer about the proofs\nPick up the keys from Ana');
  await shell.toast.waitFor();
  await shell.toast.waitFor({ state: 'detached' });
  await shoot('sticky-note');
  await sticky.switcher.click();
  await shoot('sticky-note-picker');
  console.log(`Screenshots written to ${folder}`);
} finally {
  await browser.close();
  await preview.close();
}
