import { useMemo, useState } from 'react';
import { detectionRegistry } from '../../detection';
import type { SmartAction } from '../../detection';
import { runInTerminal } from '../../bridge';
import { carryOutEffect } from './carryOutEffect';
import type { ActionOutput, PanelOperations, TerminalEffect } from './carryOutEffect';
import { failureText } from './failureText';

/** Marks busy while a confirmed command is being started; no action id can equal it. */
export const CONFIRMED_COMMAND = Symbol('confirmed command');

export interface PanelClip {
  id: string;
  rawContent: string;
}

/** The panel's state for one clip and the handlers that change it. */
export function useSmartActions(clip: PanelClip, operations: PanelOperations) {
  const { rawContent } = clip;
  const detection = useMemo(() => detectionRegistry.detect(rawContent), [rawContent]);
  const [output, setOutput] = useState<ActionOutput>();
  const [notice, setNotice] = useState<string>();
  const [error, setError] = useState<string>();
  const [pendingCommand, setPendingCommand] = useState<TerminalEffect>();
  const [busy, setBusy] = useState<string | typeof CONFIRMED_COMMAND>();

  async function runAction(action: SmartAction) {
    setBusy(action.id);
    setError(undefined);
    setNotice(undefined);
    try {
      const effect = detectionRegistry.execute(action.id, rawContent, detection);
      const outcome = await carryOutEffect(effect, operations);
      if (outcome.notice !== undefined) setNotice(outcome.notice);
      if (outcome.output !== undefined) setOutput(outcome.output);
      if (outcome.pendingCommand !== undefined) setPendingCommand(outcome.pendingCommand);
    } catch (failure) {
      setError(failureText(failure, 'The action could not be completed.'));
    } finally {
      setBusy(undefined);
    }
  }

  async function confirmCommand() {
    if (pendingCommand === undefined) return;
    setBusy(CONFIRMED_COMMAND);
    setError(undefined);
    try {
      await runInTerminal(pendingCommand.command, pendingCommand.destructive);
      setNotice('Command opened in Terminal');
      setPendingCommand(undefined);
    } catch (failure) {
      setError(failureText(failure, 'Terminal could not run the command.'));
    } finally {
      setBusy(undefined);
    }
  }

  return {
    detection,
    output,
    notice,
    error,
    pendingCommand,
    busy,
    runAction,
    confirmCommand,
    cancelCommand: () => setPendingCommand(undefined),
    closeOutput: () => setOutput(undefined),
  };
}
