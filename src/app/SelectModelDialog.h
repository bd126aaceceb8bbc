#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pellisca::app {

// "Select Model": the catalog entries by name, sorted; "OK" waits for a
// first click in the list, a double click confirms.
class Tfrm_selectmodel : public QDialog {
    Q_OBJECT
public:
    Tfrm_selectmodel(const std::vector<std::string>& modelNames, QWidget* parent = nullptr);

    // The catalog index of the chosen entry, or -1.
    int SelectedModel() const;
    // Chooses the entry of a catalog index, as a click would.
    void SelectModel(int index);

    QTreeWidget* lista_modelos = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void lista_modelosClick();
    void lista_modelosDblClick(QTreeWidgetItem* item);
};

} // namespace pellisca::app
