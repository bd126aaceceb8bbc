/*
 * Shows ready-made HTML in a text page above a Close button; the caller builds the page and runs
 * the dialog.
 */
#include "app/GameReportDialog.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace pellisca::app {

Tfrm_GameReport::Tfrm_GameReport(const QString& title, const QString& html, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frm_gamereport");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    GameReportText = new QTextBrowser(this);
    GameReportText->setObjectName("GameReportText");
    // Without this a clicked link would make the browser load its target in place of the report.
    GameReportText->setOpenLinks(false);
    GameReportText->setHtml(html);
    // Stretch 1 against 0 gives the page all the height the button does not need.
    layout->addWidget(GameReportText, 1);
    btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 640);
}

} // namespace pellisca::app
