#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/input_fields.h"
#include "core/records.h"
#include "core/unitconvert.h"

using namespace kesp;

namespace {

// Every member of a record is reached through its table: two records whose bytes start out
// different become equal once every value the table reaches (element 0 of the arrays too) is
// cleared in both. A member the table misses keeps its two different patterns.
template <class Rec, std::size_t N>
void ExpectTableCoversRecord(const std::array<RecordField<Rec>, N>& table) {
    Rec a;
    Rec b;
    std::memset(static_cast<void*>(&a), 0x11, sizeof a);
    std::memset(static_cast<void*>(&b), 0x22, sizeof b);
    for (Rec* r : {&a, &b})
        for (const RecordField<Rec>& f : table)
            for (int i = 0; i <= f.lastIndex; ++i) VisitField(f, *r, i, [](auto& v) { v = 0; });
    EXPECT_TRUE(a == b);

    std::set<std::string_view> names;
    for (const RecordField<Rec>& f : table) EXPECT_TRUE(names.insert(f.member).second) << f.member;
}

TEST(InputFields, EachTableCoversItsWholeRecord) {
    ExpectTableCoversRecord(TorvaRecordFields);
    ExpectTableCoversRecord(GafeRecordFields);
    ExpectTableCoversRecord(PimoRecordFields);
}

TEST(InputFields, RowsKnowTheirWidthAndPlace) {
    TORVA_Input t;
    const auto& slab = FieldNamed(TorvaRecordFields, "SideGob2.SlabCut");
    VisitField(slab, t, 0, [](auto& v) { v = 7.5; });
    EXPECT_EQ(t.SideGob2.SlabCut, 7.5);
    EXPECT_EQ(slab.precision, Precision::R8);
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "LeftPillars.WidthB").precision, Precision::R4);
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "NumberEntries").precision, Precision::I2);
    // Per-pillar arrays keep their own last element: 10 centres but 11 left-pillar flags.
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "EntryCenters").lastIndex, 10);
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "LeftPillars.PillarLeft").lastIndex, 11);
    EXPECT_EQ(FieldNamed(GafeRecordFields, "AdvXcutAngles").lastIndex, 5);
}

TEST(InputFields, PerPillarValuesFollowTheEntriesWithinTheArray) {
    GAFE_Input g;
    std::set<std::pair<std::string_view, int>> seen;
    const auto visit = [&](int pillars) {
        seen.clear();
        ForEachFieldValue(GafeRecordFields, g, pillars, [&](const RecordField<GAFE_Input>& f, int i, auto&) {
            if (f.member == "EntryCenters") seen.insert({f.member, i});
        });
    };
    visit(3);
    EXPECT_EQ(seen, (std::set<std::pair<std::string_view, int>>{
                        {"EntryCenters", 1}, {"EntryCenters", 2}, {"EntryCenters", 3}}));
    visit(9);  // a damaged count never reaches past the array
    EXPECT_EQ(seen.size(), 5u);
    visit(-1);
    EXPECT_TRUE(seen.empty());
}

