// Injected at document start into the top frame's page world: the page's only way to the
// core. The core's handler lives in a script world of its own, which no page code can enter;
// relay.js, injected into that world of the top frame alone, carries each call there and its
// answer back, as events on this document. So no other frame can post to the core.
(() => {
  'use strict';
  const dispatch = EventTarget.prototype.dispatchEvent.bind(document);
  const CallEvent = CustomEvent;
  const pending = new Map();
  let lastCall = 0;

  // An event's detail is "<call number> <text>": a string crosses between script worlds as
  // it is, where an object would be copied, and a long history's answer is megabytes.
  document.addEventListener('scrivlet:answer', (event) => {
    const detail = String(event.detail);
    const space = detail.indexOf(' ');
    const call = Number(detail.slice(0, space));
    const settle = pending.get(call);
    if (!settle) return;
    pending.delete(call);
    settle(detail.slice(space + 1));
  });

  const post = (text) =>
    new Promise((resolve) => {
      const call = ++lastCall;
      pending.set(call, resolve);
      // The relay cancels the events it takes: one left alone would never be answered.
      const event = new CallEvent('scrivlet:call', { detail: `${call} ${text}`, cancelable: true });
      if (dispatch(event)) {
        pending.delete(call);
        resolve(JSON.stringify({ ok: false, error: 'Scrivlet could not answer the call' }));
      }
    });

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
