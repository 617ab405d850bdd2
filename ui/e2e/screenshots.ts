// Writes PNGs of the interface at the desktop window's sizes into docs/screenshots/,
// so it can be looked at without running the app. Needs the built page (npm run build).

import { mkdir } from 'node:fs/promises';
import { resolve } from 'node:path';
import type { Page } from 'playwright-core';
import { launchBrowser } from './browser';
import { DESTRUCTIVE_COMMAND, JSON_CLIP, TRACKED_URL, mixedClips } from './clips';
import { NORMAL_WINDOW, STICKY_WINDOW } from './windowSizes';
import { AppShell } from './pages/AppShell';
import { CredentialsPage } from './pages/CredentialsPage';
import { HomePage } from './pages/HomePage';
import { SettingsPage } from './pages/SettingsPage';
import { StickyNotePage } from './pages/StickyNotePage';
import { TimelinePage } from './pages/TimelinePage';
import { TrashPage } from './pages/TrashPage';
import { startPagePreview } from './pagePreview';

const folder = resolve('../docs/screenshots');

/**
 * Waits until every CSS animation and transition that ends has ended, so a picture shows
 * what a user sees once the page is still (a dialog fully faded in, not half through).
 * Endless ones, such as a spinner, are left running. Ending one can start another, hence
 * the loop.
 */
async function animationsFinished(page: Page): Promise<void> {
  await page.evaluate(async () => {
    for (;;) {
      const ending = document
        .getAnimations()
        .filter(
          (animation) =>
            animation.playState === 'running' &&
            animation.effect?.getComputedTiming().endTime !== Infinity,
        );
      if (ending.length === 0) return;
      await Promise.all(ending.map((animation) => animation.finished.catch(() => undefined)));
    }
  });
}

const preview = await startPagePreview();
const browser = await launchBrowser(NORMAL_WINDOW);
try {
  await mkdir(folder, { recursive: true });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  const shell = new AppShell(page);
  const home = new HomePage(page);
  const timeline = new TimelinePage(page);
  const credentials = new CredentialsPage(page);
  const sticky = new StickyNotePage(page);
  const shoot = async (name: string) => {
    // Away from whatever was last clicked, so no hover state shows without a pointer.
    await page.mouse.move(0, 0);
    await animationsFinished(page);
    await page.screenshot({ path: `${folder}/${name}.png` });
  };
  const closeClip = () => page.getByRole('button', { name: 'Close note' }).click();

  await shell.open(preview.url);
  await shoot('home-empty');

  await shell.storeClips(mixedClips());
  await shell.open(preview.url);
  await home.addNoteThroughForm('Launch checklist', 'Proofs back from the printer', '#b5e6d3');
  await shell.toast.waitFor({ state: 'detached' });
  await home.addNote.click();
  await home.fillNote(home.form, 'Thursday', 'Call Ana about the keys');
  await shoot('new-note-form');
  await home.form.getByRole('button', { name: 'Add' }).click();
  await shell.toast.waitFor({ state: 'detached' });
  await shoot('home');
  await home.card('Thursday').click();
  await shoot('note-editor');
  await home.editor.getByRole('button', { name: 'Close note editor' }).click();

  await home.openClip(TRACKED_URL);
  await shoot('clip-url');
  await timeline.action('QR').click();
  // The code sits below the fold of the dialog's scrolling body.
  await page
    .getByRole('img', { name: 'QR code generated locally from the selected URL' })
    .scrollIntoViewIfNeeded();
  await shoot('clip-qr');
  await closeClip();
  await home.openClip('"Scrivlet"');
  await shoot('clip-json');
  await closeClip();
  await home.openClip(DESTRUCTIVE_COMMAND);
  await timeline.action('Run in Terminal').click();
  await page.getByRole('group', { name: 'Potentially destructive command' }).waitFor();
  await shoot('clip-destructive-command');
  await closeClip();

  await page.setViewportSize(STICKY_WINDOW);
  await shell.tab('Clipboard').click();
  await timeline.entry(JSON_CLIP).waitFor();
  await shoot('timeline-compact');
  // The keyboard's selection, two entries down from the search field.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await shoot('timeline-compact-selection');
  await shell.tab('Dashboard').click();

  await shell.tab('Creds').click();
  await credentials.panel.getByRole('button', { name: 'Add credential' }).first().click();
  await credentials.save({
    label: 'Staging app',
    url: 'staging.example.com',
    username: 'ana@example.com',
    password: 'correct-horse',
  });
  await credentials.waitForNotice('Credential saved.');
  await credentials.panel.getByRole('button', { name: 'Add credential' }).click();
  await credentials.panel.getByLabel('Website or app').fill('Router admin');
  await credentials.panel.getByLabel('Website URL').fill('192.168.1.1');
  await credentials.panel.getByLabel('Username or email').fill('admin');
  await shoot('credentials-form');
  await credentials.panel.getByLabel('Password', { exact: true }).fill('battery-staple');
  await credentials.panel.getByRole('button', { name: 'Save' }).click();
  await credentials.row('Router admin').waitFor();
  await shoot('credentials-list');
  await credentials.panel.getByRole('button', { name: 'Open dashboard' }).click();

  await shell.tab('Sticky Note').click();
  await shoot('sticky-note-empty');
  await sticky.title.fill('Thursday');
  await sticky.type('Call the printer about the proofs\nPick up the keys from Ana');
  await shell.toast.waitFor();
  await shell.toast.waitFor({ state: 'detached' });
  await shoot('sticky-note');
  await sticky.switcher.click();
  await shoot('sticky-note-picker');

  // Last, since clearing the history empties the views above.
  const settings = new SettingsPage(page);
  const trash = new TrashPage(page);
  await page.getByRole('button', { name: 'Open dashboard' }).click();
  await page.setViewportSize(NORMAL_WINDOW);
  await settings.open();
  await shoot('settings-light');
  await settings.option('Theme', 'Dark').check();
  await shoot('settings-dark');
  await settings.button('Clear history').click();
  await shoot('clear-history-dark');
  await trash.confirm('Clear history?', 'Clear history');
  await shell.toast.waitFor({ state: 'detached' });
  await settings.button('Trash').click();
  await shoot('trash-dark');
  await settings.button('Back').click();
  await shoot('home-dark');
  await settings.open();
  await settings.option('Theme', 'Light').check();
  await settings.button('Trash').click();
  await shoot('trash');
  console.log(`Screenshots written to ${folder}`);
} finally {
  await browser.close();
  await preview.close();
}
