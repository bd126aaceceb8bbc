#pragma once

#include "project/SkinCommands.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pellisca::app {

// "New Skin" (also when editing one): the description and the four-letter code.
class Tfrm_newgroup : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_newgroup(QWidget* parent = nullptr);

    void SetFields(const SkinDialogFields& fields);
    SkinDialogFields Fields() const;

    QLineEdit* groupdescription = nullptr;
    QLineEdit* groupcode = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace pellisca::app
