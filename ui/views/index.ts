export { SmartActionsPanel } from './smart/SmartActionsPanel';
export { SmartTypeBadge } from './smart/SmartTypeBadge';
export { SmartPreview } from './smart/SmartPreview';
export { actionIconMap } from './smart/actionIconMap';
export { JsonInlineView } from './json/JsonInlineView';
