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

// The plot drawn from `in` into a picture of the plot's size, or of that size times `scale`.
QImage DrawCriticalInterburdenPlot(const CritPlotInputs& in, const QFont& font, double scale = 1);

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

    // The plot at full size, as drawn at load.
    const QImage& Picture() const { return picture_; }
    // The plot as the window shows it: at full size, or smaller where the screen has no room
    // for it beside its results window.
    QSize ShownSize() const;
    double Scale() const { return scale_; }
    void SetScale(double scale);

private:
    QImage Capture() const;

    CritPlotInputs in_;
    CritPlotServices services_;
    std::unique_ptr<FileDialogService> ownFiles_;
    QImage picture_;
    double scale_ = 1;
    QSize chrome_;  // the window less the plot: margins and menu bar
    QLabel* picMain_ = nullptr;
    QLabel* picTMP_ = nullptr;
};

}  // namespace kesp
