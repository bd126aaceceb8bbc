#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace pellisca::app {

// Actions > "Game Report...": what the game will list and load of the
// compiled package, as a page.
class Tfrm_GameReport : public QDialog {
    Q_OBJECT
public:
    Tfrm_GameReport(const QString& title, const QString& html, QWidget* parent = nullptr);

    QTextBrowser* GameReportText = nullptr;
    QPushButton* btnClose = nullptr;
};

} // namespace pellisca::app
