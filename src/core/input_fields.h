// The input fields of the method records, each described once: where it lives in its record,
// what it measures and how wide it is stored. The unit conversions of the project and of the
// working copy walk these tables, and the parameter forms, the echo and the imports build their
// own columns on the same rows (forms/input_field_table.h), so a value never changes unit or
// width by a copy that spells it out again.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/records.h"

namespace kesp {

// What a value measures. The first three change with the unit system; the rest are unit-free.
enum class UnitKind {
    Length,      // ft / m
    Stress,      // psi / MPa
    UnitWeight,  // pcf / kN/m3
    Angle,       // degrees in both systems
    Ratio,       // a unit-free real: the arch factor, a safety factor, a roof rating
    Count,       // a whole number: entries, a rating region or row
    Choice,      // an option group's index
    Flag,        // a check box: 0 or 1 (a file may hold other whole numbers)
};

// How a value is stored: an 8-byte real, a 4-byte real or a 16-bit integer.
enum class Precision { R8, R4, I2 };

// The address of one stored value.
using FieldAddress = std::variant<double*, float*, std::int16_t*>;

template <class T>
constexpr Precision PrecisionOf() {
    if constexpr (std::is_same_v<T, double>) return Precision::R8;
    else if constexpr (std::is_same_v<T, float>) return Precision::R4;
    else {
        static_assert(std::is_same_v<T, std::int16_t>, "a record field is a double, a float or an int16");
        return Precision::I2;
    }
}

// One input field of record type `Rec`: a scalar, or a 1-based per-pillar array.
template <class Rec>
struct RecordField {
    std::string_view member;  // its path in the record: "EntryHeight", "SideGob1.Extent"
    UnitKind unit;
    Precision precision;
    int lastIndex;       // a per-pillar array's last element; 0 for a scalar
    bool inProjectFile;  // false for a field the project file does not hold
    FieldAddress (*at)(Rec&, int index);

    bool PerPillar() const { return lastIndex > 0; }
};

template <class T>
struct IsPillarArray : std::false_type {};
template <class T, std::size_t N>
struct IsPillarArray<std::array<T, N>> : std::true_type {};

// The row of the member reached from `Rec` through `Path` (one member pointer, or two for a
// member of a member): `Field<TORVA_Input, &TORVA_Input::SideGob1, &SideGobInput::Extent>`.
template <class Rec, auto... Path>
constexpr RecordField<Rec> Field(std::string_view member, UnitKind unit, bool inProjectFile = true) {
    using M = std::remove_reference_t<decltype((std::declval<Rec&>().*....*Path))>;
    if constexpr (IsPillarArray<M>::value) {
        using T = typename M::value_type;
        return {member,
                unit,
                PrecisionOf<T>(),
                static_cast<int>(std::tuple_size_v<M>) - 1,
                inProjectFile,
                [](Rec& r, int i) -> FieldAddress { return &(r .* ... .* Path)[static_cast<std::size_t>(i)]; }};
    } else {
        return {member, unit,          PrecisionOf<M>(),
                0,      inProjectFile, [](Rec& r, int) -> FieldAddress { return &(r .* ... .* Path); }};
    }
}

// Calls fn with the field's value in `r` (double&, float& or std::int16_t&; const for a const record).
template <class Rec, class Fn>
decltype(auto) VisitField(const RecordField<Rec>& f, Rec& r, int index, Fn&& fn) {
    return std::visit([&](auto* v) -> decltype(auto) { return fn(*v); }, f.at(r, index));
}
template <class Rec, class Fn>
decltype(auto) VisitField(const RecordField<Rec>& f, const Rec& r, int index, Fn&& fn) {
    return std::visit([&](auto* v) -> decltype(auto) { return fn(std::as_const(*v)); },
                      f.at(const_cast<Rec&>(r), index));
}

// Calls fn(field, index, value) for every value of the table in `r`: index 0 for a scalar,
// 1..min(pillars, last element) for a per-pillar field.
template <class Rec, std::size_t N, class Fn>
void ForEachFieldValue(const std::array<RecordField<Rec>, N>& table, Rec& r, int pillars, Fn&& fn) {
    for (const RecordField<Rec>& f : table) {
        if (!f.PerPillar()) {
            VisitField(f, r, 0, [&](auto& v) { fn(f, 0, v); });
            continue;
        }
        const int last = std::min(pillars, f.lastIndex);
        for (int i = 1; i <= last; ++i) VisitField(f, r, i, [&](auto& v) { fn(f, i, v); });
    }
}

template <class T, std::size_t A, std::size_t B>
constexpr std::array<T, A + B> JoinFields(const std::array<T, A>& a, const std::array<T, B>& b) {
    std::array<T, A + B> out{};
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + A);
    return out;
}

