// A child process for the kill-during-write test: rewrites the preferences of a folder in a
// loop until it is killed. Keys k0..kN-1 hold a generation number; each set_int raises one key
// to the next generation, in key order, so every complete file has the form g,...,g,g-1,...,g-1.
// A new writer first finishes the generation the last one was killed in.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/log.hpp"
#include "platform/preference_store.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: prefs_writer FOLDER KEYS\n";
        return 2;
    }
    soma::DebugLog log;
    log.add_sink(soma::stderr_sink());
    soma::PreferenceStore store(argv[1], &log);
    const int keys = std::atoi(argv[2]);
    for (int generation = store.get_int("k0").value_or(1);; ++generation)
        for (int k = 0; k < keys; ++k)
            if (store.get_int("k" + std::to_string(k)).value_or(0) < generation) store.set_int("k" + std::to_string(k), generation);
}
