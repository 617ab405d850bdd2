/** A PNG data URL of the text's QR code; the encoder is fetched the first time, as its own chunk. */
export async function qrCodeDataUrl(text: string): Promise<string> {
  const { toDataURL } = await import('qrcode');
  return toDataURL(text, { errorCorrectionLevel: 'M', margin: 1, width: 280 });
}
