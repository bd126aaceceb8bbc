/*
 * Runs the command that makes models for the game's player classes in one go. The click handler
 * checks that the System folder exists, asks for confirmation, hands the folder and the home
 * folder to MakeAllModels, and shows the returned report in a small dialog, one line of text per
 * entry. The model catalog is read again when models were made or the run threw. The whole
 * sequence runs inside Guarded, so an early return just ends the command.
 */
#include "app/MainWindow.h"
#include "app/Working.h"
#include "modelcompiler/MakeAllModels.h"
#include "platform/GameFolder.h"
#include "platform/Paths.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

namespace pellisca::app {

namespace {

// "Make models": what the set-up made and skipped, one line each.
class MakeAllModelsReportDialog : public QDialog {
public:
    MakeAllModelsReportDialog(const MakeAllModelsReport& report,
                              const std::filesystem::path& folder, QWidget* parent)
        : QDialog(parent) {
        setObjectName("frm_makeallmodels");
        setWindowTitle("Make models");
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QString("Player classes of the %1 package definition files in %2:")
                                     .arg(report.Definitions.size())
                                     .arg(QString::fromStdString(folder.string())),
                                 this);
        label->setObjectName("Label_report");
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* text = new QPlainTextEdit(this);
        text->setObjectName("report");
        text->setReadOnly(true);
        // Without wrapping, one report entry stays on one row and a long one scrolls sideways.
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        for (const std::string& line : MakeAllModelsReportLines(report)) {
            text->appendPlainText(QString::fromStdString(line));
        }
        layout->addWidget(text, 1);
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("btnOk");
        ok->setDefault(true);
        layout->addWidget(ok, 0, Qt::AlignRight);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        resize(640, 420);
    }
};

} // namespace

void Tmain_unificada::mnu_MakeAllModelsClick() {
    Working working(working_);
    Guarded([this] {
        const std::filesystem::path folder = gameDir_ / "System";
        std::error_code error;
        // The error_code overload returns false instead of throwing, so a missing folder and one
        // that can't be queried both lead to the message below.
        if (!std::filesystem::is_directory(folder, error)) {
            prompt_->Message("ERROR",
                             "The game's System folder was not found: " + folder.string() + "\n" +
                                 GameFolderHint,
                             MessageKind::Error);
            return;
        }
        if (!prompt_->Ask("Make models", "Make a model for every player class of the game in " +
                                             folder.string() + "? Models made before are kept.")) {
            return;
        }
        MakeAllModelsOptions options;
        options.Folder = folder;
        options.Home = HomeFolder::Get();
        MakeAllModelsReport report;
        try {
            report = MakeAllModels(options, *prompt_);
        } catch (...) {
            // Models finished before the failure may already be on disk, so the catalog is
            // refreshed before the exception travels on to Guarded.
            ReloadModelCatalog();
            throw;
        }
        // When every class was skipped the catalog is left as it is, but the report still opens to
        // show why.
        if (!report.Made.empty()) {
            ReloadModelCatalog();
        }
        MakeAllModelsReportDialog dialog(report, folder, this);
        RunDialog(dialog);
    });
}

} // namespace pellisca::app
