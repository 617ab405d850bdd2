/** The host name shown for a saved address; an address without a scheme is read as https. */
export function credentialHost(url: string): string {
  if (url === '') return '';
  try {
    return new URL(url.includes('://') ? url : `https://${url}`).hostname;
  } catch {
    return url;
  }
}
