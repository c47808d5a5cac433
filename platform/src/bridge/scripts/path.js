// The path group's constants, which its page API reads without a command.
(function () {
  'use strict';
  var internals = window.__VITRINE_INTERNALS__;
  if (!internals || Object.prototype.hasOwnProperty.call(internals, 'path')) return;
  Object.defineProperty(internals, 'path', { value: Object.freeze({ sep: '/', delimiter: ':' }), enumerable: true });
})();
