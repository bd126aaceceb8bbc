#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca {

// One "Key=Value" line of a section. Lines of a section that hold no "="
// (comments, blank lines) are kept as raw text so a rewrite loses nothing.
struct IniEntry {
    std::string Key;   // text before the first "=" (trimmed); empty for raw lines
    std::string Value; // text after the first "="
    bool Raw = false;  // true for a line without "="; Value then holds the line
};

struct IniSection {
    std::string Name; // exactly as written between the brackets
    std::vector<IniEntry> Entries;

    // First entry whose key matches without regard to case.
    std::optional<std::string> Find(std::string_view key) const;
    std::string Value(std::string_view key, std::string_view def = {}) const;
};

// How the file's text is stored: UTF-8, or the 8-bit Windows text of files
// written on Windows (read when the bytes are not valid UTF-8).
enum class TextEncoding { Utf8, Windows1252 };

// An INI file held in memory: sections and keys matched without regard to
// letter case, file order kept, section names kept verbatim (they may hold
// '#', '<', '>', '(', ')' and blanks). Reads CRLF and LF, writes CRLF.
// Held as UTF-8 whatever the file's encoding; Text() gives the encoding read
// back (UTF-8 when the text holds a character Windows-1252 lacks).
class IniFile {
public:
    IniFile() = default;
    static IniFile Parse(std::string_view text);
    // Missing file: an empty IniFile. Unreadable file: throws PelliscaError.
    static IniFile Load(const std::filesystem::path& file);

    std::string Text() const; // CRLF line ends
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }
    void Save(const std::filesystem::path& file) const; // atomic replace

    const std::vector<IniSection>& Sections() const { return sections_; }
    const IniSection* FindSection(std::string_view name) const;
    IniSection* FindSection(std::string_view name);
    bool HasSection(std::string_view name) const { return FindSection(name) != nullptr; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def = {}) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const; // "1"/"0"
    // Replaces the first matching key, or appends it to the section; the
    // section is appended to the file when missing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteBool(std::string_view section, std::string_view key, bool value); // "1"/"0"
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

private:
    IniSection& SectionForWrite(std::string_view name);
    std::vector<IniSection> sections_;
    std::vector<std::string> header_; // raw lines before the first section
    TextEncoding encoding_ = TextEncoding::Utf8;
};

} // namespace pellisca
