// @vitest-environment jsdom
import { describe, expect, test } from 'vitest';
import {
  decodeEntities,
  editorHtmlToRich,
  escapeHtml,
  isRichText,
  richToEditorHtml,
  richToPlainText,
  sanitizeRichHtml,
} from './richText';

const PREFIX = 'scrivlet:rich:v1:';

describe('sanitizeRichHtml', () => {
  test.each([
    ['b becomes strong', '<b>x</b>', '<strong>x</strong>'],
    ['i and del map too', '<i>a</i><del>b</del><strike>c</strike>', '<em>a</em><s>b</s><s>c</s>'],
    ['a duplicate inside its own kind', '<strong><b>x</b></strong>', '<strong>x</strong>'],
    [
      'a duplicate through a dropped span',
      '<b><span><strong>x</strong></span></b>',
      '<strong>x</strong>',
    ],
    [
      'strong inside em inside strong',
      '<strong><em><strong>x</strong></em></strong>',
      '<strong><em><strong>x</strong></em></strong>',
    ],
    [
      'nested lists',
      '<ul><li>a<ol><li>b</li></ol></li></ul>',
      '<ul><li>a<ol><li>b</li></ol></li></ul>',
    ],
    ['a styled span', '<span style="color:red">x</span>', 'x'],
    ['a link', '<a href="https://example.com">word</a>', 'word'],
    ['attributes', '<p class="c" onclick="x()">a</p>', '<p>a</p>'],
    ['br with content', 'a<br>b<br/>', 'a<br>b<br>'],
    ['a comment', 'a<!-- note -->b', 'ab'],
    ['a script', 'x<script>alert("<b>")</script>', 'xalert(&quot;&lt;b&gt;&quot;)'],
    ['an image', '<img src=x onerror=alert(1)>ok', 'ok'],
    ['escaped text', "a &lt; b &amp; c's", 'a &lt; b &amp; c&#39;s'],
    ['zero-width spaces', '\u200bab\u200b', 'ab'],
  ])('%s', (_, html, clean) => {
    expect(sanitizeRichHtml(html)).toBe(clean);
  });
});

describe('decodeEntities', () => {
  test.each([
    ['a hexadecimal emoji', '&#x1F600;', '\u{1F600}'],
    ['a decimal reference', '&#65;&#39;', "A'"],
    ['beyond the last code point', '&#x110000;', '&#x110000;'],
    ['a surrogate code point', '&#xD800;', '&#xD800;'],
    ['nbsp in any case', 'a&NBSP;b&nbsp;', 'a b '],
    ['named references in any case', '&LT;&Gt;&amp;&QUOT;', '<>&"'],
    ['one pass only', '&amp;lt;', '&lt;'],
    ['unknown references', '&copy; & &#x; &#xZZ;', '&copy; & &#x; &#xZZ;'],
  ])('%s', (_, text, decoded) => {
    expect(decodeEntities(text)).toBe(decoded);
  });
});

describe('richToPlainText', () => {
  test.each([
    ['paragraphs', `${PREFIX}<p>Hello</p><p>World</p>`, 'Hello\nWorld'],
    ['five line breaks', `${PREFIX}a<br><br/><BR /><br ><br>b`, 'a\n\nb'],
    ['typed angle brackets', `${PREFIX}${escapeHtml('a < b > c')}`, 'a < b > c'],
    ['a typed reference', `${PREFIX}${escapeHtml('&lt;')}`, '&lt;'],
    ['a "<" without ">"', `${PREFIX}a <b`, 'a <b'],
    ['a plain body', ' two\r\nlines ', ' two\r\nlines '],
  ])('%s', (_, body, plain) => {
    expect(richToPlainText(body)).toBe(plain);
  });

  test('many unclosed "<" stay fast', () => {
    const body = PREFIX + '<'.repeat(200_000);
    expect(richToPlainText(body)).toHaveLength(200_000);
  });
});

describe('editor conversions', () => {
  test.each(['', '<br>', '<div><br></div>', '<p>  </p>', '\u200b'])(
    'an editor holding only %j stores an empty note',
    (html) => {
      expect(editorHtmlToRich(html)).toBe('');
    },
  );

  test('editor markup round-trips through the stored body', () => {
    const body = editorHtmlToRich('<div><b>Bold</b> &amp; <i>more</i></div>');
    expect(body).toBe(`${PREFIX}<div><strong>Bold</strong> &amp; <em>more</em></div>`);
    expect(isRichText(body)).toBe(true);
    expect(richToEditorHtml(body)).toBe('<div><strong>Bold</strong> &amp; <em>more</em></div>');
    expect(richToPlainText(body)).toBe('Bold & more');
  });

  test('a plain body opens escaped, with line breaks as <br>', () => {
    expect(richToEditorHtml('1 < 2\r\n"b"')).toBe('1 &lt; 2<br>&quot;b&quot;');
  });

  test('a stored body is cleaned again when it is loaded', () => {
    expect(richToEditorHtml(`${PREFIX}<p onclick="x()">a</p><script>b</script>`)).toBe('<p>a</p>b');
  });
});
