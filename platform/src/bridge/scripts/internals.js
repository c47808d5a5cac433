// The platform's internal page object: the labels of the current window and
// web view, and invoke(), which sends a command request and answers with a
// promise. Placeholders are filled in by the host with JSON strings.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__VITRINE_INTERNALS__')) return;
  var ipc = window.__VITRINE_IPC__;
  var stringify = JSON.stringify;
  var parse = JSON.parse;
  var key = @INVOKE_KEY@;
  var windowLabel = @WINDOW_LABEL@;
  var webviewLabel = @WEBVIEW_LABEL@;
  var pattern = @PATTERN@;

  function invoke(cmd, payload) {
    return new Promise(function (resolve, reject) {
      var message;
      try {
        message = stringify({ key: key, cmd: cmd, payload: payload === undefined ? {} : payload });
        ipc.postMessage(message, function (ok, json) {
          var value;
          try {
            value = parse(json);
          } catch (e) {
            reject('The host sent an answer that is not JSON');
            return;
          }
          if (ok) resolve(value);
          else reject(value);
        });
      } catch (e) {
        reject(String(e));
      }
    });
  }

  var internals = {};
  Object.defineProperty(internals, 'invoke', { value: invoke, enumerable: true });
  Object.defineProperty(internals, 'metadata', {
    value: Object.freeze({
      currentWindow: Object.freeze({ label: windowLabel }),
      currentWebview: Object.freeze({ windowLabel: windowLabel, label: webviewLabel }),
    }),
    enumerable: true,
  });
  Object.defineProperty(internals, 'pattern', { value: Object.freeze({ pattern: pattern }), enumerable: true });
  Object.defineProperty(window, '__VITRINE_INTERNALS__', { value: internals, writable: false, configurable: false });
})();
