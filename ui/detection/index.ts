export { DetectionRegistry, detectionRegistry, searchKey, searchKeyReader } from './registry';
export type { SearchKeyReading } from './registry';
export { detectionLifetime } from './detectionLifetime';
export type { DetectionLifetime } from './detectionLifetime';
export { localDateText, localZone } from './localFormats';
export { classifyContent, guessLanguage } from './classify';
export type { ContentClassification, ContentType } from './classify';
export { classifySensitive, DEFAULT_SENSITIVE_SECONDS, maskSecret, passesLuhn } from './sensitive';
export type { SensitiveClassification, SensitiveKind } from './sensitive';
export { readJson } from './jsonReading';
export type { JsonReading } from './jsonReading';
export type {
  ActionEffect,
  ActionEffectKind,
  Detection,
  DetectionMetadata,
  DetectionType,
  Detector,
  DetectorType,
  JsonValue,
  MetadataValue,
  RiskLevel,
  SmartAction,
} from './types';
