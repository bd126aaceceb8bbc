#include "fixtures/PixelHelpers.h"
#include "imaging/ColorAdjust.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace pellisca {
namespace {

// The 65536 colours with red r: green by rows, blue by columns.
Bitmap RedSlice(int r) {
    Bitmap image(256, 256, 24);
    std::uint8_t* p = image.Pixels().data();
    for (int g = 0; g < 256; ++g) {
        for (int b = 0; b < 256; ++b, p += 3) {
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
        }
    }
    return image;
}

struct Mismatch {
    Rgb In, Fast, Reference;
};

// Runs the table-driven post-process and the pixel engine over the whole
// 24-bit colour cube (slices of one red level shared out between threads) and
// returns the first colour where they differ, if any.
std::vector<Mismatch> CompareCube(int brightness, int saturation) {
    std::atomic<int> nextRed{0};
    std::mutex lock;
    std::vector<Mismatch> found;
    auto work = [&] {
        for (int r = nextRed++; r < 256; r = nextRed++) {
            Bitmap fast = RedSlice(r);
            Bitmap reference = fast;
            AdjustBrightness(fast, brightness);
            AdjustSaturation(fast, saturation);
            AdjustBrightnessReference(reference, brightness);
            AdjustSaturationReference(reference, saturation);
            if (fast == reference) {
                continue;
            }
            const auto& a = fast.Pixels();
            const auto& b = reference.Pixels();
            for (std::size_t i = 0; i < a.size(); i += 3) {
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
                    const Rgb in{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(i / 768),
                                 static_cast<std::uint8_t>(i / 3 % 256)};
                    std::lock_guard<std::mutex> guard(lock);
                    found.push_back({in, {a[i], a[i + 1], a[i + 2]}, {b[i], b[i + 1], b[i + 2]}});
                    break;
                }
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back(work);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return found;
}

// Saturation alone sees every colour; after a brightness change only the
// colours brightness leaves, so each is also checked with the other at 50.
TEST(AdjustBrightnessAndSaturation, TablesMatchPixelEngineOverColourCube) {
    const std::pair<int, int> settings[] = {
        {70, 70},  {30, 80}, {0, 100}, {100, 0}, {50, 0},  {50, 30}, {50, 49}, {50, 51}, {50, 80},
        {50, 100}, {0, 50},  {25, 50}, {49, 50}, {51, 50}, {99, 50}, {20, 20}, {85, 65},
    };
    for (auto [brightness, saturation] : settings) {
        const std::vector<Mismatch> found = CompareCube(brightness, saturation);
        for (const Mismatch& m : found) {
            ADD_FAILURE() << "brightness " << brightness << " saturation " << saturation
                          << ": colour " << m.In << " gives " << m.Fast << ", the pixel engine "
                          << m.Reference;
        }
    }
}

} // namespace
} // namespace pellisca
