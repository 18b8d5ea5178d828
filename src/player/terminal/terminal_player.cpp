/*
 * Plays the app in a text terminal: it lists the engine's screen as text, reads a command line,
 * turns it into taps, keys and touches, and steps the engine so they take effect. run() starts the
 * engine, then loops between commands and idle frames until a quit or the end of the input.
 * screen() rebuilds the list of buttons that tap() looks numbers up in, and number_for() keeps
 * those numbers stable while a scene is shown. Engine time moves through frame(), so input set on
 * the engine needs a frame after it. show() remembers what it printed last and stays quiet when
 * nothing changed.
 */
#include "player/terminal/terminal_player.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

#include <glm/gtc/quaternion.hpp>

#include "player/window/window_ui_layer.hpp"
#include "platform/pointer_pick.hpp"
#include "platform/script_registry.hpp"
#include "player/terminal/printable_text.hpp"
#include "player/reading/screen_reading.hpp"
#include "player/terminal/terminal_parts.hpp"

namespace soma {

namespace {

// Exact comparison is enough here: tap() looks for the rect that screen() took from the same kind
// of draw, not for one worked out again.
bool same_rect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

constexpr double kFrame = 1.0 / 60.0;
// A drag is spread over this many frames, so drag 100 0 moves the pointer 10 pixels a frame.
constexpr int kGestureFrames = 10;
// A pinch without a distance: a small step of zoom (10 degrees of view), not the whole range.
constexpr float kPinchPixels = 20.0f;
// How long a turn key is held when no time is given.
constexpr double kTurnSeconds = 0.5;
// The longest drag or pinch, in canvas pixels: several times across the 1080 x 1920 canvas.
constexpr float kMaxGesturePixels = 10000;

const char* const kHelp =
    "Type the number of a button to tap it (a button keeps its number while the scene is\n"
    "shown), or one of:\n"
    "  back            the device's back key: on home it asks before leaving; it also\n"
    "                  closes a full-screen ad\n"
    "  drag DX DY      drag on the model by DX, DY pixels (right and down are positive)\n"
    "  pinch in|out [PIXELS]  pinch two fingers together (zoom out) or apart (zoom in);\n"
    "                  20 pixels when no distance is given\n"
    "  left|right [SECONDS]   hold the left or right arrow key (turns the walking figure);\n"
    "                  the arrow keys followed by Enter do the same\n"
    "  what            list the parts of the model that face you\n"
    "  show NAME       highlight a part of the model and turn it to face you\n"
    "  tap NAME        tap a part of the model where you see it (answers a find-it question)\n"
    "  search WORDS    search every system; then type a result's number to open it\n"
    "  practise        practise with questions on this system (on home: every system)\n"
    "  wait SECONDS    let time pass\n"
    "  close           close the full-screen ad on show\n"
    "  watch           watch the video ad on show to its end (its reward comes with it)\n"
    "  look            show the screen again\n"
    "  help            this list\n"
    "  quit            leave Soma (asks first)\n";

// The lines an arrow key sends in a terminal: ESC [ D (left) and ESC [ C (right), or their
// application-mode form ESC O D / ESC O C.
std::optional<Key> arrow_key(const std::string& line) {
    // The line must be exactly these three bytes; anything typed before or after the arrow key
    // makes it an ordinary command line.
    if (line.size() != 3 || line[0] != '\x1b' || (line[1] != '[' && line[1] != 'O')) return std::nullopt;
    if (line[2] == 'D') return Key::Left;
    if (line[2] == 'C') return Key::Right;
    return std::nullopt;
}

// Calls `handler` of the scene's script of class `name`, as its button would; false when the
// scene has none.
bool call_script(Engine& engine, std::string_view name, std::string_view handler) {
    // The first script of that class decides: its handler's result is returned and later scripts
    // of the same class are not tried.
    for (const auto& script : engine.scripts())
        if (script->class_name() == name) return engine.call_handler(*script, handler);
    return false;
}

// Lines from a file descriptor, read without holding up the frames for longer than the timeout.
// buffer_ holds whole lines not yet handed out, followed by the start of an unfinished one. The
// descriptor is not closed here; it stays with the caller.
class FdLines : public LineSource {
public:
    explicit FdLines(int fd) : fd_(fd) {}
    std::optional<std::string> next(double timeout) override {
        // A line already buffered goes out before polling; otherwise several lines pasted at once
        // would each wait for new input.
        if (auto line = take()) return line;
        if (eof_) return flush_last();
        pollfd p{fd_, POLLIN, 0};
        // poll() takes milliseconds and waits without end on a negative value, so the timeout is
        // held at 0 or more. A wait of 0.0166 seconds becomes 16.
        int ready = ::poll(&p, 1, static_cast<int>(std::max(0.0, timeout) * 1000));
        // Read all that is there, up to a budget so that endless input still lets frames run.
        for (int reads = 0; ready > 0 && reads < kReadsPerCall; ++reads) {
            char chunk[kChunkBytes];
            ssize_t got = ::read(fd_, chunk, sizeof chunk);
            // Zero is the end of the input and a negative result a failed read; both end this
            // source.
            if (got <= 0) {
                eof_ = true;
                break;
            }
            append(std::string_view(chunk, static_cast<size_t>(got)));
            if (buffer_.find('\n') != std::string::npos) break;
            // With a timeout of 0 the loop goes on only while more input is already there.
            ready = ::poll(&p, 1, 0);
        }
        if (auto line = take()) return line;
        return eof_ ? flush_last() : std::nullopt;
    }
    // An unfinished last line still in the buffer keeps the source open, so run() gets to execute
    // it before it stops.
    bool closed() const override { return eof_ && buffer_.empty(); }

private:
    static constexpr size_t kChunkBytes = 65536;
    // With chunks of 65536 bytes, one call reads at most 16 MiB before it returns to the frame
    // loop.
    static constexpr int kReadsPerCall = 256;

