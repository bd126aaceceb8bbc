// libFuzzer target: any bytes read as a package definition file (.int) the
// way the game check reads one. Nothing here may throw; every texture entry
// found lies on a line of the text and splits its name as the game does.
#include "gamecheck/IntTextureEntries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pellisca::IntFileEntries entries = pellisca::ParseIntText(text, "Fuzz.int");
    // A line end of the text read (UTF-16 read as such) is a 0x0A byte of the input.
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const pellisca::IntTextureEntry& entry : entries.Textures) {
        if (entry.Name.empty() || entry.File != "Fuzz.int" || entry.Line < 1 ||
            entry.Line > lines) {
            __builtin_trap();
        }
        if (!entry.Name.ends_with(entry.Texture) || !entry.Name.starts_with(entry.Package)) {
            __builtin_trap();
        }
    }
    for (const pellisca::GameCheckMessage& message : entries.Messages) {
        if (message.Text.empty()) {
            __builtin_trap();
        }
    }
    std::string value;
    static_cast<void>(pellisca::FindIntKey(text, "Name=", value));
    return 0;
}
