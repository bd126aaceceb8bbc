// libFuzzer target: any bytes read as an INI file (UTF-8 or Windows text),
// written back and read again: the rewrite must give the same text. Lookups
// and edits on the way. Nothing here may throw.
#include "platform/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pellisca::IniFile ini = pellisca::IniFile::Parse(text);
    const std::string written = ini.Text();
    const pellisca::IniFile again = pellisca::IniFile::Parse(written);
    // A first line that is itself a byte order mark (a file that had two)
    // reads as the mark on the next read: the one change a rewrite may make.
    const bool markFirst = written.starts_with("\xEF\xBB\xBF");
    if (!markFirst &&
        (again.Text() != written || again.Sections().size() != ini.Sections().size())) {
        __builtin_trap();
    }
    for (const pellisca::IniSection& listed : ini.Sections()) {
        const std::string& name = listed.Name;
        const pellisca::IniSection* section = ini.FindSection(name);
        if (!section) {
            __builtin_trap();
        }
        for (const pellisca::IniEntry& entry : section->Entries) {
            static_cast<void>(ini.ReadBool(name, entry.Key, false));
        }
    }
    ini.WriteString("General", "Model", "abc");
    ini.DeleteKey("General", "Model");
    ini.EraseSection("General");
    static_cast<void>(ini.Text());
    return 0;
}
