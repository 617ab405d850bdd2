export { invoke, isDesktopShell, listen } from './shell';
export type { EventHandler, ShellBridge, Unlisten } from './shell';
export {
  dismissAfterCopy,
  hideScrivlet,
  isWindowVisible,
  pasteIntoPrevious,
  setMinimizeToTray,
  setStickyMode,
  showScrivlet,
} from './window';
export { openDataFolder, openExternalTarget, runInTerminal, saveTextFile } from './system';
export {
  deleteVaultCredential,
  getVaultCredential,
  listVaultCredentials,
  saveVaultCredential,
} from './credentials';
export type { Credential, CredentialSummary } from './credentials';
export {
  getGlobalShortcuts,
  getStartAtLogin,
  pauseGlobalShortcuts,
  setGlobalShortcut,
  setStartAtLogin,
} from './desktopIntegration';
export type { GlobalShortcut, ShortcutMode } from './desktopIntegration';
export { assetUrl, clipboardBridge } from './clipboard';
export { SHORTCUTS_CHANGED, shellCapabilities } from './capabilities';
export type { ShellCapabilities } from './capabilities';
export type {
  ClipboardBridge,
  ClipboardImageInfo,
  ImageHandle,
  WriteTextOptions,
} from './clipboard';
