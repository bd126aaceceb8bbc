/*
 * Holds one property value as a kind tag plus a payload: bytes, words, ints and booleans share the
 * integer field, while doubles and texts have their own. The factories fill one payload and leave
 * the rest at their defaults, which keeps the defaulted equality meaningful, since it compares
 * every field and the kind. The conversions switch on the kind, and a value that does not convert
 * to a number gives 0 instead of an error.
 */
#include "packagelib/TUTVariant.h"

#include "platform/Strings.h"

#include <charconv>
#include <cmath>

namespace pellisca {

TUTVariant TUTVariant::FromByte(std::uint8_t value) {
    TUTVariant v;
    v.kind_ = Kind::Byte;
    v.integer_ = value;
    return v;
}

TUTVariant TUTVariant::FromInt(std::int32_t value) {
    TUTVariant v;
    v.kind_ = Kind::Int;
    v.integer_ = value;
    return v;
}

TUTVariant TUTVariant::FromWord(std::uint16_t value) {
    TUTVariant v;
    v.kind_ = Kind::Word;
    v.integer_ = value;
    return v;
}

TUTVariant TUTVariant::FromBool(bool value) {
    TUTVariant v;
    v.kind_ = Kind::Bool;
    v.integer_ = value ? 1 : 0;
    return v;
}

TUTVariant TUTVariant::FromDouble(double value) {
    TUTVariant v;
    v.kind_ = Kind::Double;
    v.real_ = value;
    return v;
}

TUTVariant TUTVariant::FromText(std::string value) {
    TUTVariant v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

// Each byte becomes one char, zero bytes included, so the text keeps the input's length.
TUTVariant TUTVariant::FromBytes(const std::vector<std::uint8_t>& bytes) {
    return FromText(std::string(bytes.begin(), bytes.end()));
}

std::int64_t TUTVariant::ToInt() const {
    switch (kind_) {
    case Kind::Empty:
        return 0;
    case Kind::Double:
        // Casting a double outside the int64 range is undefined, so NaN, infinities and magnitudes
        // from 9.2e18 (just under 2^63) give 0; -2.7 gives -2.
        return std::isfinite(real_) && std::fabs(real_) < 9.2e18 ? static_cast<std::int64_t>(real_)
                                                                 : 0;
    case Kind::Text: {
        std::int64_t value = 0;
        const std::string trimmed = Trim(text_);
        const char* first = trimmed.data();
        const char* last = first + trimmed.size();
        // from_chars rejects a leading plus, so it is stepped over: "+12" gives 12.
        if (first != last && *first == '+') {
            ++first;
        }
        const auto [end, ec] = std::from_chars(first, last, value);
        // The whole text must be consumed: "12abc" gives 0, as do an empty text and a number too
        // large for int64.
        return ec == std::errc() && end == last ? value : 0;
    }
    default:
        return integer_;
    }
}

bool TUTVariant::ToBool() const {
    switch (kind_) {
    case Kind::Empty:
        return false;
    case Kind::Double:
        return real_ != 0.0;
    case Kind::Text: {
        const std::string lower = ToLower(Trim(text_));
        // Numeric texts go through ToInt, so "2" is true while "0" and "yes" are false.
        return lower == "true" || ToInt() != 0;
    }
    default:
        return integer_ != 0;
    }
}

std::string TUTVariant::ToText() const {
    switch (kind_) {
    case Kind::Empty:
        return {};
    case Kind::Bool:
        return integer_ != 0 ? "True" : "False";
    case Kind::Double: {
        // Shortest round-trip form with "." whatever the process locale is.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, real_);
        return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
    }
    case Kind::Text:
        return text_;
    default:
        return std::to_string(integer_);
    }
}

} // namespace pellisca
