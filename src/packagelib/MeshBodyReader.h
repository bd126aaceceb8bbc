#pragma once

#include "packagelib/MeshTypes.h"
#include "packagelib/PackageErrors.h"
#include "packagelib/TUTStream.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pellisca {

// A stored array count that is negative or cannot fit the bytes left in the
// data block: the body is damaged, nothing is allocated for it.
class EMeshArrayCountError : public PelliscaError {
public:
    // The count check's text: "mesh array: N items of S bytes at offset O do
    // not fit in the file (B bytes left)"; position is a file offset.
    EMeshArrayCountError(std::int64_t count, std::size_t elementSize, std::size_t position,
                         std::size_t bytesLeft);
};

// Reads the records of mesh and animation bodies from an object's data
// stream. Every count is checked against the bytes left (each element takes
// at least minElementSize bytes) before an array is sized.
class TMeshBodyReader {
public:
    explicit TMeshBodyReader(TUTStream& stream) : stream_(stream) {}

    TUTStream& Stream() { return stream_; }

    // A compact-index count, checked.
    std::size_t Count(std::size_t minElementSize);
    // A count given as a value already read, checked.
    std::size_t CheckCount(std::int64_t count, std::size_t minElementSize);

    TUTVector Vector();
    TUTRotator Rotator();
    TUTQuat Quat();
    TUTBoundingBox BoundingBox();
    TUTBoundingSphere BoundingSphere(bool storesW);
    TUT_Struct_AnimSeq AnimSeq();
    TMeshFace Face();
    TUT_Struct_AnalogTrack AnalogTrack();

    // A count, then that many elements read by readOne.
    template <class T, class ReadOne>
    std::vector<T> Array(std::size_t minElementSize, ReadOne readOne) {
        const std::size_t count = Count(minElementSize);
        std::vector<T> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(readOne());
        }
        return items;
    }

    std::vector<std::uint16_t> Words();
    std::vector<TUTVector> Vectors();
    std::vector<TUT_Struct_AnimSeq> AnimSeqs();
    std::vector<TMeshFace> Faces();

    // Smallest stored sizes, for the count checks.
    static constexpr std::size_t kVectorSize = 12;
    static constexpr std::size_t kQuatSize = 16;
    static constexpr std::size_t kBoundingBoxSize = 25;
    static constexpr std::size_t kAnimSeqMinSize = 15; // one-byte indices, no notifies
    static constexpr std::size_t kNotifyMinSize = 5;
    static constexpr std::size_t kFaceSize = 8;
    static constexpr std::size_t kAnalogTrackMinSize = 7; // flags and three empty counts

private:
    TUTStream& stream_;
};

// Item i of a read array; EListIndexError outside it.
template <class T> const T& MeshItemAt(const std::vector<T>& items, long long i) {
    if (i < 0 || static_cast<unsigned long long>(i) >= items.size()) {
        throw EListIndexError(i);
    }
    return items[static_cast<std::size_t>(i)];
}

} // namespace pellisca
