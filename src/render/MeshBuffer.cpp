/*
 * Copies expanded corners into two static OpenGL buffers and draws the triangles with two chosen
 * frames bound at once. Upload fills both buffers and records the texture coordinates in the
 * vertex array, but leaves the frame attributes without offsets; Draw sets those on each call,
 * since they depend on the frames asked for. The counts are stored last, so a failed upload leaves
 * the mesh empty and Draw returns at once.
 */
#include "render/MeshBuffer.h"

#include "render/GlError.h"

#include <algorithm>
#include <cstdint>

namespace pellisca {

namespace {

const void* ByteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

// Six floats, 24 bytes from one corner to the next.
constexpr GLsizei CornerStride = TMeshCorners::FloatsPerCorner * sizeof(float);

} // namespace

void MeshBuffer::Upload(const TMeshCorners& corners) {
    Clear();
    if (corners.CornerCount == 0 || corners.FrameCount == 0) {
        return;
    }
    vertexArray_ = MakeGlVertexArray();
    frames_ = MakeGlBuffer();
    texCoords_ = MakeGlBuffer();
    glBindVertexArray(vertexArray_.Get());

    glBindBuffer(GL_ARRAY_BUFFER, texCoords_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.TexCoords.size() * sizeof(float)),
                 corners.TexCoords.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(TexCoord);
    // The vertex array remembers the buffer bound at this call, so texCoords_ must still be bound
    // here; unbinding it later does no harm.
    glVertexAttribPointer(TexCoord, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glBindBuffer(GL_ARRAY_BUFFER, frames_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.Frames.size() * sizeof(float)),
                 corners.Frames.data(), GL_STATIC_DRAW);
    for (const GLuint attribute : {PositionA, NormalA, PositionB, NormalB}) {
        glEnableVertexAttribArray(attribute);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    try {
        // glBufferData reports lack of memory through the error flag alone, so it is asked for
        // before the counts make the mesh drawable.
        ThrowOnGlError("Mesh upload");
    } catch (...) {
        Clear();
        throw;
    }
    cornerCount_ = corners.CornerCount;
    frameCount_ = corners.FrameCount;
}

void MeshBuffer::Clear() {
    vertexArray_.Reset();
    frames_.Reset();
    texCoords_.Reset();
    cornerCount_ = 0;
    frameCount_ = 0;
}

void MeshBuffer::Draw(int a, int b) const {
    if (Empty()) {
        return;
    }
    a = std::clamp(a, 0, frameCount_ - 1);
    b = std::clamp(b, 0, frameCount_ - 1);
    // With 12 corners a frame takes 288 bytes, so frame 2 starts at byte 576 and its first normal
    // at 588.
    const std::size_t frameBytes = static_cast<std::size_t>(cornerCount_) * CornerStride;
    const std::size_t normal = 3 * sizeof(float);
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, frames_.Get());
    const std::size_t offsetA = static_cast<std::size_t>(a) * frameBytes;
    const std::size_t offsetB = static_cast<std::size_t>(b) * frameBytes;
    glVertexAttribPointer(PositionA, 3, GL_FLOAT, GL_FALSE, CornerStride, ByteOffset(offsetA));
    glVertexAttribPointer(NormalA, 3, GL_FLOAT, GL_FALSE, CornerStride,
                          ByteOffset(offsetA + normal));
    glVertexAttribPointer(PositionB, 3, GL_FLOAT, GL_FALSE, CornerStride, ByteOffset(offsetB));
    glVertexAttribPointer(NormalB, 3, GL_FLOAT, GL_FALSE, CornerStride,
                          ByteOffset(offsetB + normal));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_TRIANGLES, 0, cornerCount_);
}

} // namespace pellisca
