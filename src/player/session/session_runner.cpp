/*
 * Plays a session against a live engine and turns the outcome into an exit status. Each line is
 * split into words and looked up in one of two tables, and its handler acts on the engine through
 * the runner; the first session error or failed expectation ends the run. A log sink fills three
 * vectors kept in step, and error lines left neither consumed nor allowed fail the session at its
 * end. Those vectors and the data folder outlive an engine, so they carry over a restart. The
 * constructor starts no engine, so the methods that use one work only once a run has begun.
 */
#include "player/session/session_runner.hpp"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/safe_file.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_registry.hpp"

namespace soma {

// Quotes may open in the middle of a word and join what touches them: `a"b c"d` is the one word
// `ab cd`. There is no escape, so a word cannot contain a quote mark.
Words split_session_line(const std::string& line) {
    Words words;
    std::string word;
    bool quoted = false, has_word = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            // Setting `has_word` here makes `""` count as an empty word, where blanks alone give
            // no word.
            quoted = has_word = true;
        } else if (c == '#') {
            // Only an unquoted # gets here. It also cuts a word short: `a#b` leaves `a`, which is
            // added after the loop.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Carriage returns count as blanks because run_text splits at line feeds only, so
            // files with Windows line ends would otherwise carry one in their last word.
            if (has_word) words.push_back(std::exchange(word, {}));
            has_word = false;
        } else {
            word += c;
            has_word = true;
        }
    }
    if (quoted) throw SessionError("unterminated quoted text");
    if (has_word) words.push_back(word);
    return words;
}

// The registry and the output stream are kept as references and must outlive the runner.
SessionRunner::SessionRunner(const ScriptRegistry& registry, SessionOptions options, std::ostream& out)
    : registry_(registry), options_(std::move(options)), out_(out) {
    add_core_commands(table_);
    add_home_commands(table_);
    add_content_commands(table_);
    add_ads_commands(table_);
    add_viewing_commands(table_);
    add_parts_commands(table_);
    add_java_commands(table_);
    add_learn_commands(table_);
    if (options_.engine.data_dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "soma-session-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        temp_data_dir_ = pattern;
        // Stored in the options so that every engine, including those made by a restart, uses the
        // same folder.
        options_.engine.data_dir = temp_data_dir_;
    }
}

SessionRunner::~SessionRunner() {
    // The engine goes first, while its data folder still exists. Its log sink also writes to
    // `lines_` and its neighbours, which are declared after `engine_` and would be destroyed
    // before it if this were left to the members' own order.
    engine_.reset();
    if (!temp_data_dir_.empty()) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(temp_data_dir_, ec);
    }
}

void SessionRunner::start_engine() {
    // The old engine is destroyed before the new one is built, so two never share the data folder.
    engine_.reset();
    engine_ = std::make_unique<Engine>(registry_, options_.engine);
    engine_->log().add_sink([this](const LogLine& line) {
        bool allowed = false;
        // An empty text allows every error; any other must equal the whole line. This is decided
        // as the line is written, so a later `allow errors` does not cover earlier lines.
        for (const auto& text : allowed_errors_) allowed = allowed || text.empty() || text == line.text;
        // The three vectors grow together, because one index must mean the same log line in each.
        lines_.push_back(line);
        consumed_.push_back(false);
        allowed_.push_back(allowed);
    });
    if (options_.verbose) engine_->log().add_sink(stderr_sink());
    // Hooks run for the first engine as well as after a restart, and before the caller loads a
    // scene.
    for (auto& hook : on_new_engine) hook(*this);
}

void SessionRunner::consume_line(size_t index) {
    if (index < consumed_.size()) consumed_[index] = true;
}

std::string SessionRunner::unexpected_errors() const {
    std::string report;
    int count = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].level != LogLevel::Error || consumed_[i] || allowed_[i]) continue;
        // Counting goes on past ten but listing stops: 12 errors give ten lines and "... and 2
        // more".
        if (++count <= 10) report += "\n    [error] " + lines_[i].text;
    }
    if (count == 0) return "";
    if (count > 10) report += "\n    ... and " + std::to_string(count - 10) + " more";
    return std::to_string(count) + (count == 1 ? " error line" : " error lines") +
           " that no `expect log error` consumed (add one, or `allow errors`):" + report;
}

