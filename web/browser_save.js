// The saved game in the browser. The game keeps its settings store (an SQLite file) where it always
// does, in its data folder, which in the page is XDG_DATA_HOME=/persist in the page's memory. This
// file makes that folder last:
// - before the game starts, the folder is filled from the page's IndexedDB database (the game never
//   reads its save before that);
// - after a frame that wrote to the store, and at once when the page is hidden or left, every file of
//   the folder is copied to the database in one transaction: a copy taken between two frames, when the
//   store holds one whole commit, so the database always holds one whole commit too;
// - one tab at a time: a Web Lock (or, where the page may not use Web Locks, a lock of our own in
//   localStorage) is held for the life of the page; a second tab tells the player (the game refuses to
//   open the save, as a second copy of the game on the desktop does) and starts by itself once the
//   first one is closed;
// - a copy the browser refuses (quota full) changes nothing in the database, keeps everything in the
//   page's memory, tells the game (which tells the player) and is tried again until it goes through.
// Included in index.js (--pre-js); `Module.refugioSave` is what the game and the browser test see.
(function () {
  'use strict';
  var DIR = '/persist';
  var DATABASE = 'refugio-save', FILES = 'files', LOCK = 'refugio-save';
  var SOON_MS = 250;            // a frame's commit reaches the database this soon (well within a second)
  var RETRY_MS = 2000;          // after a refused copy
  var OWN_LOCK_STALE_MS = 3000; // our own lock is free once its tab stops refreshing it

  var save = Module.refugioSave = {
    state: 'starting',   // 'starting', 'loaded', 'other-tab', 'no-storage'
    persisted: null,     // what navigator.storage.persist() answered (null: not asked or no such call)
    lock: null,          // 'web-lock', 'own-lock' or null
    copies: 0,           // copies that reached the database
    bytes: 0,            // what the database holds
    failing: null,       // the last refusal ('quota' or its error name) while copies are refused
    pending: false,
    changed: function () { schedule(SOON_MS); },
    flush: function () { schedule(0, true); },
  };
  var db = null, timer = null, again = false;
  var writing = 0;        // copies on their way
  var wholeNext = false;  // what the database holds is not sure: the next copy is the whole folder
  var saved = {};  // path -> the bytes the database holds

  function game(name) { var f = Module['_' + name]; return typeof f === 'function' && Module.calledRun ? f : null; }

  // --- One tab at a time ---------------------------------------------------------------------------
  function takeLock(then) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (!lock) { then(false); return undefined; }
        save.lock = 'web-lock';
        then(true);
        return new Promise(function () {});  // held until the page goes
      }).catch(function () { takeOwnLock(then); });
      return;
    }
    takeOwnLock(then);
  }
  // Where Web Locks are missing (a page served without https): a note in localStorage that its tab
  // refreshes every second.
  var me = Math.random().toString(36).slice(2);
  function ownLockHolder() {
    try {
      var note = JSON.parse(localStorage.getItem(LOCK) || 'null');
      return note && note.id !== me && Date.now() - note.at < OWN_LOCK_STALE_MS ? note.id : null;
    } catch (e) { return null; }
  }
  function takeOwnLock(then) {
    try { localStorage.getItem(LOCK); } catch (e) { then(true); return; }  // no storage at all: nothing to share
    if (ownLockHolder()) { then(false); return; }
    var refresh = function () { localStorage.setItem(LOCK, JSON.stringify({ id: me, at: Date.now() })); };
    refresh();
    save.lock = 'own-lock';
    setInterval(function () { if (!ownLockHolder()) refresh(); }, 1000);
    addEventListener('pagehide', function () { if (!ownLockHolder()) localStorage.removeItem(LOCK); });
    then(true);
  }
  // The second tab waits for the first to close, then starts afresh with the save to itself.
  function waitForLock() {
    if (save.lock === null && navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK, function () { location.reload(); return new Promise(function () {}); });
    } else {
      setInterval(function () { if (!ownLockHolder()) location.reload(); }, 1000);
    }
  }

  // --- The database ---------------------------------------------------------------------------------
  function openDatabase(then) {
    var req;
    try { req = indexedDB.open(DATABASE, 1); } catch (e) { then(e); return; }
    req.onupgradeneeded = function () { req.result.createObjectStore(FILES); };
    req.onsuccess = function () { db = req.result; then(null); };
    req.onerror = function () { then(req.error); };
  }
  // Fills the folder from the database.
  function load(then) {
    var t = db.transaction(FILES, 'readonly'), store = t.objectStore(FILES), keys, values;
    store.getAllKeys().onsuccess = function (e) { keys = e.target.result; };
    store.getAll().onsuccess = function (e) { values = e.target.result; };
    t.oncomplete = function () {
      for (var i = 0; i < keys.length; ++i) {
        var path = keys[i], bytes = values[i];
        if (typeof path !== 'string' || path.indexOf(DIR + '/') !== 0 || !(bytes instanceof Uint8Array)) continue;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
        saved[path] = bytes;
      }
      then(null);
    };
    t.onerror = function () { then(t.error); };
  }

  // Every file of the folder, read now. The store's shared-memory index (-shm) is left out: SQLite
  // rebuilds it from the journal when it opens the file.
  function snapshot() {
    var files = {}, folders = [DIR];
    while (folders.length) {
      var dir = folders.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, mode = FS.stat(path).mode;
        if (FS.isDir(mode)) folders.push(path);
        else if (FS.isFile(mode) && !/-shm$/.test(name)) files[path] = FS.readFile(path);
      });
    }
    return files;
  }
  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // `now`: the transaction starts before this returns (a page being closed runs no more timers),
  // even while another copy is still on its way.
  function schedule(ms, now) {
    if (!db) return;
    save.pending = true;
    if (now) { clearTimeout(timer); write(); return; }
    if (writing) { again = true; return; }
    if (timer !== null) return;
    timer = setTimeout(write, ms);
  }
  // Copies what changed since the last copy into the database, in one transaction. While an earlier
  // copy is still on its way, what it holds is not known yet: this one then replaces the whole
  // database with the whole folder (the database runs its transactions in order, so the last one
  // started is the one that stays).
  function write() {
    timer = null;
    var whole = writing > 0 || wholeNext;
    wholeNext = false;
    var files = snapshot(), puts = [], gone = [];
    for (var p in files) if (whole || !same(files[p], saved[p])) puts.push(p);
    if (!whole) for (var q in saved) if (!(q in files)) gone.push(q);
    if (!puts.length && !gone.length && !whole) { save.pending = false; return; }
    var t;
    try {
      t = db.transaction(FILES, 'readwrite');
      var store = t.objectStore(FILES);
      if (whole) store.clear();
      puts.forEach(function (path) { store.put(files[path], path); });
      gone.forEach(function (path) { store.delete(path); });
    } catch (e) {
      // Never half a copy: what was asked of the transaction is taken back.
      if (t) try { t.abort(); } catch (ignored) { /* it had not started */ }
      refused(e);
      return;
    }
    ++writing;
    t.oncomplete = function () {
      --writing;
      if (whole) saved = {};
      puts.forEach(function (path) { saved[path] = files[path]; });
      gone.forEach(function (path) { delete saved[path]; });
      ++save.copies;
      save.bytes = Object.keys(saved).reduce(function (n, path) { return n + saved[path].length; }, 0);
      if (save.failing !== null) { save.failing = null; var f = game('refugio_storage_saving'); if (f) f(); }
      if (writing > 0) return;
      if (again) { again = false; schedule(0); } else save.pending = false;
    };
    t.onabort = function () { --writing; refused(t.error); };
  }
  // The database holds what it held: the page keeps everything and tries again. What the database
  // holds is no longer sure (an earlier copy may have gone through or not), so the next copy is whole.
  function refused(error) {
    again = false;
    wholeNext = true;
    var quota = error && (error.name === 'QuotaExceededError' || /quota/i.test(error.message || ''));
    var why = quota ? 'quota' : (error && error.name) || 'error';
    if (save.failing !== why) {
      console.warn('refugio: the browser did not keep the saved game (' + (error && error.message || why) + '); trying again');
      var f = game('refugio_storage_refused');
      if (f) f(quota ? 1 : 0);
    }
    save.failing = why;
    clearTimeout(timer);
    timer = setTimeout(write, RETRY_MS);
  }

  // A hidden page may be closed or frozen without another word: what is pending goes now.
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') save.flush(); });
  addEventListener('pagehide', function () { save.flush(); });

  // The lock and the save are asked for at once, while the game's code and data are still on their
  // way; the game starts once all three are there (a run dependency, when the save is still coming).
  var arrived = null;  // called when the save is in the folder (or will not come)
  function start(state) {
    save.state = state;
    if (arrived) arrived();
    arrived = function () {};
  }
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (typeof ENV !== 'undefined') ENV.XDG_DATA_HOME = DIR;
    FS.mkdirTree(DIR);
    if (save.state !== 'starting') return;
    addRunDependency('refugio-save');
    arrived = function () { removeRunDependency('refugio-save'); };
  });
  // The page's file system exists once index.js has run, which it has before any answer comes.
  // The database is opened while the lock is asked for; its files are read only once the lock is
  // this tab's (a tab that closes writes its last copy before it lets go of the lock).
  (function begin() {
    var mine = null, opened = null;  // the lock's answer; the database's ('' or the error)
    function both() {
      if (mine === null || opened === null) return;
      if (!mine) { start('other-tab'); waitForLock(); return; }
      if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function (yes) { save.persisted = yes; }, function () { save.persisted = false; });
      if (opened) { console.warn('refugio: no saved games in this browser: ' + opened); start('no-storage'); return; }
      load(function (e) {
        if (!e) { start('loaded'); return; }
        // Never written over: a save that cannot be read now may read next time.
        console.warn('refugio: the saved game could not be read: ' + e);
        db = null;
        start('no-storage');
      });
    }
    // A reloaded page asks while its previous page may still be letting go of the lock: a refusal is
    // asked once more half a second later before the tab counts as the second one.
    takeLock(function (yes) {
      if (yes) { mine = true; both(); return; }
      setTimeout(function () { takeLock(function (again) { mine = again; both(); }); }, 500);
    });
    openDatabase(function (error) { opened = error || ''; both(); });
  })();
})();
