// Adds up the interface's and the core's test reports into one closing line.
import { readFileSync } from 'node:fs';

// Arguments: any number of vitest JSON reports (.json) and ctest JUnit reports (.xml).
const reports = process.argv.slice(2);
const vitestReports = reports.filter((path) => path.endsWith('.json'));
const ctestReports = reports.filter((path) => path.endsWith('.xml'));

function readOr(path, fallback) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return fallback;
  }
}

const uiReports = vitestReports.map((path) => JSON.parse(readOr(path, '{}')));
const uiCount = (field) => uiReports.reduce((sum, report) => sum + (report[field] ?? 0), 0);
const coreReports = ctestReports.map((path) => readOr(path, ''));
const attribute = (name) =>
  coreReports.reduce(
    (sum, core) => sum + Number(core.match(new RegExp(`<testsuite[^>]*\\s${name}="(\\d+)"`))?.[1] ?? 0),
    0,
  );

const coreFailed = attribute('failures') + attribute('errors');
const coreSkipped = attribute('skipped') + attribute('disabled');
const passed = uiCount('numPassedTests') + attribute('tests') - coreFailed - coreSkipped;
const failed = uiCount('numFailedTests') + coreFailed;
const skipped = uiCount('numPendingTests') + uiCount('numTodoTests') + coreSkipped;

console.log(`tests: ${passed} passed, ${failed} failed, ${skipped} skipped`);
