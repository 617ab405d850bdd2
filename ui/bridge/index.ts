export { invoke, isDesktopShell, listen } from './shell';
export type { EventHandler, ShellBridge, Unlisten } from './shell';
export {
  dismissAfterCopy,
  hideScrivlet,
  isWindowVisible,
  setStickyMode,
  showScrivlet,
} from './window';
export { openDataFolder, openExternalTarget, runInTerminal, saveTextFile } from './system';
export { assetUrl, clipboardBridge } from './clipboard';
export type {
  ClipboardBridge,
  ClipboardImageInfo,
  ImageHandle,
  WriteTextOptions,
} from './clipboard';
