// soma_bare_parse FILE: reads FILE and parses it with the JSON library the app uses, then exits.
// The floor that the start-up of `soma play` is measured against.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soma_bare_parse FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto doc = nlohmann::json::parse(text, nullptr, false);
    return doc.is_discarded() ? 1 : 0;
}
