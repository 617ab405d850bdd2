// The desktop shell's bridge: injected as window.__SCRIVLET__ before the page runs,
// absent when the interface runs in an ordinary browser.

export type Unlisten = () => void;

/** The shell waits for a handler's promise where it must, as before quitting. */
export type EventHandler = (payload: unknown) => void | Promise<void>;

export interface ShellBridge {
  invoke(name: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: EventHandler): Unlisten;
}

declare global {
  interface Window {
    __SCRIVLET__?: ShellBridge;
  }
}

function shellBridge(): ShellBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__SCRIVLET__;
}

export function isDesktopShell(): boolean {
  return shellBridge() !== undefined;
}

/**
 * Runs a command or shell service. The shell rejects with its message text itself,
 * which reaches the caller unchanged.
 */
export function invoke<T = unknown>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = shellBridge();
  if (bridge === undefined) return Promise.reject(new Error(`${name} needs the desktop app`));
  return bridge.invoke(name, args) as Promise<T>;
}

/** Subscribes to a core event; outside the shell no event ever comes. */
export function listen(event: string, handler: EventHandler): Unlisten {
  return shellBridge()?.listen(event, handler) ?? (() => undefined);
}
