/*
 * Lays out the welcome page and passes its button clicks to callbacks that the owner sets. The
 * fixed buttons are made once in the constructor; the recent-project buttons are rebuilt by each
 * SetRecentProjects call inside a layout reserved for them. The sample, a recent file and "Open
 * Project..." share the OpenProject callback and differ only in the path they pass. The page
 * itself opens nothing.
 */
#include "app/StartPage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pellisca::app {

namespace {

// The parent owns the button, but the caller still has to place it in a layout.
QPushButton* StepButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setMinimumHeight(34);
    button->setStyleSheet("text-align: left; padding-left: 12px;");
    return button;
}

// The size is relative to the widget's own font, so headings follow the desktop setting: a 10
// point font with 8 more gives 18.
QLabel* Heading(QWidget* parent, const QString& text, int pointsMore) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + pointsMore);
    label->setFont(font);
    return label;
}

} // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
    setObjectName("StartPage");
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    // The stretches 1, 3 and 1 give the column about three fifths of the width, some 600 of 1000
    // pixels, and keep it centred.
    outer->addStretch(1);
    outer->addLayout(column, 3);
    outer->addStretch(1);

    // One part of the spare height goes above the content and two parts below it, so the content
    // sits a little above the middle.
    column->addStretch(1);
    column->addWidget(Heading(this, "Welcome to Pellisca", 8));
    auto* intro = new QLabel("A skin is a set of textures for a player model of Unreal "
                             "Tournament. Start with one of these:",
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(8);

    btn_OpenSample = StepButton(this, "btn_OpenSample", "Open the sample project",
                                "A finished project to look at and compile");
    btn_NewProject =
        StepButton(this, "btn_NewProject", "New Project...", "Choose a model and name the project");
    btn_OpenProject =
        StepButton(this, "btn_OpenProject", "Open Project...", "Open a project file (.plk)");
    btn_MakeAllModels =
        StepButton(this, "btn_MakeAllModels", "Make models for the game's player classes...",
                   "Reads the game's System folder and makes a model for every player class");
    for (QPushButton* button :
         {btn_OpenSample, btn_NewProject, btn_OpenProject, btn_MakeAllModels}) {
        column->addWidget(button);
    }
    // Stays hidden until SetSampleProject names a file.
    btn_OpenSample->setVisible(false);

    column->addSpacing(16);
    LabelRecent = Heading(this, "Recent projects", 2);
    LabelRecent->setObjectName("LabelRecent");
    column->addWidget(LabelRecent);
    recentLayout_ = new QVBoxLayout;
    recentLayout_->setSpacing(2);
    column->addLayout(recentLayout_);
    column->addStretch(2);
    LabelRecent->setVisible(false);

    // The callback and sample_ are read at the click, so both can be set after construction. A
    // callback that is not set makes the click do nothing.
    connect(btn_OpenSample, &QPushButton::clicked, this, [this] {
        if (OpenProject) {
            OpenProject(sample_);
        }
    });
    connect(btn_OpenProject, &QPushButton::clicked, this, [this] {
        if (OpenProject) {
            // The empty path asks the receiver to let the user choose a file.
            OpenProject(QString());
        }
    });
    connect(btn_NewProject, &QPushButton::clicked, this, [this] {
        if (NewProject) {
            NewProject();
        }
    });
    connect(btn_MakeAllModels, &QPushButton::clicked, this, [this] {
        if (MakeAllModels) {
            MakeAllModels();
        }
    });
}

void StartPage::SetSampleProject(const QString& file) {
    sample_ = file;
    btn_OpenSample->setVisible(!file.isEmpty());
}

void StartPage::SetRecentProjects(const std::vector<std::string>& oldestFirst) {
    // Later: the list may change from one of its own buttons' clicks.
    for (QPushButton* button : RecentButtons) {
        // deleteLater keeps the old button alive until control is back in the event loop, so it is
        // taken out of the layout and hidden now; otherwise it would show among the new ones.
        recentLayout_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    RecentButtons.clear();
    // Walks backwards to put the newest first: from "a.plk", "b.plk" the button btn_Recent0 opens
    // "b.plk" and btn_Recent1 opens "a.plk".
    for (auto item = oldestFirst.rbegin(); item != oldestFirst.rend(); ++item) {
        const QString path = QString::fromStdString(*item);
        QString caption = QFileInfo(path).fileName() + "   " + path;
        // A single ampersand in a button caption marks a shortcut letter and is not drawn. "R&D"
        // becomes "R&&D", which shows as "R&D"; the tooltip and the click use the unchanged path.
        caption.replace('&', "&&");
        auto* button = new QPushButton(caption, this);
        // The size before push_back is the new button's position in the vector.
        button->setObjectName(QString("btn_Recent%1").arg(RecentButtons.size()));
        button->setToolTip(path);
        button->setFlat(true);
        button->setStyleSheet("text-align: left; padding-left: 12px;");
        // The path is captured by value, since the caller's list may be gone by the time of the
        // click.
        connect(button, &QPushButton::clicked, this, [this, path] {
            if (OpenProject) {
                OpenProject(path);
            }
        });
        recentLayout_->addWidget(button);
        RecentButtons.push_back(button);
    }
    LabelRecent->setVisible(!RecentButtons.empty());
}

} // namespace pellisca::app
