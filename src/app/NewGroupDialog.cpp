/*
 * Builds the skin dialog in code and checks its input on OK, closing only when the skin rules
 * raise no objection. SetFields fills it before it is shown, and Fields reads it back.
 */
#include "app/NewGroupDialog.h"

#include "app/OkCancelButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pellisca::app {

Tfrm_newgroup::Tfrm_newgroup(Prompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
    setObjectName("frm_newgroup");
    setWindowTitle("New Skin");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    groupdescription = new QLineEdit(this);
    groupdescription->setObjectName("groupdescription");
    groupcode = new QLineEdit(this);
    groupcode->setObjectName("groupcode");
    // Four letters at most.
    groupcode->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z]{0,4}"), groupcode));
    // The length limit also cuts text set by the program: a code of "ABCDE" passed to SetFields
    // becomes "ABCD".
    groupcode->setMaxLength(4);
    form->addRow("Skin Description:", groupdescription);
    form->addRow("Skin 4 letter code:", groupcode);
    layout->addLayout(form);

    const OkCancelButtons okCancel = AddOkCancelRow(this, layout);
    btnOk = okCancel.Ok;
    btnCancel = okCancel.Cancel;
    setMinimumWidth(340);

    connect(btnOk, &QPushButton::clicked, this, &Tfrm_newgroup::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_newgroup::SetFields(const SkinDialogFields& fields, bool newSkin) {
    newSkin_ = newSkin;
    groupdescription->setText(QString::fromStdString(fields.Description));
    groupcode->setText(QString::fromStdString(fields.Code));
    groupdescription->setFocus();
}

SkinDialogFields Tfrm_newgroup::Fields() const {
    return {groupdescription->text().toStdString(), groupcode->text().trimmed().toStdString()};
}

// For a new skin the check runs on the description after NewSkinDescription, but only in the local
// copy. The field is not changed, so Fields() still returns what was typed, even if that is empty.
// A refusal puts the focus on the code and returns before accept, which keeps the dialog open.
void Tfrm_newgroup::btnOkClick() {
    SkinDialogFields typed = Fields();
    if (newSkin_) {
        typed.Description = NewSkinDescription(typed.Description);
    }
    const std::string refusal = SkinDialogRefusal(typed);
    if (!refusal.empty()) {
        prompt_.Message("ERROR", refusal, MessageKind::Error);
        groupcode->setFocus();
        return;
    }
    accept();
}

} // namespace pellisca::app
