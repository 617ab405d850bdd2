// Test helper: stands in for the bridge the desktop shell injects into the page.

import type { ShellBridge } from './shell';

export interface ShellCall {
  name: string;
  args: Record<string, unknown>;
}

export type ShellResponder = (call: ShellCall) => unknown;

/** Installs a fake shell answering each call with `respond`; returns the calls it received. */
export function installTestShell(respond: ShellResponder = () => null): ShellCall[] {
  const calls: ShellCall[] = [];
  const bridge: ShellBridge = {
    invoke: async (name, args) => {
      const call = { name, args };
      calls.push(call);
      return respond(call);
    },
    listen: () => () => undefined,
  };
  window.__SCRIVLET__ = bridge;
  return calls;
}

export function removeTestShell(): void {
  delete window.__SCRIVLET__;
}
