import { ClipActionsPanel } from './ClipActionsPanel';
import type { ClipActionsPanelProps } from './ClipActionsPanel';

/**
 * The smart actions panel for a clip. Each clip gets a fresh panel, so output, notices,
 * a pending command and busy state start empty, and actions still running for the previous
 * clip report nowhere.
 */
export function SmartActionsPanel(props: ClipActionsPanelProps) {
  return <ClipActionsPanel key={props.clip.id} {...props} />;
}
