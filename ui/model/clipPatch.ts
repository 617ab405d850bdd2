// Field changes laid over a stored clip, as the note editor and the clip actions make them.

import type { Clip } from './clip';
import { isNote, normalizeContent } from './clip';
import { withoutFields } from './record';
import { richToPlainText } from './richText';

type OptionalClipKey =
  | 'sourceApplication'
  | 'expiresAt'
  | 'detectedLanguage'
  | 'imagePath'
  | 'ocrText'
  | 'deletedAt'
  | 'isSnippet'
  | 'color';

/** New values for some fields; an optional field given as undefined is removed. */
export type ClipPatch = Partial<Omit<Clip, 'id' | OptionalClipKey>> & {
  [K in OptionalClipKey]?: Clip[K] | undefined;
};

export function patchClip(clip: Clip, patch: ClipPatch, at: string): Clip {
  const removed = (Object.keys(patch) as (keyof ClipPatch)[]).filter(
    (key) => patch[key] === undefined,
  );
  // The id names the record; a patch never moves it to another.
  const next = withoutFields({ ...clip, ...patch, id: clip.id, updatedAt: at }, ...removed) as Clip;
  if (patch.rawContent !== undefined) {
    next.normalizedContent = normalizeContent(
      isNote(next) ? richToPlainText(next.rawContent) : next.rawContent,
    );
  }
  return next.isFavorite ? withoutFields(next, 'expiresAt') : next;
}
