// What a run asks of the parameter dialog that started it. The dialog implements it; tests
// implement it with a recorder.
#pragma once

#include <string>

#include "engines/pillar_model.h"

namespace kesp {

class RunHost {
public:
    virtual ~RunHost() = default;
    // The dialog's height for the run: with the progress box when `showProgress`.
    virtual void SetFormHeightSolve(bool showProgress) = 0;
    virtual void SetBusy(bool busy) = 0;  // hourglass pointer
    virtual void SetDialogEnabled(bool enabled) = 0;
    // Writes report page 0, the input echo of the working records (mode 1 or 2).
    virtual void LoadOutBuf0(int mode) = 0;
    // Loads the results window and shows it, or shows it again during a sweep.
    virtual void ShowResults() = 0;
    // The dialog's progress box, or nullptr.
    virtual ProgressSink* Progress() = 0;
    // Replaces the progress box's text by `firstLine`; a host whose box keeps its text appends.
    virtual void StartProgress(const std::string& firstLine) {
        if (ProgressSink* p = Progress()) p->AppendProgressLine(firstLine);
    }
    // Lets the window system repaint.
    virtual void YieldToEvents() = 0;
};

}  // namespace kesp
