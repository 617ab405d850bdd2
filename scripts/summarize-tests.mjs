// Adds up the interface's and the core's test reports into one closing line.
import { readFileSync } from 'node:fs';

const [vitestReport, ctestReport] = process.argv.slice(2);

function readOr(path, fallback) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return fallback;
  }
}

const ui = JSON.parse(readOr(vitestReport, '{}'));
const core = readOr(ctestReport, '');
const attribute = (name) => Number(core.match(new RegExp(`<testsuite[^>]*\\s${name}="(\\d+)"`))?.[1] ?? 0);

const coreFailed = attribute('failures') + attribute('errors');
const coreSkipped = attribute('skipped') + attribute('disabled');
const passed = (ui.numPassedTests ?? 0) + attribute('tests') - coreFailed - coreSkipped;
const failed = (ui.numFailedTests ?? 0) + coreFailed;
const skipped = (ui.numPendingTests ?? 0) + (ui.numTodoTests ?? 0) + coreSkipped;

console.log(`tests: ${passed} passed, ${failed} failed, ${skipped} skipped`);
