/*
 * Reads a colour table as four-byte records and hands it out either raw or as a fixed-size bitmap
 * table. The count is taken from the records that were read, and the getters call CheckRead before
 * touching the data.
 */
#include "packagelib/TUTObjectClassPalette.h"

#include "packagelib/TUTPackage.h"

namespace pellisca {

std::int32_t TUTObjectClassPalette::GetColorCount() const {
    CheckRead();
    return ColorCount;
}

const std::vector<std::array<std::uint8_t, 4>>& TUTObjectClassPalette::GetColors() const {
    CheckRead();
    return Colors;
}

::pellisca::Palette TUTObjectClassPalette::MakeBitmapPalette() const {
    CheckRead();
    ::pellisca::Palette table{};
    // The smaller of the two sizes bounds the copy: surplus colours are dropped, and a short table
    // leaves the remaining entries zeroed.
    const std::size_t count = std::min<std::size_t>(Colors.size(), table.size());
    for (std::size_t i = 0; i < count; ++i) {
        table[i] = PaletteEntry{Colors[i][0], Colors[i][1], Colors[i][2], 0};
    }
    return table;
}

void TUTObjectClassPalette::InitData() {
    TUTObject::InitData();
    ColorCount = 0;
    Colors.clear();
}

void TUTObjectClassPalette::ReadData() {
    TUTObject::ReadData();
    TUTStream& data = GetData();
    Colors = ReadByteRecords<4>(data, "colours");
    ColorCount = static_cast<std::int32_t>(Colors.size());
    if (GetPackage().GetGameVariant() == TUTGameVariant::Undying &&
        GetPackage().GetVersion() > 74) {
        data.Skip(4);
    }
}

void TUTObjectClassPalette::FreeData() {
    ColorCount = 0;
    Colors.clear();
    TUTObject::FreeData();
}

} // namespace pellisca