// The row of `member` in a table; a name that is not there stops the compile when asked for
// in a constant expression.
template <class Row, std::size_t N>
constexpr const Row& FieldNamed(const std::array<Row, N>& table, std::string_view member) {
    for (const Row& row : table)
        if (row.member == member) return row;
    throw std::invalid_argument("no such input field");
}

// Units: the English value of one metric unit of a kind, 1 for a unit-free kind, and the
// column of the kind's suffix in UnitLabels() (-1 for a kind without one).
constexpr bool ChangesWithUnits(UnitKind k) {
    return k == UnitKind::Length || k == UnitKind::Stress || k == UnitKind::UnitWeight;
}
constexpr double EnglishPerMetric(UnitKind k) {
    switch (k) {
        case UnitKind::Length: return FtPerM;
        case UnitKind::Stress: return PsiPerMPa;
        case UnitKind::UnitWeight: return PcfPerKNm3;
        default: return 1;
    }
}
constexpr int UnitLabelColumn(UnitKind k) {
    switch (k) {
        case UnitKind::Length: return 0;
        case UnitKind::Stress: return 1;
        case UnitKind::UnitWeight: return 2;
        default: return -1;
    }
}

// --------------------------------------------------------------------------------------------
// The tables

// The fields both method records hold alike. `leftPillarsInFile`: whether the project file
// stores the record's left-pillar rows.
template <class Rec, bool LeftPillarsInFile>
constexpr auto MethodRecordFields() {
    using R = Rec;
    using Left = decltype(R::LeftPillars);
    using U = UnitKind;
    constexpr bool left = LeftPillarsInFile;
    return std::array{
        Field<R, &R::EntryHeight>("EntryHeight", U::Length),
        Field<R, &R::DepthCover>("DepthCover", U::Length),
        Field<R, &R::EntryWidth>("EntryWidth", U::Length),
        Field<R, &R::XcutSpacing>("XcutSpacing", U::Length),
        Field<R, &R::XcutAngle>("XcutAngle", U::Angle),
        Field<R, &R::NumberEntries>("NumberEntries", U::Count),
        Field<R, &R::EntryCenters>("EntryCenters", U::Length),
        Field<R, &R::AdvXcutSpacing>("AdvXcutSpacing", U::Length),
        Field<R, &R::AdvXcutAngles>("AdvXcutAngles", U::Angle),
        Field<R, &R::CoalStrength>("CoalStrength", U::Stress),
        Field<R, &R::UnitWeight>("UnitWeight", U::UnitWeight),
        Field<R, &R::BreadthAMZ>("BreadthAMZ", U::Length),
        Field<R, &R::LoadingCondition>("LoadingCondition", U::Choice),
        Field<R, &R::AutoAMZ>("AutoAMZ", U::Flag),
        Field<R, &R::ArchFactor>("ArchFactor", U::Ratio),
        Field<R, &R::AutoArch>("AutoArch", U::Flag),
        Field<R, &R::Advanced>("Advanced", U::Flag),
        Field<R, &R::MultiSeam>("MultiSeam", U::Flag),
        Field<R, &R::ActiveGob, &ActiveGobInput::Extent>("ActiveGob.Extent", U::Length),
        Field<R, &R::ActiveGob, &ActiveGobInput::AbutmentAngle>("ActiveGob.AbutmentAngle", U::Angle),
        Field<R, &R::SideGob1, &SideGobInput::Extent>("SideGob1.Extent", U::Length),
        Field<R, &R::SideGob1, &SideGobInput::AbutmentAngle>("SideGob1.AbutmentAngle", U::Angle),
        Field<R, &R::SideGob1, &SideGobInput::BarrierWidth>("SideGob1.BarrierWidth", U::Length),
        Field<R, &R::SideGob1, &SideGobInput::SlabCut>("SideGob1.SlabCut", U::Length),
        Field<R, &R::SideGob2, &SideGobInput::Extent>("SideGob2.Extent", U::Length),
        Field<R, &R::SideGob2, &SideGobInput::AbutmentAngle>("SideGob2.AbutmentAngle", U::Angle),
        Field<R, &R::SideGob2, &SideGobInput::BarrierWidth>("SideGob2.BarrierWidth", U::Length),
        Field<R, &R::SideGob2, &SideGobInput::SlabCut>("SideGob2.SlabCut", U::Length),
        Field<R, &R::LeftPillars, &Left::RowA>("LeftPillars.RowA", U::Flag, left),
        Field<R, &R::LeftPillars, &Left::RowB>("LeftPillars.RowB", U::Flag, left),
        Field<R, &R::LeftPillars, &Left::WidthA>("LeftPillars.WidthA", U::Length, left),
        Field<R, &R::LeftPillars, &Left::WidthB>("LeftPillars.WidthB", U::Length, left),
        Field<R, &R::LeftPillars, &Left::PillarLeft>("LeftPillars.PillarLeft", U::Flag, left),
    };
}

