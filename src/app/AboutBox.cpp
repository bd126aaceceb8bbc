/*
 * Builds a small dialog of fixed width: a sunken panel with the icon beside a column of texts, and
 * an OK button centred under it. The constructor does all the work, taking the picture from
 * ApplicationPixmap and the texts from constants. Widgets get a parent on creation or through
 * their layout, so Qt deletes them with the dialog.
 */
#include "app/AboutBox.h"

#include "app/AppIcon.h"
#include "app/AppInfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pellisca::app {

Tfrm_AboutBox::Tfrm_AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_AboutBox");
    setWindowTitle("About");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(ApplicationPixmap(64));
    ProgramIcon->setFixedSize(64, 64);

    ProductName = new QLabel(ApplicationTitle, panel);
    ProductName->setObjectName("ProductName");
    QFont big = ProductName->font();
    // Scaled from the label's own font, so the title keeps its proportion to the user's font size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);

    Version = new QLabel(QString("Version ") + VersionText, panel);
    Version->setObjectName("Version");

    Copyright = new QLabel(NoticeText, panel);
    Copyright->setObjectName("Copyright");
    Copyright->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(8);
    texts->addWidget(Copyright);
    // Takes up spare height below the notice, keeping the texts at the top, level with the icon.
    texts->addStretch();

    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(14, 14, 14, 14);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panelLayout->addLayout(texts, 1);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    // Enter presses this button.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Just the width is fixed; the height is left to the layout, as the notice wraps.
    setFixedWidth(360);
}

} // namespace pellisca::app
