// "Plot of Critical Interburden": where the actual interburden stands against the critical
// interburdens of the last multiple-seam run, with copy, save and print.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <memory>
#include <string>

#include "forms/crit_plot.h"

class QLabel;
class QWidget;

namespace kesp {

class FileDialogService;
class Messages;
class ResultsPrinting;

// Where the plot's output goes.
struct CritPlotServices {
    Messages& messages;
    ResultsPrinting& printing;
    FileDialogService* files = nullptr;  // the Save dialog; null: a dialog over the plot
    std::string dataFolder;              // where Save offers "plot.bmp"
};

// The plot drawn from `in` into a picture of the plot's size.
QImage DrawCriticalInterburdenPlot(const CritPlotInputs& in, const QFont& font);

class CriticalInterburdenPlot : public QMainWindow {
    Q_OBJECT
public:
    // Draws the plot once, from `in`; the window is shown by its opener.
    CriticalInterburdenPlot(const CritPlotInputs& in, CritPlotServices services, QWidget* parent = nullptr);
    ~CriticalInterburdenPlot() override;

    // Menu commands.
    void CopyCommand();
    void SaveCommand();
    void PrintCommand();

    const QImage& Picture() const { return picture_; }

private:
    QImage Capture() const;

    CritPlotServices services_;
    std::unique_ptr<FileDialogService> ownFiles_;
    QImage picture_;
    QLabel* picMain_ = nullptr;
    QLabel* picTMP_ = nullptr;
};

}  // namespace kesp
