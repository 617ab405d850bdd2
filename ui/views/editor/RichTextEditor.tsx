import { useEffect, useLayoutEffect, useRef } from 'react';
import type { ClipboardEvent, KeyboardEvent } from 'react';
import { editorHtmlToRich, richToEditorHtml } from '../../model';
import { applyFormatCommand, formatButtons, shortcutCommand } from './formatCommands';
import type { FormatCommand } from './formatCommands';
import { caretAtEnd, insertPlainText, selectionRangeIn } from './formatting';

export interface RichTextEditorProps {
  /** A stored note body; the owner holds it and passes each reported body back in. */
  value: string;
  onChange: (body: string) => void;
  placeholder: string;
  ariaLabel: string;
  className?: string;
  autoFocus?: boolean;
}

function select(range: Range): void {
  const selection = document.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(range);
}

export function RichTextEditor({
  value,
  onChange,
  placeholder,
  ariaLabel,
  className,
  autoFocus = false,
}: RichTextEditorProps) {
  const surfaceRef = useRef<HTMLDivElement>(null);
  // The body last loaded or reported: its echo from the owner must not reset the caret.
  const shownBody = useRef<string | null>(null);

  useLayoutEffect(() => {
    const surface = surfaceRef.current;
    if (!surface || value === shownBody.current) return;
    surface.innerHTML = richToEditorHtml(value);
    shownBody.current = value;
    // Another note loaded while the user is in the editor: carry on at its end.
    if (document.activeElement === surface) select(caretAtEnd(surface));
  }, [value]);

  useEffect(() => {
    const surface = surfaceRef.current;
    if (!autoFocus || !surface) return;
    surface.focus();
    // A note opened to be written in continues where its text ends.
    select(caretAtEnd(surface));
  }, [autoFocus]);

  const report = (surface: HTMLElement): void => {
    const body = editorHtmlToRich(surface.innerHTML);
    shownBody.current = body;
    onChange(body);
  };

  const edit = (change: (surface: HTMLElement, range: Range) => Range): void => {
    const surface = surfaceRef.current;
    if (!surface) return;
    select(change(surface, selectionRangeIn(surface)));
    report(surface);
  };

  const runCommand = (command: FormatCommand): void =>
    edit((surface, range) => applyFormatCommand(surface, range, command));

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>): void => {
    const command = shortcutCommand(event.nativeEvent);
    if (!command) return;
    event.preventDefault();
    runCommand(command);
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>): void => {
    event.preventDefault();
    const text = event.clipboardData.getData('text/plain');
    edit((surface, range) => insertPlainText(surface, range, text));
  };

  return (
    <div className={className ? `rich-editor ${className}` : 'rich-editor'}>
      <div className="rich-editor__toolbar" role="toolbar" aria-label="Text formatting">
        {formatButtons.map(({ label, Icon, command }) => (
          <button
            key={label}
            type="button"
            className="rich-editor__tool"
            title={label}
            aria-label={label}
            // Keeps the focus and the selection in the surface for the click that follows.
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => runCommand(command)}
          >
            <Icon size={16} aria-hidden="true" />
          </button>
        ))}
      </div>
      <div className="rich-editor__body">
        <div
          ref={surfaceRef}
          className="rich-editor__surface"
          role="textbox"
          aria-multiline="true"
          aria-label={ariaLabel}
          aria-placeholder={placeholder}
          contentEditable
          data-empty={value === ''}
          onInput={(event) => report(event.currentTarget)}
          onKeyDown={onKeyDown}
          onPaste={onPaste}
        />
        <span className="rich-editor__placeholder" aria-hidden="true">
          {placeholder}
        </span>
      </div>
    </div>
  );
}
