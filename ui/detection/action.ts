import type { RiskLevel, SmartAction } from './types';

export function action(
  id: string,
  title: string,
  icon: string,
  riskLevel: RiskLevel = 'safe',
): SmartAction {
  return { id, title, icon, riskLevel };
}

/** Offered by most types; copies the clip text exactly as stored. */
export function copyOriginalAction(): SmartAction {
  return action('copy-original', 'Copy', 'copy');
}