void SessionRunner::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->step(options_.frame_time);
}

void SessionRunner::wait(double seconds) {
    // Whole frames until the time has passed; a tolerance keeps 6 x 1/60 equal to 0.1. The
    // frame count is bounded too, so a clock that stops advancing cannot hold the loop.
    double start = engine_->clock().time();
    // One frame more than the division calls for: waiting 1 second at 0.25 allows 5 frames, though
    // a clock advancing by 0.25 ends the loop after 4.
    const double most = std::ceil(seconds / options_.frame_time) + 1;
    for (double frame = 0; frame < most && engine_->clock().time() - start < seconds - 1e-9; ++frame)
        engine_->step(options_.frame_time);
}

void SessionRunner::restart() {
    // The old run quits while its engine is still alive. The engine is then destroyed before the
    // process-wide state is cleared, so its teardown cannot leave anything behind in the fresh
    // state.
    if (engine_) engine_->quit();
    // A restart is a new run of the app: nothing of the old run's process-wide state, and
    // sounds counted from the new mixer's first.
    engine_.reset();
    registry_.reset_process_state();
    // `log_cursor` is not reset with it, since `lines_` keeps growing across restarts and its
    // indexes stay valid.
    played_cursor = 0;
    start_engine();
    engine_->load_scene(0);
    frames(1);
}

std::shared_ptr<SceneScript> SessionRunner::instance(const std::string& class_name, const std::string& path) {
    // Tells an unknown class name apart from a known class that has no live instance.
    if (!registry_.find(class_name)) throw SessionError("no script class '" + class_name + "'");
    std::vector<std::shared_ptr<SceneScript>> found;
    for (const auto& script : engine_->scripts())
        if (script->class_name() == class_name && (path.empty() || script->object().path() == path)) found.push_back(script);
    std::string where = path.empty() ? "" : " on '" + path + "'";
    if (found.empty()) throw SessionError("no live " + class_name + where);
    if (found.size() > 1) throw SessionError(std::to_string(found.size()) + " live instances of " + class_name + where + "; pick one with PATH:" + class_name);
    return found.front();
}

std::pair<std::shared_ptr<SceneScript>, std::string> SessionRunner::member(const std::string& word) {
    std::string path, rest = word;
    // The last colon ends the path, so the path itself may contain colons and dots:
    // `Room/v1.2:Lamp.on` gives the path `Room/v1.2`, the class `Lamp` and the member `on`.
    if (auto colon = word.rfind(':'); colon != std::string::npos) {
        path = word.substr(0, colon);
        rest = word.substr(colon + 1);
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos) throw SessionError("expected Class.member, found '" + word + "'");
    // Only the first dot splits, so any later dots stay in the member name.
    return {instance(rest.substr(0, dot), path), rest.substr(dot + 1)};
}

std::shared_ptr<SceneObject> SessionRunner::object_at(const std::string& path) {
    if (auto object = engine_->find_object(path)) return object;
    throw SessionError("no object at path '" + path + "'");
}

std::shared_ptr<SceneObject> SessionRunner::object_named(const std::string& word) {
    auto dot = word.find('.');
    auto colon = word.rfind(':');
    std::string class_part = word.substr(colon == std::string::npos ? 0 : colon + 1);
    class_part = class_part.substr(0, class_part.find('.'));
    // A dot alone does not make a field, since object names may contain one. `Lamp.001` is read as
    // a path unless `Lamp` is a registered class.
    if (dot != std::string::npos && registry_.find(class_part)) {
        auto [script, field_name] = member(word);
        const FieldInfo* field = script->class_info().field(field_name);
        if (!field || !field->read_object) throw SessionError(script->class_name() + " has no object field '" + field_name + "'");
        SceneObject* object = field->read_object(*script);
        if (!object) throw SessionError(word + " is empty or destroyed");
        // Turns the field's raw pointer into a shared owner, which requires that the object is
        // already held by a shared_ptr.
        return object->shared_from_this();
    }
    return object_at(word);
}

