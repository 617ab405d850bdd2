import type { ActionEffect } from '../../detection';
import { openExternalTarget, saveTextFile } from '../../bridge';
import { qrCodeDataUrl } from './qrCode';

/** The history store's operations the panel works through; it never imports the store. */
export interface PanelOperations {
  /** Resolves false when the clipboard write failed; the store reports that itself. */
  copyText: (text: string) => Promise<boolean>;
  /** Resolves the new clip's id, or nothing for a blank text. */
  addActionResult: (text: string, title: string) => Promise<string | undefined>;
}

export type ActionOutput = { heading: string } & ({ text: string } | { imageUrl: string });

export type TerminalEffect = Extract<ActionEffect, { kind: 'terminal' }>;

/** What carrying out an effect leaves for the panel to show. */
export interface EffectOutcome {
  notice?: string;
  output?: ActionOutput;
  pendingCommand?: TerminalEffect;
}

/** Carries out an effect; a terminal command only waits for confirmation here. */
export async function carryOutEffect(
  effect: ActionEffect,
  { copyText, addActionResult }: PanelOperations,
): Promise<EffectOutcome> {
  switch (effect.kind) {
    case 'copy':
      return (await copyText(effect.text)) ? { notice: effect.message } : {};
    case 'create-clip':
      return (await addActionResult(effect.text, effect.title)) === undefined
        ? {}
        : { notice: effect.message };
    case 'display':
      return { output: { heading: effect.title, text: effect.content } };
    case 'qr':
      return { output: { heading: 'QR code', imageUrl: await qrCodeDataUrl(effect.content) } };
    case 'save':
      return { notice: `Saved to ${await saveTextFile(effect.filename, effect.content)}` };
    case 'terminal':
      return { pendingCommand: effect };
    case 'open': {
      const privateMode = effect.privateMode ?? false;
      await openExternalTarget(effect.target, privateMode);
      return { notice: privateMode ? 'Opened in a private browser window' : 'Opened' };
    }
  }
}
