// Where the desktop lets no program grab keys for itself (Wayland), the settings say so and
// give the commands to bind in the desktop's own keyboard settings instead.

const COMMANDS = [
  ['scrivlet --toggle clipboard', 'Clipboard history'],
  ['scrivlet --toggle sticky', 'Sticky note'],
  ['scrivlet --toggle credentials', 'Saved logins'],
] as const;

export function ShortcutsNotice() {
  return (
    <div className="settings-row">
      <div className="settings-row__text">
        <span className="settings-row__label">
          Global shortcuts are not available in this Wayland session
        </span>
        <p className="settings-row__note">
          Bind these commands to keys in the desktop&apos;s keyboard settings:
        </p>
        <ul className="shortcut-commands">
          {COMMANDS.map(([command, opens]) => (
            <li key={command}>
              <code>{command}</code> opens {opens}
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}
