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

  // The browser's back is the game's back key: the page keeps one history entry of its own above the
  // page's, and each pop of it is one back key (the entry is pushed again at once).
  var guardPushed = false;
  function pushGuard() {
    if (guardPushed) return;
    history.pushState({ wordsearch: 'back' }, '');
    guardPushed = true;
  }
  window.addEventListener('popstate', function () {
    guardPushed = false;
    if (Module.calledRun) Module.ccall('ws_web_back', null, [], []);
    pushGuard();
  });

  pushGuard();

  // Sound: browsers start audio only after a touch, a click or a key. The mixer is open from the
  // start; its audio context is resumed at the first such input. (Chrome's back button skips history
  // entries pushed before any input, so the first input pushes the back guard once more.)
  var activated = false;
  function unlock() {
    if (!activated) {
      activated = true;
      guardPushed = false;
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
