package com.briotoys.gearcolors.stonebright;

/**
 * An activity of an older app version, loaded by the tests through a loader of its own: it has no
 * gotoComment, and its gotoDevelopmentWeb throws after recording the call.
 */
public final class AppActivity {
    /** One line per call, "method|argument|...", cleared by the tests. */
    public static String calls = "";

    private AppActivity() {}

    private static synchronized void record(String line) {
        calls = calls + line + "\n";
    }

    public static void analytics(String category, String action, String label, int value) {
        record("analytics|" + category + "|" + action + "|" + label + "|" + value);
    }

    public static void gotoDevelopmentWeb() {
        record("gotoDevelopmentWeb");
        throw new IllegalStateException("no browser on this device");
    }

    public static void setLoadingHide() {
        record("setLoadingHide");
    }
}
