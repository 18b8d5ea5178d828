package soma.host;

/** Desktop stand-in for the host class that holds the running activity. */
public final class AppHost {
    private AppHost() {}

    /** The activity the app runs in. */
    public static HostActivity currentActivity = new AppActivity();
}
