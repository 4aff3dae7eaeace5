#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/input_fields.h"
#include "core/records.h"
#include "forms/gafe_form.h"
#include "forms/input_field_table.h"
#include "forms/torva_form.h"

using namespace kesp;

namespace {

// Fills every value of a record's table with a value of its own (each survives the way to a
// box and back), skipping the members in `skip`; per-pillar values for `pillars` pillars.
template <class Rec, std::size_t N>
void FillDistinct(const std::array<RecordField<Rec>, N>& table, Rec& r, int pillars,
                  const std::set<std::string_view>& skip = {}) {
    int n = 0;
    ForEachFieldValue(table, r, pillars, [&](const RecordField<Rec>& f, int, auto& v) {
        using T = std::remove_reference_t<decltype(v)>;
        ++n;
        if (skip.count(f.member)) return;
        if constexpr (std::is_floating_point_v<T>) v = static_cast<T>(10 + 0.25 * n);
        else if (f.unit == UnitKind::Flag || f.unit == UnitKind::Choice) v = 1;
        else v = static_cast<T>(2 + n % 4);
    });
}

// A form changed in one control, row by row: every control's change is seen.
template <class Form, class Rec, std::size_t N, class Changed>
void ExpectEveryControlCounts(const std::array<FormField<Form, Rec>, N>& rows, const Form& loaded, int pillars,
                              Changed&& changed) {
    for (const auto& row : rows) {
        const int first = row.record.PerPillar() ? 1 : 0;
        const int last = row.record.PerPillar() ? pillars : 0;
        for (int i = first; i <= last; ++i) {
            Form f = loaded;
            std::visit(
                [&](auto* v) {
                    if constexpr (std::is_same_v<decltype(v), std::string*>) *v = "987.5";
                    else *v = static_cast<std::int16_t>(*v == 0 ? 1 : 0);
                },
                row.at(f, i));
            EXPECT_TRUE(changed(f)) << row.control << " #" << i;
        }
    }
}

TEST(InputFieldTable, RoomAndPillarFormCarriesEveryRecordValue) {
    Project p;
    TORVA_Input& t = p.proj.ProjTORVA;
    FillDistinct(TorvaRecordFields, t, 4, {"NumberEntries"});
    t.NumberEntries = 5;
    t.MultiSeam = 1;
    FillDistinct(PimoRecordFields, p.proj.ProjPIMO1, 0, {"Method"});

    const TorvaForm f = TorvaLoadFromProject(p);
    EXPECT_FALSE(TorvaInputsChanged(f, p));
    Project saved;
    TorvaSaveToProject(f, saved);
    EXPECT_TRUE(saved.proj.ProjTORVA == t);
    EXPECT_TRUE(saved.proj.ProjPIMO1 == p.proj.ProjPIMO1);

    const auto changed = [&](const TorvaForm& g) { return TorvaInputsChanged(g, p); };
    ExpectEveryControlCounts(TorvaFormFields, f, 4, changed);
    ExpectEveryControlCounts(TorvaPimoFormFields, f, 0, changed);
}

TEST(InputFieldTable, GateEntryFormCarriesEveryValueOfItsTabs) {
    Project p;
    GAFE_Input& g = p.proj.ProjGAFE;
    // What the gate-entry dialog has no control for: the active gob, the barriers and slab
    // cuts, the left pillars; its loading condition is always 3.
    FillDistinct(
        GafeRecordFields, g, 3,
        {"NumberEntries", "ActiveGob.Extent", "ActiveGob.AbutmentAngle", "SideGob1.BarrierWidth", "SideGob1.SlabCut",
         "SideGob2.BarrierWidth", "SideGob2.SlabCut", "LeftPillars.RowA", "LeftPillars.RowB", "LeftPillars.WidthA",
         "LeftPillars.WidthB", "LeftPillars.PillarLeft", "LoadingCondition"});
    g.NumberEntries = 4;
    g.LoadingCondition = 3;
    g.MultiSeam = 1;
    PIMO_Input& m = p.proj.ProjPIMO2;
    FillDistinct(PimoRecordFields, m, 0, {"Method"});
    m.TULK = g.RoofTULK;  // both rating boxes show the multiple-seam rating

    const GafeForm f = GafeLoadFromProject(p);
    EXPECT_FALSE(GafeInputsChanged(f, p));
    Project saved;
    GafeSaveToProject(f, saved);
    EXPECT_TRUE(saved.proj.ProjGAFE == g);
    EXPECT_TRUE(saved.proj.ProjPIMO2 == m);

    const auto changed = [&](const GafeForm& h) { return GafeInputsChanged(h, p); };
    ExpectEveryControlCounts(GafeFormFields, f, 3, changed);
    ExpectEveryControlCounts(GafeLongwallFormFields, f, 0, changed);
    ExpectEveryControlCounts(PimoLayoutFormFields<GafeForm>(), f, 0, changed);
    ExpectEveryControlCounts(PimoRegionFormFields<GafeForm>(), f, 0, changed);
}

// A box keeps the width of its field: a 4-byte field compares at 4 bytes, so a text that
// differs only beyond a float's precision is no change, while an 8-byte field sees it.
TEST(InputFieldTable, ChangeTestComparesAtTheStoredWidth) {
    Project p;
    p.proj.ProjTORVA.NumberEntries = 3;
    p.proj.ProjTORVA.LeftPillars.WidthA = 10.1f;
    p.proj.ProjTORVA.EntryHeight = 10.1;
    TorvaForm f = TorvaLoadFromProject(p);
    f.txtWidthA = "10.1000001";
    EXPECT_FALSE(TorvaInputsChanged(f, p));
    f.txtEntryHeight = "10.1000001";
    EXPECT_TRUE(TorvaInputsChanged(f, p));
}

}  // namespace
