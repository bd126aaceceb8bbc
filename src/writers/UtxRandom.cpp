/*
 * Supplies a package's GUID and InternalTime values from one random device shared by both
 * functions.
 */
#include "writers/UtxRandom.h"

#include <memory>
#include <random>

namespace pellisca {

TUtxRandomSource TUtxRandomSource::System() {
    // std::function needs a copyable target and std::random_device cannot be copied, so both
    // lambdas hold a shared pointer, which also keeps the device alive.
    auto device = std::make_shared<std::random_device>();
    TUtxRandomSource source;
    source.NewGuid = [device] {
        TUTGuid guid{};
        for (std::size_t i = 0; i < guid.size(); i += 4) {
            const std::uint32_t bits = (*device)();
            for (std::size_t b = 0; b < 4; ++b) {
                guid[i + b] = static_cast<std::uint8_t>((bits >> (8 * b)) & 0xFFu);
            }
        }
        return guid;
    };
    source.NextInternalTime = [device] {
        std::uniform_int_distribution<std::int32_t> draw(0, kMaxInternalTime);
        return draw(*device);
    };
    return source;
}

} // namespace pellisca
