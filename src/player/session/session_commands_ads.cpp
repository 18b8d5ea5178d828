// The session commands of the simulated ad network: fill, latency, closing the full-screen ad,
// playing the rewarded video to its end, and the expectation on the ad counters.
#include <map>

#include "platform/ad_network.hpp"
#include "player/session/session_runner.hpp"

namespace soma {

namespace {

// The count includes the subcommand word, so `ads fill on` is checked against 2.
void need(const Words& args, size_t count, const char* usage) {
    if (args.size() != count) throw SessionError(std::string("usage: ") + usage);
}

// Matches the lower-case words exactly; anything else is a SessionError, so no unknown kind
// reaches the counters.
AdKind kind_word(const std::string& word) {
    static const std::map<std::string, AdKind> kinds = {
        {"banner", AdKind::Banner}, {"interstitial", AdKind::Interstitial}, {"rewarded", AdKind::Rewarded}};
    auto found = kinds.find(word);
    if (found == kinds.end()) throw SessionError("expected banner, interstitial or rewarded, found '" + word + "'");
    return found->second;
}

// `hidden` is accepted for banners only. For `rewarded.hidden` the kind test fails and control
// falls through to the error, as it does for a misspelt counter.
int counter_of(const AdCounters& counters, AdKind kind, const std::string& word) {
    if (word == "requests") return counters.requests;
    if (word == "loaded") return counters.loaded;
    if (word == "shown") return counters.shown;
    if (word == "hidden" && kind == AdKind::Banner) return counters.hidden;
    throw SessionError("expected requests, loaded, shown or hidden (banner only), found '" + word + "'");
}

}  // namespace

void add_ads_commands(SessionCommands& table) {
    table.commands["ads"] = [](SessionRunner& r, const Words& a) {
        // Must come first, since the next lines read a[0].
        if (a.empty()) throw SessionError("usage: ads fill on|off | latency SECONDS | close | finish");
        AdNetwork& ads = r.engine().ads();
        const std::string& what = a[0];
        if (what == "fill") {
            need(a, 2, "ads fill on|off");
            // Checked before the comparison below, which would otherwise take any misspelt word as
            // off.
            if (a[1] != "on" && a[1] != "off") throw SessionError("expected on or off, found '" + a[1] + "'");
            ads.set_fill(a[1] == "on");
        } else if (what == "latency") {
            need(a, 2, "ads latency SECONDS");
            double seconds = SessionRunner::number(a[1]);
            if (seconds < 0) throw SessionError("a latency cannot be negative");
            ads.set_latency(seconds);
        } else if (what == "close") {
            need(a, 1, "ads close");
            // The call reports whether there was an ad to close, so closing nothing is an error in
            // the session and does not pass silently.
            if (!ads.close_full_screen()) throw SessionError("no full-screen ad is on show");
        } else if (what == "finish") {
            need(a, 1, "ads finish");
            if (!ads.finish_rewarded()) throw SessionError("no rewarded video is on show");
        } else {
            throw SessionError("unknown ads command '" + what + "' (fill, latency, close, finish)");
        }
    };

    table.expectations["ads"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, "expect ads KIND.COUNTER N");
        // Splits at the first dot: `banner.shown` gives the kind `banner` and the counter `shown`.
        // An empty counter after the dot is refused by counter_of.
        auto dot = a[0].find('.');
        if (dot == std::string::npos) throw SessionError("expected KIND.COUNTER, found '" + a[0] + "'");
        AdKind kind = kind_word(a[0].substr(0, dot));
        int found = counter_of(r.engine().ads().counters(kind), kind, a[0].substr(dot + 1));
        // Compared as doubles so that the wanted number is not truncated: `2.5` never equals a
        // count of 2. An unmet count is an ExpectationFailed, while a malformed line is a
        // SessionError.
        if (static_cast<double>(found) != SessionRunner::number(a[1])) throw ExpectationFailed(a[0] + " is " + std::to_string(found));
    };
}

}  // namespace soma
