// Test helper: stands in for the bridge the desktop shell injects into the page.

import type { EventHandler, ShellBridge } from '../bridge/shell';

export interface ShellCall {
  name: string;
  args: Record<string, unknown>;
}

export type ShellResponder = (call: ShellCall) => unknown;

const listeners = new Map<string, Set<EventHandler>>();

/** Installs a fake shell answering each call with `respond`; returns the calls it received. */
export function installTestShell(respond: ShellResponder = () => null): ShellCall[] {
  const calls: ShellCall[] = [];
  const bridge: ShellBridge = {
    invoke: async (name, args) => {
      const call = { name, args };
      calls.push(call);
      return respond(call);
    },
    listen: (event, handler) => {
      const handlers = listeners.get(event) ?? new Set();
      listeners.set(event, handlers);
      handlers.add(handler);
      return () => handlers.delete(handler);
    },
  };
  window.__SCRIVLET__ = bridge;
  return calls;
}

/** Sends a core event the way the shell does; lost when nothing listens. */
export function emitTestEvent(event: string): void {
  for (const handler of [...(listeners.get(event) ?? [])]) void handler(null);
}

/** How many handlers listen to `event` right now. */
export function testListenerCount(event: string): number {
  return listeners.get(event)?.size ?? 0;
}

export function removeTestShell(): void {
  delete window.__SCRIVLET__;
  listeners.clear();
}
