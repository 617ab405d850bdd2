// @vitest-environment jsdom
// The page's calls checked against the core's own command table: a command or an argument
// spelled differently on the two sides passes each side's tests, and fails here. Shell
// services (names with a dot) are the shell's, not the command table's.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import {
  clipboardBridge,
  deleteVaultCredential,
  dismissAfterCopy,
  getGlobalShortcuts,
  getStartAtLogin,
  getVaultCredential,
  hideScrivlet,
  listVaultCredentials,
  openDataFolder,
  openExternalTarget,
  runInTerminal,
  saveTextFile,
  saveVaultCredential,
  pauseGlobalShortcuts,
  setGlobalShortcut,
  setMinimizeToTray,
  setStartAtLogin,
  setStickyMode,
  showScrivlet,
} from '../bridge';
import { installTestShell, removeTestShell } from '../testing/testShell';
import { buildClip } from './clip';
import { createDesktopClipStorage } from './clipStorage';
import { desktopShellAccess } from './shellAccess';

// Vitest runs in the interface's folder, beside the core's build.
const TOOL = resolve('../build/scrivlet-command');

/** Every call the page makes to a command, run against a shell that records it. */
const storage = createDesktopClipStorage();
const login = { id: 'id', label: 'Site', url: '', username: '', password: 'pw', updatedAt: '' };
const pageCalls: [string, () => Promise<unknown>][] = [
  ['clip storage: list', () => storage.list()],
  ['clip storage: upsert', () => storage.upsert(buildClip('x', { sensitiveDetection: false }))],
  ['clip storage: remove', () => storage.removePermanently('id')],
  ['clip storage: clear', () => storage.clear()],
  ['clipboard: fingerprint', () => clipboardBridge.fingerprint(1)],
  ['shell access: save image', () => desktopShellAccess.saveImage('id', 1)],
  ['window: sticky mode', () => setStickyMode(true)],
  ['window: dismiss after copy', () => dismissAfterCopy()],
  ['window: hide', () => hideScrivlet()],
  ['window: show', () => showScrivlet()],
  ['window: minimize to tray', () => setMinimizeToTray(false)],
  ['system: open target', () => openExternalTarget('https://example.com', true)],
  ['system: terminal', () => runInTerminal('ls', false)],
  ['system: save file', () => saveTextFile('scrivlet-a.txt', 'x')],
  ['system: data folder', () => openDataFolder()],
  ['vault: list', () => listVaultCredentials()],
  ['vault: get', () => getVaultCredential('id')],
  ['vault: save', () => saveVaultCredential(login)],
  ['vault: delete', () => deleteVaultCredential('id')],
  ['shortcuts: get', () => getGlobalShortcuts()],
  ['shortcuts: set', () => setGlobalShortcut('clipboard', 'Control+Alt+V')],
  ['shortcuts: pause', () => pauseGlobalShortcuts(true)],
  ['start at login: get', () => getStartAtLogin()],
  ['start at login: set', () => setStartAtLogin(true)],
];

/** The commands named in the page's source: every string literal in snake_case. */
function commandsNamedInSource(): Set<string> {
  const names = new Set<string>();
  for (const folder of ['bridge', 'model', 'views']) {
    const dir = resolve(folder) + '/';
    for (const file of readdirSync(dir, { recursive: true, encoding: 'utf8' })) {
      if (!/\.tsx?$/.test(file) || file.includes('.test.')) continue;
      const source = readFileSync(dir + file, 'utf8');
      for (const match of source.matchAll(/'([a-z]+(?:_[a-z]+)+)'/g)) names.add(match[1] as string);
    }
  }
  return names;
}

/** Answers of the shapes the page reads. */
function answer({ name }: { name: string }): unknown {
  if (name === 'clips_list') return [];
  if (name.startsWith('start_at_login')) return { enabled: true };
  return null;
}

afterEach(removeTestShell);

describe.skipIf(!existsSync(TOOL))("the page's calls and the core's command table", () => {
  // Read in the tests, not here: a skipped suite's body still runs when it is collected.
  let core: Record<string, string[]> = {};
  beforeAll(() => {
    core = JSON.parse(execFileSync(TOOL, ['--commands'], { encoding: 'utf8' })) as typeof core;
  });

  test.each(pageCalls)('%s names a command and its arguments as the core does', async (_, run) => {
    const calls = installTestShell(answer);
    await run();
    const commands = calls.filter(({ name }) => !name.includes('.'));
    expect(commands).toHaveLength(1);
    const [{ name, args }] = commands as [(typeof commands)[0]];
    expect(Object.keys(core)).toContain(name);
    expect(Object.keys(args).sort()).toEqual([...(core[name] ?? [])].sort());
  });

  test('every command the source names is among the calls checked', async () => {
    const checked = new Set<string>();
    for (const [, run] of pageCalls) {
      const calls = installTestShell(answer);
      await run();
      calls.forEach(({ name }) => checked.add(name));
      removeTestShell();
    }
    expect([...commandsNamedInSource()].filter((name) => !checked.has(name))).toEqual([]);
  });
});
