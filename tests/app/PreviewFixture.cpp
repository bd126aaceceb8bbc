/*
 * Builds the mesh package the preview tests load and carries out the steps they share: sending
 * mouse events, opening the red skin project and waiting for the 3D view. The mesh is made of two
 * boxes whose corners are stored frame by frame, while the faces are stored once and refer to
 * corners by index. AddBox and AddBoxFaces therefore have to agree on the corner order and on the
 * order of the boxes.
 */
#include "PreviewFixture.h"

#include "app/PreviewControls.h"
#include "app/PreviewView.h"
#include "fixtures/MeshBodyBuilder.h"
#include "platform/AtomicFile.h"
#include "preview/MeshFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <array>
#include <cstdint>

namespace pellisca::test {

namespace {

// The eight corners of a box, corner bit 0 for x, 1 for y, 2 for z.
void AddBox(MeshContent& mesh, std::array<float, 3> low, std::array<float, 3> high) {
    // Corner 5, binary 101, takes the high x, the low y and the high z. The face table below
    // relies on this numbering.
    for (int corner = 0; corner < 8; ++corner) {
        mesh.PackedVerts.push_back(PackedVertex(corner & 1 ? high[0] : low[0],
                                                corner & 2 ? high[1] : low[1],
                                                corner & 4 ? high[2] : low[2]));
    }
}

// `first` is the index of the box's corner 0 within a frame. Each side is split along its
// diagonal: with first 8, the side {0, 1, 3, 2} becomes the triangles 8, 9, 11 and 8, 11, 10.
void AddBoxFaces(MeshContent& mesh, std::uint16_t first, std::int32_t material) {
    static constexpr std::array<std::array<std::uint16_t, 4>, 6> Quads{
        {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}}};
    for (const auto& q : Quads) {
        const auto at = [&](int k) { return static_cast<std::uint16_t>(first + q[k]); };
        mesh.Tris.push_back({{at(0), at(1), at(2)}, {0, 0, 255, 0, 255, 255}, 0, material});
        mesh.Tris.push_back({{at(0), at(2), at(3)}, {0, 0, 255, 255, 0, 255}, 0, material});
    }
}

} // namespace

std::filesystem::path WriteSoldierMesh(const std::filesystem::path& folder) {
    MeshContent mesh;
    // Two boxes of eight corners; with two frames PackedVerts ends up with 32 entries.
    mesh.FrameVerts = 16;
    mesh.AnimFrames = 2;
    for (int frame = 0; frame < 2; ++frame) {
        // Only the head is shifted, by 6 in z in the second frame; the body stays put.
        const float nod = frame == 0 ? 0.0f : 6.0f;
        AddBox(mesh, {-24, -48, -12}, {24, 16, 12});
        AddBox(mesh, {-10, 16, -10 + nod}, {10, 40, 10 + nod});
    }
    // The offsets follow the order of the AddBox calls: body at 0, head at 8.
    AddBoxFaces(mesh, 0, 0);
    AddBoxFaces(mesh, 8, 1);
    mesh.Seqs = {{"Breath1", "None", 0, 2, {}, 10.0f}};
    mesh.Textures = {0, 0};

    MeshPackageBuilder package;
    package.AddMesh("Soldier", mesh);
    const std::filesystem::path file = folder / "SoldierSkins.u";
    WriteFileAtomic(file, package.Build());
    return file;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      modifiers);
    // sendEvent delivers at once, so the event can live on the stack and its effects can be
    // checked on return.
    QCoreApplication::sendEvent(widget, &event);
}

void PreviewWindowTest::OpenRedSkinPreview() {
    OpenRedSkinProject();
    window->PanelPreviewControls->skin_selection->setCurrentIndex(0);
}

std::string PreviewWindowTest::ShowPreview() {
    window->show();
    // The loop below waits up to 500 rounds of 10 ms, about five seconds, and ends early on a
    // valid context or a reported problem. A null view skips it.
    app::PreviewView* view = window->GLSceneViewer;
    // The view makes its context when the window first comes on screen.
    for (int round = 0; round < 500 && view && !view->isValid() && view->Problem().isEmpty();
         ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // One more pass for the drawing still pending once the context exists.
    QCoreApplication::processEvents();
    if (!view) {
        return window->PreviewProblem->text().toStdString();
    }
    if (!view->Problem().isEmpty()) {
        return view->Problem().toStdString();
    }
    return view->isValid() ? std::string() : "the 3D view got no OpenGL context";
}

} // namespace pellisca::test
