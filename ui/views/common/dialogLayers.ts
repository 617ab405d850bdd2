// The dialogs open on the page, newest last: Escape closes only the top-most one, and
// page-wide shortcuts leave alone what a modal dialog covers.

interface DialogLayer {
  close(): void;
  /** Covers the page behind it, rather than sitting in it like a form. */
  modal: boolean;
}

const layers: DialogLayer[] = [];

/** Adds a dialog on top; the returned function removes it again. */
export function pushDialogLayer(layer: DialogLayer): () => void {
  layers.push(layer);
  return () => {
    const index = layers.lastIndexOf(layer);
    if (index >= 0) layers.splice(index, 1);
  };
}

export function isModalDialogOpen(): boolean {
  return layers.some((layer) => layer.modal);
}

/** Closes the top-most dialog; false when none is open. */
export function closeTopDialog(): boolean {
  const top = layers.at(-1);
  if (top === undefined) return false;
  top.close();
  return true;
}
