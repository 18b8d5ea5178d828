package soma.adnet;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import soma.host.HostActivity;
import soma.standin.Journal;

/** Desktop stand-in for the ad network's wrapper: records what it receives, and knows how many
 *  of its objects are still reachable (so tests can see that the app let go of them). */
public class AdNetworkWrapper {
    private static final List<WeakReference<AdNetworkWrapper>> made = new ArrayList<>();
    private final int number;

    public AdNetworkWrapper(HostActivity activity) {
        synchronized (made) {
            made.add(new WeakReference<>(this));
            number = made.size();
        }
        Journal.add("<init>", "new " + this + "(" + activity + ")");
    }

    /** Loads the ad of a section, named by its identifier. */
    public void loadAd(String section) {
        Journal.add("loadAd", this + ".loadAd(String " + section + ")");
    }

    /** The same by number: the app must never reach this one. */
    public void loadAd(int section) {
        Journal.add("loadAd", this + ".loadAd(int " + section + ")");
    }

    /** How many wrappers were made. */
    public static int made() {
        synchronized (made) {
            return made.size();
        }
    }

    /** How many wrappers are still reachable after a full collection. */
    public static int live() {
        System.gc();
        int live = 0;
        synchronized (made) {
            for (WeakReference<AdNetworkWrapper> wrapper : made)
                if (wrapper.get() != null) ++live;
        }
        return live;
    }

    /** Forgets the wrappers made so far. */
    public static void forget() {
        synchronized (made) {
            made.clear();
        }
    }

    @Override
    public String toString() {
        return "AdNetworkWrapper#" + number;
    }
}
