// BenchFolder: a fresh temporary folder of a benchmark's own, removed when it goes out of scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace soma::bench {

class BenchFolder {
public:
    // Creates a new, uniquely named folder under the system's temporary folder.
    explicit BenchFolder(const std::string& label) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("soma-bench-" + label + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder like " + pattern);
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace soma::bench
