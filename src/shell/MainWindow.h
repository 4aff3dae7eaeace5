// The main window: menus, toolbar, history window and the file commands.
#pragma once

#include <QMainWindow>

namespace kesp {

struct Project;
struct Settings;
class Messages;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Project& project, Settings& settings, Messages& messages, QWidget* parent = nullptr);

    // "KESP: " and the file name, with "*" while the project is modified.
    void UpdateCaption();

private:
    Project& project_;
    Settings& settings_;
    Messages& messages_;
};

}  // namespace kesp
