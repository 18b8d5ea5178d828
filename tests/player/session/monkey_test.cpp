// The monkey: a seeded stream of random taps, touches, pinches, drags, back presses and GUI
// clicks across every scene. The app must not crash, write no error line, and after every
// scene load hold exactly the objects that scene and the survivors hold on a clean load.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/register_all.hpp"
#include "platform/engine.hpp"
#include "platform/script_registry.hpp"

namespace soma {
namespace {

const std::filesystem::path kRoot = SOMA_SOURCE_DIR;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kEvents = 3000;

size_t count_tree(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    size_t count = 0;
    for (const auto& root : roots) for_each_object(root, [&](const auto&) { ++count; });
    return count;
}

class Monkey {
public:
    Monkey() : data_(std::filesystem::temp_directory_path() / ("soma-monkey-" + std::to_string(::getpid()))) {
        register_all_scripts(registry_);
        std::filesystem::create_directories(data_);
        new_run();
    }
    ~Monkey() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // A new run of the app in scene 0, as after a restart; preferences are kept.
    void new_run() {
        EngineConfig config{.scenes_dir = kRoot / "scenes", .assets_dir = kRoot / "assets", .content_dir = kRoot / "content",
                            .language = "en", .data_dir = data_, .seed = ++runs_};
        engine_ = std::make_unique<Engine>(registry_, config);
        engine_->log().add_sink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
        engine_->load_scene(0);
        step();
        // The first home of a run moves the ad manager out of the scene into the survivors.
        if (runs_ == 1) fresh_home_ = count_tree(engine_->scene()->roots) + count_tree(engine_->survivors());
    }

    // Records each scene's object count on a clean visit: home, every system, home again.
    void take_baseline() {
        for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
            engine_->load_scene(index);
            step();
            ASSERT_EQ(engine_->loaded_scene_index(), index);
            scene_baseline_[index] = count_tree(engine_->scene()->roots);
        }
        survivor_baseline_ = count_tree(engine_->survivors());
    }

    void step() {
        const Scene* before = engine_->scene();
        bool fresh = engine_->survivors().empty();
        engine_->step(kFrame);
        ++frames_;
        if (engine_->scene() != before && engine_->scene()) check_counts(fresh);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    void check_counts(bool fresh) {
        ++loads_;
        int index = engine_->loaded_scene_index();
        size_t all = count_tree(engine_->scene()->roots) + count_tree(engine_->survivors());
        if (fresh) {
            if (fresh_home_) {
                EXPECT_EQ(all, fresh_home_) << "objects of the first home of a run, load " << loads_;
            }
            return;
        }
        auto scene = scene_baseline_.find(index);
        if (scene == scene_baseline_.end()) return;  // still taking the baseline
        EXPECT_EQ(count_tree(engine_->scene()->roots), scene->second) << "objects of scene " << index << " after load " << loads_;
        EXPECT_EQ(count_tree(engine_->survivors()), survivor_baseline_) << "survivors after load " << loads_ << " (scene " << index << ")";
    }

    std::vector<std::shared_ptr<SceneObject>> visible_buttons() const {
        std::vector<std::shared_ptr<SceneObject>> found;
        for (const auto& object : engine_->all_objects())
            if (object->ui && object->ui->kind == UiKind::Button && object->active_in_hierarchy()) found.push_back(object);
        return found;
    }

    // One random event.
    void act(std::mt19937& random) {
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        auto coord = [&](float high) { return std::uniform_real_distribution<float>(0, high)(random); };
        Input& input = engine_->input();
        switch (pick(10)) {
            case 0: case 1: case 2: case 3: {  // tap a visible button
                {
                    // Hold no object across the frame: a load in it destroys the scene.
                    auto buttons = visible_buttons();
                    if (buttons.empty()) break;
                    input.tap(buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))]);
                }
                step();
                break;
            }
            case 4: {  // one or three fingers resting or sliding
                std::vector<Touch> touches(pick(2) ? 1 : 3);
                for (auto& t : touches) t = {{coord(kCanvasWidth), coord(kCanvasHeight)}, {coord(40) - 20, coord(40) - 20}};
                input.set_touches(touches);
                steps(1 + pick(3));
                input.set_touches({});
                step();
                break;
            }
            case 5: {  // a pinch
                float spread = coord(60) - 30;
                for (int i = 0, n = 2 + pick(6); i < n; ++i) {
                    input.set_touches({{{440 - i * spread, 960}, {-spread, 0}}, {{640 + i * spread, 960}, {spread, 0}}});
                    step();
                }
                input.set_touches({});
                step();
                break;
            }
            case 6: {  // a drag, from the middle (where the models are) or anywhere
                if (pick(2)) input.pointer_down(540, 960);
                else input.pointer_down(coord(kCanvasWidth), coord(kCanvasHeight));
                step();
                for (int i = 0, n = 1 + pick(8); i < n; ++i) {
                    input.pointer_move(coord(80) - 40, coord(80) - 40);
                    step();
                }
                input.pointer_up();
                step();
                break;
            }
            case 7: {  // the back key
                input.set_key(Key::Escape, true);
                steps(1 + pick(2));
                input.set_key(Key::Escape, false);
                step();
                break;
            }
            case 8: {  // a click in immediate-mode coordinates, mostly over the drawn buttons
                const auto& draws = engine_->gui().draw_list();
                if (!draws.empty() && pick(4)) {
                    const Rect& r = draws[static_cast<size_t>(pick(static_cast<int>(draws.size())))].rect;
                    input.gui_click(r.x + coord(r.width), r.y + coord(r.height));
                } else {
                    input.gui_click(coord(kCanvasWidth), coord(kCanvasHeight));
                }
                step();
                break;
            }
            default:  // time passes: delayed loads, ads, the walker
                steps(5 + pick(40));
        }
        if (engine_->quit_requested()) {
            ++quits_;
            new_run();
        }
    }

    std::vector<std::string> errors_;
    int loads_ = 0, quits_ = 0;
    long frames_ = 0;
    std::map<int, bool> visited_;
    Engine& engine() { return *engine_; }

private:
    ScriptRegistry registry_;
    std::filesystem::path data_;
    std::unique_ptr<Engine> engine_;
    std::uint64_t runs_ = 0;
    std::map<int, size_t> scene_baseline_;
    size_t survivor_baseline_ = 0;
    size_t fresh_home_ = 0;
};

TEST(Monkey, RandomInputAcrossEveryScene) {
    Monkey monkey;
    monkey.take_baseline();
    ASSERT_TRUE(monkey.errors_.empty()) << monkey.errors_.front();
    std::mt19937 random(20240611);
    for (int event = 0; event < kEvents; ++event) {
        // Every so often jump to another scene, so the stream reaches all of them.
        if (event % 150 == 0) {
            monkey.engine().load_scene(event / 150 % 11);
            monkey.step();
        }
        monkey.visited_[monkey.engine().loaded_scene_index()] = true;
        monkey.act(random);
        if (!monkey.errors_.empty()) break;
    }
    EXPECT_TRUE(monkey.errors_.empty()) << "first error line: " << monkey.errors_.front();
    EXPECT_EQ(monkey.visited_.size(), 11u);
    RecordProperty("frames", static_cast<int>(monkey.frames_));
    RecordProperty("loads", monkey.loads_);
    RecordProperty("quits", monkey.quits_);
}

}  // namespace
}  // namespace soma
