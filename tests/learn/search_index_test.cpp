/*
 * Runs queries through SearchIndex and checks which items come back and in what order. Two tests
 * index the shipped catalogue, one asking with misspelt, variant and Latin names, the other with
 * the title of each item. The third builds five small items so that a whole ranking can be pinned.
 * Results point at the items the index was built from, so that list has to outlive the index and
 * its results.
 */
#include "learn/search_index.hpp"

#include <gtest/gtest.h>

#include "helpers/shipped_catalogue.hpp"
#include "learn/text_match.hpp"

namespace soma::learn {
namespace {

using soma::testing::shipped_catalogue;

TEST(SearchIndexTest, MisspelledAndVariantQueriesFindTheirStructureFirst) {
    SearchIndex index(shipped_catalogue().items);
    struct Case {
        const char* query;
        const char* title;
    } cases[] = {
        {"pericardum", "Pericardium"}, {"oesophagus", "Oesophagus"}, {"esophagus", "Oesophagus"},
        {"humerous", "Humerus"},       {"Pericardium", "Pericardium"}, {"femur", "Femur"},
        {"tricuspid", "Tricuspid valve"}, {"left atrium", "Left atrium"}, {"kidny", "Kidney"},
        // by the Latin term
        {"ventriculus sinister", "Left ventricle"}, {"arteria carotis externa", "External carotid artery"},
        {"os frontale", "Frontal bone"}, {"vesica urinaria", "Urinary bladder"},
    };
    for (const auto& c : cases) {
        auto results = index.query(c.query);
        ASSERT_FALSE(results.empty()) << c.query;
        EXPECT_EQ(results.front().item->title, c.title) << c.query << " found " << results.front().item->key;
    }
}

TEST(SearchIndexTest, EveryLabelTitleDiseaseAndSystemIsFoundByItsName) {
    const auto& items = shipped_catalogue().items;
    // Without this a nearly empty catalogue would let the loop pass while checking next to
    // nothing.
    ASSERT_GT(items.size(), 500u);
    SearchIndex index(items);
    for (const auto& item : items) {
        // Items can share a title, so 50 results are asked for to leave room for those that tie
        // with this one on the best score.
        auto results = index.query(item.title, 50);
        ASSERT_FALSE(results.empty()) << item.key;
        // Items that share a name ("The heart") share the first rank; this one is among them.
        bool found = false;
        // Compares addresses, not titles: another item with the same title does not count as this
        // one.
        for (const auto& result : results)
            if (result.score == results.front().score) found = found || result.item == &item;
        EXPECT_TRUE(found) << item.key << " '" << item.title << "' is not first; first is " << results.front().item->key;
        // Both titles go through match_form, since a tied item whose title is written differently
        // may stand first.
        EXPECT_EQ(match_form(results.front().item->title), match_form(item.title)) << item.key;
    }
}

TEST(SearchIndexTest, ExactNameThenWordStartThenCloseSpellingThenBodyText) {
    // The items are stored in another order than the expected one, so a list returned in insertion
    // order fails.
    std::vector<LearnItem> items(5);
    items[0] = {.key = "close", .title = "Valvo", .text = "A thing."};
    items[1] = {.key = "body", .title = "Chamber", .text = "Has a valve inside."};
    items[2] = {.key = "start", .title = "Valves of the heart", .text = "Four of them."};
    items[3] = {.key = "exact", .title = "Valve", .text = "Opens and shuts."};
    items[4] = {.key = "none", .title = "Aorta", .text = "Carries blood."};
    SearchIndex index(items);
    auto results = index.query("valve");
    std::vector<std::string> order;
    for (const auto& r : results) order.push_back(r.item->key);
    EXPECT_EQ(order, (std::vector<std::string>{"exact", "start", "close", "body"}));
    EXPECT_EQ(results[3].context, "Has a valve inside.");
    EXPECT_TRUE(index.query("   ").empty());
    // Each word alone has a match among the items, but no item holds both.
    EXPECT_TRUE(index.query("valve aorta").empty()) << "every word must match";
}

}  // namespace
}  // namespace soma::learn
