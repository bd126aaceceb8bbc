#include "packagelib/TUTStream.h"

#include "packagelib/CompactIndex.h"
#include "packagelib/PackageErrors.h"
#include "platform/LittleEndian.h"

#include <bit>
#include <cstring>

namespace pellisca {

TUTStream::TUTStream(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)), data_(owned_) {}

TUTStream::TUTStream(std::span<const std::uint8_t> view) : data_(view) {}

void TUTStream::Seek(std::int64_t offset) {
    if (offset < 0) {
        throw EStreamReadError();
    }
    position_ = static_cast<std::size_t>(offset);
}

const std::uint8_t* TUTStream::Take(std::size_t count) {
    if (count > Remaining()) {
        position_ = data_.size() > position_ ? data_.size() : position_;
        throw EStreamReadError();
    }
    const std::uint8_t* p = data_.data() + position_;
    position_ += count;
    return p;
}

void TUTStream::ReadBuffer(void* buffer, std::size_t count) {
    if (count == 0) {
        return;
    }
    std::memcpy(buffer, Take(count), count);
}

std::vector<std::uint8_t> TUTStream::ReadBytes(std::int64_t count) {
    if (count < 0 || static_cast<std::uint64_t>(count) > Remaining()) {
        throw EStreamReadError();
    }
    const std::uint8_t* p = Take(static_cast<std::size_t>(count));
    return std::vector<std::uint8_t>(p, p + count);
}

void TUTStream::Skip(std::int64_t count) {
    if (count < 0) {
        throw EStreamReadError();
    }
    Take(static_cast<std::size_t>(count));
}

std::uint8_t TUTStream::ReadByte() {
    return *Take(1);
}

std::uint16_t TUTStream::ReadWord() {
    return ReadU16Le(Take(2));
}

std::uint32_t TUTStream::ReadUInt32() {
    return ReadU32Le(Take(4));
}

std::int32_t TUTStream::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

float TUTStream::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

std::int64_t TUTStream::ReadInt64() {
    const std::uint64_t low = ReadUInt32();
    const std::uint64_t high = ReadUInt32();
    return static_cast<std::int64_t>(low | (high << 32));
}

std::int32_t TUTStream::ReadIndex() {
    if (position_ >= data_.size()) {
        throw EStreamReadError();
    }
    std::size_t position = position_;
    try {
        const std::int32_t value = ReadIndexAt(data_, position);
        position_ = position;
        return value;
    } catch (...) {
        position_ = data_.size();
        throw;
    }
}

TUTGuid TUTStream::ReadGuid() {
    TUTGuid guid;
    ReadBuffer(guid.data(), guid.size());
    return guid;
}

std::string TUTStream::TakeString(std::int64_t length) {
    if (length < 0 || static_cast<std::uint64_t>(length) > Remaining()) {
        throw EStreamReadError();
    }
    const auto* p = reinterpret_cast<const char*>(Take(static_cast<std::size_t>(length)));
    return std::string(p, static_cast<std::size_t>(length));
}

std::string TUTStream::ReadZString() {
    const std::size_t left = Remaining();
    const auto* start = data_.data() + (left ? position_ : 0);
    const void* zero = left ? std::memchr(start, 0, left) : nullptr;
    if (zero == nullptr) {
        position_ = data_.size() > position_ ? data_.size() : position_;
        throw EStreamReadError();
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - start);
    std::string text(reinterpret_cast<const char*>(start), length);
    position_ += length + 1;
    return text;
}

std::string TUTStream::ReadSizedString() {
    return TakeString(ReadIndex());
}

std::string TUTStream::ReadString() {
    std::string text = ReadSizedString();
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

std::string TUTStream::ReadByteSizedString() {
    std::string text = TakeString(ReadByte());
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

} // namespace pellisca
