#include "shell_test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/projectfile.h"
#include "input/ParmDialogFrame.h"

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

void TypeInto(ParmDialogFrame& dialog, const char* name, const QString& text, int index) {
    auto* e = qobject_cast<QLineEdit*>(dialog.Control(name, index));
    ASSERT_NE(e, nullptr) << name;
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

}  // namespace kesp::test
