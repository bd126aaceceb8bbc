/*
 * Checks CrcUpdate against fixed values and checks that it can be fed in pieces. The CRC of the
 * bytes so far is passed back in as the start of the next call, with 0 for a fresh run.
 */
#include "writers/Crc32.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace pellisca {
namespace {

std::uint32_t CrcOf(std::string_view text) {
    return CrcUpdate(text.data(), text.size(), 0);
}

TEST(Crc32Test, KnownValues) {
    struct Case {
        std::string_view Text;
        std::uint32_t Crc;
    };
    // These are the values of the CRC-32 that bzip2 uses, highest bit first. The reflected CRC-32
    // of zip gives 0xCBF43926 for "123456789", so the two cannot be mixed up.
    const Case cases[] = {
        {"", 0x00000000u},
        {"123456789", 0xFC891918u},
        {"a", 0x19939B6Bu},
        {"The quick brown fox jumps over the lazy dog", 0x459DEE61u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrcOf(c.Text), c.Crc) << "'" << c.Text << "'";
    }
}

TEST(Crc32Test, ChainedBlocksEqualOnePass) {
    std::vector<std::uint8_t> bytes(40000);
    std::uint32_t seed = 12345;
    for (auto& b : bytes) {
        // A fixed seed gives the same bytes on each run.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    const std::uint32_t whole = CrcUpdate(bytes, 0);
    // Apart from size 1, each leaves a shorter last block: 40000 bytes in blocks of 7 end with 2
    // bytes, in blocks of 16384 with 7232.
    for (std::size_t block : {1u, 7u, 16384u, 39999u}) {
        std::uint32_t crc = 0;
        for (std::size_t at = 0; at < bytes.size(); at += block) {
            std::size_t n = std::min(block, bytes.size() - at);
            crc = CrcUpdate(bytes.data() + at, n, crc);
        }
        EXPECT_EQ(crc, whole) << "block " << block;
    }
    // An empty block changes nothing.
    EXPECT_EQ(CrcUpdate(bytes.data(), 0, whole), whole);
}

} // namespace
} // namespace pellisca
