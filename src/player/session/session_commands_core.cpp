// The session commands of the engine itself: time, scenes, taps, calls, keys, GUI clicks,
// fields, and the expectations on scenes, panels, the log, sounds, volume and quit.
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/script_registry.hpp"
#include "player/session/session_runner.hpp"

namespace soma {

namespace {

// Both bounds are inclusive; equal bounds demand an exact number of arguments.
void need(const Words& args, size_t low, size_t high, const char* usage) {
    if (args.size() < low || args.size() > high) throw SessionError(std::string("usage: ") + usage);
}

// Uses the stream's default of six significant digits, so 0.123456789 prints as 0.123457. Two
// numbers that differ further down can look the same in a failure message.
std::string format_number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A difference equal to the tolerance still passes, and a tolerance of 0 asks for equality.
void expect_number(double found, double wanted, double tolerance, const std::string& what) {
    if (std::fabs(found - wanted) > tolerance)
        throw ExpectationFailed(what + " is " + format_number(found) + ", expected " + format_number(wanted));
}

LogLevel level_word(const std::string& word) {
    if (word == "info") return LogLevel::Info;
    if (word == "error") return LogLevel::Error;
    throw SessionError("expected info or error, found '" + word + "'");
}

Key key_word(const std::string& word) {
    if (word == "escape") return Key::Escape;
    if (word == "left") return Key::Left;
    if (word == "right") return Key::Right;
    throw SessionError("expected escape, left or right, found '" + word + "'");
}

// Resolves object paths for `set` on object fields.
class SessionBind : public BindContext {
public:
    explicit SessionBind(Engine& engine) : engine_(engine) {}
    // A missing path is thrown as a BindError, which the `set` command turns into a SessionError
    // naming the field.
    std::shared_ptr<SceneObject> object(const std::string& path) override {
        if (auto found = engine_.find_object(path)) return found;
        throw BindError("no object at path '" + path + "'");
    }
    AssetStore& assets() override { return engine_.assets(); }

private:
    Engine& engine_;
};

// Starts each line with a newline and an indent, so the result can follow a heading directly. When
// `from` is at or past the end of the log the loop does not run and the text is ` (none)`.
std::string recent_log(const SessionRunner& runner, size_t from) {
    std::string text;
    const auto& lines = runner.log_lines();
    for (size_t i = from; i < lines.size(); ++i) text += "\n    [" + std::string(to_string(lines[i].level)) + "] " + lines[i].text;
    return text.empty() ? " (none)" : text;
}

// Serves four expectations. With `hierarchy` false it looks at the object's own flag (on, off);
// with true it also takes the parents into account (visible, hidden). An object that is on under
// an inactive parent is therefore both `on` and `hidden`.
void expect_flag(SessionRunner& r, const Words& a, bool want_on, bool hierarchy) {
    need(a, 1, 1, "expect on|off|visible|hidden Class.Field|PATH");
    auto object = r.object_named(a[0]);
    bool on = hierarchy ? object->active_in_hierarchy() : object->active_self();
    if (on != want_on) {
        const char* found = hierarchy ? (on ? "visible" : "hidden") : (on ? "on" : "off");
        throw ExpectationFailed(a[0] + " is " + found);
    }
}

// Lists the object fields of a script whose object is active itself, in the order of the class's
// field list. When `all` is given it also receives the name of each object field, on or not, in
// that same order; `expect only` relies on the two orders agreeing.
std::vector<std::string> panels_on(SessionRunner& r, const std::string& class_word, std::vector<std::string>* all) {
    // Only the script is wanted here; the dot gives member() its Class.Member form with an empty
    // member name, which is ignored.
    auto [script, unused] = r.member(class_word + ".");
    std::vector<std::string> on;
    for (const auto& field : script->class_info().fields) {
        // Fields without an object reader do not refer to scene objects and cannot be panels.
        if (!field.read_object) continue;
        if (all) all->push_back(field.name);
        SceneObject* object = field.read_object(*script);
        // An unassigned field reads as null and counts as not on, though its name is already in
        // `all`.
        if (object && object->active_self()) on.push_back(field.name);
    }
    return on;
}

std::string join(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text.empty() ? "(none)" : text;
}

}  // namespace

void add_core_commands(SessionCommands& table) {
    auto& c = table.commands;
    c["frame"] = [](SessionRunner& r, const Words& a) {
        need(a, 0, 1, "frame [N]");
        r.frames(a.empty() ? 1 : SessionRunner::count(a[0], 0, kMaxFrames));
    };
    c["wait"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "wait SECONDS");
        double seconds = SessionRunner::number(a[0]);
        // Both ends are allowed. The check comes before the wait, so a rejected value advances no
        // time.
        if (seconds < 0 || seconds > kMaxWait)
            throw SessionError("expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxWait)) + ", found '" + a[0] + "'");
        r.wait(seconds);
    };
    c["load"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "load N");
        r.engine().load_scene(SessionRunner::count(a[0], 0, 99));
        // A requested scene load waits for a frame, so one is run here to let the next line of the
        // session see the new scene.
        r.frames(1);
    };
    c["restart"] = [](SessionRunner& r, const Words& a) {
        need(a, 0, 0, "restart");
        r.restart();
    };
    c["tap"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "tap PATH");
        auto button = r.object_at(a[0]);
        // The null check has to come first, since an object may have no UI element.
        if (!button->ui || button->ui->kind != UiKind::Button) throw SessionError("'" + a[0] + "' is not a button");
        // Asks about the whole chain of parents, as a button that is on inside a hidden panel
        // cannot be tapped by a user.
        if (!button->active_in_hierarchy()) throw SessionError("'" + a[0] + "' is not visible");
        r.engine().input().tap(button);
        r.frames(1);
    };
    c["call"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "call Class.Handler");
        auto [script, handler] = r.member(a[0]);
        if (!script->class_info().handler(handler)) throw SessionError(script->class_name() + " has no handler '" + handler + "'");
        // Scripts still waiting to start do so before the handler runs, so it does not meet them
        // half set up. Unlike `tap`, this command runs no frame, so no frame time passes.
        r.engine().run_pending_starts();
        r.engine().call_handler(*script, handler);
        // What the handler showed starts as it would before the next frame's OnFrame.
        r.engine().run_pending_starts();
    };
    c["key"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 2, "key escape|left|right down|up");
        if (a[1] != "down" && a[1] != "up") throw SessionError("expected down or up, found '" + a[1] + "'");
        // Sets the key's state and runs no frame; the session needs a `frame` or `wait` after it
        // for scripts to act on the key.
        r.engine().input().set_key(key_word(a[0]), a[1] == "down");
    };
    c["gui"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 2, "gui X Y");
        r.engine().input().gui_click(static_cast<float>(SessionRunner::number(a[0])), static_cast<float>(SessionRunner::number(a[1])));
        r.frames(1);
    };
    c["set"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 2, "set Class.field VALUE");
        auto [script, name] = r.member(a[0]);
        const FieldInfo* field = script->class_info().field(name);
        if (!field) throw SessionError(script->class_name() + " has no field '" + name + "'");
        // The value begins as a string and is replaced only if the field's kind asks for a number
        // or a boolean. A Text field given `42` thus keeps the text `42`.
        nlohmann::json value = a[1];
        std::optional<double> number;
        try {
            number = SessionRunner::number(a[1]);
        } catch (const SessionError&) {
        }
        if (number && field->kind != FieldKind::Text) {
            // Only a whole number a long long holds exactly becomes an integer; the field checks its range.
            bool integral = std::floor(*number) == *number && std::fabs(*number) < 9e15 && field->kind == FieldKind::Integer;
            // For an Integer field `3` becomes the integer 3, while `3.5` stays a double and is
            // left for the field's binding to judge. For other kinds even `3` is passed as a
            // double.
            value = integral ? nlohmann::json(static_cast<long long>(*number)) : nlohmann::json(*number);
        }
        if (field->kind == FieldKind::Boolean && (a[1] == "true" || a[1] == "false")) value = a[1] == "true";
        SessionBind bind(r.engine());
        try {
            field->bind(*script, value, bind);
        } catch (const BindError& error) {
            // Puts the Class.field word in front, so the message tells which assignment was
            // refused.
            throw SessionError(a[0] + ": " + error.what());
        }
    };
    c["allow"] = [](SessionRunner& r, const Words& a) {
        if (a.size() == 1 && a[0] == "errors") return r.allow_errors("");
        if (a.size() == 2 && a[0] == "error") return r.allow_errors(a[1]);
        throw SessionError("usage: allow errors | allow error \"TEXT\"");
    };
    c["dump"] = [](SessionRunner& r, const Words& a) {
        need(a, 0, 0, "dump");
        auto& out = r.out();
        out << "scene " << r.engine().loaded_scene_index() << '\n';
        out << "volume " << r.engine().audio().master_volume() << '\n';
        out << "ads " << r.engine().ads().summary() << '\n';
        out << "visible objects:\n";
        for (const auto& object : r.engine().all_objects())
            if (object->active_in_hierarchy()) out << "  " << object->path() << '\n';
        const auto& lines = r.log_lines();
        // Shows the last 20 lines at most: with 25 lines it starts at index 5. The size test keeps
        // the unsigned subtraction from wrapping on a short log.
        size_t from = lines.size() > 20 ? lines.size() - 20 : 0;
        out << "recent log:" << recent_log(r, from) << '\n';
    };

    auto& e = table.expectations;
    e["scene"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "expect scene N");
        int want = SessionRunner::count(a[0], 0, 99);
        if (r.engine().loaded_scene_index() != want)
            throw ExpectationFailed("scene is " + std::to_string(r.engine().loaded_scene_index()));
    };
    e["on"] = [](SessionRunner& r, const Words& a) { expect_flag(r, a, true, false); };
    e["off"] = [](SessionRunner& r, const Words& a) { expect_flag(r, a, false, false); };
    e["visible"] = [](SessionRunner& r, const Words& a) { expect_flag(r, a, true, true); };
    e["hidden"] = [](SessionRunner& r, const Words& a) { expect_flag(r, a, false, true); };
    e["only"] = [](SessionRunner& r, const Words& a) {
        if (a.size() < 2) throw SessionError("usage: expect only Class Field [Field ...]");
        std::vector<std::string> all;
        auto on = panels_on(r, a[0], &all);
        std::vector<std::string> want(a.begin() + 1, a.end());
        // Names are checked before the comparison, so a misspelt field is a SessionError and not a
        // failed expectation.
        for (const auto& name : want)
            if (std::find(all.begin(), all.end(), name) == all.end()) throw SessionError(a[0] + " has no panel field '" + name + "'");
        // Puts the wanted names into the class's field order, which `on` already has, so the
        // session may list them freely. With fields A, B and C, `C A` becomes A, C; a name given
        // twice counts once.
        std::vector<std::string> want_ordered;
        for (const auto& name : all)
            if (std::find(want.begin(), want.end(), name) != want.end()) want_ordered.push_back(name);
        if (on != want_ordered) throw ExpectationFailed("on: " + join(on));
    };
    e["none"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "expect none Class");
        // No list of all fields is needed, as there are no wanted names to check.
        auto on = panels_on(r, a[0], nullptr);
        if (!on.empty()) throw ExpectationFailed("on: " + join(on));
    };
    e["log"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 2, "expect log info|error \"TEXT\"");
        LogLevel level = level_word(a[0]);
        const auto& lines = r.log_lines();
        // Searches from the cursor on and moves it just past the match, so successive expectations
        // must follow the log's order. With lines A, B, C and the cursor at 0, matching B moves it
        // to 2, and A can no longer be found. A failed search leaves the cursor where it was.
        for (size_t i = r.log_cursor; i < lines.size(); ++i) {
            if (lines[i].level == level && lines[i].text == a[1]) {
                r.log_cursor = i + 1;
                r.consume_line(i);
                return;
            }
        }
        throw ExpectationFailed("no such line since the last match; lines:" + recent_log(r, r.log_cursor));
    };
    e["nolog"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "expect nolog \"TEXT\"");
        // Looks only at lines after the last `expect log` match, at either level, and leaves the
        // cursor in place.
        const auto& lines = r.log_lines();
        for (size_t i = r.log_cursor; i < lines.size(); ++i)
            if (lines[i].text == a[0]) throw ExpectationFailed("found [" + std::string(to_string(lines[i].level)) + "] " + a[0]);
    };
    e["logcount"] = [](SessionRunner& r, const Words& a) {
        need(a, 3, 3, "expect logcount info|error \"TEXT\" N");
        LogLevel level = level_word(a[0]);
        int want = SessionRunner::count(a[2], 0, std::numeric_limits<int>::max());
        int found = 0;
        const auto& lines = r.log_lines();
        // Counts from the cursor without moving it, so a later `expect log` can still match the
        // same lines. Each counted line is consumed even if the total then turns out wrong.
        for (size_t i = r.log_cursor; i < lines.size(); ++i) {
            if (lines[i].level != level || lines[i].text != a[1]) continue;
            ++found;
            r.consume_line(i);
        }
        if (found != want) throw ExpectationFailed("found " + std::to_string(found) + " such lines");
    };
    e["played"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 1, "expect played N");
        size_t total = r.engine().audio().plays().size();
        // Counts the sounds played since the last such expectation: with 5 plays in total and the
        // cursor at 3, `found` is 2.
        size_t found = total - r.played_cursor;
        // Moved before the comparison, so a failed expectation also uses up these plays and the
        // next one counts from here.
        r.played_cursor = total;
        if (static_cast<double>(found) != SessionRunner::number(a[0])) throw ExpectationFailed("played " + std::to_string(found));
    };
    e["volume"] = [](SessionRunner& r, const Words& a) {
        need(a, 1, 2, "expect volume V [TOLERANCE]");
        // The default tolerance of 1e-4 absorbs the rounding of a decimal such as 0.7, which
        // binary floating point cannot hold exactly.
        expect_number(r.engine().audio().master_volume(), SessionRunner::number(a[0]),
                      a.size() > 1 ? SessionRunner::number(a[1]) : 1e-4, "volume");
    };
    e["quit"] = [](SessionRunner& r, const Words& a) {
        need(a, 0, 0, "expect quit");
        if (!r.engine().quit_requested()) throw ExpectationFailed("the application did not quit");
    };
    e["value"] = [](SessionRunner& r, const Words& a) {
        need(a, 2, 3, "expect value Class.field V [TOLERANCE]");
        auto [script, name] = r.member(a[0]);
        const FieldInfo* field = script->class_info().field(name);
        if (!field) throw SessionError(script->class_name() + " has no field '" + name + "'");
        // Comes back empty for a field that cannot be read as a number, which is reported as a
        // mistake in the session and not as a failed expectation.
        auto value = field->read_number(*script);
        if (!value) throw SessionError(a[0] + " is not a number field");
        expect_number(*value, SessionRunner::number(a[1]), a.size() > 2 ? SessionRunner::number(a[2]) : 1e-4, a[0]);
    };
}

}  // namespace soma
