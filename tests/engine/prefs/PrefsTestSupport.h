#pragma once
// Shared pieces of the preferences tests: the fixture that gives each test a
// folder of its own and leaves the store in memory, and helpers for the files
// in that folder and the lines logged about them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace prefstest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

inline bool HasErrorContaining(const engine::LogCapture& log, const std::string& fragment) {
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// This store's temporary files beside `file`.
inline std::vector<fs::path> TemporaryFiles(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name == prefix || name.starts_with(prefix + "-")) found.push_back(entry.path());
    }
    return found;
}

// Each test gets its own folder and leaves the store in memory mode.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("GARDEN_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("prefs-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names
        }
        dir = (base && *base ? fs::path(base) : fs::temp_directory_path()) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        engine::Preferences::SetCrashBeforeRenameForTesting(false);
        engine::Preferences::UseMemory();
    }

    void TearDown() override {
        engine::Preferences::SetCrashBeforeRenameForTesting(false);
        engine::Preferences::UseMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path file;
};

}  // namespace prefstest
