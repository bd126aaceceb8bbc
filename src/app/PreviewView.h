#pragma once

#include <QOpenGLWidget>
#include <QPoint>
#include <QString>
#include <QSurfaceFormat>
#include <functional>
#include <memory>

namespace pellisca {
class SceneRenderer;
class TScene;
struct TPreviewButtons;
} // namespace pellisca

namespace pellisca::app {

// The preview's 3D view: draws a TScene with SceneRenderer in an OpenGL 3.3
// core context and hands the mouse to its owner. When the context is not
// good enough or the renderer fails, it stops drawing and says why through
// Failed; the rest of the window goes on without it.
class PreviewView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit PreviewView(const TScene& scene, QWidget* parent = nullptr);
    ~PreviewView() override;

    // OpenGL 3.3 core profile with a depth buffer.
    static QSurfaceFormat RequestedFormat();
    // Empty when this display gives an OpenGL 3.3 core context; otherwise
    // what it gives instead. Tried once per run.
    static QString CheckContext();

    // Empty while the view draws; otherwise why it does not.
    const QString& Problem() const { return problem_; }
    // Stops drawing for good and tells why (the first reason stays).
    void Fail(const QString& problem);

    // The mouse on the view, in view pixels. Press captures the mouse until
    // the last button is up.
    std::function<void(int x, int y)> MouseDown;
    std::function<void(int x, int y, const TPreviewButtons& buttons)> MouseMove;
    std::function<void()> MouseUp;
    // A left click: pressed and let go without moving more than a few
    // pixels, no other button held meanwhile (a drag turns the camera).
    std::function<void(int x, int y)> Clicked;

signals:
    void Failed(const QString& problem);

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Frees the renderer's objects while their context is current.
    void ReleaseRenderer();

    const TScene& scene_;
    std::unique_ptr<SceneRenderer> renderer_;
    QString problem_;
    // The press that may end as a click.
    bool clickPending_ = false;
    QPoint pressedAt_;
};

// "OpenGL 3.3 core profile, renderer ..., version ..." of a current context.
QString DescribeCurrentContext();

} // namespace pellisca::app
