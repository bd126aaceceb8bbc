/*
 * Collects the driver's description of itself through a temporary context and shows the result in
 * a dialog. QueryOpenGLInformation returns a plain value: either Available is true and the texts
 * are filled, or Problem says which step failed. OpenGLInfoDialog makes no OpenGL calls and
 * chooses its layout by that flag, so the query has to run before the dialog is built.
 */
#include "app/OpenGLInfo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace pellisca::app {

namespace {

// glGetString returns null when it fails, for instance for a name the context does not know. That
// becomes an empty string, so one missing value does not stop the others from being read.
QString GlString(QOpenGLFunctions* gl, GLenum name) {
    const GLubyte* text = gl->glGetString(name);
    return text != nullptr ? QString::fromLatin1(reinterpret_cast<const char*>(text)) : QString();
}

// Gives the version alone when the format has no profile: 2.1 becomes "2.1", while a 3.2 core
// context becomes "3.2 core profile".
QString ProfileName(const QSurfaceFormat& format) {
    QString text = QString("%1.%2").arg(format.majorVersion()).arg(format.minorVersion());
    switch (format.profile()) {
    case QSurfaceFormat::CoreProfile:
        return text + " core profile";
    case QSurfaceFormat::CompatibilityProfile:
        return text + " compatibility profile";
    case QSurfaceFormat::NoProfile:
        break;
    }
    return text;
}

} // namespace

OpenGLInformation QueryOpenGLInformation() {
    OpenGLInformation info;
    QOpenGLContext context;
    if (!context.create()) {
        info.Problem = "No OpenGL context could be created on this display.";
        return info;
    }
    QOffscreenSurface surface;
    // The surface takes the format the context really got, because makeCurrent needs the two to be
    // compatible. The format must be set before create to have an effect.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        info.Problem = "An OpenGL context was created but could not be made current.";
        return info;
    }
    // The functions and the strings read through them are valid only while the context is current,
    // so all reading happens between makeCurrent and doneCurrent.
    QOpenGLFunctions* gl = context.functions();
    info.Available = true;
    info.Renderer = GlString(gl, GL_RENDERER);
    info.Vendor = GlString(gl, GL_VENDOR);
    info.Version = GlString(gl, GL_VERSION);
    info.ShadingLanguage = GlString(gl, GL_SHADING_LANGUAGE_VERSION);
    info.Profile = ProfileName(context.format());
    // QOpenGLContext reads the list with glGetStringi on core profiles and
    // GL_EXTENSIONS otherwise.
    for (const QByteArray& name : context.extensions()) {
        info.Extensions.append(QString::fromLatin1(name));
    }
    // Qt returns the extensions as a set without a fixed order; sorting makes the list readable
    // and stable from run to run.
    std::sort(info.Extensions.begin(), info.Extensions.end());
    context.doneCurrent();
    return info;
}

OpenGLInfoDialog::OpenGLInfoDialog(const OpenGLInformation& info, QWidget* parent)
    : QDialog(parent) {
    setObjectName("OpenGLInfoDialog");
    setWindowTitle("OpenGL Information");
    auto* layout = new QVBoxLayout(this);

    if (!info.Available) {
        auto* problem = new QLabel(info.Problem, this);
        problem->setObjectName("Problem");
        problem->setWordWrap(true);
        layout->addWidget(problem);
    } else {
        auto* form = new QFormLayout;
        auto addRow = [&](const char* caption, const QString& value, const char* name) {
            auto* label = new QLabel(value, this);
            label->setObjectName(name);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            form->addRow(caption, label);
        };
        addRow("Renderer:", info.Renderer, "Renderer");
        addRow("Vendor:", info.Vendor, "Vendor");
        addRow("Version:", info.Version, "Version");
        addRow("Shading language:", info.ShadingLanguage, "ShadingLanguage");
        addRow("Context:", info.Profile, "Profile");
        layout->addLayout(form);
        layout->addWidget(
            new QLabel(QString("Extensions (%1):").arg(info.Extensions.size()), this));
        auto* extensions = new QPlainTextEdit(info.Extensions.join('\n'), this);
        extensions->setObjectName("Extensions");
        extensions->setReadOnly(true);
        extensions->setMinimumSize(460, 260);
        // The stretch factor gives extra height to the extension list when the dialog is enlarged.
        layout->addWidget(extensions, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it sends rejected and never accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace pellisca::app
