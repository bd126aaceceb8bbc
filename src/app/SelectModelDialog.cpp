/*
 * Lets the user pick one name from a sorted list and reports it as an index into the vector given
 * to the constructor. Each row carries that index as user data, because sorting separates row
 * numbers from catalog positions. Selecting a row enables "OK", and the caller reads SelectedModel
 * once the dialog has closed.
 */
#include "app/SelectModelDialog.h"

#include "app/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pellisca::app {

Tfrm_selectmodel::Tfrm_selectmodel(const std::vector<std::string>& modelNames, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frm_selectmodel");
    setWindowTitle("Select Model");
    auto* layout = new QVBoxLayout(this);

    lista_modelos = new QTreeWidget(this);
    lista_modelos->setObjectName("lista_modelos");
    lista_modelos->setColumnCount(1);
    lista_modelos->setHeaderLabels({"Model Name"});
    lista_modelos->setRootIsDecorated(false);
    lista_modelos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_modelos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_modelos->setSelectionMode(QAbstractItemView::SingleSelection);
    for (std::size_t i = 0; i < modelNames.size(); ++i) {
        auto* item = new QTreeWidgetItem(lista_modelos, {QString::fromStdString(modelNames[i])});
        // With the names "Zed" and "Ann", "Ann" is shown first but keeps index 1.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    // Sorting is turned on after the list is filled, so rows are not moved about during insertion.
    lista_modelos->setSortingEnabled(true);
    lista_modelos->sortByColumn(0, Qt::AscendingOrder);
    // With no current row, SelectedModel returns -1 until something is chosen.
    lista_modelos->setCurrentItem(nullptr);
    layout->addWidget(lista_modelos);

    const OkCancelButtons okCancel = AddOkCancelRow(this, layout);
    btnOk = okCancel.Ok;
    btnCancel = okCancel.Cancel;
    btnOk->setEnabled(false);
    resize(360, 320);

    connect(lista_modelos, &QTreeWidget::itemClicked, this, [this] { lista_modelosClick(); });
    // Covers choices made with the keyboard or by SelectModel, which send no click. A cleared
    // selection also raises this signal, and it must not enable the button.
    connect(lista_modelos, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!lista_modelos->selectedItems().isEmpty()) {
            lista_modelosClick();
        }
    });
    connect(lista_modelos, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lista_modelosDblClick(item); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfrm_selectmodel::SelectedModel() const {
    const QTreeWidgetItem* item = lista_modelos->currentItem();
    // Qt keeps the current row and the selection apart: a row can be current without being
    // selected, and that does not count as a choice.
    if (!item || !item->isSelected()) {
        return -1;
    }
    return item->data(0, Qt::UserRole).toInt();
}

// Looks for the stored catalog index, not the row number. An index that no row carries leaves the
// choice as it was.
void Tfrm_selectmodel::SelectModel(int index) {
    for (int row = 0; row < lista_modelos->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lista_modelos->topLevelItem(row);
        if (item->data(0, Qt::UserRole).toInt() == index) {
            lista_modelos->setCurrentItem(item);
            item->setSelected(true);
            lista_modelos->scrollToItem(item);
            return;
        }
    }
}

void Tfrm_selectmodel::lista_modelosClick() {
    btnOk->setEnabled(true);
}

void Tfrm_selectmodel::lista_modelosDblClick(QTreeWidgetItem* item) {
    if (item) {
        // Made current before the dialog closes, so that SelectedModel reports the row that was
        // double-clicked.
        lista_modelos->setCurrentItem(item);
        accept();
    }
}

} // namespace pellisca::app
