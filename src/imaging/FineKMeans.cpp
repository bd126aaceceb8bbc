#include "imaging/FineKMeans.h"

#include "imaging/FinePalette.h"
#include "platform/Error.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace pellisca {

namespace {

int SquaredDistance(int r, int g, int b, const PaletteEntry& c) {
    const int dr = r - c.R, dg = g - c.G, db = b - c.B;
    return dr * dr + dg * dg + db * db;
}

// Assigns every point to its nearest entry, starting from the entry it had
// in the last round, when that was its exact nearest: an entry f nearer to
// point p than its entry a satisfies |a - f| <= |p - a| + |p - f| <= 2 |p - a|,
// so only the entries within twice the point's distance of a are looked at,
// nearest first; and while a stays where it was, only the entries that moved
// can have come nearer.
class NeighbourSearch {
public:
    explicit NeighbourSearch(const std::vector<PaletteEntry>& entries)
        : entries_(entries), colours_(static_cast<int>(entries.size())),
          lists_(static_cast<std::size_t>(colours_)) {}

    // reach[a]: the largest squared distance from entry a to one of its
    // points; moved[a]: whether a moved in the last round. Builds each
    // entry's neighbours within twice its reach, the moved ones only for an
    // entry that stayed.
    void Prepare(const std::vector<int>& reach, const std::vector<char>& moved) {
        for (int a = 0; a < colours_; ++a) {
            std::vector<std::uint64_t>& list = lists_[static_cast<std::size_t>(a)];
            list.clear();
            const PaletteEntry& e = entries_[static_cast<std::size_t>(a)];
            const int limit = 4 * reach[static_cast<std::size_t>(a)];
            for (int f = 0; f < colours_; ++f) {
                const int d = SquaredDistance(e.R, e.G, e.B, entries_[static_cast<std::size_t>(f)]);
                if (f != a && d <= limit &&
                    (moved[static_cast<std::size_t>(a)] != 0 ||
                     moved[static_cast<std::size_t>(f)] != 0)) {
                    list.push_back(std::uint64_t(static_cast<std::uint32_t>(d)) << 8 |
                                   static_cast<std::uint32_t>(f));
                }
            }
            std::sort(list.begin(), list.end());
        }
    }

    // The nearest entry to (r, g, b), whose entry was `a` at squared distance `da`.
    int Nearest(int r, int g, int b, int a, int da) const {
        int best = a, bestDistance = da;
        const std::uint64_t limit = std::uint64_t(4) * static_cast<std::uint32_t>(da);
        for (const std::uint64_t key : lists_[static_cast<std::size_t>(a)]) {
            if ((key >> 8) > limit) {
                break;
            }
            const int f = static_cast<int>(key & 0xFF);
            const int d = SquaredDistance(r, g, b, entries_[static_cast<std::size_t>(f)]);
            if (d < bestDistance || (d == bestDistance && f < best)) {
                best = f;
                bestDistance = d;
            }
        }
        return best;
    }

private:
    const std::vector<PaletteEntry>& entries_;
    int colours_;
    std::vector<std::vector<std::uint64_t>> lists_;
};

} // namespace

std::vector<PaletteEntry> RefineByKMeans(const std::vector<TColourPoint>& points,
                                         std::vector<PaletteEntry> entries, int rounds) {
    if (entries.empty() || entries.size() > 256) {
        throw PelliscaError("RefineByKMeans: " + std::to_string(entries.size()) +
                            " entries (1-256 wanted)");
    }
    if (points.empty()) {
        return entries;
    }
    const int colours = static_cast<int>(entries.size());
    const std::size_t n = points.size();
    std::vector<std::uint8_t> choice(n);
    std::vector<int> distance(n);
    {
        // The first assignment searches every entry.
        Palette palette{};
        std::copy(entries.begin(), entries.end(), palette.begin());
        // Entries past `colours` repeat the last one: never chosen over it.
        std::fill(palette.begin() + colours, palette.end(), entries.back());
        FineNearest nearest(palette);
        for (std::size_t i = 0; i < n; ++i) {
            choice[i] = nearest.Find(points[i].R, points[i].G, points[i].B);
        }
    }
    struct TSum {
        std::uint64_t Count = 0, R = 0, G = 0, B = 0;
    };
    NeighbourSearch search(entries);
    std::vector<int> reach(static_cast<std::size_t>(colours));
    std::vector<char> moved(static_cast<std::size_t>(colours));
    for (int round = 0; round < rounds; ++round) {
        if (round > 0) {
            std::fill(reach.begin(), reach.end(), 0);
            for (std::size_t i = 0; i < n; ++i) {
                const TColourPoint& p = points[i];
                distance[i] = SquaredDistance(p.R, p.G, p.B, entries[choice[i]]);
                reach[choice[i]] = std::max(reach[choice[i]], distance[i]);
            }
            search.Prepare(reach, moved);
            for (std::size_t i = 0; i < n; ++i) {
                const TColourPoint& p = points[i];
                choice[i] = static_cast<std::uint8_t>(
                    search.Nearest(p.R, p.G, p.B, choice[i], distance[i]));
            }
        }
        std::vector<TSum> sums(static_cast<std::size_t>(colours));
        for (std::size_t i = 0; i < n; ++i) {
            const TColourPoint& p = points[i];
            TSum& s = sums[choice[i]];
            s.Count += p.Count;
            s.R += p.SumR;
            s.G += p.SumG;
            s.B += p.SumB;
        }
        // Unchosen entries go to the points that cost the most, one each.
        std::vector<std::size_t> idle;
        for (int k = 0; k < colours; ++k) {
            if (sums[static_cast<std::size_t>(k)].Count == 0) {
                idle.push_back(static_cast<std::size_t>(k));
            }
        }
        if (!idle.empty()) {
            std::vector<std::uint64_t> cost(n);
            for (std::size_t i = 0; i < n; ++i) {
                const TColourPoint& p = points[i];
                cost[i] = p.Count * static_cast<std::uint64_t>(
                                        SquaredDistance(p.R, p.G, p.B, entries[choice[i]]));
            }
            std::vector<std::size_t> order(n);
            std::iota(order.begin(), order.end(), std::size_t{0});
            const std::size_t take = std::min(idle.size(), order.size());
            std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(take),
                              order.end(), [&](std::size_t a, std::size_t b) {
                                  return cost[a] != cost[b] ? cost[a] > cost[b] : a < b;
                              });
            for (std::size_t m = 0; m < take; ++m) {
                const TColourPoint& p = points[order[m]];
                if (cost[order[m]] == 0) {
                    break;
                }
                sums[idle[m]] = {p.Count, p.SumR, p.SumG, p.SumB};
            }
        }
        bool anyMoved = false;
        for (int k = 0; k < colours; ++k) {
            moved[static_cast<std::size_t>(k)] = 0;
            const TSum& s = sums[static_cast<std::size_t>(k)];
            if (s.Count == 0) {
                continue;
            }
            const PaletteEntry next{static_cast<std::uint8_t>(RoundedMean(s.R, s.Count)),
                                    static_cast<std::uint8_t>(RoundedMean(s.G, s.Count)),
                                    static_cast<std::uint8_t>(RoundedMean(s.B, s.Count)), 0};
            PaletteEntry& e = entries[static_cast<std::size_t>(k)];
            if (next.R != e.R || next.G != e.G || next.B != e.B) {
                e = next;
                moved[static_cast<std::size_t>(k)] = 1;
                anyMoved = true;
            }
        }
        if (!anyMoved) {
            break;
        }
    }
    return entries;
}

} // namespace pellisca
