#include "shell_test_support.h"

#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/projectfile.h"

namespace kesp::test {

namespace {
// The widget tests need the application object before the first window is made.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { testing::GuiApp(); }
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

int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

}  // namespace kesp::test
