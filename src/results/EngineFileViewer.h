// "Access Zub2D Output File(s)": three buttons that open the progress log, the generated input
// and the results of a multiple-seam run's engine in the text viewer of the settings.
#pragma once

#include <QDialog>

#include "analysis/zub2d_files.h"
#include "forms/engine_file_viewer.h"

namespace kesp {

struct Settings;
class Messages;

class EngineFileViewer : public QDialog {
    Q_OBJECT
public:
    EngineFileViewer(const Zub2DFileSet& files, const Settings& settings, Messages& messages,
                     FileViewerLauncher& launcher, QWidget* parent = nullptr);

    void Open(EngineFile which);

private:
    Zub2DFileSet files_;
    const Settings& settings_;
    Messages& messages_;
    FileViewerLauncher& launcher_;
};

}  // namespace kesp
