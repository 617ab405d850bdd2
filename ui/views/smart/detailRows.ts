import type { Detection, MetadataValue } from '../../detection';

export interface DetailRow {
  label: string;
  value: string;
}

function text(value: MetadataValue | undefined): string {
  if (value === undefined) return '';
  return typeof value === 'object' ? JSON.stringify(value) : String(value);
}

function present(value: MetadataValue | undefined, absent: string): string {
  return value === undefined ? absent : text(value);
}

/** The label and value rows shown under the action buttons, by detection type. */
export function detailRows({ type, metadata }: Detection): DetailRow[] {
  const row = (label: string, value: string): DetailRow => ({ label, value });
  switch (type) {
    case 'url':
      return [
        row('Domain', text(metadata.domain)),
        row('Protocol', text(metadata.protocol).toUpperCase()),
        ...(metadata.videoId === undefined ? [] : [row('Video ID', text(metadata.videoId))]),
      ];
    case 'json':
      return metadata.valid === true
        ? [
            row('Status', 'Valid JSON'),
            row('Top level', text(metadata.topLevelType)),
            row('Keys / items', text(metadata.itemCount)),
            row('Nesting depth', text(metadata.depth)),
          ]
        : [row('Status', 'Invalid JSON'), row('Parse error', text(metadata.parseError))];
    case 'color':
      return [
        row('HEX', text(metadata.hex)),
        row('RGB', text(metadata.rgb)),
        row('HSL', text(metadata.hsl)),
      ];
    case 'date':
      return [
        row('Local', text(metadata.local)),
        row('UTC', text(metadata.utc)),
        row('ISO 8601', text(metadata.iso)),
        row('Unix seconds', text(metadata.unixSeconds)),
        row('Unix milliseconds', text(metadata.unixMilliseconds)),
      ];
    case 'email':
      return [row('Address', text(metadata.email)), row('Domain', text(metadata.domain))];
    case 'ip':
      return [
        row('Address', text(metadata.address)),
        row('Version', `IPv${text(metadata.version)}`),
        row('Scope', text(metadata.scope)),
      ];
    case 'uuid':
      return [row('Type', 'UUID'), row('Version', text(metadata.version))];
    case 'jwt':
      return [
        row('Algorithm', text(metadata.algorithm)),
        row('Issued at', present(metadata.issuedAt, 'Not present')),
        row('Expiration', present(metadata.expiresAt, 'Not present')),
        row('Status', text(metadata.status)),
        row('Signature', 'Not verified'),
      ];
    case 'base64':
      return [
        row('Status', 'Valid Base64 text'),
        row('Decoded length', `${text(metadata.decodedLength)} characters`),
      ];
    case 'terminal-error':
      return [row('Detected', 'Terminal error / stack trace')];
    case 'command':
      return [
        row('Detected', 'Shell command'),
        row(
          'Risk check',
          metadata.destructive === true ? 'Potentially destructive' : 'No high-risk pattern found',
        ),
      ];
    case 'code':
      return [row('Detected', 'Code snippet')];
    case 'text':
      return [];
  }
}
