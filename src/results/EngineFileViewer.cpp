/*
 * Builds a fixed, modal dialog with one button for each engine file and an Exit button. Each file
 * button hands its file to Open, which passes it, with the stored file set, settings, messages and
 * launcher, to OpenEngineFile.
 */
#include "results/EngineFileViewer.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowPlacement.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kesp {

EngineFileViewer::EngineFileViewer(const Zub2DFileSet& files, const Settings& settings, Messages& messages,
                                   FileViewerLauncher& launcher, QWidget* parent)
    : QDialog(parent), files_(files), settings_(settings), messages_(messages), launcher_(launcher) {
    setObjectName("frmZub2DOut");
    setWindowTitle("Access Zub2D Output File(s)");
    InstallHelpKey(*this, messages_, help_context::EngineFiles);
    setModal(true);

    struct ButtonDef {
        const char* name;
        const char* caption;
        EngineFile file;
    };
    // The order of these entries is the top-to-bottom order of the buttons. Each caption is shown
    // exactly as written here.
    const ButtonDef defs[] = {{"cmdOutput", "Zub2D Progress ", EngineFile::Progress},
                              {"cmdInput", "Zub2D Generated Input File", EngineFile::Input},
                              {"cmdResults", "Zub2D Results", EngineFile::Results}};
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(32, 16, 32, 16);
    lay->setSpacing(15);
    // 2415 x 615 twips at 15 twips a pixel.
    const QSize buttonSize(161, 41);
    for (const auto& d : defs) {
        auto* b = new QPushButton(d.caption, this);
        b->setObjectName(d.name);
        // Only Exit is a default button, so Enter never opens whichever file button has the focus.
        b->setAutoDefault(false);
        b->setMinimumSize(buttonSize);
        // The file is copied into a local because `d` refers into `defs`. That array is gone once
        // the constructor returns, but the lambda is kept by the connection.
        const EngineFile file = d.file;
        connect(b, &QPushButton::clicked, this, [this, file] { Open(file); });
        lay->addWidget(b);
    }
    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("cmdExit");
    exit->setDefault(true);
    exit->setMinimumSize(buttonSize);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
    lay->addWidget(exit);
    // Wide enough for the whole caption.
    lay->addStrut(CaptionWidth(*this) - lay->contentsMargins().left() - lay->contentsMargins().right());
    // Runs after every button and the strut are in the layout, so whatever size it fixes takes all
    // of them in.
    MakeFixedDialog(*this);
}

// Every file button reaches this method; it keeps no state of its own between clicks.
void EngineFileViewer::Open(EngineFile which) { OpenEngineFile(files_, which, settings_, messages_, launcher_); }

}  // namespace kesp
