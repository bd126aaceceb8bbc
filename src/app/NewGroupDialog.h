#pragma once

#include "platform/Prompt.h"
#include "project/SkinCommands.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pellisca::app {

// "New Skin" (also when editing one): the description and the four-letter code.
// OK refuses a code the skin cannot take: the message is shown and the dialog
// stays open.
class Tfrm_newgroup : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_newgroup(Prompt& prompt, QWidget* parent = nullptr);

    // newSkin: an empty description stands for the one a new skin gets.
    void SetFields(const SkinDialogFields& fields, bool newSkin);
    SkinDialogFields Fields() const;

    QLineEdit* groupdescription = nullptr;
    QLineEdit* groupcode = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOkClick();

private:
    Prompt& prompt_;
    bool newSkin_ = false;
};

} // namespace pellisca::app
