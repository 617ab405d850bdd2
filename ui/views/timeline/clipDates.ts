// Locale date texts of the timeline entries and the clip modal.

import { localDateText } from '../../detection';

const CLOCK_TIME: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit' };

const FULL_DATE_TIME: Intl.DateTimeFormatOptions = {
  weekday: 'long',
  month: 'long',
  day: 'numeric',
  year: 'numeric',
  hour: 'numeric',
  minute: '2-digit',
};

export function clockTime(timestamp: string): string {
  return localDateText(new Date(timestamp), CLOCK_TIME);
}

export function fullDateTime(timestamp: string): string {
  return localDateText(new Date(timestamp), FULL_DATE_TIME);
}
