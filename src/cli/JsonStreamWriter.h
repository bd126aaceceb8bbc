#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pellisca::cli {

// Writes JSON as it goes, laid out like nlohmann's dump(2): two spaces per
// level, "key": value, empty containers as {} and []. Strings are UTF-8;
// text that is not valid UTF-8 throws PelliscaError. Output is collected in
// a small buffer and handed to the stream in pieces; Finish writes the rest
// (a writer left without Finish, as on an error, drops its last piece).
class JsonStreamWriter {
public:
    explicit JsonStreamWriter(std::ostream& out);
    JsonStreamWriter(const JsonStreamWriter&) = delete;
    JsonStreamWriter& operator=(const JsonStreamWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the name of the next value.
    void Key(std::string_view name);

    void String(std::string_view utf8);
    // 8-bit package text, bytes from 0x80 up taken as Latin-1.
    void Latin1String(std::string_view text);
    void Number(std::int64_t value);
    void Number(std::uint64_t value);
    void Number(std::int32_t value) { Number(static_cast<std::int64_t>(value)); }
    void Number(std::uint32_t value) { Number(static_cast<std::uint64_t>(value)); }
    void Number(std::uint16_t value) { Number(static_cast<std::uint64_t>(value)); }

    // Key and value in one call.
    template <std::integral T> void Field(std::string_view name, T value) {
        Key(name);
        Number(value);
    }
    void Field(std::string_view name, std::string_view utf8) {
        Key(name);
        String(utf8);
    }
    void Latin1Field(std::string_view name, std::string_view text) {
        Key(name);
        Latin1String(text);
    }

    // Writes what is buffered; the document must be complete.
    void Finish();

private:
    struct Level {
        bool IsObject = false;
        bool Empty = true;
    };

    void BeforeValue();
    void Indent(std::size_t depth);
    void EscapeAscii(unsigned char c);
    void AppendUtf8(std::string_view utf8);
    void FlushIfFull();

    std::ostream& out_;
    std::string buffer_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace pellisca::cli
