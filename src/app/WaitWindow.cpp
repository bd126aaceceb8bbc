/*
 * Builds the wait box and gets it onto the screen while the caller is still busy. The constructor
 * creates the label and the bar once, and SetText and ShowProgress only change them. Call
 * ShowCentred after those, because it fits the size to the current content.
 */
#include "app/WaitWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace pellisca::app {

Tfrm_mensaje::Tfrm_mensaje(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner) {
    setObjectName("frm_mensaje");
    // Showing the box does not take the keyboard focus from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);

    mensaje = new QLabel(frame);
    mensaje->setObjectName("mensaje");
    mensaje->setAlignment(Qt::AlignCenter);
    mensaje->setMinimumWidth(320);

    ProgressBar = new QProgressBar(frame);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(false);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(18, 14, 18, 14);
    inner->addWidget(mensaje);
    inner->addWidget(ProgressBar);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void Tfrm_mensaje::SetText(const QString& text) {
    mensaje->setText(text);
}

void Tfrm_mensaje::ShowProgress(bool visible) {
    ProgressBar->setValue(0);
    ProgressBar->setVisible(visible);
}

void Tfrm_mensaje::ShowCentred() {
    // The size must be settled before centring, which uses it.
    adjustSize();
    QRect area;
    if (owner_ != nullptr && owner_->isVisible()) {
        area = owner_->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        // An area of 1000x800 at 0,0 has its centre at 499,399, so a 340x60 box goes to 330,370.
        QRect box(QPoint(0, 0), size());
        box.moveCenter(area.center());
        move(box.topLeft());
    }
    show();
    raise();
    repaint();
    // Pending window events are handled now, but clicks and keys wait, so the user cannot start
    // anything in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace pellisca::app
