#pragma once

namespace pellisca {

// How palettes are made and images mapped onto them. Classic: the octree's
// palette and the cached sum-of-differences lookup. Fine: the octree's
// colours refined by k-means over the image's colours, and the exact nearest
// entry by squared distance; both with Floyd-Steinberg diffusion, Fine's
// passing on at most a few levels of error per channel.
enum class PaletteQuality { Classic, Fine };

} // namespace pellisca
