package soma.host;

/** Desktop stand-in for the app's own activity, a subclass of the platform's activity type. */
public class AppActivity extends HostActivity {}
