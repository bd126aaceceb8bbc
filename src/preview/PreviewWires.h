#pragma once

// Wire bitmaps of the previewed model's sections, for sections without a
// texture. Read from the plain model file's folder or the packed model's
// archive, and kept while the file on disk keeps its time, so repeated
// Draw3D runs do not read an archive again.

#include "platform/Bitmap.h"

#include <memory>

namespace pellisca {

class TPreview;

class TPreviewWires {
public:
    // The wire bitmap (24 bits) of section n of the model file named by
    // preview.PreviewModelLocation; nullptr when there is none or it cannot
    // be read.
    static std::shared_ptr<const Bitmap> Find(TPreview& preview, int sectionNumber);
};

} // namespace pellisca