// The units of the inputs, stated once more by hand: a length marked as an angle (or any other
// unit-free kind) would convert nowhere, and all outputs would agree with the mistake.
TEST(InputFields, KindsWithAUnitAreTheInputsThatCarryOne) {
    using U = UnitKind;
    const std::map<std::string_view, UnitKind> method = {
        {"EntryHeight", U::Length},      {"DepthCover", U::Length},         {"EntryWidth", U::Length},
        {"XcutSpacing", U::Length},      {"EntryCenters", U::Length},       {"AdvXcutSpacing", U::Length},
        {"CoalStrength", U::Stress},     {"UnitWeight", U::UnitWeight},     {"BreadthAMZ", U::Length},
        {"ActiveGob.Extent", U::Length}, {"SideGob1.Extent", U::Length},    {"SideGob1.BarrierWidth", U::Length},
        {"SideGob1.SlabCut", U::Length}, {"SideGob2.Extent", U::Length},    {"SideGob2.BarrierWidth", U::Length},
        {"SideGob2.SlabCut", U::Length}, {"LeftPillars.WidthA", U::Length}, {"LeftPillars.WidthB", U::Length},
    };
    const std::map<std::string_view, UnitKind> pimo = {
        {"Interburden", U::Length},  {"SeamThickness", U::Length}, {"GobWidth", U::Length},
        {"RemnantWidth", U::Length}, {"GobWidth1", U::Length},     {"GobWidth2", U::Length},
    };
    const auto check = [](const auto& table, const std::map<std::string_view, UnitKind>& units) {
        std::size_t withUnit = 0;
        for (const auto& f : table) {
            const auto it = units.find(f.member);
            if (it == units.end()) {
                EXPECT_FALSE(ChangesWithUnits(f.unit)) << f.member;
            } else {
                EXPECT_EQ(f.unit, it->second) << f.member;
                ++withUnit;
            }
        }
        EXPECT_EQ(withUnit, units.size());
    };
    check(TorvaRecordFields, method);
    check(GafeRecordFields, method);
    check(PimoRecordFields, pimo);
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "XcutAngle").unit, U::Angle);
    EXPECT_EQ(FieldNamed(TorvaRecordFields, "AdvXcutAngles").unit, U::Angle);
}

// The file conversion changes exactly the values whose kind has a unit, in all three records,
// and leaves the unit-free ones (angles, ratios, counts, options, flags) as they were.
template <class Rec, std::size_t N>
void ExpectOnlyUnitKindsChange(const std::array<RecordField<Rec>, N>& table, const Rec& before, const Rec& after,
                               int pillars) {
    for (const RecordField<Rec>& f : table) {
        const int last = f.PerPillar() ? std::min(pillars, f.lastIndex) : 0;
        for (int i = f.PerPillar() ? 1 : 0; i <= last; ++i) {
            const double b = VisitField(f, before, i, [](const auto& v) { return static_cast<double>(v); });
            const double a = VisitField(f, after, i, [](const auto& v) { return static_cast<double>(v); });
            if (ChangesWithUnits(f.unit)) EXPECT_NEAR(a, b / EnglishPerMetric(f.unit), 0.006) << f.member << " #" << i;
            else EXPECT_EQ(a, b) << f.member << " #" << i;
        }
    }
}

TEST(InputFields, FileConversionScalesTheKindsWithUnits) {
    Project p;
    p.FileName = "a.ksp";
    auto fill = [](auto& table, auto& r) {
        int n = 0;
        for (const auto& f : table)
            for (int i = 0; i <= f.lastIndex; ++i)
                VisitField(f, r, i,
                           [&](auto& v) { v = static_cast<std::remove_reference_t<decltype(v)>>(20 + n++ % 7); });
        if constexpr (requires { r.NumberEntries; }) r.NumberEntries = 4;
    };
    fill(TorvaRecordFields, p.proj.ProjTORVA);
    fill(GafeRecordFields, p.proj.ProjGAFE);
    fill(PimoRecordFields, p.proj.ProjPIMO2);
    const ProjectCopy before = p.proj;
    ASSERT_TRUE(ConvertProjectUnits(p, 1));
    ExpectOnlyUnitKindsChange(TorvaRecordFields, before.ProjTORVA, p.proj.ProjTORVA, 3);
    ExpectOnlyUnitKindsChange(GafeRecordFields, before.ProjGAFE, p.proj.ProjGAFE, 3);
    ExpectOnlyUnitKindsChange(PimoRecordFields, before.ProjPIMO2, p.proj.ProjPIMO2, 0);
    // The pillars beyond the entries stay as they were.
    EXPECT_EQ(p.proj.ProjTORVA.EntryCenters[4], before.ProjTORVA.EntryCenters[4]);
}

}  // namespace
