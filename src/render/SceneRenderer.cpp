/*
 * Draws a scene in two passes over its actors: the first brings their GPU copies up to date, the
 * second draws them. Render frees the copies of actors that left the scene, uploads, clears the
 * target, then draws the pivot, the actors and finally the HUD. The GPU objects live in Resources,
 * keyed by actor address, and stay between calls so that unchanged data need not be sent again. A
 * guard object puts the context state back at the end, and OpenGL errors are collected once after
 * all drawing.
 */
#include "render/SceneRenderer.h"

#include "platform/Error.h"
#include "render/ActorResources.h"
#include "render/GlError.h"
#include "render/OverlayRenderer.h"
#include "render/ScenePrograms.h"

#include <algorithm>
#include <map>
#include <string>

namespace pellisca {

namespace {

// Material colours without a texture: light grey faces, dark grey lines so
// that wireframes show on the silver background.
constexpr float FillGrey = 0.8f;
constexpr float LineGrey = 0.15f;

// Leaves the context in OpenGL's default state for whoever draws next,
// also when drawing failed half-way.
class DrawStateReset {
public:
    // Has to be spelled out: declaring the copy constructor removes the implicit default one.
    DrawStateReset() = default;
    DrawStateReset(const DrawStateReset&) = delete;
    DrawStateReset& operator=(const DrawStateReset&) = delete;
    // The write masks matter as much as the bindings, because glClear obeys them: a later clear
    // would otherwise leave alpha untouched. The framebuffer binding and viewport are not
    // restored.
    ~DrawStateReset() {
        glBindVertexArray(0);
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
};

// Decal leaves the switch and shares the final return, so a value outside the enum also ends
// there.
MeshShading ShadingOf(TextureMode mode) {
    switch (mode) {
    case TextureMode::Modulate:
        return MeshShading::Modulate;
    case TextureMode::Replace:
        return MeshShading::Replace;
    case TextureMode::Decal:
        break;
    }
    return MeshShading::Decal;
}

// Both passes of Render use this test, so an actor that is drawn has been prepared in the same
// call.
bool Drawn(const TScene& scene, const TActor& actor) {
    return scene.Player.Visible && actor.Visible && !actor.Mesh().Faces.empty() &&
           !actor.Mesh().Targets.empty();
}

} // namespace

struct SceneRenderer::Resources {
    MeshProgram Mesh;
    OverlayRenderer Overlay;
    std::map<const TActor*, ActorResources> Actors;
    TUploadCounters Uploads;

    void DrawActor(const TScene& scene, const TActor& actor, const Mat4& view);
};

SceneRenderer::SceneRenderer() {
    // glGetString answers nothing without a current context.
    const int version = epoxy_gl_version();
    if (version == 0) {
        throw PelliscaError("SceneRenderer: no OpenGL context is current");
    }
    // Epoxy reports the version as major * 10 + minor, so 33 is 3.3. OpenGL ES is refused whatever
    // its number.
    if (!epoxy_is_desktop_gl() || version < 33) {
        throw PelliscaError("SceneRenderer: OpenGL 3.3 is needed, the context has " +
                            std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    }
    // Errors left over from the host's own calls would otherwise be reported as this
    // constructor's.
    DiscardGlErrors();
    resources_ = std::make_unique<Resources>();
    ThrowOnGlError("SceneRenderer");
}

// Defined here because unique_ptr needs the complete Resources type to delete it.
SceneRenderer::~SceneRenderer() = default;

int SceneRenderer::MeshUploads() const {
    return resources_->Uploads.Meshes;
}

int SceneRenderer::TextureUploads() const {
    return resources_->Uploads.Textures;
}

void SceneRenderer::Render(const TScene& scene, int width, int height, unsigned framebuffer) {
    if (width <= 0 || height <= 0) {
        return;
    }
    Resources& r = *resources_;
    DiscardGlErrors();
    // Created before the first step that can throw, so its destructor runs on every way out from
    // here.
    const DrawStateReset reset;

    // Actors of another scene are gone from this one: free what they held.
    const std::vector<TActor*>& children = scene.Children();
    std::erase_if(r.Actors, [&children](const auto& entry) {
        return std::find(children.begin(), children.end(), entry.first) == children.end();
    });
    // Uploads come before the clear, so if preparing an actor throws, the target has not been
    // cleared yet. Hidden actors are skipped but keep what they already hold.
    for (const TActor* actor : children) {
        if (Drawn(scene, *actor)) {
            r.Actors[actor].Prepare(*actor, r.Uploads);
        }
    }
    r.Overlay.Prepare(scene.HUD, r.Uploads);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Scissor test and write masks also limit glClear, so the host's settings are overridden
    // first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(scene.Background[0] / 255.0f, scene.Background[1] / 255.0f,
                 scene.Background[2] / 255.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The view stays opaque whatever is blended into it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (scene.FaceCulling) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }

    const Mat4 view = scene.GLCamera.ViewMatrix();
    const Mat4 projection = scene.GLCamera.ProjectionMatrix(width, height);
    r.Overlay.DrawPivot(scene.DummyCubeVisible, projection * view);

    // The setters write to the current program, so Use() comes first. Projection and lighting are
    // the same for all actors and are set once.
    r.Mesh.Use();
    r.Mesh.SetProjection(projection);
    r.Mesh.SetLighting(scene.Lighting);
    for (const TActor* actor : children) {
        if (Drawn(scene, *actor)) {
            r.DrawActor(scene, *actor, view);
        }
    }
    r.Overlay.DrawHud(scene.HUD, width, height);
    ThrowOnGlError("Render");
}

// Needs the mesh program in use and the actor prepared. It sets polygon mode, blending and the
// per-actor uniforms each time, so nothing carries over from the actor before.
void SceneRenderer::Resources::DrawActor(const TScene& scene, const TActor& actor,
                                         const Mat4& view) {
    const ActorResources& gpu = Actors.at(&actor);
    const TMaterial& material = actor.Material;
    const bool lines = material.Polygon == PolygonMode::Lines;
    glPolygonMode(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_FILL);
    if (material.Blending == BlendingMode::Transparency) {
        glEnable(GL_BLEND);
        // Colour is mixed by source alpha: at 0.25, a quarter of the new colour is added to three
        // quarters of the old.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    const ImageTexture* texture = gpu.Texture(material);
    // Without a texture the material's mode is ignored and the plain lit colour is drawn.
    const MeshShading shading = texture ? ShadingOf(material.Mode) : MeshShading::Untextured;
    if (texture) {
        texture->Bind();
    }
    // Modulate multiplies the texel by this colour, so it must be 1 to keep the image's
    // brightness, even for lines. Decal shows the grey where the texel's alpha is below 1; Replace
    // does not use it.
    const float grey = shading == MeshShading::Modulate ? 1.0f : lines ? LineGrey : FillGrey;
    Mesh.SetShading(shading);
    Mesh.SetMaterialColor(grey, grey, grey);
    Mesh.SetHighlight(actor.Highlighted);
    Mesh.SetModelView(view * scene.Player.LocalMatrix() * actor.LocalMatrix());
    // The same limits as in PickActor, so that picking and drawing see the same blended shape.
    const float progress = actor.FrameProgress > 0.0f ? std::min(actor.FrameProgress, 1.0f) : 0.0f;
    Mesh.SetBlend(progress);
    gpu.Mesh().Draw(actor.CurrentFrame, actor.NextFrame());
}

} // namespace pellisca
