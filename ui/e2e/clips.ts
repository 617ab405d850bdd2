// Clip records as the page itself would have stored them, for seeding the standalone store.

import { buildClip } from '../model/clip';
import type { Clip } from '../model/clip';

const MINUTE_MS = 60_000;

export const JSON_CLIP = '{"name":"Scrivlet","tags":["local","fast"],"version":2}';
export const TRACKED_URL = 'https://shop.example.com/item/42?utm_source=news&utm_medium=email';
export const DESTRUCTIVE_COMMAND = 'sudo rm -rf /var/tmp/build';
const JWT =
  'eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiJhbmEiLCJuYW1lIjoiQW5hIn0.c2lnbmF0dXJlLXBsYWNlaG9sZGVy';
export const ONE_TIME_CODE = '482913';

/** A clip of `text` as copied `minutesAgo` minutes ago, detected as the page detects it. */
function copied(text: string, minutesAgo: number): Clip {
  const clip = buildClip(text, { sensitiveDetection: true });
  const at = new Date(Date.now() - minutesAgo * MINUTE_MS).toISOString();
  return { ...clip, createdAt: at, updatedAt: at, lastCopiedAt: at };
}

/** One clip of each kind the timeline and the clip modal treat differently, newest first. */
export function mixedClips(): Clip[] {
  return [
    copied(ONE_TIME_CODE, 1),
    copied(TRACKED_URL, 4),
    copied(JSON_CLIP, 9),
    copied(DESTRUCTIVE_COMMAND, 15),
    copied(JWT, 22),
    copied('Meeting moved to Thursday, 10:30 in room B.', 40),
  ];
}

/** Shell commands of these many lines, each line naming its number. */
export function commandClips(...lineCounts: number[]): Clip[] {
  return lineCounts.map((lines, index) =>
    copied(
      Array.from({ length: lines }, (_, line) => `ls ${lines}-line-command/line-${line + 1}`).join(
        '\n',
      ),
      index + 1,
    ),
  );
}

/** `count` plain clips, newest first, one a minute: "Clip number 1" is the newest. */
export function numberedClips(count: number): Clip[] {
  return Array.from({ length: count }, (_, index) => copied(`Clip number ${index + 1}`, index + 1));
}

/** Copies made in these applications, newest first. */
export function clipsFrom(...applications: string[]): Clip[] {
  return applications.map((sourceApplication, index) => ({
    ...copied(`Copied in ${sourceApplication}`, index + 1),
    sourceApplication,
  }));
}
