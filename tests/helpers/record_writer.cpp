// A child process for the practice record's kill-during-write test: answers questions on
// items i0..iN-1 in turn and saves the record after every answer, until it is killed. Every
// complete record has the form: items i0..ij-1 asked g times, ij..iN-1 asked g-1 times.
#include <cstdlib>
#include <iostream>
#include <string>

#include "learn/learner_record.hpp"
#include "learn/rating.hpp"
#include "platform/log.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: record_writer FILE ITEMS\n";
        return 2;
    }
    soma::DebugLog log;
    log.add_sink(soma::stderr_sink());
    const std::filesystem::path file = argv[1];
    const int items = std::atoi(argv[2]);
    auto record = soma::learn::load_record(file, &log);
    for (std::int64_t turn = record.turn;; ++turn) {
        soma::learn::rate_answer(record, "i" + std::to_string(turn % items), turn % 3 != 0);
        soma::learn::save_record(file, record, &log);
    }
}
