// The page's side of the game's web front end (src/platform/WebApplication.h), run inside the module
// before the game starts: the save folder on IndexedDB, the back key, sound after the first touch.
(function () {
  // The thread workers load this file too; the page's work is the main thread's.
  if (typeof window === 'undefined') return;

  var SAVE_DIR = '/save';
  // 0 idle, 1 a write in flight, 2 the last write failed.
  var syncState = 0;
  Module.wsStorageOk = false;

  // The save folder: mounted on IndexedDB and filled from it before main() runs.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVE_DIR);
    try {
      FS.mount(IDBFS, {}, SAVE_DIR);
    } catch (e) {
      console.error('Word Search: no IndexedDB for the saves: ' + e);
      return;
    }
    addRunDependency('ws-save-load');
    FS.syncfs(true, function (err) {
      if (err) console.error('Word Search: the saves cannot be read from IndexedDB: ' + err);
      else Module.wsStorageOk = true;
      removeRunDependency('ws-save-load');
    });
  });

  // Writes the save folder to IndexedDB; the game waits for the commit before its next frame.
  Module.wsSyncStart = function () {
    if (syncState === 1) return;
    syncState = 1;
    FS.syncfs(false, function (err) {
      if (err) {
        console.error('Word Search: the saves cannot be written to IndexedDB: ' + err);
        syncState = 2;
      } else {
        syncState = 0;
      }
    });
  };
  Module.wsSyncState = function () { return syncState; };

  // The first frame is drawn: the page's loading text goes, and the test hooks are ready.
  Module.wsReady = function () {
    Module.wsFirstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  };

  // The test and debugging hooks (WebApplication.h).
  Module.wsDump = function () { return JSON.parse(Module.ccall('ws_web_dump', 'string', [], [])); };
  Module.wsStoreGet = function (key) { return Module.ccall('ws_web_store_get', 'string', ['string'], [key]); };
  Module.wsFrames = function () { return Module.ccall('ws_web_frames', 'number', [], []); };
  Module.wsSavesPending = function () { return Module.ccall('ws_web_saves_pending', 'number', [], []) !== 0; };

  // The browser's back is the game's back key: the page keeps history entries of its own above the
  // page's ("guards", each knowing its depth), and each pop of one is one back key (a guard is pushed
  // again at once). A reload finds itself on a guard already.
  var depth = 0;  // guards between the page's own entry and the current one
  var leaving = false;
  function pushGuard() {
    depth += 1;
    history.pushState({ wordsearch: 'back', depth: depth }, '');
  }
  window.addEventListener('popstate', function (e) {
    if (leaving) return;
    depth = e.state && e.state.wordsearch === 'back' ? e.state.depth : 0;
    if (Module.calledRun) Module.ccall('ws_web_back', null, [], []);
    pushGuard();
  });
  if (history.state && history.state.wordsearch === 'back') depth = history.state.depth;
  else pushGuard();

  // The game quits (the back key on the home screen): the page goes back to whatever was before it,
  // as a phone's back leaves an app. Opened first in its tab, it has nowhere to go and stays.
  Module.wsLeave = function () {
    if (history.length <= depth + 1) return;
    leaving = true;
    history.go(-(depth + 1));
  };

  // Sound: browsers start audio only after a touch, a click or a key. The mixer is open from the
  // start; its audio context is resumed at the first such input. (Chrome's back button skips history
  // entries pushed before any input, so the first input pushes the back guard once more.)
  var activated = false;
  function unlock() {
    if (!activated) {
      activated = true;
      pushGuard();
    }
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;  // the mixer is not open yet: again at the next input
    if (ctx.state === 'suspended') ctx.resume();
    ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
      window.removeEventListener(type, unlock, true);
    });
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });

  // Away from the page, sound stops with the frames; back on it, it goes on.
  document.addEventListener('visibilitychange', function () {
    if (Module.calledRun) Module.ccall('ws_web_visibility', null, ['number'], [document.hidden ? 1 : 0]);
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) ctx.resume();
  });
})();
