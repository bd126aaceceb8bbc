#pragma once

#include "gamecheck/PlayerClassRules.h"

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace pellisca::app {

// One row of the class choice: its caption and the rules the check takes.
struct GameClassChoice {
    std::string Caption; // "TMale1 (Commando)", or "Derived from the sections"
    TPlayerClassRules Rules;
};

// The game's classes, then the rules derived from the model's sections.
std::vector<GameClassChoice> GameClassChoices(const TModelo& model);
// The row the check would take by itself: the stock class of the model's
// mesh, else the derived rules.
int DefaultGameClassChoice(const std::vector<GameClassChoice>& choices, const TModelo& model);

// "Player Class": asked by Actions > "Game Report..." when the model
// records no player class; the rules the report checks the package with.
class Tfrm_gameclass : public QDialog {
    Q_OBJECT
public:
    Tfrm_gameclass(const std::vector<GameClassChoice>& choices, int selected,
                   QWidget* parent = nullptr);

    // The chosen row, or -1.
    int SelectedChoice() const;

    QLabel* Label_class = nullptr;
    QListWidget* class_list = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace pellisca::app
