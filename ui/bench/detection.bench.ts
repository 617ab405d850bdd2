// Times detection the way the history search uses it: the search key of every clip, made
// once per clip and kept with it. Prints medians; run with `npm run bench:detection`.

import { detectionRegistry, searchKey } from '../detection/registry';
import { corpus } from './corpus';

function median(values: number[]): number {
  const sorted = [...values].sort((first, second) => first - second);
  return sorted[Math.floor(sorted.length / 2)] ?? 0;
}

function timeRuns(runs: number, work: () => void): number {
  const times: number[] = [];
  for (let run = 0; run < runs; run += 1) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
  }
  return median(times);
}

for (const [size, hugeCount] of [
  [1_000, 3],
  [10_000, 5],
] as const) {
  const clips = corpus(size, hugeCount);
  const units = clips.reduce((total, clip) => total + clip.text.length, 0);
  // Warm the engine's regular expression and JIT caches before timing.
  for (const clip of clips) searchKey(clip.text);
  const detectMedian = timeRuns(5, () => {
    for (const clip of clips) detectionRegistry.detect(clip.text);
  });
  const keysMedian = timeRuns(5, () => {
    for (const clip of clips) searchKey(clip.text);
  });
  console.log(
    `${size} clips (${(units / 1e6).toFixed(1)} M code units, ${hugeCount} of 1 MB): ` +
      `detect ${detectMedian.toFixed(1)} ms; search key of every clip ${keysMedian.toFixed(1)} ms`,
  );
  // Where the time of the keys goes, by kind of clip.
  const kinds = [...new Set(clips.map((clip) => clip.kind))];
  const shares = kinds.map((kind) => {
    const ofKind = clips.filter((clip) => clip.kind === kind);
    const time = timeRuns(5, () => {
      for (const clip of ofKind) searchKey(clip.text);
    });
    return `${kind} ×${ofKind.length} ${time.toFixed(1)} ms`;
  });
  console.log(`  by kind: ${shares.join(', ')}`);
}
