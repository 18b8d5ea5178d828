// For fuzz targets whose entry point reads a file: the input written to a fresh file of a
// private folder of this process, removed with it at exit.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace soma::fuzzing {

// This process's own scratch folder, made once.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("soma-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(scratch_folder()); });
        return path;
    }();
    return folder;
}

// Writes the input to `name` inside `folder` (made if needed) and returns the file's path.
inline std::filesystem::path write_input(const std::filesystem::path& folder, const std::string& name,
                                         const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(folder);
    auto file = folder / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace soma::fuzzing
