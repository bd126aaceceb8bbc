/*
 * Declares a dialog that exposes its child widgets as public pointers; Qt's parent tree owns them,
 * so callers must not delete them.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace pellisca::app {

// Help > "About...".
class Tfrm_AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_AboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr; // the notice line
    QPushButton* OKButton = nullptr;
};

} // namespace pellisca::app
