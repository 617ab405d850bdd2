// Injected at document start into the top frame's own script world, the only world where
// the core's `scrivlet` handler exists: it posts the calls of bootstrap.js and sends back
// each answer, an envelope string. Page code, in this frame or any other, never runs here.
(() => {
  'use strict';
  const handler = window.webkit.messageHandlers.scrivlet;

  document.addEventListener('scrivlet:call', (event) => {
    if (typeof event.detail !== 'string') return;
    const space = event.detail.indexOf(' ');
    const call = event.detail.slice(0, space);
    event.preventDefault();
    const answer = (text) =>
      document.dispatchEvent(new CustomEvent('scrivlet:answer', { detail: `${call} ${text}` }));
    handler
      .postMessage(event.detail.slice(space + 1))
      .then(answer, (error) => answer(JSON.stringify({ ok: false, error: String(error) })));
  });
})();
