// soma: the anatomy-learning app. `soma` runs the interactive player; `soma play` runs a
// session script headless; `soma lint` checks scene files.
#include <CLI/CLI.hpp>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "ads/share_settings.hpp"
#include "app/app_paths.hpp"
#include "app/describe.hpp"
#include "app/register_all.hpp"
#include "labels/label_menu_table.hpp"
#include "learn/learn_item.hpp"
#include "learn/search_index.hpp"
#include "lint/lint.hpp"
#include "platform/content_language.hpp"
#include "platform/scene_loader.hpp"
#include "platform/script_registry.hpp"
#include "player/session/session_runner.hpp"
#include "player/terminal/terminal_player.hpp"

namespace {

#ifdef SOMA_HAS_WINDOW
// Whether there is a display to open a window on.
bool display_available() {
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// soma-window's exit status when no window would open (sysexits' "service unavailable").
constexpr int kNoWindow = 69;

// Runs the window executable beside this one with `args` and waits for it: only that
// executable loads SDL and OpenGL. Returns its exit status, or kNoWindow (one line on stderr)
// when it cannot be started.
int run_window(const std::vector<std::string>& args) {
    std::error_code ec;
    // On Linux this link points to the running executable, so its neighbour is found whatever the
    // working directory or PATH. If the link cannot be read, the current folder is tried.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string program = ((ec ? std::filesystem::path(".") : self.parent_path()) / "soma-window").string();
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, so `words` must not change or go away
    // before execv has used them. The null at the end is how execv finds the end of the list.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Text still buffered here would otherwise come out after the window player's own output.
    std::cout.flush();
    // The fork has to come before SIGINT is ignored below: an ignored signal stays ignored across
    // execv, and the window player would start out deaf to Ctrl-C.
    pid_t child = ::fork();
    if (child == 0) {
        ::execv(program.c_str(), argv.data());
        // execv returns only when it fails, so reaching this line means nothing was started. _exit
        // ends the child without running the exit handlers and buffer flushes that belong to the
        // parent, and its status gives the parent the same answer as a failed fork.
        std::cerr << "soma: cannot start the window player " << program << ": " << std::strerror(errno) << '\n';
        ::_exit(kNoWindow);
    }
    if (child < 0) {
        std::cerr << "soma: cannot start the window player: " << std::strerror(errno) << '\n';
        return kNoWindow;
    }
    // Ctrl-C reaches the window player too; this process waits for it to finish.
    std::signal(SIGINT, SIG_IGN);
    int status = 0;
    // A wait that a signal interrupts fails with EINTR and is started again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The default comes back because main() may go on to the terminal player in this same process,
    // where Ctrl-C must work again.
    std::signal(SIGINT, SIG_DFL);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // The shell's convention for a death by signal: signal 11 gives 139.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
#endif

}  // namespace

namespace {

// The width to wrap text at: the terminal's own, else $COLUMNS, else 78.
int terminal_width() {
    winsize size{};
    // A width under 20 is not believed, which also covers a terminal that reports 0. One column is
    // left free, so 120 columns give 119.
    if (isatty(STDOUT_FILENO) == 1 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) return size.ws_col - 1;
    if (const char* columns = std::getenv("COLUMNS")) {
        // atoi gives 0 for text that is no number, and the range test then refuses it. COLUMNS=100
        // gives 99.
        int value = std::atoi(columns);
        if (value >= 20 && value <= 1000) return value - 1;
    }
    return 78;
}

}  // namespace

// Parses the whole command line, then tries describe, lint, search and play in turn, each of which
// returns its own exit status. What is left is the interactive app, in a window or in the
// terminal. The configuration is built between describe and lint, so describe needs no folders at
// all.
int main(int argc, char** argv) {
    CLI::App app{"Soma: learn human anatomy one body system at a time.\n"
                 "Without a subcommand, runs the app in a window when there is a display and the input is not\n"
                 "a pipe or a file, else in the terminal (so piped commands are read)."};
    // The folder and data options may also come after a subcommand: `soma play X.session --scenes DIR`.
    app.fallthrough();
    app.set_version_flag("--version", std::string("soma ") + SOMA_VERSION);

    // Set before its option is declared, because capture_default_str() records for the help text
    // the value the variable holds at that moment. The options are bound to these locals and fill
    // them during parsing.
    std::filesystem::path root = soma::default_data_root();
    std::string scenes, data_dir;
    app.add_option("--root", root, "Folder holding scenes/, assets/ and content/")->capture_default_str();
    app.add_option("--scenes", scenes, "Another scene folder (same file naming)");
    app.add_option("--data-dir", data_dir, "Where preferences live (default: the user's data folder)");
    std::string language;
    app.add_option("--language", language, "Show the texts in this language (en, es); default: the one last chosen on the home screen, else en");
    bool no_color = false;
    app.add_flag("--no-color", no_color, "Plain output also on a terminal");

    auto* play = app.add_subcommand("play", "Run a session script headless and check its expectations");
    std::filesystem::path session_file;
    // Some play options write straight into this struct, so the defaults shown in the help are the
    // struct's own.
    soma::SessionOptions options;
    std::uint64_t seed = 1;
    play->add_option("FILE", session_file, "The .session file")->required();
    play->add_option("--seed", seed, "Random seed")->capture_default_str();
    play->add_option("--start-scene", options.start_scene, "Scene to start in")->capture_default_str();
    play->add_option("--dt", options.frame_time, "Fixed frame time in seconds")->capture_default_str();
    play->add_flag("--verbose", options.verbose, "Echo each line and the debug log");

    auto* lint = app.add_subcommand("lint", "Check scene files against the scripts, assets and string table");
    std::filesystem::path lint_dir;
    bool partial = false;
    lint->add_option("DIR", lint_dir, "The scene folder (default: the root's scenes/)");
    lint->add_flag("--partial", partial, "Not a complete scene set: skip the catalogue and unused-class checks");
    bool unfinished_languages = false;
    lint->add_flag("--allow-unfinished-languages", unfinished_languages,
                   "A text another language lacks (shown in English) or that does not fit is a warning, not an error, while that language is being written");

    auto* search = app.add_subcommand("search", "Search every system's labels, descriptions and diseases; print the ranked results");
    // Takes several words, so a query such as heart valve needs no quotes; they are joined with
    // spaces further down.
    std::vector<std::string> search_words;
    std::size_t search_limit = 10;
    search->add_option("WORDS", search_words, "What to look for (misspellings are tolerated)")->required();
    search->add_option("--limit", search_limit, "Results to print at most")->capture_default_str()->check(CLI::Range(1, 1000));

    auto* describe = app.add_subcommand("describe", "List the script classes, their fields and handlers, and the selector and label tables");
    bool describe_json = false;
    describe->add_flag("--json", describe_json, "As JSON (what the scene generator reads)");

    // Read only in the window build, hence maybe_unused. Without window support the terminal is
    // where control ends up anyway.
    [[maybe_unused]] auto* terminal_command = app.add_subcommand("terminal", "Run the app as text in the terminal, also when there is a display");

#ifdef SOMA_HAS_WINDOW
    auto* window = app.add_subcommand("window", "Run the app in a window");
    // Checked here, run by soma-window (see run_window).
    int start_scene = 0, window_width = 0, frames = 60;
    std::string screenshot;
    bool frame_stats = false, hold = false;
    window->add_option("--start-scene", start_scene, "Scene to start in")->capture_default_str();
    window->add_option("--size", window_width, "Window width in pixels (the height follows the canvas)");
    window->add_option("--screenshot", screenshot, "Write a PNG of the window after --frames frames, then stop");
    window->add_option("--frames", frames, "Frames to run before the screenshot")->capture_default_str();
    window->add_flag("--frame-stats", frame_stats,
                     "Run frames unpaced and print the drawing's CPU time and the frame time per frame");
    // A pair makes each --click take two values, X and Y.
    std::vector<std::pair<float, float>> clicks;
    window->add_option("--click", clicks, "Click the canvas point X Y (repeatable: one every 30 frames)");
    // -1 stands for not given, because 0 is a value of its own that has to be passed on.
    int samples = -1;
    window->add_option("--samples", samples, "Multisamples a pixel (default: 4 on a GPU, none on a software rasteriser)");
    window->add_flag("--hold", hold, "Keep the last --click held down (a screenshot shows it pressed)");
#endif

    // Returns from main() for --help, --version and a bad command line, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    soma::ScriptRegistry registry;
    soma::register_all_scripts(registry);

    if (*describe) {
        auto description = soma::describe_app(registry);
        if (describe_json) {
            std::cout << description.dump(1) << '\n';
            return 0;
        }
        for (const auto& info : description["classes"]) {
            std::cout << info["name"].get<std::string>() << '\n';
            for (const auto& field : info["fields"])
                std::cout << "  field " << field["name"].get<std::string>() << " (" << field["kind"].get<std::string>() << ")\n";
            for (const auto& handler : info["handlers"]) std::cout << "  handler " << handler.get<std::string>() << '\n';
        }
        return 0;
    }

    soma::EngineConfig config;
    // --scenes replaces the scene folder alone; assets and content still come from the root.
    config.scenes_dir = scenes.empty() ? root / "scenes" : std::filesystem::path(scenes);
    config.assets_dir = root / "assets";
    config.content_dir = root / "content";
    // Checked ahead of lint, search, play and the players, so an unknown language stops them with
    // the list of known ones. When the option is absent config.language stays empty, which the
    // search below reads as the base language.
    if (!language.empty()) {
        auto languages = soma::available_languages(config.content_dir);
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            std::string known;
            for (const auto& code : languages) known += (known.empty() ? "" : ", ") + code;
            std::cerr << "soma: --language " << language << ": no such language in " << config.content_dir.string()
                      << " (there are: " << (known.empty() ? "none" : known) << ")\n";
            return 2;
        }
        config.language = language;
    }
    soma::use_share_settings_file(root / "config" / "java-bridge.json");

    if (*lint) {
        // The DIR argument wins over --scenes, which config.scenes_dir already reflects.
        soma::LintOptions lint_options{.scenes_dir = lint_dir.empty() ? config.scenes_dir : lint_dir,
                                       .assets_dir = config.assets_dir,
                                       .content_dir = config.content_dir,
                                       .schema = {}};
        lint_options.whole_set = !partial;
        if (unfinished_languages) lint_options.unfinished_language = soma::LintFinding::Level::Warning;
        // Taken from the label menu tables, so the classes of a new table are linted without a
        // change here.
        for (const auto& table : soma::label_menu_tables()) lint_options.label_classes.push_back(table.class_name);
        // Without --language the "en" of LintOptions stands; copying the empty config.language
        // would erase it.
        if (!language.empty()) lint_options.language = language;
        lint_options.schema = lint_options.scenes_dir / "scene.schema.json";
        // Falls back to the root's schema, so a folder holding nothing but scenes can be linted
        // too.
        if (!std::filesystem::exists(lint_options.schema)) lint_options.schema = root / "scenes" / "scene.schema.json";
        auto report = soma::lint_scenes(registry, lint_options);
        soma::print_report(report, std::cout);
        // Warnings alone still give status 0.
        return report.errors() > 0 ? 1 : 0;
    }
    if (*search) {
        soma::ContentTable content;
        content.load_language(config.content_dir, config.language.empty() ? soma::kBaseLanguage : config.language);
        auto catalogue = soma::learn::load_catalogue(config.scenes_dir / soma::learn::kRoutesFileName, content);
        // Problems go to stderr, apart from the results, and the search goes on with the items
        // that did load. Only an empty catalogue ends it.
        for (const auto& problem : catalogue.problems) std::cerr << "soma search: " << problem << "\n";
        if (catalogue.items.empty()) return 1;
        std::string query;
        for (const auto& word : search_words) query += (query.empty() ? "" : " ") + word;
        soma::learn::SearchIndex index(catalogue.items);
        // The results refer to their items by pointer, so `catalogue` and `index` have to stay
        // alive until the loop below has printed them.
        auto results = index.query(query, search_limit);
        if (results.empty()) std::cout << "Nothing found for '" << query << "'.\n";
        for (size_t i = 0; i < results.size(); ++i) {
            const auto& item = *results[i].item;
            std::cout << i + 1 << ". " << item.title << " (" << catalogue.system_name(item.system) << ", " << soma::learn::kind_name(item.kind)
                      << ", scene " << item.scene << ")\n   " << results[i].context << "\n";
        }
        // Finding nothing gives status 1, as grep does, so a script can test for it.
        return results.empty() ? 1 : 0;
    }
    if (*play) {
        config.seed = seed;
        config.data_dir = data_dir;  // empty: a fresh temporary folder
        // The seed and data folder must be in `config` before it is handed over here.
        options.engine = config;
        soma::SessionRunner runner(registry, options, std::cout);
        return runner.run_file(session_file);
    }
    // The user's own data folder becomes the default only here, after play has returned, so a
    // scripted session does not use the learner's preferences unless --data-dir points to them.
    config.data_dir = data_dir.empty() ? soma::default_user_data_dir() : std::filesystem::path(data_dir);
#ifdef SOMA_HAS_WINDOW
    // Checked before the window process starts, and just for the window command, since
    // --start-scene belongs to it.
    if (*window && !soma::scene_file_for(config.scenes_dir, start_scene)) {
        std::cerr << "soma window: --start-scene: " << soma::missing_scene_message(config.scenes_dir, start_scene) << '\n';
        return 2;
    }
    // Piped input is for the terminal player: a window would ignore it.
    // (Input from a pipe or a file; a launcher's /dev/null is no reason to leave the window.)
    struct stat stdin_status{};
    // If fstat fails, the input counts as interactive. /dev/null is a character device, neither
    // pipe nor regular file, so it counts as interactive as well.
    bool interactive = !(fstat(STDIN_FILENO, &stdin_status) == 0 && (S_ISFIFO(stdin_status.st_mode) || S_ISREG(stdin_status.st_mode)));
    // An explicit window command is tried even with piped input or no display variable set;
    // otherwise both conditions must hold and terminal must not have been asked for.
    if (*window || (!*terminal_command && interactive && display_available())) {
        // The folders are passed as resolved here, so both programs work on the same ones. Options
        // the user left out are not added below, which leaves their defaults to the window
        // program.
        std::vector<std::string> args{"--root", root.string(), "--data-dir", config.data_dir.string(),
                                      "--scenes", config.scenes_dir.string(), "--start-scene", std::to_string(start_scene),
                                      "--frames", std::to_string(frames)};
        if (!language.empty()) args.insert(args.end(), {"--language", language});
        if (window_width > 0) args.insert(args.end(), {"--size", std::to_string(window_width)});
        if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot});
        // Kept in the order given, which matters because --hold applies to the last click.
        for (auto [x, y] : clicks) args.insert(args.end(), {"--click", std::to_string(x), std::to_string(y)});
        if (hold) args.push_back("--hold");
        if (frame_stats) args.push_back("--frame-stats");
        if (samples >= 0) args.insert(args.end(), {"--samples", std::to_string(samples)});
        int status = run_window(args);
        // Every other status is the window player's own result and ends the program. kNoWindow
        // means nothing was shown: the window command then fails with 1, while a plain start goes
        // on to the terminal.
        if (status != kNoWindow) return status;
        if (*window) return 1;
    }
#endif
    // No window (none built in, no display, or none would open): the terminal.
    soma::TerminalOptions terminal{.engine = config, .color = isatty(STDOUT_FILENO) == 1 && !no_color, .width = terminal_width()};
    // The player reads through *input, so `input` is declared first and, as locals are destroyed
    // in reverse order, outlives it.
    auto input = soma::fd_lines(STDIN_FILENO);
    soma::TerminalPlayer player(registry, terminal, *input, std::cout);
    return player.run();
}
