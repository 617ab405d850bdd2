// Injected at document start into the top frame: the page's only way to the core.
(() => {
  'use strict';
  const handler = window.webkit.messageHandlers.scrivlet;
  const post = handler.postMessage.bind(handler);
  const listeners = new Map();

  // One string each way: a value that cannot be cloned would never settle, and a string
  // crosses to the core and back in one copy.
  const invoke = (name, args) =>
    post(JSON.stringify({ name, args })).then((text) => {
      const reply = JSON.parse(text);
      return reply.ok ? reply.value : Promise.reject(reply.error);
    });

  const listen = (event, handler) => {
    if (!listeners.has(event)) listeners.set(event, new Set());
    const entry = { handler };
    listeners.get(event).add(entry);
    return () => listeners.get(event)?.delete(entry);
  };

  // Settles, with how many listened, once every listener's own work has settled: the core
  // waits for it where it must (saves finished before quitting, a page that listens yet).
  const emit = (event, payload) => {
    const results = [];
    for (const { handler } of [...(listeners.get(event) ?? [])]) {
      try {
        results.push(handler(payload));
      } catch (error) {
        console.error(error);
        results.push(undefined);
      }
    }
    return Promise.allSettled(results).then(() => results.length);
  };

  Object.defineProperty(window, '__SCRIVLET__', {
    value: Object.freeze({ invoke, listen, emit }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
