package gctest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** What the native tests ask the virtual machine about. */
public final class VmProbe {
    private VmProbe() {}

    /** A loader that sees the classes under the directory and the platform's, not the class path. */
    public static ClassLoader isolatedLoader(String directory) throws Exception {
        URL[] urls = {new File(directory).toURI().toURL()};
        return new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
    }

    /** The number of live threads with this name. */
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                count++;
            }
        }
        return count;
    }
}
