import {
  Activity,
  Binary,
  Braces,
  CircleCheck,
  Clock,
  Copy,
  ExternalLink,
  Globe,
  Mail,
  Palette,
  QrCode,
  RefreshCw,
  Save,
  Search,
  Shield,
  Sparkles,
  Terminal,
} from 'lucide-react';
import type { LucideIcon } from 'lucide-react';

/** Icon names of the actions and their glyphs; a map, so that names like "constructor" miss. */
export const actionIconMap: ReadonlyMap<string, LucideIcon> = new Map([
  ['external-link', ExternalLink],
  ['copy', Copy],
  ['sparkles', Sparkles],
  ['shield', Shield],
  ['qr-code', QrCode],
  ['globe', Globe],
  ['save', Save],
  ['check-circle', CircleCheck],
  ['palette', Palette],
  ['clock', Clock],
  ['calendar', Clock],
  ['mail', Mail],
  ['activity', Activity],
  ['refresh-cw', RefreshCw],
  ['braces', Braces],
  ['binary', Binary],
  ['search', Search],
  ['terminal', Terminal],
]);

/** The glyph of an icon name; names outside the map show sparkles. */
export function actionGlyph(icon: string): LucideIcon {
  return actionIconMap.get(icon) ?? Sparkles;
}
