// Records shared by the registry, the detectors, the action effects and their consumers.

export type JsonValue =
  null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

/** A value derived from the text; absent values are left out of the record. */
export type MetadataValue = string | number | boolean | JsonValue;

export type DetectionMetadata = Readonly<Record<string, MetadataValue>>;

export type DetectorType =
  | 'jwt'
  | 'url'
  | 'email'
  | 'json'
  | 'color'
  | 'ip'
  | 'uuid'
  | 'date'
  | 'base64'
  | 'terminal-error'
  | 'command'
  | 'code';

/** What a detection recognised; "text" is the plain-text fallback. */
export type DetectionType = DetectorType | 'text';

/** Only "destructive" changes how the panel draws the button. */
export type RiskLevel = 'safe' | 'external' | 'command' | 'destructive';

export interface SmartAction {
  id: string;
  title: string;
  icon: string;
  riskLevel: RiskLevel;
}

export interface Detection {
  type: DetectionType;
  /** Fixed per detector, 0 to 1; never decides the winner. */
  confidence: number;
  badge: string;
  preview: string;
  metadata: DetectionMetadata;
  /** In display order; the first three get keyboard shortcuts. */
  availableActions: readonly SmartAction[];
  searchText: string;
}

/** What executing an action asks for; the smart actions panel carries it out. */
export type ActionEffect =
  | { kind: 'copy'; text: string; message: string }
  | { kind: 'create-clip'; text: string; title: string; message: string }
  | { kind: 'display'; title: string; content: string }
  | { kind: 'qr'; content: string }
  | { kind: 'save'; filename: string; content: string }
  | {
      kind: 'open';
      target: string;
      /** Present, and true, only for the private-window action. */
      privateMode?: true;
      externalDisclosure: true;
    }
  | { kind: 'terminal'; command: string; destructive: boolean; label: string };

export type ActionEffectKind = ActionEffect['kind'];

/** The contract of every detector; both functions take the trimmed text. */
export interface Detector {
  /** Equal to the `type` the detector yields. */
  id: DetectorType;
  /** Consulted from the highest down; all distinct. */
  priority: number;
  canDetect(text: string): boolean;
  /** Re-applies the acceptance test, so it is safe to call alone. */
  detect(text: string): Detection | undefined;
}
