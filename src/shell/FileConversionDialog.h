// The file conversion dialog: converts the saved project in memory to the other unit system.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QButtonGroup;

namespace kesp {

class Messages;
struct Project;

class FileConversionDialog : public QDialog {
    Q_OBJECT
public:
    // `loadOption` is the "File options" choice, remembered from one opening to the next;
    // `convert` converts the project to the unit system it is given.
    FileConversionDialog(const Project& project, Messages& messages, std::int16_t& loadOption,
                         std::function<bool(std::int16_t)> convert, QWidget* parent = nullptr);
    ~FileConversionDialog() override;

    // "Convert": converts, says so and closes; false when nothing was converted.
    bool Convert();

protected:
    void done(int r) override;

private:
    Messages& messages_;
    std::function<bool(std::int16_t)> convert_;
    std::int16_t& loadOption_;
    QButtonGroup* Option1_ = nullptr;
    QButtonGroup* Option2_ = nullptr;
    bool finished_ = false;
};

}  // namespace kesp
