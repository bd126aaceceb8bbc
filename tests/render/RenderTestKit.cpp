/*
 * Keeps one lazily made offscreen context for the whole test program and supplies the meshes,
 * images and pixel checks the tests share. The context lives in a function-local holder that
 * SharedContext fills on its first call. A test environment registered during static
 * initialisation empties that holder after the last test, so callers only borrow the pointer.
 */
#include "RenderTestKit.h"

#include <cstdlib>
#include <memory>

namespace pellisca::test {

namespace {

struct ContextHolder {
    bool Tried = false;
    std::string Problem;
    std::unique_ptr<OffscreenContext> Context;
};

ContextHolder& Holder() {
    static ContextHolder holder;
    return holder;
}

// Ends the context while the program still runs, not in static clean-up.
class ContextEnvironment : public testing::Environment {
public:
    void TearDown() override { Holder().Context.reset(); }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ContextEnvironment);

} // namespace

// After the environment's TearDown this returns null, because Tried stays set and no second
// context is made.
OffscreenContext* SharedContext(std::string& problem) {
    ContextHolder& holder = Holder();
    if (!holder.Tried) {
        // Set before the attempt, so a failure is remembered and its reason handed to later
        // callers without another try.
        holder.Tried = true;
        holder.Context = OffscreenContext::Create(holder.Problem);
    }
    problem = holder.Problem;
    if (holder.Context) {
        holder.Context->MakeCurrent();
    }
    return holder.Context.get();
}

TMorphMesh QuadMesh(float x0, float y0, float x1, float y1, int frames, float frameStep, float z) {
    TMorphMesh mesh;
    for (int f = 0; f < frames; ++f) {
        const float dx = frameStep * static_cast<float>(f);
        TMorphTarget target;
        target.Name = "Frame" + std::to_string(f);
        // Counter-clockwise from the bottom left as seen from +z, matching the normal and the
        // order of TexCoords below.
        target.Vertices = {{x0 + dx, y0, z}, {x1 + dx, y0, z}, {x1 + dx, y1, z}, {x0 + dx, y1, z}};
        target.Normals.assign(4, Vec3{0.0f, 0.0f, 1.0f});
        mesh.Targets.push_back(std::move(target));
    }
    mesh.TexCoords = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const std::array<int, 3> corners : {std::array<int, 3>{0, 1, 2}, {0, 2, 3}}) {
        // Corner i uses entry i of each list, so one index triple serves three times.
        mesh.Faces.push_back({corners, corners, corners});
    }
    return mesh;
}

void PrepareScene(TScene& scene) {
    scene.GLCamera.Position = {0.0f, 0.0f, 2000.0f};
    scene.Lighting = false;
}

Bitmap Image24(int width, int height, const std::vector<Rgb>& pixels) {
    Bitmap image(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Too few pixels throw std::out_of_range here; surplus ones are ignored.
            const Rgb& p = pixels.at(static_cast<std::size_t>(y * width + x));
            std::copy(p.begin(), p.end(), image.Row(y) + x * 3);
        }
    }
    return image;
}

Rgb PixelAt(const Bitmap& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * (image.BitsPerPixel() / 8);
    return {p[0], p[1], p[2]};
}

testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
    for (int i = 0; i < 3; ++i) {
        // The bytes are promoted to int before subtracting, so 0 - 255 gives -255 and does not
        // wrap.
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "(" << int{actual[0]} << ", " << int{actual[1]} << ", " << int{actual[2]}
                   << ") is not (" << int{expected[0]} << ", " << int{expected[1]} << ", "
                   << int{expected[2]} << ") within " << tolerance;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace pellisca::test
