#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace pellisca::app {

struct OkCancelButtons {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// The bottom row of a dialog: "OK" (the default button) and "Cancel", on the right.
inline OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkCancelButtons result;
    result.Ok = new QPushButton("OK", dialog);
    result.Ok->setObjectName("btnOk");
    result.Ok->setDefault(true);
    result.Cancel = new QPushButton("Cancel", dialog);
    result.Cancel->setObjectName("btnCancel");
    buttons->addWidget(result.Ok);
    buttons->addWidget(result.Cancel);
    layout->addLayout(buttons);
    return result;
}

} // namespace pellisca::app
