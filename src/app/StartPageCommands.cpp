/*
 * Creates the start page within the preview area, connects it to the window's project commands and
 * switches between it and the preview. CreateStartPage has to run before ShowStartPage, which uses
 * StartPanel without a check.
 */
#include "app/MainWindow.h"
#include "app/PreviewControls.h"
#include "app/StartPage.h"
#include "platform/Paths.h"

#include <QWidget>
#include <filesystem>

namespace pellisca::app {

void Tmain_unificada::CreateStartPage() {
    StartPanel = new StartPage(PanelPreviewArea);
    const std::filesystem::path sample = HomeFolder::Get() / "samples" / "SampleSkinsDemo.plk";
    std::error_code error;
    // With an error code the test returns false instead of throwing, so a missing or unreadable
    // sample just leaves its button hidden.
    if (std::filesystem::is_regular_file(sample, error)) {
        StartPanel->SetSampleProject(QString::fromStdString(sample.string()));
    }
    StartPanel->OpenProject = [this](const QString& file) { LoadProject(file.toStdString()); };
    StartPanel->NewProject = [this] { mnu_NewProjectClick(); };
    StartPanel->MakeAllModels = [this] { mnu_MakeAllModelsClick(); };
}

// The page and the three preview panels are switched together, so they never share the area.
void Tmain_unificada::ShowStartPage(bool on) {
    StartPanel->setVisible(on);
    PanelPreviewTools->setVisible(!on);
    PanelPreview->setVisible(!on);
    PanelPreviewControls->setVisible(!on);
}

} // namespace pellisca::app
