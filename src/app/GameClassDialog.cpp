/*
 * Builds the list of rule sets a package can be checked with and lets the user pick one.
 * GameClassChoices makes the rows, DefaultGameClassChoice finds the one to preselect, and the
 * dialog shows the captions in the same order. The dialog keeps no copy of the rules:
 * SelectedChoice gives a row number, which the caller uses as an index into the same vector.
 */
#include "app/GameClassDialog.h"

#include "app/OkCancelButtons.h"
#include "gamecheck/StockClasses.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pellisca::app {

std::vector<GameClassChoice> GameClassChoices(const TModelo& model) {
    std::vector<GameClassChoice> choices;
    for (const TPlayerClassRules& rules : StockClassTable()) {
        choices.push_back({rules.ClassName + " (" + rules.MeshName + ")", rules});
    }
    // This row must stay last, because DefaultGameClassChoice falls back to the last row when
    // nothing matches.
    choices.push_back({"Derived from the sections", DerivedClassRules(model)});
    return choices;
}

int DefaultGameClassChoice(const std::vector<GameClassChoice>& choices, const TModelo& model) {
    const TPlayerClassRules rules = ClassRulesOfModel(model);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Origin is compared as well as the name, so rules of the same class name but another
        // origin do not match.
        if (choices[i].Rules.Origin == rules.Origin &&
            choices[i].Rules.ClassName == rules.ClassName) {
            return static_cast<int>(i);
        }
    }
    // With an empty vector this gives -1, which the dialog takes as no preselected row.
    return static_cast<int>(choices.size()) - 1;
}

Tfrm_gameclass::Tfrm_gameclass(const std::vector<GameClassChoice>& choices, int selected,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName("frm_gameclass");
    setWindowTitle("Player Class");
    auto* layout = new QVBoxLayout(this);
    Label_class = new QLabel("The model records no player class. Check the package with the "
                             "rules of:",
                             this);
    Label_class->setObjectName("Label_class");
    Label_class->setWordWrap(true);
    layout->addWidget(Label_class);
    class_list = new QListWidget(this);
    class_list->setObjectName("class_list");
    class_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const GameClassChoice& choice : choices) {
        class_list->addItem(QString::fromStdString(choice.Caption));
    }
    // A row outside the list leaves the dialog without a preselection instead of failing.
    if (selected >= 0 && selected < class_list->count()) {
        class_list->setCurrentRow(selected);
    }
    layout->addWidget(class_list, 1);

    const OkCancelButtons okCancel = AddOkCancelRow(this, layout);
    btnOk = okCancel.Ok;
    btnCancel = okCancel.Cancel;
    // The signals are connected further down, so the preselection above has not set the button;
    // its first state is set by hand here.
    btnOk->setEnabled(SelectedChoice() >= 0);
    resize(340, 320);

    connect(class_list, &QListWidget::itemSelectionChanged, this,
            [this] { btnOk->setEnabled(SelectedChoice() >= 0); });
    connect(class_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Makes the double-clicked row the current one before closing, so that SelectedChoice
        // reports that row to the caller.
        class_list->setCurrentItem(item);
        accept();
    });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfrm_gameclass::SelectedChoice() const {
    const QListWidgetItem* item = class_list->currentItem();
    // A list can have a current item that is not selected, so both are tested; otherwise OK could
    // be enabled with no row highlighted.
    return item && item->isSelected() ? class_list->row(item) : -1;
}

} // namespace pellisca::app