inline constexpr auto TorvaRecordFields =
    JoinFields(MethodRecordFields<TORVA_Input, true>(),
               std::array{
                   Field<TORVA_Input, &TORVA_Input::PillarRec>("PillarRec", UnitKind::Flag),
               });

// The gate-entry dialog has no left-pillar rows: the file leaves them out.
inline constexpr auto GafeRecordFields =
    JoinFields(MethodRecordFields<GAFE_Input, false>(),
               std::array{
                   Field<GAFE_Input, &GAFE_Input::RoofTULK>("RoofTULK", UnitKind::Count),
                   Field<GAFE_Input, &GAFE_Input::SuggestedSF>("SuggestedSF", UnitKind::Ratio),
               });

inline constexpr std::array PimoRecordFields = {
    Field<PIMO_Input, &PIMO_Input::Method>("Method", UnitKind::Choice, false),
    Field<PIMO_Input, &PIMO_Input::PrevMining>("PrevMining", UnitKind::Choice),
    Field<PIMO_Input, &PIMO_Input::Vertical>("Vertical", UnitKind::Choice),
    Field<PIMO_Input, &PIMO_Input::Interburden>("Interburden", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::SeamThickness>("SeamThickness", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::GobWidth>("GobWidth", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::RemnantWidth>("RemnantWidth", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::GobWidth1>("GobWidth1", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::GobWidth2>("GobWidth2", UnitKind::Length),
    Field<PIMO_Input, &PIMO_Input::TULK>("TULK", UnitKind::Ratio),
    Field<PIMO_Input, &PIMO_Input::TULKRegion>("TULKRegion", UnitKind::Count),
    Field<PIMO_Input, &PIMO_Input::TULKOption>("TULKOption", UnitKind::Count),
    Field<PIMO_Input, &PIMO_Input::TULKManual>("TULKManual", UnitKind::Flag),
};

// The pillars whose per-pillar values a record holds: one fewer than its entries.
template <class Rec>
int RecordPillars(const Rec& r) {
    if constexpr (requires { r.NumberEntries; }) return r.NumberEntries - 1;
    else return 0;
}

// Scales every value of a record whose unit changes with the system, to English units (times
// the kind's factor) or to metric (divided by it), in double precision and stored back at the
// field's width; `round` then rounds the scaled value before it is stored.
template <class Rec, std::size_t N, class Round>
void ScaleRecordUnits(const std::array<RecordField<Rec>, N>& table, Rec& r, bool toEnglish, Round&& round) {
    ForEachFieldValue(table, r, RecordPillars(r), [&](const RecordField<Rec>& f, int, auto& v) {
        using T = std::remove_reference_t<decltype(v)>;
        if constexpr (std::is_floating_point_v<T>) {
            if (!ChangesWithUnits(f.unit)) return;
            const double factor = EnglishPerMetric(f.unit);
            const double x = static_cast<double>(v);
            v = static_cast<T>(round(f.unit, toEnglish ? x * factor : x / factor));
        }
    });
}

}  // namespace kesp
