#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pellisca::app {

// What the window shows while no project is open: the first steps as
// buttons, and the recent projects, newest first.
class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    // The sample project's file; empty hides its button.
    void SetSampleProject(const QString& file);
    // The recent projects, oldest first as the settings keep them.
    void SetRecentProjects(const std::vector<std::string>& oldestFirst);

    QPushButton* btn_OpenSample = nullptr;
    QPushButton* btn_NewProject = nullptr;
    QPushButton* btn_OpenProject = nullptr;
    QPushButton* btn_MakeAllModels = nullptr;
    QLabel* LabelRecent = nullptr;
    // One button per recent project, newest first ("btn_Recent0", ...).
    std::vector<QPushButton*> RecentButtons;

    std::function<void(const QString&)> OpenProject; // a file; empty asks for one
    std::function<void()> NewProject;
    std::function<void()> MakeAllModels;

private:
    QString sample_;
    QVBoxLayout* recentLayout_ = nullptr;
};

} // namespace pellisca::app
