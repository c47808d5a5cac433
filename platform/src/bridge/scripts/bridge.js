// The channel from this frame to the host. The platform's web-process
// extension defines the native post function before any script of the
// document runs; this keeps a reference of its own so that the page cannot
// swap it out from under the platform's scripts.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__VITRINE_IPC__')) return;
  var post = window.__vitrine_ipc_post;
  // Taken now, before any script of the page can replace the global.
  var toText = String;
  var ipc = Object.freeze({
    // Sends `text` to the host; `answer(ok, json)` is called once with the reply.
    postMessage: function (text, answer) {
      if (typeof post !== 'function') throw new Error('The command bridge is not available in this frame');
      post(toText(text), answer);
    },
  });
  Object.defineProperty(window, '__VITRINE_IPC__', { value: ipc, writable: false, configurable: false });
})();
