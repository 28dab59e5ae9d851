// The font of Chinese, Japanese and Korean text is most of the page's data (5 MB) and few players
// need it at the start, so it is not packed with the page: it lies beside it (the service worker
// keeps it for offline starts, as it keeps the rest). A player whose device speaks one of those
// languages, or who last played in one, gets it before the game starts; everyone else a moment after
// the game has started (the language list shows those languages' names in their own scripts), and
// the game then draws its text anew with it (refugio_fonts_arrived).
// Included in index.js (--pre-js); `Module.refugioFonts` is what the browser test reads.
(function () {
  'use strict';
  var FILE = 'wqy-microhei.ttc';  // where the packed fonts are (platform/render/packed_fonts.h)
  var fonts = Module.refugioFonts = { cjk: 'none', before: false, language: '' };
  var fetching = null;
  function cjk(tag) { return /^(zh|ja|ko)([-_]|$)/i.test(tag || ''); }

  function fetchFont() {
    if (fetching) return fetching;
    fonts.cjk = 'fetching';
    fetching = fetch(FILE).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree('/fonts');
      FS.writeFile('/fonts/' + FILE, new Uint8Array(bytes));
      fonts.cjk = 'ready';
      if (Module.calledRun && Module._refugio_fonts_arrived) Module._refugio_fonts_arrived();
    }, function (e) {
      // The game goes on: that text falls back to the Latin font, as a missing system font does.
      fonts.cjk = 'failed: ' + e.message;
      console.warn('refugio: the font ' + FILE + ' could not be fetched (' + e.message + '); Chinese, Japanese and Korean text is drawn without it');
    });
    return fetching;
  }

  // The language the game last showed (told by the game, web_page.cpp), then the device's.
  function lastLanguage() {
    try { return localStorage.getItem('refugio-language') || ''; } catch (e) { return ''; }
  }
  /// Called by the game when its language changes: remembered for the next start.
  Module.refugioLanguageShown = function (tag) {
    fonts.language = tag;
    try { localStorage.setItem('refugio-language', tag); } catch (e) {}
    if (cjk(tag)) fetchFont();
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    var wanted = [lastLanguage()].concat(navigator.languages || [navigator.language]);
    if (!wanted.some(cjk)) return;
    fonts.before = true;
    addRunDependency('refugio-fonts');
    fetchFont().then(function () { removeRunDependency('refugio-fonts'); });
  });
  // Everyone else: once the game has drawn its first frames.
  Module.postRun = [].concat(Module.postRun || [], function () { setTimeout(fetchFont, 2000); });
})();
