import { Copy } from 'lucide-react';

/** The start-up error, shown in every mode. */
export function ErrorBanner({ message }: { message: string }) {
  return (
    <div className="error-banner" role="alert">
      {message}
    </div>
  );
}

export function Toast({ message, onUndo }: { message: string; onUndo?: (() => void) | undefined }) {
  return (
    <div className="toast" role="status">
      <Copy size={15} aria-hidden />
      <span>{message}</span>
      {onUndo && (
        <button type="button" className="toast__undo" onClick={onUndo}>
          Undo
        </button>
      )}
    </div>
  );
}
