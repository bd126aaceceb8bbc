#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace pellisca::app {

// What the OpenGL driver says about itself.
struct OpenGLInformation {
    bool Available = false;
    QString Problem; // why no context could be made, when not Available
    QString Renderer;
    QString Vendor;
    QString Version;
    QString ShadingLanguage;
    QString Profile;
    QStringList Extensions; // sorted
};

// Makes a real context on an offscreen surface and asks it.
OpenGLInformation QueryOpenGLInformation();

// Help > "OpenGL Information...".
class OpenGLInfoDialog : public QDialog {
    Q_OBJECT
public:
    OpenGLInfoDialog(const OpenGLInformation& info, QWidget* parent = nullptr);
};

} // namespace pellisca::app
