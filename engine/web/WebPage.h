#pragma once

#include <string>

namespace gc {

// The game's dealings with the page it runs in, each a few lines of JavaScript.
class WebPage {
public:
    // Whether the page's address has the query parameter (e.g. "?trace").
    static bool hasQueryFlag(const char* name);
    // The browser's back gesture or button stays on the page and calls back instead: a history entry
    // of our own is put back each time it is used.
    static void trapBackGesture(void (*onBack)());
    // Browsers start sound only after a gesture of the player: the audio context is resumed at the
    // first touch, click or key (touchend, not touchstart, counts as a gesture there).
    static void resumeAudioOnFirstGesture();
    // A new tab without a way back to this page (noopener); http and https only.
    static bool openInNewTab(const std::string& url);
    // Module.gcDump(), gcFrameCount(), gcMemory(), gcSynced() for the page's automation.
    static void exportAutomation();
    // One line to the browser's console.
    static void consoleLog(const std::string& line);
};

} // namespace gc
