/*
 * Changes a 24-bit bitmap in one respect at a time and expects its fingerprint to differ from the
 * original's, while a plain copy must give the same one. Each change is a function that makes its
 * own bitmap, so no edit carries over to the next.
 */
#include "project/BitmapFingerprint.h"

#include <functional>
#include <gtest/gtest.h>

namespace pellisca {
namespace {

TEST(BitmapFingerprint, EqualImagesAgreeAndEveryKindOfChangeShows) {
    Bitmap base(13, 7, 24);
    for (std::size_t i = 0; i < base.Pixels().size(); ++i) {
        base.Pixels()[i] = static_cast<std::uint8_t>(i * 31);
    }
    const Bitmap copy = base;
    EXPECT_EQ(BitmapFingerprint(copy), BitmapFingerprint(base));

    const std::pair<const char*, std::function<Bitmap()>> changes[] = {
        {"first byte",
         [&] {
             Bitmap b = base;
             b.Pixels()[0] ^= 1;
             return b;
         }},
        {"last byte",
         [&] {
             Bitmap b = base;
             b.Pixels().back() ^= 0x80;
             return b;
         }},
        {"a palette entry",
         [&] {
             Bitmap b = base;
             // Only the colour table changes here and the pixel bytes stay as they were.
             b.Colors()[200].G = 9;
             return b;
         }},
        {"another size", [] { return Bitmap(7, 13, 24); }},
        {"another depth", [] { return Bitmap(13, 7, 8); }},
    };
    for (const auto& [name, change] : changes) {
        EXPECT_NE(BitmapFingerprint(change()), BitmapFingerprint(base)) << name;
    }
}

} // namespace
} // namespace pellisca
