// Connects the TORVA parameter dialog's Results command to the run controller, and the run to
// the dialog (progress box, pointer, enabled state) and to the results window.
#pragma once

#include "analysis/torva_run.h"
#include "forms/echo_torva.h"
#include "results/ParmRunSession.h"

namespace kesp {

class frmTORVAParm;
class TORVA_Engine;

class TorvaRunSession : public ParmRunSession {
    Q_OBJECT
public:
    TorvaRunSession(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                    ResultsPrinting& printing, frmTORVAParm& dialog, QWidget* mainWindow,
                    EchoContext echo, MultiSeamContext* multiSeam = nullptr);
    ~TorvaRunSession() override;

    void LoadOutBuf0(int mode) override;

protected:
    void PrepareResults(ResultsWindow& results) override;

private:
    TORVA_Engine& engine_;
    TorvaRunController controller_;
};

}  // namespace kesp
