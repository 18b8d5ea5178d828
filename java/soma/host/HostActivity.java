package soma.host;

/** Desktop stand-in for the platform's activity type: what the ad network wrapper accepts. */
public class HostActivity {
    @Override
    public String toString() {
        return getClass().getSimpleName();
    }
}
