// "Graph Parameters and Options" (frmGraphOptTORVA, frmGraphOptGAFE): the header, the axis titles
// of every graph code, grid, line style, legend and symbol size of the graphs, and whether the
// dialog starts from the defaults. OK stores them and writes [Graph]; however it closes, the
// graph window it belongs to is drawn with the settings as they then stand.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "forms/graph_format.h"
#include "forms/results_logic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace kesp {

class Messages;
class OptionGroup;
struct Settings;

class GraphOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `writeSettings` writes a section of the settings file (OK writes [Graph]); `applyToGraph`
    // draws the owning graph window with the current settings.
    GraphOptionsDialog(ResultsMethod method, Settings& settings, std::int16_t units, Messages& messages,
                       std::function<void(int section)> writeSettings, std::function<void()> applyToGraph,
                       QWidget* graphWindow);

    // The defaults into the settings while "Set default format parameters" is chosen.
    void SetGraphParms();
    // Every control from the settings.
    void InitForm();
    bool OkPressed() const { return ok_; }

    // Unload: OK stores and writes; every way out applies the settings to the graph.
    void done(int r) override;

private:
    void OptionClicked(int index);
    void ApplySymbolSizeRule();
    GraphOptionsForm ReadForm() const;

    Settings& settings_;
    std::int16_t units_;
    Messages& messages_;
    std::function<void(int)> writeSettings_;
    std::function<void()> applyToGraph_;
    bool ok_ = false;

    QLineEdit* Text1_ = nullptr;
    std::array<QLineEdit*, XTitleCount> Text2_{};
    std::array<QLineEdit*, YTitleCount> Text3_{};
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QScrollBar* HScroll1_ = nullptr;
    QLineEdit* txtSS_ = nullptr;
    OptionGroup* Option1_ = nullptr;
};

}  // namespace kesp
