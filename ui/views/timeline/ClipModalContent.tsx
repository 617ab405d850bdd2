import { useMemo } from 'react';
import { assetUrl } from '../../bridge';
import { detectionRegistry } from '../../detection';
import { clipDisplayText } from '../../model';
import type { Clip } from '../../model';
import { useHistory } from '../historyContext';
import { JsonInlineView } from '../json/JsonInlineView';
import { SmartActionsPanel } from '../smart/SmartActionsPanel';

/**
 * The clip modal's body: the image, the JSON viewer, or the text with its smart actions;
 * a sensitive clip's text is masked until the user reveals it, and whatever its actions
 * copy goes to the clipboard as a secret.
 */
export function ClipModalContent({ clip, masked }: { clip: Clip; masked: boolean }) {
  const copyText = useHistory((state) => state.copyText);
  const addActionResult = useHistory((state) => state.addActionResult);
  const isImage = clip.contentType === 'image' && clip.imagePath !== undefined;
  const isJson = useMemo(
    () => !isImage && detectionRegistry.detect(clip.rawContent).type === 'json',
    [isImage, clip.rawContent],
  );

  if (isImage && clip.imagePath !== undefined) {
    return <img className="clip-modal__image" src={assetUrl(clip.imagePath)} alt={clip.title} />;
  }
  if (isJson) return <JsonInlineView text={clip.rawContent} />;
  return (
    <>
      <p className="clip-modal__text">{masked ? clipDisplayText(clip) : clip.rawContent}</p>
      <SmartActionsPanel
        clip={clip}
        masked={masked}
        copyText={(text) => copyText(text, clip.isSensitive)}
        addActionResult={(text, title) => addActionResult(text, title, clip.isSensitive)}
      />
    </>
  );
}
