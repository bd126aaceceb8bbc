/*
 * Reads texture exports: the properties name the pixel format, then one or two chains of mips are
 * decoded into bitmaps. ReadData lets the base class read first, because the mips follow the
 * properties in the same stream, and ReadMipChain then runs ReadMip once per mip. The bitmaps
 * share one palette, which BitmapPalette takes from another export on first use and caches. The
 * fire texture reads its records from where the base texture stops, so that order must stay.
 */
#include "packagelib/TUTObjectClassTexture.h"

#include "packagelib/TUTObjectClassPalette.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureFormats.h"
#include "platform/Error.h"

#include <string>

namespace pellisca {

namespace {

// Pixels a mip may claim beyond what its stored bytes decode to: the
// largest ratio of decoded to stored bytes is DXT1's (8), and a mip without
// data may still be a small bitmap.
constexpr long long kDecodeRatio = 8;
constexpr long long kBitmapWithoutData = 64 * 1024;

// Undoes one ReadObject of another object, also when reading it failed.
class ReleaseGuard {
public:
    // Create it after the ReadObject call it pairs with, since the destructor releases exactly
    // once.
    explicit ReleaseGuard(TUTObject& object) : object_(object) {}
    ~ReleaseGuard() { object_.ReleaseObject(); }
    ReleaseGuard(const ReleaseGuard&) = delete;
    ReleaseGuard& operator=(const ReleaseGuard&) = delete;

private:
    TUTObject& object_;
};

// The integer value of a property, or fallback when the list has none. Read
// from the stored bytes: the value text of a byte would look its
// enumeration up, which the number does not need.
std::int64_t IntegerProperty(const TUTPropertyList& properties, std::string_view name,
                             std::int64_t fallback) {
    const TUTProperty* property = properties.FindProperty(name);
    if (property == nullptr) {
        return fallback;
    }
    const std::vector<std::uint8_t>& value = property->Value;
    switch (property->TypeCode) {
    case kPropByte:
    case kPropBool:
        // An empty value counts as 0, not as the fallback, which is for a missing property.
        return value.empty() ? 0 : value[0];
    case kPropObject:
    case kPropName: {
        // References and names are stored as a compact index; for a reference the sign tells
        // exports (above 0) from imports (below 0).
        TUTStream stream{std::span<const std::uint8_t>(value)};
        return stream.ReadIndex();
    }
    default:
        return property->GetValue().ToInt();
    }
}

} // namespace

const std::vector<TUTBitmap>& TUTObjectClassTexture::GetMips() const {
    CheckRead();
    return Mips;
}

const std::vector<TUTBitmap>& TUTObjectClassTexture::GetCompMips() const {
    CheckRead();
    return CompMips;
}

int TUTObjectClassTexture::GetFormat() const {
    CheckRead();
    return Format;
}

int TUTObjectClassTexture::GetCompFormat() const {
    CheckRead();
    return CompFormat;
}

void TUTObjectClassTexture::InitData() {
    TUTObject::InitData();
    Mips.clear();
    CompMips.clear();
    Format = 0;
    CompFormat = 0;
    paletteRead_ = false;
    palette_.reset();
}

void TUTObjectClassTexture::FreeData() {
    Mips.clear();
    CompMips.clear();
    // Forgets the lookup together with its result, so the next read searches for the palette
    // again.
    paletteRead_ = false;
    palette_.reset();
    TUTObject::FreeData();
}

void TUTObjectClassTexture::ReadData() {
    TUTObject::ReadData();
    const TUTPropertyList& properties = GetProperties();
    Format = static_cast<int>(IntegerProperty(properties, "Format", 0));
    ReadMipChain(Format, Mips);
    if (IntegerProperty(properties, "bHasComp", 0) != 0) {
        // A second chain without a CompFormat property is read as format 3; without a second chain
        // CompFormat stays 0.
        CompFormat = static_cast<int>(IntegerProperty(properties, "CompFormat", 3));
        ReadMipChain(CompFormat, CompMips);
    }
}

void TUTObjectClassTexture::ReadMipChain(int format, std::vector<TUTBitmap>& mips) {
    TUTStream& data = GetData();
    const int count = data.ReadByte();
    // A mip stores at least its size index and its width and height.
    mips.reserve(data.CheckCount(count, 9, GetObjectName() + " mips"));
    for (int i = 0; i < count; ++i) {
        // Filled in place, so if ReadMip throws, the unfinished bitmap stays last in the chain
        // until the chain is cleared.
        mips.emplace_back();
        ReadMip(format, mips.back());
    }
}

void TUTObjectClassTexture::ReadMip(int format, TUTBitmap& bitmap) {
    TUTStream& data = GetData();
    const bool hasSizeOffset = GetPackage().GetVersion() >= 63;
    std::int64_t sizeFieldsAt = 0;
    if (hasSizeOffset) {
        // The stored offset counts from the start of the file, this stream from the object's
        // start: 5000 with SerialStart 4200 becomes 800.
        sizeFieldsAt = std::int64_t{data.ReadInt32()} - SerialStart;
    }
    const std::int32_t dataSize = data.ReadIndex();
    const std::int64_t pixelsAt = static_cast<std::int64_t>(data.GetPosition());
    data.CheckCount(dataSize, 1, GetObjectName() + " mip data");
    if (!hasSizeOffset) {
        // Older packages store no offset, but the size fields directly follow the pixels: data of
        // 1024 bytes at 40 puts them at 1064.
        sizeFieldsAt = pixelsAt + dataSize;
    }
    // Width and height are stored behind the pixels but are needed before decoding, so they are
    // read ahead and the stream goes back.
    data.Seek(sizeFieldsAt);
    const std::int32_t width = data.ReadInt32();
    const std::int32_t height = data.ReadInt32();
    data.Seek(pixelsAt);

    const int bitsPerPixel = TextureFormatBitsPerPixel(format);
    const long long bitmapBytes = BitmapByteSize(width, bitsPerPixel, height);
    // A mip without bytes, or in a format that is not decoded, still gets a bitmap of its size,
    // but no pixels are decoded into it.
    const bool decoded = dataSize != 0 && IsDecodedTextureFormat(format);
    // Refuses the size before Create allocates it. With 1000 stored bytes a bitmap may take at
    // most 8 * 1000 + 65536 = 73536 bytes.
    if (bitmapBytes < 0 ||
        (decoded && StoredMipBytes(format, width, height) > static_cast<std::size_t>(dataSize)) ||
        bitmapBytes > kDecodeRatio * dataSize + kBitmapWithoutData) {
        throw PelliscaError(GetObjectName() + ": mip of " + std::to_string(width) + "x" +
                            std::to_string(height) + " pixels does not fit its " +
                            std::to_string(dataSize) + " stored bytes");
    }
    bitmap.Create(width, bitsPerPixel, height);
    if (const auto& table = BitmapPalette()) {
        bitmap.SetPalette(*table);
    }
    if (decoded) {
        DecodeMipPixels(format,
                        data.Bytes().subspan(static_cast<std::size_t>(pixelsAt),
                                             static_cast<std::size_t>(dataSize)),
                        bitmap);
    }
    // The size fields follow the stored pixel data, whatever the decoder used of it.
    data.Seek(pixelsAt + dataSize);
    // The values are dropped, but these 10 bytes must be consumed because the next mip or chain
    // starts right after them.
    data.ReadInt32(); // USize
    data.ReadInt32(); // VSize
    data.ReadByte();  // UBits
    data.ReadByte();  // VBits
}

const std::optional<::pellisca::Palette>& TUTObjectClassTexture::BitmapPalette() {
    if (paletteRead_) {
        return palette_;
    }
    // Set before the search, so a texture without a usable palette is not searched again for each
    // mip.
    paletteRead_ = true;
    const std::int64_t ref = IntegerProperty(GetProperties(), "palette", 0);
    // Only another export of this package will do: 0 and negative references are skipped, and so
    // is the texture itself, which is being read right now. Reference 5 means export index 4.
    if (ref <= 0 || ref > GetPackage().ExportCount() || ref - 1 == GetExportIndex()) {
        return palette_;
    }
    auto* row = GetPackage().GetExport(ref - 1);
    auto* palette = dynamic_cast<TUTObjectClassPalette*>(&row->GetObject());
    if (palette == nullptr) {
        return palette_;
    }
    palette->ReadObject(true);
    ReleaseGuard release(*palette);
    if (palette->IsParsed()) {
        // The table is kept in palette_, so the palette object can be released on return.
        palette_ = palette->MakeBitmapPalette();
    }
    return palette_;
}

const std::vector<std::array<std::uint8_t, 8>>& TUTObjectClassFireTexture::GetSparks() const {
    CheckRead();
    return Sparks;
}

void TUTObjectClassFireTexture::InitData() {
    TUTObjectClassTexture::InitData();
    Sparks.clear();
}

void TUTObjectClassFireTexture::ReadData() {
    TUTObjectClassTexture::ReadData();
    Sparks = ReadByteRecords<8>(GetData(), "sparks");
}

void TUTObjectClassFireTexture::FreeData() {
    Sparks.clear();
    TUTObjectClassTexture::FreeData();
}

} // namespace pellisca
