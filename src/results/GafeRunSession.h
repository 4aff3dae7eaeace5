// Connects the GAFE parameter dialog's Results command to the run controller, and the run to
// the dialog (progress box, pointer, enabled state) and to the GAFE results window.
#pragma once

#include "analysis/gafe_run.h"
#include "forms/echo_gafe.h"
#include "results/ParmRunSession.h"

namespace kesp {

class frmGAFEParm;
class GAFE_Engine;

class GafeRunSession : public ParmRunSession {
    Q_OBJECT
public:
    GafeRunSession(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine,
                   ResultsPrinting& printing, frmGAFEParm& dialog, QWidget* mainWindow, EchoContext echo,
                   MultiSeamContext* multiSeam = nullptr);
    ~GafeRunSession() override;

    void LoadOutBuf0(int mode) override;

protected:
    void PrepareResults(ResultsWindow& results) override;

private:
    GAFE_Engine& engine_;
    GafeRunController controller_;
};

}  // namespace kesp
