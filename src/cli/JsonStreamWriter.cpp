/*
 * Builds a JSON document in a memory buffer and passes it to the stream in large pieces. levels_
 * is the stack of open containers and afterKey_ marks a key that still waits for its value. Each
 * value first goes through BeforeValue, which uses both to place commas and line breaks and to
 * refuse a value without a key. The buffer is written out when a container closes and by Finish,
 * so a document has to end with Finish.
 */
#include "cli/JsonStreamWriter.h"

#include "platform/Error.h"

#include <charconv>
#include <ostream>

namespace pellisca::cli {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a
// well-formed one (overlong forms, surrogates and code points past U+10FFFF
// included).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // Positions past the end read as 0, which is no continuation byte, so a sequence cut off by
    // the end of the text fails without a separate length check.
    const auto at = [&text](std::size_t k) -> unsigned char {
        return k < text.size() ? static_cast<unsigned char>(text[k])
                               : static_cast<unsigned char>(0);
    };
    const unsigned char lead = at(i);
    const unsigned char second = at(i + 1);
    // 0xC0 and 0xC1 could only begin overlong forms, so the range starts at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return IsContinuation(second) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte carries the limits: after 0xE0 it starts at 0xA0 to shut out overlong
        // forms, after 0xED it stops at 0x9F to shut out surrogates. ED A0 80, which would be
        // U+D800, gives 0.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return second >= low && second <= high && IsContinuation(at(i + 2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 begins at U+10000 and F4 8F ends at U+10FFFF, the limits of four-byte forms.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return second >= low && second <= high && IsContinuation(at(i + 2)) &&
                       IsContinuation(at(i + 3))
                   ? 4
                   : 0;
    }
    return 0;
}

} // namespace

JsonStreamWriter::JsonStreamWriter(std::ostream& out) : out_(out) {
    // The extra kilobyte is room for going past the flush mark before the next check; a longer
    // stretch just grows the buffer.
    buffer_.reserve(kFlushSize + 1024);
}

void JsonStreamWriter::Indent(std::size_t depth) {
    buffer_.push_back('\n');
    buffer_.append(2 * depth, ' ');
}

// Called only when a container closes, so a long flat array stays in memory until its end.
void JsonStreamWriter::FlushIfFull() {
    if (buffer_.size() >= kFlushSize) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

void JsonStreamWriter::BeforeValue() {
    // Key has already written the comma and the indentation, so the value continues on its line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    if (level.IsObject) {
        throw PelliscaError("JSON writer: a value inside an object needs a key");
    }
    if (!level.Empty) {
        buffer_.push_back(',');
    }
    level.Empty = false;
    Indent(levels_.size());
}

void JsonStreamWriter::Key(std::string_view name) {
    // The afterKey_ test also refuses a second key before the first one has its value.
    if (levels_.empty() || !levels_.back().IsObject || afterKey_) {
        throw PelliscaError("JSON writer: a key outside an object");
    }
    Level& level = levels_.back();
    if (!level.Empty) {
        buffer_.push_back(',');
    }
    level.Empty = false;
    Indent(levels_.size());
    AppendUtf8(name);
    buffer_.append(": ");
    afterKey_ = true;
}

void JsonStreamWriter::BeginObject() {
    BeforeValue();
    buffer_.push_back('{');
    // Pushed only after BeforeValue, which has to see the enclosing container and mark it as not
    // empty.
    levels_.push_back({true, true});
}

void JsonStreamWriter::BeginArray() {
    BeforeValue();
    buffer_.push_back('[');
    levels_.push_back({false, true});
}

void JsonStreamWriter::EndObject() {
    if (levels_.empty() || !levels_.back().IsObject || afterKey_) {
        throw PelliscaError("JSON writer: no object to close");
    }
    // An empty container closes on the same line as {}; otherwise the brace goes on its own line,
    // one level further out.
    if (!levels_.back().Empty) {
        Indent(levels_.size() - 1);
    }
    levels_.pop_back();
    buffer_.push_back('}');
    FlushIfFull();
}

void JsonStreamWriter::EndArray() {
    // afterKey_ needs no test here: a key is accepted only directly inside an object, and opening
    // an array after it clears the flag.
    if (levels_.empty() || levels_.back().IsObject) {
        throw PelliscaError("JSON writer: no array to close");
    }
    if (!levels_.back().Empty) {
        Indent(levels_.size() - 1);
    }
    levels_.pop_back();
    buffer_.push_back(']');
    FlushIfFull();
}

void JsonStreamWriter::EscapeAscii(unsigned char c) {
    switch (c) {
    case '"':
        buffer_.append("\\\"");
        return;
    case '\\':
        buffer_.append("\\\\");
        return;
    case '\b':
        buffer_.append("\\b");
        return;
    case '\f':
        buffer_.append("\\f");
        return;
    case '\n':
        buffer_.append("\\n");
        return;
    case '\r':
        buffer_.append("\\r");
        return;
    case '\t':
        buffer_.append("\\t");
        return;
    default:
        break;
    }
    if (c < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        buffer_.append("\\u00");
        buffer_.push_back(kHex[c >> 4]);
        buffer_.push_back(kHex[c & 0xF]);
        return;
    }
    buffer_.push_back(static_cast<char>(c));
}

void JsonStreamWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendUtf8(utf8);
}

// Leaves BeforeValue to the caller, because Key uses this too and places its own comma.
void JsonStreamWriter::AppendUtf8(std::string_view utf8) {
    buffer_.push_back('"');
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            EscapeAscii(c);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            // The position counts bytes within this one string, not within the document.
            throw PelliscaError("JSON text is not valid UTF-8 at byte " + std::to_string(i));
        }
        buffer_.append(utf8.substr(i, length));
        i += length;
    }
    buffer_.push_back('"');
}

void JsonStreamWriter::Latin1String(std::string_view text) {
    BeforeValue();
    buffer_.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            EscapeAscii(c);
        } else {
            // Each byte from 0x80 up becomes two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
            // 0xA9. Every byte value has a code point, so unlike AppendUtf8 this cannot reject its
            // input.
            buffer_.push_back(static_cast<char>(0xC0 | (c >> 6)));
            buffer_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    buffer_.push_back('"');
}

void JsonStreamWriter::Number(std::int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
}

void JsonStreamWriter::Number(std::uint64_t value) {
    BeforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
}

void JsonStreamWriter::Finish() {
    // Checked before writing, so an unfinished document throws and its last piece is not sent.
    if (!levels_.empty() || afterKey_) {
        throw PelliscaError("JSON writer: the document is not complete");
    }
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

} // namespace pellisca::cli
