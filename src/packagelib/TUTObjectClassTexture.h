#pragma once

#include "packagelib/TUTBitmap.h"
#include "packagelib/TUTObject.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellisca {

// A Texture export (and the texture kinds read the same way): the property
// list, then a chain of mip levels, largest first, and when the texture has
// one (bHasComp) a second, compressed chain.
class TUTObjectClassTexture : public TUTObject {
public:
    using TUTObject::TUTObject;

    const std::vector<TUTBitmap>& GetMips() const;
    const std::vector<TUTBitmap>& GetCompMips() const;
    // The Format property (0 when absent) and the compressed chain's format.
    int GetFormat() const;
    int GetCompFormat() const;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    void ReadMipChain(int format, std::vector<TUTBitmap>& mips);
    void ReadMip(int format, TUTBitmap& bitmap);
    // The table of the palette export the texture names, read once.
    const std::optional<::pellisca::Palette>& BitmapPalette();

    std::vector<TUTBitmap> Mips;
    std::vector<TUTBitmap> CompMips;
    int Format = 0;
    int CompFormat = 0;
    bool paletteRead_ = false;
    std::optional<::pellisca::Palette> palette_;
};

// A FireTexture: a texture followed by its sparks, 8-byte records kept raw.
class TUTObjectClassFireTexture : public TUTObjectClassTexture {
public:
    using TUTObjectClassTexture::TUTObjectClassTexture;

    const std::vector<std::array<std::uint8_t, 8>>& GetSparks() const;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    std::vector<std::array<std::uint8_t, 8>> Sparks;
};

} // namespace pellisca
