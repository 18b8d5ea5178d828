// SearchField: the search screen of a scene. Typed text searches every system as the learner
// types; choosing a result opens its system and taps through to its screen, through the same
// buttons (and so the same handlers) a learner would tap.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "learn/learn_library.hpp"
#include "learn/overlay.hpp"
#include "learn/search_index.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_script.hpp"

namespace soma::learn {

class SearchField : public SceneScript {
public:
    // How many results the screen shows.
    static constexpr int kSlots = 6;
    static constexpr std::size_t kMaxQueryBytes = 100;

    Ref<SceneObject> Panel;  // the search screen: Query, Hint, Result1..6, Context1..6

    void OnFrame() override;

    // Opens the search screen with an empty field.
    void Open();
    // Closes it; the screen under it is as it was.
    void Close();
    // Opens result k of the list on show.
    void Result1() { choose(0); }
    void Result2() { choose(1); }
    void Result3() { choose(2); }
    void Result4() { choose(3); }
    void Result5() { choose(4); }
    void Result6() { choose(5); }

    // --- For frontends and sessions ---
    const std::string& query() const { return query_; }
    const std::vector<SearchResult>& results() const { return results_; }
    // Whether taps of a chosen result are still to come in this scene.
    bool opening() const { return !route_.empty(); }

private:
    void choose(int index);
    void type(const std::string& typed);
    void show_results();
    std::shared_ptr<SceneObject> part(const std::string& name) const;

    std::shared_ptr<const LearnLibrary> library_;  // taken at Open: a scene never searched never builds it
    Overlay overlay_;
    std::string query_;
    std::vector<SearchResult> results_;
    std::deque<std::string> route_;
};

}  // namespace soma::learn
