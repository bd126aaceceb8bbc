/*
 * Turns the raw bytes of a definition file into UTF-8 lines. The byte order mark picks the
 * decoding, the decoded text is then checked for control bytes, and only after that is it split,
 * so a file that fails yields an exception and no partial list. The entry that takes a path merely
 * reads the bytes and hands them on.
 */
#include "modelcompiler/PackageDefinitionText.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Utf8.h"

#include <cstdint>

namespace pellisca {

namespace {

constexpr std::uintmax_t kMaxDefinitionBytes = 16u << 20;

[[noreturn]] void NotText(const std::string& fileName) {
    throw PelliscaError(fileName + " is not a package definition file (it is not text).");
}

// UTF-16 text after its mark; unpaired surrogates are not text.
std::string FromUtf16(std::string_view bytes, bool bigEndian, const std::string& fileName) {
    // The mark is already cut off, so an odd count means half a code unit is left over. Past this
    // check unit(i) can read two bytes at every even i.
    if (bytes.size() % 2 != 0) {
        NotText(fileName);
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t at) {
        const auto a = static_cast<std::uint8_t>(bytes[at]);
        const auto b = static_cast<std::uint8_t>(bytes[at + 1]);
        return bigEndian ? static_cast<std::uint32_t>(a << 8 | b)
                         : static_cast<std::uint32_t>(b << 8 | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00) {
            if (i + 3 >= bytes.size()) {
                NotText(fileName);
            }
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low >= 0xE000) {
                NotText(fileName);
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of 2 skips the low half, which would otherwise be refused as
            // unpaired on the next round.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (code >= 0xDC00 && code < 0xE000) {
            NotText(fileName);
        }
        if (code == 0) {
            NotText(fileName);
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Tabs, line ends and form feeds are text; other control bytes are not.
bool IsTextByte(unsigned char c) {
    // Bytes from 0x80 up pass, since they make up UTF-8's longer sequences; c must be unsigned for
    // that. 0x1A is the old DOS end-of-file mark.
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A;
}

} // namespace

std::vector<std::string> PackageDefinitionLines(std::string_view bytes,
                                                const std::string& fileName) {
    std::string text;
    if (bytes.starts_with("\xFF\xFE")) {
        text = FromUtf16(bytes.substr(2), false, fileName);
    } else if (bytes.starts_with("\xFE\xFF")) {
        text = FromUtf16(bytes.substr(2), true, fileName);
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        // Bytes without a UTF-16 mark are taken over unchanged; whether they form valid UTF-8 is
        // not checked.
        text.assign(bytes);
    }
    for (const char c : text) {
        if (!IsTextByte(static_cast<unsigned char>(c))) {
            NotText(fileName);
        }
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines are kept, but a line end at the very end adds none: "a\r\n\nb\n" gives "a", ""
    // and "b".
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF counts as one line end; a lone CR or a lone LF ends a line too.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ReadPackageDefinitionLines(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file, kMaxDefinitionBytes);
    return PackageDefinitionLines(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

} // namespace pellisca
