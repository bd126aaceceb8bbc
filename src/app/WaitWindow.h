#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace pellisca::app {

// The wait window: a borderless, always-on-top box with one line of text and
// an optional 0-100 progress bar, centred on its owner.
class Tfrm_mensaje : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_mensaje(QWidget* owner = nullptr);

    QLabel* mensaje = nullptr;
    QProgressBar* ProgressBar = nullptr; // hidden unless a caller shows it

    void SetText(const QString& text);
    void ShowProgress(bool visible);
    // Shows the window centred on its owner (or the screen) and repaints it.
    void ShowCentred();

private:
    QWidget* owner_;
};

} // namespace pellisca::app
