// The page as a phone's player expects it: the game in the device's languages, in order; sound from
// the first touch; a hidden page pauses the game; the browser's back gesture opens the pause menu
// instead of leaving the game; a fullscreen button; the screen kept awake while the game is shown.
// Included in index.js (--pre-js); `Module.refugioPhone` is what the browser test reads.
(function () {
  'use strict';
  var phone = Module.refugioPhone = { audio: 'none', backs: 0, gestures: 0, wakeLock: 'none', languages: '', startMenu: false };

  // --- Languages: the device's list, in order, as the desktop reads LANGUAGE ----------------------
  Module.preRun = [].concat(Module.preRun || [], function () {
    var list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
      .filter(function (tag) { return /^[A-Za-z0-9_-]+$/.test(tag); });
    phone.languages = list.join(':');
    if (typeof ENV !== 'undefined' && list.length) ENV.LANGUAGE = phone.languages;
  });

  // --- Sound: a browser starts audio only in answer to a gesture. A touch starts no sound in most
  // browsers (its end does), so every gesture tries, not only the first, and so does the page's
  // coming back (a phone suspends the sound of a page it hides). The game opens its sound device
  // at the first gesture (refugio_page_gesture), not at the start, where it cost the first menu's time.
  var gestured = false;
  function tellGesture() {
    if (gestured) return;
    if (Module.calledRun && Module._refugio_page_gesture) { gestured = true; Module._refugio_page_gesture(); }
  }
  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state !== 'running' && ctx.resume) ctx.resume().catch(function () {});
    phone.audio = ctx.state;
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    addEventListener(type, function () {
      ++phone.gestures;
      tellGesture();
      resumeAudio();
      setTimeout(function () { resumeAudio(); }, 50);
    }, true);
  });
  // A gesture while the page was still loading counts once the game runs.
  Module.postRun = [].concat(Module.postRun || [], function () { if (phone.gestures) tellGesture(); });

  // --- The back gesture: an entry of our own in the history, taken back at every back ------------
  // Browsers skip entries added without a gesture, so it is added at the first one.
  var guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ refugio: 'game' }, '');
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) { addEventListener(type, guard, true); });
  addEventListener('popstate', function () {
    if (!guarded) return;
    ++phone.backs;
    history.pushState({ refugio: 'game' }, '');
    if (Module.calledRun && Module._refugio_back) Module._refugio_back();
  });

  // --- The screen stays awake while the game is shown (the browser lets go when it is hidden) ------
  var lock = null;
  function keepAwake() {
    if (!('wakeLock' in navigator)) { phone.wakeLock = 'unavailable'; return; }
    if (lock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (l) {
      lock = l;
      phone.wakeLock = 'held';
      l.addEventListener('release', function () { lock = null; phone.wakeLock = 'released'; });
    }, function (e) { phone.wakeLock = 'refused: ' + e.name; });
  }
  // A hidden page pauses the game as a window that loses the focus does.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') { keepAwake(); resumeAudio(); return; }
    if (Module.calledRun && Module._refugio_page_hidden) Module._refugio_page_hidden();
  });
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    addEventListener(type, function () { if (!lock) keepAwake(); }, true);
  });
  Module.postRun = [].concat(Module.postRun || [], keepAwake);

  // --- Fullscreen: the page's button, shown in the start menu (in a level it would cover the game's
  // controls and captions on a small screen) where the browser offers it and the page is not already
  // fullscreen (or started from the home screen, which is). The game tells the page its scene.
  function fullscreenButton() {
    var button = document.getElementById('fullscreen');
    if (!button) return;
    var root = document.documentElement;
    var can = document.fullscreenEnabled && root.requestFullscreen;
    function show() {
      var standalone = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
      button.style.display = can && phone.startMenu && !document.fullscreenElement && !standalone ? 'block' : 'none';
    }
    Module.refugioStartMenuShown = function (shown) { phone.startMenu = shown; show(); };
    button.addEventListener('click', function (e) {
      e.preventDefault();
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {}).then(function () {
        if (Module.canvas) Module.canvas.focus();
      });
    });
    document.addEventListener('fullscreenchange', show);
    show();
  }
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', fullscreenButton); else fullscreenButton();
})();
