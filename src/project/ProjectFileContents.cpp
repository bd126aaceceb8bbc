/*
 * Reads a project file, refuses it unless [General] has a Model key, and judges from the last byte
 * and the last section whether it was cut short.
 */
#include "project/ProjectFileContents.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <string_view>

namespace pellisca {

namespace {

// The same bound as the INI reader's.
constexpr std::uintmax_t MaxProjectBytes = 256u << 20;

// The writer ends every line and writes a texture entry's Filename last.
bool BreaksOff(std::string_view text, const IniFile& ini) {
    // "Model=abc" at the very end with no line end counts as broken off.
    if (!text.empty() && text.back() != '\n') {
        return true;
    }
    if (ini.Sections().empty()) {
        return false;
    }
    const IniSection& last = ini.Sections().back();
    // A '#' in the name marks a texture entry; other last sections cannot show a cut this way.
    return last.Name.find('#') != std::string::npos && !last.Find("Filename");
}

} // namespace

ProjectFileContents ReadProjectFileContents(const std::filesystem::path& file) {
    // The raw bytes serve the line-end test in BreaksOff; the keys come from the separate load
    // below.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file, MaxProjectBytes);
    ProjectFileContents contents;
    contents.Ini = IniFile::Load(file);
    const IniSection* general = contents.Ini.FindSection("General");
    if (!general || !general->Find("Model")) {
        throw PelliscaError("The file \"" + file.string() +
                            "\" is not a Pellisca project: it has no [General] section with a "
                            "Model key. It was not opened.");
    }
    contents.Incomplete = BreaksOff(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), contents.Ini);
    return contents;
}

} // namespace pellisca