    // Keeps at most kMaxCommandLineBytes + 1 bytes of each line: enough for the player to see
    // that a line was too long, without holding all of it.
    void append(std::string_view chunk) {
        while (!chunk.empty()) {
            size_t newline = chunk.find('\n');
            std::string_view body = chunk.substr(0, newline == std::string_view::npos ? chunk.size() : newline);
            // With a limit of 10, a 15-byte line arriving as 8 and 7 bytes keeps 8, then has room
            // for 3, and ends as 11 bytes: one over the limit, which command() rejects. The min
            // keeps the unsigned subtraction from wrapping.
            size_t room = kMaxCommandLineBytes + 1 - std::min(current_, kMaxCommandLineBytes + 1);
            size_t kept = std::min(room, body.size());
            buffer_.append(body.substr(0, kept));
            current_ += kept;
            // The line goes on in the next chunk, so current_ keeps its count; it restarts only
            // after a newline.
            if (newline == std::string_view::npos) break;
            buffer_ += '\n';
            current_ = 0;
            chunk.remove_prefix(newline + 1);
        }
    }
    std::optional<std::string> take() {
        auto newline = buffer_.find('\n');
        if (newline == std::string::npos) return std::nullopt;
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
    }
    std::optional<std::string> flush_last() {
        if (buffer_.empty()) return std::nullopt;
        current_ = 0;
        // The exchange empties the buffer, which lets closed() turn true once the last line is
        // handed out.
        return std::exchange(buffer_, {});
    }
    int fd_;
    std::string buffer_;
    size_t current_ = 0;  // bytes kept of the line not yet ended
    bool eof_ = false;
};

// Lines from a standard stream. The timeout is ignored: getline blocks until a line or the end
// arrives, so no idle frames run meanwhile. The stream is held by reference and must outlive this
// object.
class StreamLines : public LineSource {
public:
    explicit StreamLines(std::istream& in) : in_(in) {}
    std::optional<std::string> next(double) override {
        std::string line;
        if (std::getline(in_, line)) return line;
        done_ = true;
        return std::nullopt;
    }
    bool closed() const override { return done_; }

private:
    std::istream& in_;
    bool done_ = false;
};

// The columns a UTF-8 text takes: one a character, so "corazón" is 7 wide, not 8.
int columns(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Fills lines greedily and joins words by one space, so runs of blanks shrink. At width 12, "left
// atrium wall" gives "left atrium" (11 columns) and "wall". A word wider than the width gets a
// line of its own, unbroken, and a blank text gives no lines.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (!line.empty() && columns(line) + 1 + columns(word) > width) lines.push_back(std::exchange(line, {}));
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Where `world` appears on the canvas through the main camera (pixels from the top-left).
glm::vec2 screen_point(const Engine& engine, const glm::vec3& world) {
    auto camera = main_camera_object(engine);
    if (!camera) return {kCanvasWidth / 2, kCanvasHeight / 2};
    const Transform& t = camera->transform;
    glm::vec3 v = world - t.world_position();
    float z = glm::dot(v, t.forward());
    // A point beside or behind the camera has no place on the canvas, and dividing by its depth
    // would blow up or mirror it; the middle is used instead.
    if (z <= 0.01f) return {kCanvasWidth / 2, kCanvasHeight / 2};
    float half = std::tan(glm::radians(camera->camera->field_of_view) / 2);
    float aspect = kCanvasWidth / kCanvasHeight;
    // nx and ny run from -1 to 1 across the view. With a 60 degree view, half is 0.577; a point 2
    // ahead and 0.577 up has ny 0.5, which lands at y 480 of 1920, since canvas y grows downwards.
    float nx = glm::dot(v, t.right()) / (z * half * aspect), ny = glm::dot(v, t.up()) / (z * half);
    return {(nx + 1) / 2 * kCanvasWidth, (1 - ny) / 2 * kCanvasHeight};
}

std::string degrees(float value) {
    std::ostringstream out;
    out << std::lround(value) << "°";
    return out.str();
}

}  // namespace

std::unique_ptr<LineSource> fd_lines(int fd) { return std::make_unique<FdLines>(fd); }
std::unique_ptr<LineSource> stream_lines(std::istream& in) { return std::make_unique<StreamLines>(in); }

// The engine is not made here but in start(), which has to run before the other methods touch
// engine_.
TerminalPlayer::TerminalPlayer(const ScriptRegistry& registry, TerminalOptions options, LineSource& input, std::ostream& out)
    : registry_(registry), options_(std::move(options)), input_(input), out_(out) {}

void TerminalPlayer::start() {
    engine_ = std::make_unique<Engine>(registry_, options_.engine);
    // Error lines are the app's own diagnostics; the learner sees them only as a short note.
    engine_->log().add_sink([this](const LogLine& line) {
        if (line.level == LogLevel::Error) out_ << "  (log: " << line.text << ")\n";
    });
    // The log sink is in place before the first scene loads, so errors from that load are shown
    // too. The sink captures this player, so the player must stay where it is while the engine
    // runs.
    engine_->load_scene(0);
    next_frame_ = std::chrono::steady_clock::now();
    frame();
}

void TerminalPlayer::frame() {
    if (options_.real_time) {
        // Sleeping until a deadline, not for a fixed time, keeps the pace even when a step takes
        // long. A lag under 250 ms is caught up by frames that do not sleep; after a longer one
        // the schedule restarts from now.
        std::this_thread::sleep_until(next_frame_);
        next_frame_ += std::chrono::microseconds(static_cast<long>(kFrame * 1e6));
        auto now = std::chrono::steady_clock::now();
        if (next_frame_ < now - std::chrono::milliseconds(250)) next_frame_ = now;  // after a pause, do not race
    }
    engine_->step(kFrame);
}

void TerminalPlayer::advance(double seconds) {
    // The small margin absorbs rounding: 0.5 seconds is meant as 30 frames, and a sum that ends a
    // hair below 0.5 would otherwise add one more. Zero or negative time runs no frame, and a quit
    // request cuts the wait short.
    for (double t = 0; t < seconds - 1e-9 && !engine_->quit_requested(); t += kFrame) frame();
}

std::string TerminalPlayer::describe_view() {
    std::string text;
    auto model = engine_->find_with_tag("Model");
    if (model && model->active_in_hierarchy()) {
        glm::vec3 f = model->transform.forward();
        // A model looking along +z reads 0 degrees and one looking along +x reads 90.
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        // Rounding can push the component slightly past 1, where asin gives NaN, so it is clamped.
        // A forward y of -0.5 reads as a tilt of 30 degrees.
        float pitch = glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
        text += "Model: facing " + degrees(yaw) + " about the up axis, tilted " + degrees(pitch) + "\n";
        text += highlight_text(*engine_);
        if (auto camera = main_camera_object(*engine_)) {
            const Camera& c = *camera->camera;
            std::ostringstream zoom;
            if (c.orthographic) zoom << "Camera zoom: orthographic size " << std::round(c.orthographic_size * 100) / 100;
            else zoom << "Camera zoom: field of view " << degrees(c.field_of_view);
            text += zoom.str() + "\n";
        }
    }
    return text;
}

void TerminalPlayer::renumber_a_new_screen(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    // When none of the buttons on show had a number (the screen was replaced, not overlaid),
    // the numbers start again from 1.
    if (engine_->scene() != numbered_scene_ || engine_->loaded_scene_index() != numbered_index_ || numbers_.empty()) return;
    // Only looks a button up; number_for() would assign a number and spoil the test.
    auto numbered = [&](const SceneObject* object, const std::string& gui) {
        return std::any_of(numbers_.begin(), numbers_.end(), [&](const Numbered& n) { return n.object == object && n.gui == gui; });
    };
    bool any_shown = false, any_numbered = false;
    auto visit = [&](auto& self, const std::shared_ptr<SceneObject>& object) -> void {
        if (!object->active_self()) return;
        if (object->ui && object->ui->kind == UiKind::Button) {
            // Buttons hidden under a card count as shown here, so a card that covers the whole old
            // screen does not restart the numbers.
            any_shown = true;
            any_numbered = any_numbered || numbered(object.get(), "");
        }
        for (const auto& child : object->children()) self(self, child);
    };
    for (const auto& root : roots) visit(visit, root);
    for (const auto& draw : engine_->gui().draw_list()) {
        any_shown = true;
        any_numbered = any_numbered || numbered(nullptr, gui_key(draw));
    }
    // If the screen had buttons 1 to 4 and a card adds two, the old ones are still found and the
    // new ones become 5 and 6. With no button at all on show, the old numbers are kept.
    if (any_shown && !any_numbered) numbers_.clear();
}

int TerminalPlayer::number_for(const SceneObject* object, const std::string& gui) {
    // A new scene numbers its buttons afresh; within one, a button keeps the number it got
    // when first shown, so an overlay that opens adds numbers and shifts none.
    if (engine_->scene() != numbered_scene_ || engine_->loaded_scene_index() != numbered_index_) {
        numbered_scene_ = engine_->scene();
        numbered_index_ = engine_->loaded_scene_index();
        numbers_.clear();
    }
    for (const auto& entry : numbers_)
        if (entry.object == object && entry.gui == gui) return entry.number;
    // Entries are never removed singly, so the size plus one is the next unused number. Scene
    // buttons and GUI buttons share the list and cannot get the same number.
    int number = static_cast<int>(numbers_.size()) + 1;
    numbers_.push_back({object, gui, number});
    return number;
}

void TerminalPlayer::print_button(std::ostream& out, int number, const std::string& caption) const {
    const char* cyan = options_.color ? "\x1b[36m" : "";
    const char* reset = options_.color ? "\x1b[0m" : "";
    std::string label = "[" + std::to_string(number) + "]";
    // The label [12] is 4 wide, so at width 80 the caption gets 73 columns and its further lines
    // are indented by 7. The color codes take no columns and are left out of the sum.
    auto lines = wrap(caption, std::max(10, options_.width - 3 - static_cast<int>(label.size())));
    // A button without a caption still prints its number, so that it can be tapped.
    if (lines.empty()) lines.push_back("");
    out << "  " << cyan << label << reset << " " << lines.front() << '\n';
    for (size_t i = 1; i < lines.size(); ++i) out << std::string(3 + label.size(), ' ') << lines[i] << '\n';
}

// A GUI draw has no scene object to be known by, so its text, image and position stand in for one.
// A draw that moves or changes its text counts as a new button and gets a new number.
std::string TerminalPlayer::gui_key(const GuiDraw& draw) {
    std::ostringstream key;
    key << draw.text << '|' << (draw.image ? draw.image->path : "") << '|' << draw.rect.x << ',' << draw.rect.y;
    return key.str();
}

std::string TerminalPlayer::screen() {
    // Under a full-screen ad the function returns with this list still empty, so no old button can
    // be reached by its number.
    buttons_.clear();
    std::ostringstream out;
    const char* bold = options_.color ? "\x1b[1m" : "";
    const char* reset = options_.color ? "\x1b[0m" : "";
    // A full-screen ad covers everything until it is closed.
    if (const AdUnit* ad = engine_->ads().full_screen()) {
        out << bold << "== Advertisement ==" << reset << '\n';
        if (ad->kind() == AdKind::Rewarded)
            out << "A video ad plays full screen (" << printable_text(ad->unit_id())
                << "). Type watch to watch it to the end, or close (or back) to close it.\n";
        else
            out << "A full-screen ad is on show (" << printable_text(ad->unit_id()) << "). Type close (or back) to close it.\n";
        return out.str();
    }
    const Scene* scene = engine_->scene();
    std::string name = scene ? std::filesystem::path(scene->file).stem().string() : "";
    // A scene file named 03-heart would be headed "heart"; a name without a dash is used whole.
    if (auto dash = name.find('-'); dash != std::string::npos) name = name.substr(dash + 1);
    out << bold << "== " << (name.empty() ? "Soma" : printable_text(name)) << " (scene " << engine_->loaded_scene_index() << ") ==" << reset << '\n';

    std::vector<std::shared_ptr<SceneObject>> roots = engine_->survivors();
    if (scene) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    // This must come before the listing below, which hands out numbers to the new buttons and
    // would make them all look known.
    renumber_a_new_screen(roots);
    // A button under a card cannot be clicked in the window, so it is not offered here either.
    const auto drawn = ui_draw_order(*engine_);
    int covered = 0;
    auto visit = [&](auto& self, const std::shared_ptr<SceneObject>& object) -> void {
        // An inactive object hides its whole subtree, as the children are not visited.
        if (!object->active_self()) return;
        if (const auto& ui = object->ui) {
            if (ui->kind == UiKind::Text && !ui->text.empty()) {
                if (ui->style == TextStyle::Title) {
                    for (const auto& line : wrap("# " + printable_text(ui->text), options_.width)) out << bold << line << reset << '\n';
                } else {
                    // Each line of the text wraps on its own, as the window breaks it.
                    std::istringstream paragraphs(ui->text);
                    // The text is split into lines before printable_text() sees it, because that
                    // turns line breaks into spaces.
                    for (std::string paragraph; std::getline(paragraphs, paragraph);)
                        for (const auto& line : wrap(printable_text(paragraph), options_.width)) out << line << '\n';
                }
            } else if (ui->kind == UiKind::Button && !reachable(drawn, *object)) {
                ++covered;
            } else if (ui->kind == UiKind::Button) {
                int number = number_for(object.get(), "");
                buttons_.push_back({printable_text(ui->text), object, {}, number});
                print_button(out, number, buttons_.back().caption);
            }
        }
        for (const auto& child : reading_order(object->children())) self(self, child);
    };
    for (const auto& root : reading_order(roots)) visit(visit, root);
    if (covered > 0)
        out << "(" << covered << (covered == 1 ? " button lies" : " buttons lie") << " under a card: close the card to reach "
            << (covered == 1 ? "it" : "them") << ")\n";

    const auto& draws = engine_->gui().draw_list();
    // The window paints a GUI button that meets a card under it, and the card takes its clicks.
    const bool any_reachable = std::any_of(draws.begin(), draws.end(), [&](const GuiDraw& draw) { return gui_reachable(drawn, draw.rect); });
    if (any_reachable) {
        out << "Buttons drawn over the screen:\n";
        for (const auto& draw : draws) {
            if (!gui_reachable(drawn, draw.rect)) continue;
            std::string caption = draw.text;
            // Text "Next" with an image arrow.png reads "Next (arrow)"; an image alone reads
            // "(arrow)".
            if (draw.image) caption += (caption.empty() ? "" : " ") + std::string("(") + stem(draw.image->path) + ")";
            if (caption.empty()) caption = "(button)";
            caption = printable_text(caption);
            int number = number_for(nullptr, gui_key(draw));
            // The empty object marks this as a GUI button, which tap() clicks by its rect.
            buttons_.push_back({caption, {}, draw.rect, number});
            print_button(out, number, caption);
        }
    }
    // The status goes last because show() treats the end of the listing as the part that may
    // change on its own.
    out << status_lines();
    return out.str();
}

std::string TerminalPlayer::status_lines() {
    std::string text = describe_view();
    if (const BannerView* banner = engine_->ads().banner_on_screen()) text += "Banner ad at the bottom (" + printable_text(banner->unit_id()) + ")\n";
    return text;
}

void TerminalPlayer::show(bool always) {
    std::string text = screen();
    // screen() has already refreshed the buttons at this point, even when nothing is printed.
    if (text == last_shown_ && !always) return;
    // A change that touches only the lines under the screen (the model's view, the banner)
    // prints just those lines: a banner that arrives does not repeat the whole screen.
    std::string status = status_lines();
    std::string body = text.substr(0, text.size() - status.size());
    bool body_same = !always && last_shown_.size() >= last_status_.size() &&
                     last_shown_.compare(0, last_shown_.size() - last_status_.size(), body) == 0;
    last_shown_ = text;
    last_status_ = status;
    if (body_same) out_ << '\n' << (status.empty() ? "(The banner ad is gone.)\n" : status) << "> " << std::flush;
    else out_ << '\n' << text << "> " << std::flush;
}

// Prints a message and a new prompt without the screen. What show() remembers is left alone, so an
// unchanged screen is not printed again afterwards.
void TerminalPlayer::notice(const std::string& text) {
    out_ << text << (text.ends_with('\n') ? "" : "\n") << "> " << std::flush;
}

// False means that nothing was sent to the engine and the learner has been told why, so command()
// does not print the screen again.
bool TerminalPlayer::tap(int number) {
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [number](const ScreenButton& b) { return b.number == number; });
    if (found == buttons_.end()) {
        notice("There is no button " + std::to_string(number) + " on this screen.");
        return false;
    }
    const ScreenButton& button = *found;
    if (auto object = button.object.lock()) {
        engine_->input().tap(object);
    } else {
        const auto& draws = engine_->gui().draw_list();
        size_t gui_index = 0;  // the first draw at the button's rect, as the listing took it
        while (gui_index < draws.size() && !same_rect(draws[gui_index].rect, button.gui_rect)) ++gui_index;
        // Draws ahead of this one in the list count as lying over it, so the click needs a point
        // that they leave free.
        std::vector<GuiDraw> earlier(draws.begin(), draws.begin() + static_cast<long>(std::min(gui_index, draws.size())));
        auto point = free_point(button.gui_rect, earlier);
        if (!point) {
            notice("Button " + std::to_string(number) + " lies under another button and cannot be reached.");
            return false;
        }
        engine_->input().gui_click(point->x, point->y);
    }
    frame();
    return true;
}

void TerminalPlayer::hold_key(Key key, double seconds) {
    engine_->input().set_key(key, true);
    frame();
    // The frame above is part of the holding time: 0.5 seconds is 1 frame plus 29 here, then one
    // more with the key up. Even the shortest hold lasts one frame.
    advance(seconds - kFrame);
    engine_->input().set_key(key, false);
    frame();
}

void TerminalPlayer::drag(float dx, float dy) {
    auto model = engine_->find_with_tag("Model");
    // The drag starts on the model itself, so that the press lands on it; without an active model
    // it starts mid-canvas.
    glm::vec2 start = model && model->active_in_hierarchy() ? screen_point(*engine_, model->transform.world_position())
                                                            : glm::vec2(kCanvasWidth / 2, kCanvasHeight / 2);
    engine_->input().pointer_down(start.x, start.y);
    // The press gets a frame of its own, so the engine sees it before the first movement.
    frame();
    for (int i = 0; i < kGestureFrames; ++i) {
        engine_->input().pointer_move(dx / kGestureFrames, dy / kGestureFrames);
        frame();
    }
    engine_->input().pointer_up();
    frame();
}

void TerminalPlayer::pinch(bool spread, float pixels) {
    // Two fingers either side of the screen's middle, moving apart (spread) or together.
    glm::vec2 middle{kCanvasWidth / 2, kCanvasHeight / 2};
    float gap = spread ? 100.0f : 100.0f + pixels;
    // Each finger covers half the change. For 20 pixels the step is 1 a frame: spreading takes the
    // gap from 100 to 120, closing from 120 to 100. Starting at 100 plus the distance keeps
    // closing fingers from crossing.
    float step = (spread ? pixels : -pixels) / (2.0f * kGestureFrames);
    for (int i = 0; i < kGestureFrames; ++i) {
        gap += 2 * step;
        // A touch is its position now and its movement since the last frame; the two fingers move
        // by opposite amounts.
        engine_->input().set_touches({{middle - glm::vec2(gap / 2, 0), {-step, 0}}, {middle + glm::vec2(gap / 2, 0), {step, 0}}});
        frame();
    }
    // An empty set lifts both fingers; the frame after it lets the engine see that the gesture is
    // over.
    engine_->input().set_touches({});
    frame();
}

// Carries out one line and returns false when run() should stop. Branches that only print a
// message return early; those that act on the engine mostly fall through to the end, where time
// settles and the new screen is shown.
bool TerminalPlayer::command(const std::string& line) {
    if (line.size() > kMaxCommandLineBytes) {
        notice("That line is longer than " + std::to_string(kMaxCommandLineBytes) + " characters; it was ignored.");
        return true;
    }
    if (auto key = arrow_key(line)) {
        hold_key(*key, kTurnSeconds);
        advance(options_.settle);
        show(true);
        return !engine_->quit_requested();
    }
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    // Only the verb is lowered; what follows keeps its case, since part names are matched exactly.
    std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A quit asked for waits for its answer: only yes leaves.
    if (std::exchange(confirming_quit_, false)) {
        if (verb == "yes" || verb == "y") return false;
        notice("Staying in Soma.");
        return true;
    }
    // An empty verb has to be caught here: the all-digits test below is true for an empty string,
    // and std::stoi would throw on it.
    if (verb.empty() || verb == "look") {
        show(true);
        return true;
    }
    if (verb == "quit" || verb == "exit" || verb == "q") {
        confirming_quit_ = true;
        notice("Leave Soma? Type yes to leave, anything else to stay.");
        return true;
    }
    if (verb == "help" || verb == "?") {
        notice(kHelp);
        return true;
    }
    AdNetwork& ads = engine_->ads();
    // close, back and watch come before the check that refuses commands under an ad, or the ad
    // could not be closed. Without an ad, back goes on to the Escape branch further down.
    if (verb == "close" || (verb == "back" && ads.full_screen())) {
        // The back key closes a full-screen ad, as Escape does in the window.
        if (!ads.close_full_screen()) {
            notice("No full-screen ad is on show.");
            return true;
        }
    } else if (verb == "watch") {
        if (!ads.finish_rewarded()) {
            notice("No video ad is on show.");
            return true;
        }
    } else if (ads.full_screen() && verb != "wait") {
        notice("A full-screen ad covers the screen: close it first.");
        return true;
    } else if (std::all_of(verb.begin(), verb.end(), [](unsigned char c) { return std::isdigit(c); })) {
        screen();  // the numbers refer to the screen as it is now
        // More than 6 digits become 0, a number no button has, so std::stoi cannot overflow and
        // the learner gets the usual message.
        if (!tap(verb.size() > 6 ? 0 : std::stoi(verb))) return true;
    } else if (verb == "search" || verb == "find") {
        std::string rest;
        std::getline(words, rest);
        // For blanks alone the search gives npos, and the erase then empties the string.
        rest.erase(0, rest.find_first_not_of(' '));
        if (rest.empty()) {
            notice("Say what to look for: search WORDS, for example search pericardium.");
            return true;
        }
        if (!call_script(*engine_, "SearchField", "Open")) {
            notice("There is no search on this screen.");
            return true;
        }
        // The field must be open before the text is typed, so this follows the Open handler.
        engine_->input().type_text(rest);
        frame();
    } else if (verb == "practise" || verb == "practice") {
        if (!call_script(*engine_, "PracticeCard", "Open")) {
            notice("There is no practice on this screen.");
            return true;
        }
    } else if (verb == "back") {
        engine_->input().set_key(Key::Escape, true);
        // The frame between press and release lets the engine see the key down.
        frame();
        engine_->input().set_key(Key::Escape, false);
    } else if (verb == "left" || verb == "right") {
        double seconds = kTurnSeconds;
        // A bare left reaches the end of the line and keeps the 0.5 seconds. left 2 holds for 2;
        // left x and left 0 are refused.
        if (words >> std::ws && !words.eof() && (!(words >> seconds) || seconds <= 0 || seconds > 60)) {
            notice("Say how long to hold it: " + verb + " SECONDS (at most 60), for example " + verb + " 1.");
            return true;
        }
        hold_key(verb == "left" ? Key::Left : Key::Right, seconds);
    } else if (verb == "drag") {
        float dx = 0, dy = 0;
        if (!(words >> dx >> dy) || std::fabs(dx) > kMaxGesturePixels || std::fabs(dy) > kMaxGesturePixels) {
            notice("Say how far: drag DX DY, for example drag 100 0.");
            return true;
        }
        drag(dx, dy);
    } else if (verb == "pinch") {
        std::string way, amount;
        float pixels = kPinchPixels;
        words >> way >> amount;
        if (way != "in" && way != "out") {
            notice("Say pinch in (zoom out) or pinch out (zoom in).");
            return true;
        }
        std::istringstream amount_words(amount);
        // The whole word must be a number: 20m stops before its end and is refused. A missing
        // amount keeps the default of 20 pixels.
        if (!amount.empty() && (!(amount_words >> pixels) || !amount_words.eof() || !(pixels > 0 && pixels <= kMaxGesturePixels))) {
            std::ostringstream say;
            say << "Say how far, up to " << kMaxGesturePixels << " pixels: pinch " << way << " 200.";
            notice(say.str());
            return true;
        }
        pinch(way == "out", pixels);
    } else if (verb == "what") {
        out_ << facing_parts_text(*engine_);
        return true;
    } else if (verb == "show") {
        std::string name;
        // Takes the rest of the line, so titles of several words work, as in show Left atrium.
        std::getline(words >> std::ws, name);
        if (name.empty()) {
            out_ << "Say which part: show NAME (type what for the parts facing you).\n";
            return true;
        }
        if (auto problem = show_part_named(*engine_, name); !problem.empty()) {
            out_ << problem;
            return true;
        }
    } else if (verb == "tap") {
        std::string name;
        std::getline(words >> std::ws, name);
        float x = 0, y = 0;
        std::string problem = name.empty() ? "Say which part: tap NAME (type what for the parts facing you).\n"
                                           : part_tap_point_named(*engine_, name, x, y);
        if (!problem.empty()) {
            out_ << problem;
            return true;
        }
        // Press and release at the same point, with no movement between them, make this a tap and
        // not a drag.
        engine_->input().pointer_down(x, y);
        frame();
        engine_->input().pointer_up();
        frame();
    } else if (verb == "wait") {
        double seconds = 0;
        if (!(words >> seconds) || seconds < 0 || seconds > 3600) {
            notice("Say how long: wait SECONDS.");
            return true;
        }
        // The time asked for takes the place of the settling time, so this branch shows the screen
        // and returns by itself.
        advance(seconds);
        show(true);
        return !engine_->quit_requested();
    } else {
        notice("Unknown command '" + verb + "'. Type help for the list.");
        return true;
    }
    // Delayed effects of the command get time to play out before the screen is printed.
    advance(options_.settle);
    show(true);
    return !engine_->quit_requested();
}

int TerminalPlayer::run() {
    start();
    out_ << "Soma: learn human anatomy one body system at a time. Type help for the commands.\n";
    show(true);
    while (!engine_->quit_requested()) {
        // In real time the wait for input lasts until the next frame is due, so a typed line is
        // taken up at once while the frames keep their pace. Otherwise there is no wait.
        double wait = options_.real_time ? std::max(0.0, std::chrono::duration<double>(next_frame_ - std::chrono::steady_clock::now()).count()) : 0.0;
        if (auto line = input_.next(wait)) {
            // Reached for a confirmed quit or when the engine itself asked to leave; either way
            // the farewell below is printed.
            if (!command(*line)) break;
        } else if (input_.closed()) {
            break;
        } else {
            frame();
            show(false);  // something changed by itself: a delayed load, an ad
        }
    }
    out_ << "\nGoodbye.\n";
    return 0;
}

}  // namespace soma
