#pragma once
// What the page does for the game (host/web/page/tombvale_lib.js), and what the page calls
// back (defined in WebHost.cpp). Strings are UTF-8; every call comes and goes on the main thread.
extern "C" {
// The game drew its first frame: the loading bar goes.
void tv_first_frame();
// Persist /data to IndexedDB now; the page answers with tombvale_files_synced(ok).
void tv_sync_files();
// Opens an http(s) link in a new tab.
void tv_open_link(const char* url);
// The browser's share sheet with the text and the picture at pngPath in the file system ("":
// none), else a download of the picture; answered with tombvale_share_finished(completed).
void tv_share(const char* text, const char* pngPath);
// A browser notification, where permission was granted: 1 shown, 0 not.
int tv_notify(const char* title, const char* body);
// Asks for permission to notify (at the player's next touch, as browsers require).
void tv_ask_notify_permission();
// Shows the page's text field over the canvas (CSS pixels from its top-left corner).
void tv_text_input_begin(float x, float y, float w, float h, int maxChars, const char* text);
void tv_text_input_end();
// Moves the shown text field (the canvas changed size under it: a phone's keyboard, a turn).
void tv_text_input_move(float x, float y, float w, float h);
// Whether the browser offers to install the page now (it sent beforeinstallprompt): 1 or 0.
int tv_can_install();
// The browser's own install question (the offer is used up, whatever the player answers).
void tv_offer_install();
// The game ended itself (the player chose to leave): the page leaves too, where it can.
void tv_game_ended();
void tv_analytics(const char* line);
// The script given in the address has ended.
void tv_script_finished(int ok, const char* message);

void tombvale_files_synced(int ok);
// The page is going away (pagehide, beforeunload, the back key): the game saves now, on the spot.
void tombvale_page_leaving();
void tombvale_share_finished(int completed);
void tombvale_text_changed(const char* text);
void tombvale_text_done();
}
