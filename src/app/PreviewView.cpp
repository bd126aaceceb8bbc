/*
 * Hosts a SceneRenderer in a QOpenGLWidget and turns raw mouse events into the owner's callbacks.
 * initializeGL checks the context and creates renderer_; paintGL draws scene_ with it, or a plain
 * grey while there is none. Errors from either step go to Fail, which keeps the first text in
 * problem_ and emits it. The scene is held by reference, so it must outlive the view. The three
 * mouse handlers share clickPending_ and pressedAt_ to tell a click from a drag.
 */
#include "app/PreviewView.h"

#include "preview/TPreview.h"
#include "render/Scene.h"
#include "render/SceneRenderer.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace pellisca::app {

namespace {

QString GlText(QOpenGLFunctions* gl, GLenum name) {
    const GLubyte* text = gl->glGetString(name);
    return text != nullptr ? QString::fromLatin1(reinterpret_cast<const char*>(text))
                           : QString("(unknown)");
}

bool IsCore33(const QSurfaceFormat& format) {
    const bool atLeast33 =
        format.majorVersion() > 3 || (format.majorVersion() == 3 && format.minorVersion() >= 3);
    return atLeast33 && format.profile() == QSurfaceFormat::CoreProfile;
}

const char* const Needed = "The 3D preview needs OpenGL 3.3 (core profile).";

// The most a click may move, in pixels along each axis.
constexpr int ClickSlack = 3;

// The limit holds per axis, edges included: from (100, 100) a move to (103, 97) is still near, one
// to (104, 100) is not.
bool Near(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) <= ClickSlack && std::abs(a.y() - b.y()) <= ClickSlack;
}

// Qt sizes widgets in logical pixels, the framebuffer in device pixels: 401 at a ratio of 1.5 is
// 601.5 and rounds to 602.
int DevicePixels(int logical, qreal ratio) {
    return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

QString DescribeCurrentContext() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) {
        return "no current OpenGL context";
    }
    const QSurfaceFormat format = context->format();
    QString profile;
    switch (format.profile()) {
    case QSurfaceFormat::CoreProfile:
        profile = " core profile";
        break;
    case QSurfaceFormat::CompatibilityProfile:
        profile = " compatibility profile";
        break;
    case QSurfaceFormat::NoProfile:
        break;
    }
    QOpenGLFunctions* gl = context->functions();
    // The three texts go in through one arg call, so a "%" and digit inside a driver's string is
    // not taken for a placeholder.
    return QString("OpenGL %1.%2%3, renderer \"%4\", version \"%5\"")
        .arg(format.majorVersion())
        .arg(format.minorVersion())
        .arg(profile, GlText(gl, GL_RENDERER), GlText(gl, GL_VERSION));
}

PreviewView::PreviewView(const TScene& scene, QWidget* parent)
    : QOpenGLWidget(parent), scene_(scene) {
    setFormat(RequestedFormat());
    setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);
}

PreviewView::~PreviewView() {
    ReleaseRenderer();
    // The base class destroys the context after this: its aboutToBeDestroyed
    // must not reach the half-destroyed view.
    if (QOpenGLContext* gl = context()) {
        disconnect(gl, nullptr, this, nullptr);
    }
}

QSurfaceFormat PreviewView::RequestedFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setSamples(4);
    return format;
}

QString PreviewView::CheckContext() {
    // The lambda runs on the first call and its answer, good or bad, is kept for the run. The
    // probe uses its own context, so no view is needed.
    static const QString problem = []() -> QString {
        QOpenGLContext context;
        context.setFormat(RequestedFormat());
        if (!context.create()) {
            return QString(Needed) + " No OpenGL context could be created on this display.";
        }
        QOffscreenSurface surface;
        // create() replaces the requested format by the one obtained, so the surface is matched to
        // the real context.
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) {
            return QString(Needed) +
                   " An OpenGL context was created but could not be made current.";
        }
        QString found;
        if (!IsCore33(context.format())) {
            found = QString(Needed) + " This display gives " + DescribeCurrentContext() + ".";
        }
        context.doneCurrent();
        return found;
    }();
    return problem;
}

void PreviewView::Fail(const QString& problem) {
    if (!problem_.isEmpty()) {
        return;
    }
    problem_ = problem;
    emit Failed(problem_);
}

void PreviewView::ReleaseRenderer() {
    if (!renderer_) {
        return;
    }
    makeCurrent();
    renderer_.reset();
    doneCurrent();
}

void PreviewView::initializeGL() {
    // A new top-level window gives the view a new context: the old one's
    // objects go with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &PreviewView::ReleaseRenderer,
            Qt::UniqueConnection);
    // Once a problem is recorded, a new context gets no renderer and paintGL fills it with grey.
    if (!problem_.isEmpty()) {
        return;
    }
    if (!IsCore33(context()->format())) {
        Fail(QString(Needed) + " This display gives " + DescribeCurrentContext() + ".");
        return;
    }
    try {
        renderer_ = std::make_unique<SceneRenderer>();
    } catch (const std::exception& e) {
        Fail(QString("The 3D preview could not start: ") + e.what() +
             "\nOpenGL: " + DescribeCurrentContext());
    }
}

void PreviewView::paintGL() {
    if (!renderer_) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0.75f, 0.75f, 0.75f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    try {
        const qreal ratio = devicePixelRatioF();
        renderer_->Render(scene_, DevicePixels(width(), ratio), DevicePixels(height(), ratio),
                          defaultFramebufferObject());
    } catch (const std::exception& e) {
        // Freed while paintGL's context is still current, and before Fail, so listeners of Failed
        // find the renderer gone and later paints take the grey path.
        renderer_.reset();
        Fail(QString("The 3D preview stopped: ") + e.what() +
             "\nOpenGL: " + DescribeCurrentContext());
    }
}

void PreviewView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A click can start only if left is the sole button down. Pressing right during a left press
    // comes through here too and cancels the pending click.
    clickPending_ = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
    pressedAt_ = at;
    if (MouseDown) {
        MouseDown(at.x(), at.y());
    }
    grabMouse();
    event->accept();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    TPreviewButtons buttons;
    buttons.Left = event->buttons().testFlag(Qt::LeftButton);
    buttons.Right = event->buttons().testFlag(Qt::RightButton);
    buttons.Middle = event->buttons().testFlag(Qt::MiddleButton);
    buttons.Ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    buttons.Shift = event->modifiers().testFlag(Qt::ShiftModifier);
    buttons.Alt = event->modifiers().testFlag(Qt::AltModifier);
    // One step too far ends the click for good: coming back to the start does not revive it.
    if (!Near(at, pressedAt_) || event->buttons() != Qt::LeftButton) {
        clickPending_ = false;
    }
    if (MouseMove) {
        MouseMove(at.x(), at.y(), buttons);
    }
    event->accept();
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // buttons() no longer holds the button just let go, so NoButton means the last one is up.
    const bool click = clickPending_ && event->button() == Qt::LeftButton &&
                       event->buttons() == Qt::NoButton && Near(at, pressedAt_);
    clickPending_ = false;
    if (event->buttons() == Qt::NoButton) {
        releaseMouse();
    }
    if (MouseUp) {
        MouseUp();
    }
    // Clicked comes after MouseUp, so the owner sees the press closed first, and it gets the press
    // position, not where the button went up.
    if (click && Clicked) {
        Clicked(pressedAt_.x(), pressedAt_.y());
    }
    event->accept();
}

} // namespace pellisca::app
