import { isDesktopShell } from '../../bridge';

/**
 * What the panel shows for a failure. The interface's own failures (thrown errors, and any
 * failure outside the desktop shell) keep their words; the core rejects with its message as a
 * bare string, and the panel words those refusals itself.
 */
export function failureText(failure: unknown, coreFailureText: string): string {
  if (failure instanceof Error) return failure.message || coreFailureText;
  if (typeof failure === 'string' && failure !== '' && !isDesktopShell()) return failure;
  return coreFailureText;
}
