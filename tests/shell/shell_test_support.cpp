#include "shell_test_support.h"

#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/projectfile.h"

namespace kesp::test {

namespace {
// The widget tests need one application object for the whole executable.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_shell";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

std::string FileRig::WriteProject(const std::string& name, std::int16_t mining, const Settings& s) {
    Project p;
    FileNew(p, s, true, true);
    p.proj.ProjHeader.Mining = mining;
    p.proj.ProjTORVA.EntryHeight = 7;
    p.FileName = Path(name);
    FileSave(p);
    return p.FileName;
}

void SavePng(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(KESP_TEST_OUTPUT_DIR));
    widget.grab().save(QDir(QStringLiteral(KESP_TEST_OUTPUT_DIR)).filePath(name + QStringLiteral(".png")));
}

int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

}  // namespace kesp::test
