// The parameter dialogs move every input field of their tables between one control of its own
// and the form, and caption every unit label from the table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "forms/input_field_table.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Each row's control is there, of its kind (per-pillar ones 1..pillars, an option group's
// buttons 0..last), and its unit label, if any, shows the row's caption and the project's unit.
template <class Dialog, class Form, class Rec, std::size_t N>
bool ExpectControls(const Dialog& d, const std::array<FormField<Form, Rec>, N>& rows, int pillars) {
    bool all = true;
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.control.data(), static_cast<qsizetype>(row.control.size()));
        const int last = row.record.PerPillar() ? std::min(pillars, row.record.lastIndex) : 0;
        for (int i = row.record.PerPillar() ? 1 : 0; i <= last; ++i) {
            bool found = false;
            switch (row.kind) {
                case ControlKind::Box: found = qobject_cast<QLineEdit*>(d.Control(name, i)) != nullptr; break;
                case ControlKind::Check: found = qobject_cast<QCheckBox*>(d.Control(name, i)) != nullptr; break;
                case ControlKind::Option:
                    found = true;
                    for (int k = 0; k <= row.lastChoice; ++k)
                        found = found && qobject_cast<QRadioButton*>(d.Control(name, k)) != nullptr;
                    break;
            }
            EXPECT_TRUE(found) << name.toStdString() << " #" << i;
            all = all && found;
        }
        if (!row.unitLabel.empty()) {
            const QString labelName =
                QString::fromUtf8(row.unitLabel.data(), static_cast<qsizetype>(row.unitLabel.size()));
            const auto* label = qobject_cast<QLabel*>(d.Control(labelName));
            EXPECT_NE(label, nullptr) << row.unitLabel;
            if (label) {
                EXPECT_EQ(label->text().toStdString(),
                          std::string(row.caption) + UnitLabels()[0][UnitLabelColumn(row.record.unit)]);
            }
        }
    }
    return all;
}

// Gives every row's value in the form a value of its own: a box a number of its own, a check
// box the other state, an option group its last button.
template <class Form, class Rec, std::size_t N>
void Distinct(const std::array<FormField<Form, Rec>, N>& rows, Form& f, int pillars, int& n) {
    for (const auto& row : rows) {
        const int last = row.record.PerPillar() ? std::min(pillars, row.record.lastIndex) : 0;
        for (int i = row.record.PerPillar() ? 1 : 0; i <= last; ++i) {
            const FormAddress at = row.at(f, i);
            if (row.kind == ControlKind::Box) *std::get<std::string*>(at) = std::to_string(++n) + ".5";
            else if (row.kind == ControlKind::Check)
                *std::get<std::int16_t*>(at) = *std::get<std::int16_t*>(at) ? 0 : 1;
            else *std::get<std::int16_t*>(at) = row.lastChoice;
        }
    }
}

struct TorvaDialogFields : ::testing::Test, TorvaDialogFixture {};
struct GafeDialogFields : ::testing::Test, ParmDialogFixture<frmGAFEParm> {};

TEST_F(TorvaDialogFields, EveryFieldHasAControlOfItsOwn) {
    auto& d = Open();
    bool all = ExpectControls(d, TorvaFormFields, TorvaMaxPillars);
    all = ExpectControls(d, TorvaPimoFormFields, 0) && all;
    ASSERT_TRUE(all);

    TorvaForm f = d.ReadControls();
    int n = 0;
    Distinct(TorvaFormFields, f, TorvaMaxPillars, n);
    Distinct(TorvaPimoFormFields, f, 0, n);
    d.WriteControls(f);
    EXPECT_TRUE(d.ReadControls() == f);
}

TEST_F(GafeDialogFields, EveryFieldHasAControlOfItsOwn) {
    auto& d = Open();
    bool all = ExpectControls(d, GafeFormFields, GafeFormPillars);
    all = ExpectControls(d, GafeLongwallFormFields, 0) && all;
    all = ExpectControls(d, PimoLayoutFormFields<GafeForm>(), 0) && all;
    all = ExpectControls(d, PimoRegionFormFields<GafeForm>(), 0) && all;
    ASSERT_TRUE(all);

    GafeForm f = d.ReadControls();
    int n = 0;
    Distinct(GafeFormFields, f, GafeFormPillars, n);
    Distinct(GafeLongwallFormFields, f, 0, n);
    Distinct(PimoLayoutFormFields<GafeForm>(), f, 0, n);
    Distinct(PimoRegionFormFields<GafeForm>(), f, 0, n);
    d.WriteControls(f);
    EXPECT_TRUE(d.ReadControls() == f);
}

}  // namespace
