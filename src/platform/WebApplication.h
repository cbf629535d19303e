#pragma once
// The game in a web browser (the Emscripten build): the page's canvas as the window, the browser's
// frame callback as the frame loop, the save store on the browser's IndexedDB. main() of the web build
// calls RunWebApp instead of RunApp; it starts the frame loop and returns to the browser at once.
//
// What the page (web/shell.html, web/pre.js) and this side agree on:
// - The canvas is sized by the page's style sheet; its pixels follow its CSS size times the device
//   pixel ratio, and the game lays out from those pixels (portrait fills the screen; the page
//   letterboxes a landscape window to a phone's shape).
// - Mouse and touch are one pointer, as on the desktop. Escape and the browser's back (the page keeps
//   history entries of its own and turns popping one into a call of ws_web_back) are the back key.
//   Quitting (the back key on the home screen) leaves the page for the one before it, as a phone's
//   back leaves an app.
// - The page hidden (another tab, the phone's home screen) is the game in the background: sound
//   pauses and the frames stop; shown again, it goes on.
// - The save store is SQLite in /save, a folder the page mounts on IndexedDB and loads before the game
//   starts. Every set is made durable before the next frame: after a frame (or the start-up) that set
//   something, the folder is written to IndexedDB and the next frame waits until IndexedDB reports the
//   write committed. A reload or a closed tab thus loses nothing that was set before it.
// - Test hooks, called from the page's script: ws_web_dump (the object tree as JSON, as the desktop's
//   script step "dump" writes it), ws_web_store_get (a stored value as text), ws_web_frames (frames
//   played), ws_web_saves_pending (1 while a set is not yet committed).
#include <string>

#include "platform/AppOptions.h"
#include "platform/Application.h"

namespace platform {

int RunWebApp(const AppOptions& options, const SceneBuilder& build);
int RunWebApp(int argc, char** argv, const SceneBuilder& build);

}  // namespace platform
