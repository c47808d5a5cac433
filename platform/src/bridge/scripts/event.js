// The event group's page side: the listeners of this page, called when the
// host delivers an event, and their removal.
(function () {
  'use strict';
  var internals = window.__VITRINE_INTERNALS__;
  if (!internals || Object.prototype.hasOwnProperty.call(internals, 'event')) return;
  var listeners = new Map();

  function unregisterListener(event, eventId) {
    var forEvent = listeners.get(event);
    if (forEvent) {
      forEvent.delete(eventId);
      if (forEvent.size === 0) listeners.delete(event);
    }
    return internals.invoke('plugin:event|unlisten', { event: event, eventId: eventId });
  }

  function registerListener(event, eventId, handler) {
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(eventId, handler);
  }

  Object.defineProperty(internals, 'event', {
    value: Object.freeze({ registerListener: registerListener, unregisterListener: unregisterListener }),
    enumerable: true,
  });
})();