double SessionRunner::number(const std::string& word) {
    // Plain decimal numbers only: no hexadecimal, no blanks, no "inf". The characters are
    // checked first because strtod takes all of those (and from_chars of a double is missing
    // from some standard libraries).
    bool digit = false, plain = !word.empty();
    for (char c : word) {
        digit = digit || (c >= '0' && c <= '9');
        plain = plain && ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-');
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    double value = plain && digit ? std::strtod(word.c_str(), &end) : 0.0;
    // The `end` test catches words made of permitted characters in the wrong order: for `1-2`,
    // strtod stops after the 1. A number too large, such as 1e999, is caught by ERANGE.
    if (!plain || !digit || end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value))
        throw SessionError("expected a number, found '" + word + "'");
    return value;
}

int SessionRunner::count(const std::string& word, int low, int high) {
    std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    double value = 0;
    try {
        value = number(word);
    } catch (const SessionError&) {
        // Replaces the general message of `number` with one that names the range.
        throw SessionError("expected " + range + ", found '" + word + "'");
    }
    // Whole values in any notation pass, so `1e3` is 1000 while `2.5` is refused. The range is
    // checked before the cast, which keeps the value within int.
    if (value != std::floor(value) || value < low || value > high) throw SessionError("expected " + range + ", found '" + word + "'");
    return static_cast<int>(value);
}

int SessionRunner::run_file(const std::filesystem::path& file) {
    FileRead read = read_regular_file(file, kMaxSessionFileBytes);
    if (!read.ok()) {
        out_ << file.string() << ": " << read.problem << '\n';
        return 2;
    }
    return run_text(read.text, file.string());
}

int SessionRunner::run_text(const std::string& text, const std::string& label) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return run_lines(lines, label);
}

int SessionRunner::run_lines(const std::vector<std::string>& lines, const std::string& label) {
    // Clears what an earlier session in the same process may have left, before the first engine
    // exists.
    registry_.reset_process_state();
    const double dt = options_.frame_time;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(dt >= kMinFrameTime && dt <= kMaxFrameTime)) {
        std::ostringstream found;
        found << dt;
        out_ << label << ": cannot start: the frame time (--dt) must be from " << kMinFrameTime << " to " << kMaxFrameTime
             << " seconds, found " << found.str() << '\n';
        return 2;
    }
    if (!scene_file_for(options_.engine.scenes_dir, options_.start_scene)) {
        out_ << label << ": cannot start: " << missing_scene_message(options_.engine.scenes_dir, options_.start_scene) << '\n';
        return 2;
    }
    start_engine();
    engine_->load_scene(options_.start_scene);
    frames(1);
    int passed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string place = label + ":" + std::to_string(i + 1);
        try {
            // Splitting happens inside the try so that an unterminated quote is reported with its
            // line number.
            Words words = split_session_line(lines[i]);
            if (words.empty()) continue;
            if (options_.verbose) std::cerr << "> " << lines[i] << '\n';
            std::string name = words.front();
            Words args(words.begin() + 1, words.end());
            if (name == "expect") {
                if (args.empty()) throw SessionError("expect what?");
                auto found = table_.expectations.find(args.front());
                if (found == table_.expectations.end()) throw SessionError("unknown expectation 'expect " + args.front() + "'");
                found->second(*this, Words(args.begin() + 1, args.end()));
                // Only expectations count as passed; commands that succeed add nothing to the
                // total.
                ++passed;
            } else {
                auto found = table_.commands.find(name);
                if (found == table_.commands.end()) throw SessionError("unknown command '" + name + "'");
                found->second(*this, args);
            }
        } catch (const ExpectationFailed& failure) {
            out_ << place << ": " << lines[i] << "\n  failed: " << failure.what() << '\n';
            // The count of failures is fixed at 1 because the first one ends the session and later
            // lines are not run.
            out_ << passed << " passed, 1 failed\n";
            return 1;
        } catch (const SessionError& error) {
            out_ << place << ": " << lines[i] << "\n  error: " << error.what() << '\n';
            out_ << passed << " passed, 1 failed\n";
            return 2;
        }
    }
    // Reached only when every line has run. Waiting until the end lets a later `expect log error`
    // consume an error logged earlier.
    if (std::string errors = unexpected_errors(); !errors.empty()) {
        out_ << label << ": the session ended with " << errors << '\n';
        out_ << passed << " passed, 1 failed\n";
        return 1;
    }
    out_ << passed << " passed, 0 failed\n";
    return 0;
}

}  // namespace soma
