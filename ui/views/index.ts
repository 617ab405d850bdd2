export { SmartActionsPanel } from './smart/SmartActionsPanel';
export { SmartTypeBadge } from './smart/SmartTypeBadge';
export { SmartPreview } from './smart/SmartPreview';
export { actionIconMap } from './smart/actionIconMap';
export { JsonInlineView } from './json/JsonInlineView';
export { RichTextEditor } from './editor/RichTextEditor';
export type { RichTextEditorProps } from './editor/RichTextEditor';
export { CredentialsPanel } from './credentials/CredentialsPanel';
export type { CredentialsPanelProps } from './credentials/CredentialsPanel';
