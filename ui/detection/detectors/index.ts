import type { Detector } from '../types';
import { base64Detector } from './base64';
import { codeDetector } from './code';
import { colorDetector } from './color';
import { commandDetector } from './command';
import { dateDetector } from './date';
import { emailDetector } from './email';
import { ipDetector } from './ip';
import { jsonDetector } from './json';
import { jwtDetector } from './jwt';
import { terminalErrorDetector } from './terminalError';
import { urlDetector } from './url';
import { uuidDetector } from './uuid';

/** The twelve detectors of the registry; it orders them by priority itself. */
export const standardDetectors: readonly Detector[] = [
  jwtDetector,
  urlDetector,
  emailDetector,
  jsonDetector,
  colorDetector,
  ipDetector,
  uuidDetector,
  dateDetector,
  base64Detector,
  terminalErrorDetector,
  commandDetector,
  codeDetector,
];
