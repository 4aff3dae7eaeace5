// Connects the TORVA parameter dialog's Results command to the run controller, and the run to
// the dialog (progress box, pointer, enabled state) and to the results window.
#pragma once

#include "analysis/torva_run.h"
#include "forms/echo_torva.h"
#include "results/ParmRunSession.h"

namespace kesp {

class frmTORVAParm;
class TORVA_Engine;
struct GridColors;
class FileViewerLauncher;

class TorvaRunSession : public ParmRunSession {
    Q_OBJECT
public:
    TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                    ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                    EchoContext echo, MultiSeamContext* multiSeam = nullptr);
    ~TorvaRunSession() override;

    // What the results window hands the layout grid and engine-file windows.
    void SetRunViewServices(const GridColors* colors, FileViewerLauncher* launcher) {
        gridColors_ = colors;
        launcher_ = launcher;
    }
    void LoadOutBuf0(int mode) override;

protected:
    void PrepareResults(ResultsWindow& results) override;

private:
    TORVA_Engine& engine_;
    MultiSeamContext* multiSeam_;
    TorvaRunController controller_;
    const GridColors* gridColors_ = nullptr;
    FileViewerLauncher* launcher_ = nullptr;
};

}  // namespace kesp
