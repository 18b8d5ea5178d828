// A small fixture for unit tests: an engine over scene text written in the test, with the
// debug log recorded.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/register_all.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/script_registry.hpp"

namespace soma::testing {

class TestEngine {
public:
    // An engine over a fresh scene folder; `extra` registers test-only classes.
    explicit TestEngine(std::function<void(ScriptRegistry&)> extra = {}) {
        register_all_scripts(registry_);
        if (extra) extra(registry_);
        folder_ = std::filesystem::temp_directory_path() / ("soma-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder_ / "scenes");
        std::filesystem::create_directories(folder_ / "data");
        EngineConfig config;
        config.scenes_dir = folder_ / "scenes";
        config.assets_dir = std::filesystem::path(SOMA_SOURCE_DIR) / "assets";
        config.content_dir = folder_ / "content";
        config.data_dir = folder_ / "data";
        engine_ = std::make_unique<Engine>(registry_, config);
        recorder_ = std::make_unique<LogRecorder>(engine_->log());
    }
    ~TestEngine() {
        recorder_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes scene `index` from JSON text ({"objects": [...]}).
    void write_scene(int index, const std::string& json) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d-test.json", index);
        std::ofstream(folder_ / "scenes" / name) << json;
    }
    // Writes scene `index` and loads it (one frame: load and start hooks).
    void load(int index, const std::string& json) {
        write_scene(index, json);
        engine_->load_scene(index);
        engine_->step(kFrame);
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine_->step(kFrame);
    }
    // The object at `path`; fails the test's expectations by returning nullptr when absent.
    std::shared_ptr<SceneObject> object(const std::string& path) const { return engine_->find_object(path); }
    // The first script of class `name` on the object at `path`.
    template <class T = SceneScript>
    std::shared_ptr<T> script(const std::string& path, const std::string& name) const {
        auto target = object(path);
        if (!target) return nullptr;
        for (const auto& s : target->scripts())
            if (s->class_name() == name) return std::dynamic_pointer_cast<T>(s);
        return nullptr;
    }
    // Calls a handler as a button would.
    void call(const std::string& path, const std::string& class_name, const std::string& handler) {
        engine_->call_handler(*script(path, class_name), handler);
    }

    Engine& engine() { return *engine_; }
    ScriptRegistry& registry() { return registry_; }
    LogRecorder& log() { return *recorder_; }
    const std::filesystem::path& folder() const { return folder_; }

    static constexpr double kFrame = 1.0 / 60.0;

private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    ScriptRegistry registry_;
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<LogRecorder> recorder_;
};

}  // namespace soma::testing
