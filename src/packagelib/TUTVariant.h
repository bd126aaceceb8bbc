#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pellisca {

// A property's value as callers test it: empty, byte, int32, uint16,
// boolean, double or text (text also carries raw bytes).
class TUTVariant {
public:
    enum class Kind { Empty, Byte, Int, Word, Bool, Double, Text };

    TUTVariant() = default;
    static TUTVariant FromByte(std::uint8_t value);
    static TUTVariant FromInt(std::int32_t value);
    static TUTVariant FromWord(std::uint16_t value);
    static TUTVariant FromBool(bool value);
    static TUTVariant FromDouble(double value);
    static TUTVariant FromText(std::string value);
    static TUTVariant FromBytes(const std::vector<std::uint8_t>& bytes);

    Kind GetKind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }

    // Numbers and booleans convert to integers (doubles rounded towards
    // zero), texts when they hold an integer, anything else to 0.
    std::int64_t ToInt() const;
    // Non-zero numbers, true, and the texts "True"/"1" (any case) are true.
    bool ToBool() const;
    // Numbers in decimal (doubles in their shortest form, with "."),
    // booleans as "True"/"False", the empty value as "".
    std::string ToText() const;

    bool operator==(const TUTVariant& other) const = default;

private:
    Kind kind_ = Kind::Empty;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
};

} // namespace pellisca
