// The search screen on the shipped scenes: every item found by its name opens the screen that
// shows it, through the buttons a learner would tap.
#include "learn/search_field.hpp"

#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "helpers/shipped_catalogue.hpp"
#include "learn/text_match.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/script_registry.hpp"

namespace soma::learn {
namespace {

constexpr double kFrame = 1.0 / 60;

// Of several words of the same length the first is kept, and a text without words gives an empty
// string.
std::string longest_word(const std::string& text) {
    std::string longest;
    for (const auto& word : match_words(text))
        if (word.size() > longest.size()) longest = word;
    return longest;
}

// The app on its shipped scenes without a window, started on scene 0, with every logged error
// recorded. Tests drive it by typing into the engine's input, calling handlers and stepping
// frames, since input and scene changes need steps to take effect.
class ShippedScenes {
public:
    ShippedScenes() {
        register_all_scripts(registry_);
        const std::filesystem::path root = SOMA_SOURCE_DIR;
        engine_ = std::make_unique<Engine>(registry_, EngineConfig{.scenes_dir = root / "scenes", .assets_dir = root / "assets",
                                                                   .content_dir = root / "content"});
        // Attached before the first scene loads, so errors from loading count too.
        recorder_ = std::make_unique<LogRecorder>(engine_->log());
        engine_->load_scene(0);
        engine_->step(kFrame);
    }
    Engine& engine() { return *engine_; }
    LogRecorder& log() { return *recorder_; }
    // Looks through the scripts of the scene now loaded, so a test must ask again after a scene
    // change. Gives null when there is no search field.
    std::shared_ptr<SearchField> field() {
        for (const auto& script : engine_->scripts())
            if (auto field = std::dynamic_pointer_cast<SearchField>(script)) return field;
        return nullptr;
    }
    // Whether a visible text shows the string table's `key`.
    bool shows(const std::string& key) {
        for (const auto& object : engine_->all_objects())
            if (object->ui && object->ui->text_key == key && object->active_in_hierarchy()) return true;
        return false;
    }

private:
    // Members are destroyed in reverse order: the recorder, which was given the engine's log, goes
    // first and the registry the engine was built with goes last.
    ScriptRegistry registry_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<LogRecorder> recorder_;
};

TEST(SearchFieldTest, EveryResultOpensTheScreenThatShowsIt) {
    // One app serves all items, so each search starts from the screen the previous result opened,
    // not from home.
    ShippedScenes app;
    const auto& items = soma::testing::shipped_catalogue().items;
    ASSERT_GT(items.size(), 500u);
    for (const auto& item : items) {
        auto field = app.field();
        ASSERT_TRUE(field) << "no search field in scene " << app.engine().loaded_scene_index();
        // Its name, and when other items share it ("Clinical importance"), the longest word of
        // its text too, as a learner narrows a search.
        int slot = -1;
        // The second query is tried only when the name alone does not list the item.
        for (const std::string& query : {item.title, item.title + " " + longest_word(item.text)}) {
            field->Open();
            app.engine().input().type_text(query);
            app.engine().step(kFrame);
            for (size_t i = 0; i < field->results().size(); ++i)
                if (field->results()[i].item->key == item.key) slot = static_cast<int>(i);
            if (slot >= 0) break;
        }
        ASSERT_GE(slot, 0) << item.key << " is not among the results for '" << item.title << "'";
        // Result handlers are numbered from 1, so slot 0 is "Result1".
        ASSERT_TRUE(app.engine().call_handler(*field, "Result" + std::to_string(slot + 1)));
        // An item further down takes more taps to reach, so it gets more frames: two taps give
        // five.
        for (int frame = 0; frame < 3 + static_cast<int>(item.taps.size()); ++frame) app.engine().step(kFrame);
        EXPECT_EQ(app.engine().loaded_scene_index(), item.scene) << item.key;
        // An item without text can be recognised only by its title. For the others this stays
        // empty and the next line looks for the text or the intro.
        const std::string& shown = item.text.empty() ? item.key + ".title" : "";
        bool visible = shown.empty() ? app.shows(item.key + ".text") || app.shows(item.key + ".intro") : app.shows(shown);
        EXPECT_TRUE(visible) << item.key << " is not on screen after " << item.taps.size() << " taps";
        // The recorder is not reset between items, so the first item reported here is the one that
        // logged the error.
        EXPECT_EQ(app.log().error_count(), 0) << item.key << ": " << app.log().lines().back().text;
    }
}

TEST(SearchFieldTest, TypingRefinesTheListAndBackspaceUndoesIt) {
    ShippedScenes app;
    auto field = app.field();
    field->Open();
    EXPECT_TRUE(app.engine().find_object("Canvas/Search")->active_in_hierarchy());
    EXPECT_FALSE(app.engine().find_object("Canvas/Systems")->active_in_hierarchy()) << "the home screen is covered";
    app.engine().input().type_text("hear");
    app.engine().step(kFrame);
    auto broad = field->results().size();
    // Continues the same query, "hear" becoming "heart valve", without opening the field again.
    app.engine().input().type_text("t valve");
    app.engine().step(kFrame);
    // Equal sizes pass, because a longer query need not drop a result; it must not list more.
    EXPECT_LE(field->results().size(), broad);
    EXPECT_EQ(field->query(), "heart valve");
    // Six backspaces take off " valve", the space included, and leave "heart".
    app.engine().input().type_text(std::string(6, '\b'));
    app.engine().step(kFrame);
    EXPECT_EQ(field->query(), "heart");
    // The query is checked on the screen as well, since the field's own value could change without
    // the shown text following.
    EXPECT_EQ(app.engine().find_object("Canvas/Search/Query")->ui->text, "heart");
    EXPECT_TRUE(app.engine().find_object("Canvas/Search/Result1")->active_in_hierarchy());
    field->Close();
    EXPECT_TRUE(app.engine().find_object("Canvas/Systems")->active_in_hierarchy()) << "the home screen is back";
    EXPECT_FALSE(app.engine().find_object("Canvas/Search")->active_in_hierarchy());
}

}  // namespace
}  // namespace soma::learn
