#pragma once

// The picture writers: EncodePng (libpng; 8-bit Bitmaps as indexed PNG with
// all 256 palette entries, 24 bits RGB, 32 bits RGBA) and EncodeJpeg
// (libjpeg, quality 95, the colours only).
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
