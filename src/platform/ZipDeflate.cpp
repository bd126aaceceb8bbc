/*
 * Turns entry data into raw deflate bytes plus a CRC-32, one entry at a time or many in parallel.
 * ZipCompressAll lets its workers draw positions from one atomic counter; each calls ZipCompress,
 * which checksums the original bytes and runs Deflate unless the clamped level is 0. A worker
 * writes only to the result slots it drew, so the results need no lock and stay in entry order. An
 * exception is kept until the threads are joined and then rethrown on the calling thread.
 */
#include "platform/ZipDeflate.h"

#include "platform/Error.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <zlib.h>

namespace pellisca {

namespace {

// Entries smaller than this are not worth a thread of their own.
constexpr std::size_t ThreadWorthBytes = 16 * 1024;

// zlib counts in 32 bits: larger data goes in pieces.
constexpr std::size_t PieceBytes = std::numeric_limits<uInt>::max() / 2;

struct DeflateStream {
    z_stream Z{};
    explicit DeflateStream(int level) {
        // Negative window bits select a bare stream without zlib's own header and trailer, which
        // is the form a ZIP entry holds.
        if (deflateInit2(&Z, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw PelliscaError("cannot start compressing (zlib: out of memory)");
        }
    }
    ~DeflateStream() { deflateEnd(&Z); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
};

std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < data.size(); at += PieceBytes) {
        const std::size_t n = std::min(PieceBytes, data.size() - at);
        crc = crc32(crc, data.data() + at, static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(crc);
}

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> data, int level) {
    DeflateStream stream(level);
    z_stream& z = stream.Z;
    std::vector<std::uint8_t> out;
    // Room for the worst case when zlib can say it in 32 bits.
    if (data.size() <= PieceBytes) {
        out.reserve(deflateBound(&z, static_cast<uLong>(data.size())));
    }
    // The 64 keeps the buffer from being empty for empty data: 100 bytes of input get 164 bytes,
    // large input gets 256 KiB, reused on every turn.
    std::vector<std::uint8_t> chunk(std::min<std::size_t>(256 * 1024, data.size() + 64));
    std::size_t fed = 0;
    int flush = Z_NO_FLUSH;
    while (true) {
        // A new piece is handed over only when zlib has used up the last one. Z_FINISH comes with
        // the final piece and stays set while the output drains; empty data gets it on the first
        // turn and still yields a valid stream.
        if (z.avail_in == 0 && flush == Z_NO_FLUSH) {
            const std::size_t n = std::min(PieceBytes, data.size() - fed);
            z.next_in = const_cast<Bytef*>(data.data() + fed);
            z.avail_in = static_cast<uInt>(n);
            fed += n;
            if (fed == data.size()) {
                flush = Z_FINISH;
            }
        }
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        const int result = deflate(&z, flush);
        // Z_BUF_ERROR only says that no progress was possible with the space given, so the loop
        // goes on with an emptied chunk.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            throw PelliscaError(std::string("cannot compress (zlib: ") +
                                (z.msg != nullptr ? z.msg : "error " + std::to_string(result)) +
                                ")");
        }
        out.insert(out.end(), chunk.data(), z.next_out);
        if (result == Z_STREAM_END) {
            return out;
        }
    }
}

} // namespace

int ZipLevel(int level) {
    return std::clamp(level, 0, 9);
}

ZipCompressed ZipCompress(std::span<const std::uint8_t> data, int level) {
    ZipCompressed result;
    result.Crc = Crc32(data);
    level = ZipLevel(level);
    if (level > 0) {
        result.Deflated = true;
        result.Bytes = Deflate(data, level);
    }
    return result;
}

std::vector<ZipCompressed> ZipCompressAll(const std::vector<ZipEntry>& entries, unsigned threads) {
    std::vector<ZipCompressed> results(entries.size());
    // Largest first, so that no thread is left with a big entry at the end.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sizes 10, 300 and 20 give the order 1, 2, 0; equal sizes keep their archive order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].Data.size() > entries[b].Data.size();
    });
    const auto worthy = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const ZipEntry& e) {
            return ZipLevel(e.Level) > 0 && e.Data.size() >= ThreadWorthBytes;
        }));
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // The count includes the calling thread, and is at least 1 so that small or stored entries get
    // done too. With 8 threads and 3 worthy entries there are 3 workers.
    const std::size_t workers = std::max<std::size_t>(1, std::min<std::size_t>(threads, worthy));

    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(workers);
    auto work = [&](std::size_t worker) {
        try {
            // The increment returns the old value atomically, so no two workers get the same
            // entry.
            for (std::size_t k = next++; k < order.size(); k = next++) {
                const ZipEntry& entry = entries[order[k]];
                results[order[k]] = ZipCompress(entry.Data, entry.Level);
            }
        } catch (...) {
            failures[worker] = std::current_exception();
            next = order.size(); // the others stop at their next entry
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t w = 1; w < workers; ++w) {
        try {
            helpers.emplace_back(work, w);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the ones there share the work
        }
    }
    work(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    // When several workers failed, the one with the lowest number is reported.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return results;
}

} // namespace pellisca
