#pragma once

#include "packagelib/TUTObject.h"
#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pellisca {

// A Palette export: a colour table of red, green, blue and an unused byte.
class TUTObjectClassPalette : public TUTObject {
public:
    using TUTObject::TUTObject;

    std::int32_t GetColorCount() const;
    const std::vector<std::array<std::uint8_t, 4>>& GetColors() const;
    // The 256-entry table of a bitmap; entries beyond ColorCount are black.
    ::pellisca::Palette MakeBitmapPalette() const;

protected:
    void InitData() override;
    void ReadData() override;
    void FreeData() override;

private:
    std::int32_t ColorCount = 0;
    std::vector<std::array<std::uint8_t, 4>> Colors;
};

} // namespace pellisca
