/*
 * Shows the full game report on request and supplies the short one that closes a compile. Both go
 * through CheckCompiledProject, but only the menu command may ask whose rules apply. The short
 * line uses the model's own rules, so the two can differ when the user picks another class.
 */
#include "app/GameClassDialog.h"
#include "app/GameReport.h"
#include "app/GameReportDialog.h"
#include "app/MainWindow.h"
#include "app/Working.h"
#include "models/TModelo.h"
#include "project/CompileProject.h"
#include "project/Project.h"

#include <system_error>

namespace pellisca::app {

// The report of the package the last compile wrote beside the project file.
void Tmain_unificada::mnu_GameReportClick() {
    // The working_ test keeps the command from starting inside another one that is still running,
    // for example while a dialog handles events.
    if (!session_.project_ || working_ > 0) {
        return;
    }
    Working working(working_);
    Guarded([this] {
        std::error_code error;
        // The error code overload makes an unreadable path count as not compiled, so the user gets
        // this message and not an exception.
        if (!std::filesystem::is_regular_file(CompiledPackageFile(session_.project_->File()),
                                              error)) {
            prompt_->Message("Game Report",
                             "The project has not been compiled yet: the report checks the "
                             "compiled package. Compile it first (Actions > Compile Project to "
                             "UTX/INT...).",
                             MessageKind::Information);
            return;
        }
        // Without a recorded class the person says whose rules the game goes by.
        TPlayerClassRules rules = ClassRulesOfModel(session_.project_->Model());
        // A recorded class name skips the question, and the rules found above stand.
        if (session_.project_->Model().PlayerClass.Name.empty()) {
            const std::vector<GameClassChoice> choices =
                GameClassChoices(session_.project_->Model());
            Tfrm_gameclass ask(choices, DefaultGameClassChoice(choices, session_.project_->Model()),
                               this);
            // Cancelling ends the command without a report; the row is tested too, since -1 must
            // not reach the index below.
            if (RunDialog(ask) != QDialog::Accepted || ask.SelectedChoice() < 0) {
                return;
            }
            // The row fits this vector because the dialog was filled from it in order.
            rules = choices[static_cast<std::size_t>(ask.SelectedChoice())].Rules;
        }
        const GameReport report = CheckCompiledProject(*session_.project_, gameDir_, rules);
        Tfrm_GameReport dialog(QString::fromStdString("Game Report: " + report.Package),
                               QString::fromStdString(GameReportHtml(report)), this);
        RunDialog(dialog);
    });
}

// The compile's closing message ends with what the game will list.
std::string Tmain_unificada::CompiledGameLine() {
    // Failures are caught here and returned as text, so a check that cannot read the files still
    // leaves the compile its closing message.
    try {
        return GameReportLine(CheckCompiledProject(*session_.project_, gameDir_));
    } catch (const std::exception& e) {
        return std::string("The game check could not read the compiled files: ") + e.what();
    }
}

} // namespace pellisca::app
