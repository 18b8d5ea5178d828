// Sets up Share for a test: a bridge of the test's choosing, a settings file with known
// identifiers, and empty static fields; puts the defaults back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "ads/share.hpp"
#include "ads/share_settings.hpp"
#include "platform/java_bridge.hpp"

namespace soma::testing {

inline constexpr const char* kAccount = "0a1b2c3d4e5f607";
inline constexpr const char* kInterstitial = "111222333";
inline constexpr const char* kWall = "444555666";

// Changes process-wide state, and the file name varies only with the process id, so two fixtures
// alive at once in one process would overwrite each other's file and settings.
class ShareFixture {
public:
    explicit ShareFixture(std::shared_ptr<JavaBridge> bridge) {
        settings_ = std::filesystem::temp_directory_path() / ("soma-share-" + std::to_string(::getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the path is handed on.
        std::ofstream(settings_) << R"({"ad_account_id": ")" << kAccount << R"(", "interstitial_section_id": ")" << kInterstitial
                                 << R"(", "wall_section_id": ")" << kWall << R"("})";
        use_share_settings_file(settings_);
        set_java_bridge(std::move(bridge));
        Share::pluginClass = {};
        Share::jObject = {};
    }
    ~ShareFixture() {
        Share::pluginClass = {};
        Share::jObject = {};
        set_java_bridge(nullptr);
        use_share_settings_file(share_settings_default_);
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove(settings_, ec);
    }
    ShareFixture(const ShareFixture&) = delete;
    ShareFixture& operator=(const ShareFixture&) = delete;

    const std::filesystem::path& settings_file() const { return settings_; }

private:
    std::filesystem::path settings_;
    // Initialised before the constructor body runs, so it keeps the path that was in force before
    // the fixture put in its own.
    std::filesystem::path share_settings_default_ = share_settings_file();
};

}  // namespace soma::testing
