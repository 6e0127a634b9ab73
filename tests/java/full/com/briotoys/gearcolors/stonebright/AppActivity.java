package com.briotoys.gearcolors.stonebright;

/**
 * Stands in for the Android activity in the native tests: each static method that the game calls
 * records the call, and the tests read the record back through JNI.
 */
public final class AppActivity {
    /** One line per call, "method|argument|...", cleared by the tests. */
    public static String calls = "";
    /** The last analytics label as it arrived, so its UTF-16 units can be compared. */
    public static String lastLabel;

    private AppActivity() {}

    private static synchronized void record(String line) {
        calls = calls + line + "\n";
    }

    // Tells an empty string from a missing one.
    private static String shown(String text) {
        return text == null ? "<null>" : "[" + text + "]";
    }

    public static void analytics(String category, String action, String label, int value) {
        lastLabel = label;
        record("analytics|" + shown(category) + "|" + shown(action) + "|" + shown(label) + "|" + value);
    }

    public static void gotoComment() {
        record("gotoComment");
    }

    public static void gotoDevelopmentWeb() {
        record("gotoDevelopmentWeb");
    }

    public static void setLoadingHide() {
        record("setLoadingHide");
    }
}
