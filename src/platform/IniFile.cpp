/*
 * Turns INI text into sections of entries and back, keeping the lines it does not understand as
 * raw text so that they survive a rewrite. Parse splits the bytes into lines and sorts each into
 * the header, a new section or an entry of the latest section; Text joins them again in the same
 * order. Lookups take the first section and the first key that match without regard to case, and
 * writes go through the same search, so a value written is the value read next.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Strings.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace pellisca {

namespace {

// Settings, projects and model files are small; this only stops a stray
// huge file from being pulled into memory.
constexpr std::uintmax_t MaxIniBytes = 256u << 20;

// A key with an empty value is not blank: "Name=" has Raw unset.
bool IsBlankLine(const IniEntry& entry) {
    return entry.Raw && Trim(entry.Value).empty();
}

// "[Name]" gives Name (kept verbatim); anything else is not a section line.
std::optional<std::string_view> SectionHeader(std::string_view line) {
    std::size_t begin = 0;
    while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) {
        ++begin;
    }
    if (begin >= line.size() || line[begin] != '[') {
        return std::nullopt;
    }
    // The last bracket closes the name, so "[A]B]" gives "A]B", and "[]" gives an empty name.
    std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close <= begin) {
        return std::nullopt;
    }
    return line.substr(begin + 1, close - begin - 1);
}

// A line whose trimmed text starts with ';' (a comment) or '[' (control
// characters before a bracket, which keep it from being a section) stays
// text: written back as a key it would read as something else.
IniEntry ParseEntry(std::string_view line) {
    IniEntry entry;
    // Only the first "=" splits the line: "a=b=c" gives the key "a" and the value "b=c".
    std::size_t eq = line.find('=');
    std::string trimmed = Trim(line);
    const bool keyLike = trimmed.empty() || (trimmed[0] != ';' && trimmed[0] != '[');
    if (eq != std::string_view::npos && keyLike) {
        std::string key = Trim(line.substr(0, eq));
        // A line such as "=5" has no key to find it by and stays raw text.
        if (!key.empty()) {
            entry.Key = std::move(key);
            // The value is not trimmed: "Size = 5" gives the key "Size" and the value " 5", blank
            // included.
            entry.Value = std::string(line.substr(eq + 1));
            return entry;
        }
    }
    entry.Raw = true;
    entry.Value = std::string(line);
    return entry;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Text that would read back as something else is refused rather than
// written: a line break would start a new line, a key with "=" or one that
// looks like a section or a comment would not be found again.
void CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
    std::string trimmedKey = Trim(key);
    // A "]" in the name is allowed, because SectionHeader reads up to the last one.
    if (HasLineBreak(section)) {
        throw PelliscaError("Invalid INI section name '" + std::string(section) + "'");
    }
    // The first character is tested after trimming, since WriteString stores a new key trimmed: "
    // ;x" would be written as a comment.
    if (trimmedKey.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        trimmedKey[0] == '[' || trimmedKey[0] == ';') {
        throw PelliscaError("Invalid INI key '" + std::string(key) + "'");
    }
    if (HasLineBreak(value)) {
        throw PelliscaError("Invalid INI value for " + std::string(key) +
                            ": it holds a line break");
    }
}

} // namespace

std::optional<std::string> IniSection::Find(std::string_view key) const {
    for (const IniEntry& entry : Entries) {
        // Raw entries have an empty Key, so without the Raw test a search for an empty key would
        // match a comment.
        if (!entry.Raw && SameText(entry.Key, key)) {
            return entry.Value;
        }
    }
    return std::nullopt;
}

// The default stands in only for a missing key; a key with nothing after its "=" gives the empty
// string.
std::string IniSection::Value(std::string_view key, std::string_view def) const {
    auto found = Find(key);
    return found ? *found : std::string(def);
}

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    // The UTF-8 byte order mark is dropped, or it would hide a section bracket on the first line.
    // Text does not write it back.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::string decoded;
    // Plain ASCII is valid UTF-8 too, so Windows-1252 is chosen only when some byte sequence
    // breaks the UTF-8 rules.
    if (!IsValidUtf8(bytes)) {
        decoded = Windows1252ToUtf8(bytes);
        ini.encoding_ = TextEncoding::Windows1252;
    }
    // A view into either the caller's bytes or decoded, so decoded has to live as long as the loop
    // below.
    const std::string_view text = ini.encoding_ == TextEncoding::Utf8 ? bytes : decoded;
    IniSection* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed still counts, and a line feed at the very end adds no
        // empty line: "a\nb" and "a\nb\n" both give two lines.
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line =
            text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = next;

        if (auto name = SectionHeader(line)) {
            ini.sections_.push_back(IniSection{std::string(*name), {}});
            // push_back may move the sections, so the pointer is taken anew after each one.
            current = &ini.sections_.back();
        } else if (current) {
            current->Entries.push_back(ParseEntry(line));
        } else {
            ini.header_.emplace_back(line);
        }
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, status does not throw; a failure other than a missing file goes on to
    // the read below.
    auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (status.type() == std::filesystem::file_type::directory) {
        throw PelliscaError("Cannot read " + file.string() + ": it is a folder");
    }
    std::vector<std::uint8_t> bytes = ReadFileBytes(file, MaxIniBytes);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string IniFile::Text() const {
    std::string out;
    for (const std::string& line : header_) {
        out += line;
        out += "\r\n";
    }
    for (const IniSection& section : sections_) {
        out += '[';
        out += section.Name;
        out += "]\r\n";
        for (const IniEntry& entry : section.Entries) {
            if (entry.Raw) {
                out += entry.Value;
            } else {
                out += entry.Key;
                out += '=';
                out += entry.Value;
            }
            out += "\r\n";
        }
    }
    // When the text does not fit Windows-1252 it goes out as UTF-8, but encoding_ stays as it is,
    // so a later call tries Windows-1252 again.
    if (encoding_ == TextEncoding::Windows1252) {
        if (std::optional<std::string> windows = Utf8ToWindows1252(out)) {
            return *windows;
        }
    }
    return out;
}

void IniFile::Save(const std::filesystem::path& file) const {
    WriteFileAtomic(file, Text());
}

// Of several sections with the same name the first is used. The pointer holds only until sections
// are added or erased.
const IniSection* IniFile::FindSection(std::string_view name) const {
    for (const IniSection& section : sections_) {
        if (SameText(section.Name, name)) {
            return &section;
        }
    }
    return nullptr;
}

IniSection* IniFile::FindSection(std::string_view name) {
    // The const search is shared; casting its result back is allowed because this object is not
    // const.
    return const_cast<IniSection*>(std::as_const(*this).FindSection(name));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    const IniSection* found = FindSection(section);
    return found ? found->Value(key, def) : std::string(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    const IniSection* found = FindSection(section);
    if (!found) {
        return def;
    }
    auto value = found->Find(key);
    int number = 0;
    // Any number but 0 counts as true, so "2" is true, while text that is no number, such as
    // "yes", gives the default.
    if (!value || !TryParseInt(*value, number)) {
        return def;
    }
    return number != 0;
}

// Adding a further section may move the returned one, so use the reference before that.
IniSection& IniFile::SectionForWrite(std::string_view name) {
    if (IniSection* found = FindSection(name)) {
        return *found;
    }
    sections_.push_back(IniSection{std::string(name), {}});
    return sections_.back();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before SectionForWrite, so refused text does not leave a new empty section behind.
    CheckWritable(section, key, value);
    IniSection& target = SectionForWrite(section);
    for (IniEntry& entry : target.Entries) {
        if (!entry.Raw && SameText(entry.Key, key)) {
            // Only the value changes; the key keeps its spelling and its place in the file.
            entry.Value = std::string(value);
            return;
        }
    }
    // New keys go before the blank lines that separate this section from the next.
    auto at = target.Entries.end();
    // With the entries "A=1", "" and "", at stops after "A=1", so the new key becomes the second
    // entry and both blank lines follow it.
    while (at != target.Entries.begin() && IsBlankLine(*(at - 1))) {
        --at;
    }
    target.Entries.insert(at, IniEntry{Trim(key), std::string(value), false});
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    IniSection* target = FindSection(section);
    if (!target) {
        return;
    }
    // Removes duplicates of the key as well, or the next one would show up in later reads. The
    // section stays, even when empty.
    std::erase_if(target->Entries,
                  [&](const IniEntry& entry) { return !entry.Raw && SameText(entry.Key, key); });
}

void IniFile::EraseSection(std::string_view section) {
    // Every section of that name goes, along with the comments and blank lines held in it.
    std::erase_if(sections_,
                  [&](const IniSection& found) { return SameText(found.Name, section); });
}

} // namespace pellisca
