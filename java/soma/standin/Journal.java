package soma.standin;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the desktop stand-ins received, in order, so that tests can read it back; and the
 *  members that tests have told to fail. */
public final class Journal {
    private static final List<String> entries = new ArrayList<>();
    private static final Map<String, String> failures = new HashMap<>();

    private Journal() {}

    /** Records {@code entry}; throws (after recording) when {@code member} is set to fail. */
    public static synchronized void add(String member, String entry) {
        entries.add(entry);
        String message = failures.get(member);
        if (message != null) throw new IllegalStateException(message);
    }

    /** From now on a call of {@code member} throws IllegalStateException({@code message}). */
    public static synchronized void failOn(String member, String message) {
        failures.put(member, message);
    }

    /** Forgets the entries and the failures. */
    public static synchronized void clear() {
        entries.clear();
        failures.clear();
    }

    /** Every entry so far, one a line. */
    public static synchronized String text() {
        return String.join("\n", entries);
    }

    /** The same in UTF-8, for readers outside Java. */
    public static byte[] utf8() {
        return text().getBytes(StandardCharsets.UTF_8);
    }
}
