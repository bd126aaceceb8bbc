/*
 * Interprets single values of model files; text that does not fit gives false or a default instead
 * of an error.
 */
#include "models/ModelKeys.h"

#include "platform/Bitmap.h"
#include "platform/Strings.h"

namespace pellisca {

bool IsYes(std::string_view value) {
    return ToLower(Trim(value)) == "yes";
}

bool IsNeed(std::string_view value) {
    return ToLower(Trim(value)) == "need";
}

std::string OrDefault(std::string value, const char* def) {
    return value.empty() ? std::string(def) : value;
}

void TextureSizeOf(std::string_view widthText, std::string_view heightText, bool talkTexture,
                   int& width, int& height) {
    int w = 0;
    int h = 0;
    const bool valid =
        TryParseInt(widthText, w) && TryParseInt(heightText, h) && Bitmap::SizeFits(w, h);
    // The two numbers stand or fall together: "128" with "abc" gives 256x256, not 128x256.
    if (valid) {
        width = w;
        height = h;
    } else {
        width = height = talkTexture ? 64 : 256;
    }
}

} // namespace pellisca
