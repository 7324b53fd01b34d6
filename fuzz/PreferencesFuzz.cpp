// The preferences loader on any file: a file it cannot use is moved aside
// byte for byte; one it loads saves and loads again to the same store.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One folder for the whole run, emptied before each input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "garden-fuzz-prefs-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Preferences;
    engine::Log::SetEcho(false);
    Preferences::UseMemory();  // lets go of the previous input's lock
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());

    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary) << input;

    Preferences::UseFile(file);
    const fs::path aside = folder / "prefs.json.corrupt-1";
    if (fs::exists(aside)) {
        FUZZ_CHECK(ReadBytes(aside) == input);
        FUZZ_CHECK(!fs::exists(file));
        FUZZ_CHECK(Preferences::Keys().empty());
        return 0;
    }

    // Loaded: saving and loading again gives the same store and the same bytes.
    const std::string loaded = Preferences::Describe();
    Preferences::Save();
    FUZZ_CHECK(Preferences::SaveCount() == 1);
    const std::string saved = ReadBytes(file);
    Preferences::UseFile(file);
    FUZZ_CHECK(!fs::exists(aside));
    FUZZ_CHECK(Preferences::Describe() == loaded);
    Preferences::Save();
    FUZZ_CHECK(ReadBytes(file) == saved);
    Preferences::UseMemory();
    return 0;
}
