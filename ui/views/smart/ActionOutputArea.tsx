import { X } from 'lucide-react';
import type { ActionOutput } from './carryOutEffect';

interface ActionOutputAreaProps {
  output: ActionOutput;
  onClose: () => void;
}

/** The result of a display or QR action, until closed or replaced. */
export function ActionOutputArea({ output, onClose }: ActionOutputAreaProps) {
  return (
    <section className="smart-output" aria-label={output.heading}>
      <header className="smart-output__header">
        <h3 className="smart-output__heading">{output.heading}</h3>
        <button
          type="button"
          className="smart-icon-button"
          aria-label="Close action result"
          title="Close action result"
          onClick={onClose}
        >
          <X size={15} aria-hidden="true" />
        </button>
      </header>
      {'imageUrl' in output ? (
        <img
          className="smart-output__qr"
          src={output.imageUrl}
          alt="QR code generated locally from the selected URL"
        />
      ) : (
        <pre className="smart-output__text">{output.text}</pre>
      )}
    </section>
  );
}
