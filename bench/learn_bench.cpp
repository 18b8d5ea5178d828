// Search and practice over the shipped texts: building the index, one query, one question.
#include <benchmark/benchmark.h>

#include "learn/learn_item.hpp"
#include "learn/learner_record.hpp"
#include "learn/practice_round.hpp"
#include "learn/search_index.hpp"
#include "platform/content_table.hpp"

namespace {

std::filesystem::path root() { return SOMA_SOURCE_DIR; }

const soma::ContentTable& content() {
    static const soma::ContentTable table = [] {
        soma::ContentTable t;
        t.load_folder(root() / "content" / "en");
        return t;
    }();
    return table;
}

const soma::learn::LearnCatalogue& catalogue() {
    static const auto c = soma::learn::load_catalogue(root() / "scenes" / soma::learn::kRoutesFileName, content());
    return c;
}

// What a scene load costs the search field: the routes file read and resolved, and indexed.
void BM_LoadCatalogueAndBuildIndex(benchmark::State& state) {
    for (auto _ : state) {
        auto items = soma::learn::load_catalogue(root() / "scenes" / soma::learn::kRoutesFileName, content());
        soma::learn::SearchIndex index(items.items);
        benchmark::DoNotOptimize(index.word_count());
    }
}
BENCHMARK(BM_LoadCatalogueAndBuildIndex)->Unit(benchmark::kMillisecond);

void BM_BuildIndex(benchmark::State& state) {
    for (auto _ : state) {
        soma::learn::SearchIndex index(catalogue().items);
        benchmark::DoNotOptimize(index.word_count());
    }
    state.counters["items"] = static_cast<double>(catalogue().items.size());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// One query over every text, as typed: a misspelt word, a word being typed, two words.
void BM_Query(benchmark::State& state, const char* query) {
    soma::learn::SearchIndex index(catalogue().items);
    for (auto _ : state) benchmark::DoNotOptimize(index.query(query, 6));
}
BENCHMARK_CAPTURE(BM_Query, misspelt, "pericardum")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, prefix, "hea")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, two_words, "left ventricle")->Unit(benchmark::kMicrosecond);

// Choosing and making the next question over every system, and taking its answer.
void BM_PracticeQuestion(benchmark::State& state) {
    soma::learn::LearnerRecord record;
    soma::learn::PracticeRound round(catalogue(), "", record, 7);
    for (auto _ : state) {
        round.next_question();
        round.answer(round.question().answer);
    }
}
BENCHMARK(BM_PracticeQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace
