// Text signatures: the characters and character pairs of a text, hashed into bits.

// A signature records which ASCII characters a text holds (exactly, one bit each) and,
// hashed into 256 bits, which pairs of adjacent characters. A text cannot hold a needle
// whose signature has a bit its own lacks, so most texts are passed over without being
// read; a needle of one ASCII character is answered by its bit alone.
const CHAR_WORDS = 4;
const SIGNATURE_WORDS = CHAR_WORDS + 8;

function setBit(bits: Int32Array, bit: number): void {
  const word = bit >> 5;
  bits[word] = (bits[word] ?? 0) | (1 << (bit & 31));
}

export function signature(text: string): Int32Array {
  const bits = new Int32Array(SIGNATURE_WORDS);
  let previous = -1;
  for (let at = 0; at < text.length; at += 1) {
    const code = text.charCodeAt(at);
    if (code < 128) setBit(bits, code);
    if (previous >= 0) {
      const pair = (previous * 31 + code) & 255;
      setBit(bits, CHAR_WORDS * 32 + pair);
    }
    previous = code;
  }
  return bits;
}

/** Whether a text of that signature may hold the needle: a test of the needle's bits only. */
export function sieve(needle: string): (text: Int32Array) => boolean {
  const bits = signature(needle);
  const words: number[] = [];
  const wanted: number[] = [];
  bits.forEach((word, index) => {
    if (word === 0) return;
    words.push(index);
    wanted.push(word);
  });
  return (text) => {
    for (let at = 0; at < words.length; at += 1) {
      const word = wanted[at] ?? 0;
      if (((text[words[at] ?? 0] ?? 0) & word) !== word) return false;
    }
    return true;
  };
}
