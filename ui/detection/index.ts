export {
  DetectionRegistry,
  detectionReader,
  detectionRegistry,
  localZone,
  searchKey,
  searchKeyReader,
} from './registry';
export type { SearchKeyReading } from './registry';
export { inOneRun } from './detectors/date';
export { classifyContent, guessLanguage } from './classify';
export type { ContentClassification, ContentType } from './classify';
export { classifySensitive, maskSecret, passesLuhn } from './sensitive';
export type { SensitiveClassification, SensitiveKind } from './sensitive';
export { readJson } from './json';
export type { JsonReading } from './json';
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
