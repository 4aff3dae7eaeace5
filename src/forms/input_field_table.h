// The window-facing side of the input fields: for each field of a record table
// (core/input_fields.h) the control that shows it, the form member that holds the control's
// value, the caption of its unit label, its echo label and its import columns. The forms'
// load, save and change test, the unit-label captions, the echo and the imports walk these rows.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/input_fields.h"
#include "core/records.h"
#include "forms/form_numbers.h"
#include "forms/gafe_form.h"
#include "forms/torva_form.h"

namespace kesp {

enum class ControlKind {
    Box,     // a text box: the form holds its text
    Check,   // a check box: 0 / 1
    Option,  // an option group: the chosen index
};

using FormAddress = std::variant<std::string*, std::int16_t*>;

template <class Form, class Rec>
struct FormField {
    RecordField<Rec> record;
    ControlKind kind;
    std::string_view control;  // the control's objectName (per-pillar controls carry an index)
    FormAddress (*at)(Form&, int index);
    bool twoDecimals = false;     // a box shown in the two-decimal form
    std::int16_t lastChoice = 0;  // an option group's last index
    std::string_view unitLabel{};  // the label that carries the unit, and its caption before it
    std::string_view caption{};
    std::string_view echo{};      // the echo's label (a per-pillar line adds " #<pillar>")
    int csvColumn = 0;            // the column of the case file (batch), 0 for none
    int workbookColumn = 0;       // the column of the workbook's "Cases" sheet, 0 for none

    constexpr FormField Unit(std::string_view label, std::string_view text) const {
        FormField f = *this;
        f.unitLabel = label;
        f.caption = text;
        return f;
    }
    constexpr FormField Echo(std::string_view label) const {
        FormField f = *this;
        f.echo = label;
        return f;
    }
    constexpr FormField Columns(int csv, int workbook) const {
        FormField f = *this;
        f.csvColumn = csv;
        f.workbookColumn = workbook;
        return f;
    }
    constexpr FormField TwoDecimals() const {
        FormField f = *this;
        f.twoDecimals = true;
        return f;
    }
};

template <class Rec>
constexpr const auto& RecordFieldsOf() {
    if constexpr (std::is_same_v<Rec, TORVA_Input>) return TorvaRecordFields;
    else if constexpr (std::is_same_v<Rec, GAFE_Input>) return GafeRecordFields;
    else return PimoRecordFields;
}

// The row of record member `member` shown by the control (or control array) `FormMember`.
template <class Form, class Rec, auto FormMember>
constexpr FormField<Form, Rec> Control(std::string_view member, ControlKind kind, std::string_view control,
                                       std::int16_t lastChoice = 0) {
    using M = std::remove_reference_t<decltype(std::declval<Form&>().*FormMember)>;
    FormField<Form, Rec> f{FieldNamed(RecordFieldsOf<Rec>(), member), kind, control, nullptr};
    if constexpr (IsPillarArray<M>::value)
        f.at = [](Form& form, int i) -> FormAddress { return &(form.*FormMember)[static_cast<std::size_t>(i)]; };
    else
        f.at = [](Form& form, int) -> FormAddress { return &(form.*FormMember); };
    f.lastChoice = lastChoice;
    return f;
}

template <class Form, class Rec, auto M>
constexpr FormField<Form, Rec> Box(std::string_view member, std::string_view control) {
    return Control<Form, Rec, M>(member, ControlKind::Box, control);
}
template <class Form, class Rec, auto M>
constexpr FormField<Form, Rec> Check(std::string_view member, std::string_view control) {
    return Control<Form, Rec, M>(member, ControlKind::Check, control);
}
template <class Form, class Rec, auto M>
constexpr FormField<Form, Rec> Option(std::string_view member, std::string_view control, std::int16_t last) {
    return Control<Form, Rec, M>(member, ControlKind::Option, control, last);
}

// --------------------------------------------------------------------------------------------
// The tables

// The Development and Defaults tabs, alike in both parameter forms.
template <class Form, class Rec>
constexpr auto DevelopmentFormFields() {
    using F = Form;
    return std::array{
        Box<F, Rec, &F::txtEntryHeight>("EntryHeight", "txtEntryHeight")
            .Unit("Label1", "Entry height").Echo("Entry Height").Columns(4, 4),
        Box<F, Rec, &F::txtDepthCover>("DepthCover", "txtDepthCover")
            .Unit("Label2", "Depth of cover").Echo("Depth of Cover").Columns(5, 5),
        Box<F, Rec, &F::txtXcutAngle>("XcutAngle", "txtXcutAngle").Echo("Crosscut Angle").Columns(8, 8),
        Box<F, Rec, &F::txtEntryWidth>("EntryWidth", "txtEntryWidth")
            .Unit("Label4", "Entry width").Echo("Entry Width").Columns(6, 6),
        Box<F, Rec, &F::txtXcutSpacing>("XcutSpacing", "txtXcutSpacing")
            .Unit("lblXcutSpacingA", "Crosscut spacing").Echo("Crosscut Spacing").Columns(7, 7),
        Box<F, Rec, &F::txtNumberEntries>("NumberEntries", "txtNumberEntries").Echo("Number of Entries").Columns(9, 0),
        Check<F, Rec, &F::chkAdvanced>("Advanced", "chkAdvanced").Echo("Advanced Geometry Mode"),
        Check<F, Rec, &F::chkMultiple>("MultiSeam", "chkMultiple").Columns(39, 0),
        Box<F, Rec, &F::txtEntryCenters>("EntryCenters", "txtEntryCenters")
            .Echo("Center to Center Distance").Columns(10, 10),
        Box<F, Rec, &F::txtAdvXcutSpacing>("AdvXcutSpacing", "txtAdvXcutSpacing").Echo("Advanced Crosscut Spacing"),
        Box<F, Rec, &F::txtAdvXcutAngles>("AdvXcutAngles", "txtAdvXcutAngles").Echo("Advanced Crosscut Angle"),
        Box<F, Rec, &F::txtCoalStrength>("CoalStrength", "txtCoalStrength")
            .TwoDecimals().Unit("Label7", "In situ coal strength").Echo("In Situ Coal Strength").Columns(30, 32),
        Box<F, Rec, &F::txtUnitWeight>("UnitWeight", "txtUnitWeight")
            .TwoDecimals().Unit("Label8", "Overburden unit weight").Echo("Unit Weight of Overburden").Columns(31, 33),
        Box<F, Rec, &F::txtBreadthAMZ>("BreadthAMZ", "txtBreadthAMZ")
            .Unit("label9", "Breadth of AMZ").Echo("Breadth of Pillar System").Columns(0, 20),
        Check<F, Rec, &F::chkAMZ>("AutoAMZ", "chkAMZ").Echo("Breadth of Pillar System Mode"),
        Box<F, Rec, &F::txtArchFactor>("ArchFactor", "txtArchFactor").Echo("Pressure Arch Factor"),
        Check<F, Rec, &F::chkArch>("AutoArch", "chkArch").Echo("Pressure Arch Factor Mode"),
    };
}

// The room-and-pillar form: Development, Defaults and Retreat.
inline constexpr auto TorvaFormFields = [] {
    using F = TorvaForm;
    using R = TORVA_Input;
    return JoinFields(DevelopmentFormFields<F, R>(), std::array{
        Check<F, R, &F::chkPillarRec>("PillarRec", "chkPillarRec").Columns(38, 0),
        Option<F, R, &F::optAnal>("LoadingCondition", "optAnal", 3),
        Box<F, R, &F::txtExtentActiveGob>("ActiveGob.Extent", "txtExtentActiveGob")
            .Unit("lblExtActive", "Extent of active gob").Echo("Extent of Active Gob").Columns(20, 22),
        Box<F, R, &F::txtAbutmentAngleActiveGob>("ActiveGob.AbutmentAngle", "txtAbutmentAngleActiveGob")
            .Echo("Abutment Angle of Active Gob").Columns(27, 29),
        Box<F, R, &F::txtExtentFirstGob>("SideGob1.Extent", "txtExtentFirstGob")
            .Unit("Label16", "Extent of first side gob").Echo("Extent of First Gob").Columns(21, 23),
        Box<F, R, &F::txtAbutmentAngleFirstGob>("SideGob1.AbutmentAngle", "txtAbutmentAngleFirstGob")
            .Echo("Abutment Angle of First Gob").Columns(28, 30),
        Box<F, R, &F::txtBarrierFirstGob>("SideGob1.BarrierWidth", "txtBarrierFirstGob")
            .Unit("Label18", "Barrier pillar width for first side gob").Echo("Barrier Pillar Width of First Gob")
            .Columns(23, 25),
        Box<F, R, &F::txtSlabcutFirstGob>("SideGob1.SlabCut", "txtSlabcutFirstGob")
            .Unit("lblSlabcutFirstGob", "Depth of slab cut in barrier pillar")
            .Echo("Depth of Slab Cut in Barrier Pillar of First Gob").Columns(25, 27),
        Box<F, R, &F::txtExtentSecondGob>("SideGob2.Extent", "txtExtentSecondGob")
            .Unit("Label26", "Extent of second side gob").Echo("Extent of Second Gob").Columns(22, 24),
        Box<F, R, &F::txtAbutmentAngleSecondGob>("SideGob2.AbutmentAngle", "txtAbutmentAngleSecondGob")
            .Echo("Abutment Angle of Second Gob").Columns(29, 31),
        Box<F, R, &F::txtBarrierSecondGob>("SideGob2.BarrierWidth", "txtBarrierSecondGob")
            .Unit("Label28", "Barrier pillar width for second side gob").Echo("Barrier Pillar Width of Second Gob")
            .Columns(24, 26),
        Box<F, R, &F::txtSlabcutSecondGob>("SideGob2.SlabCut", "txtSlabcutSecondGob")
            .Unit("lblSlabcutSecondGob", "Depth of slab cut in barrier pillar")
            .Echo("Depth of Slab Cut in Barrier Pillar of Second Gob").Columns(26, 28),
        Check<F, R, &F::chkRowA>("LeftPillars.RowA", "chkRowA").Echo("Leave Pillar Row 'A' in Place"),
        Check<F, R, &F::chkRowB>("LeftPillars.RowB", "chkRowB").Echo("Leave Pillar Row 'B' in Place"),
        Box<F, R, &F::txtWidthA>("LeftPillars.WidthA", "txtWidthA")
            .Unit("lblwidRowA", "Rib-to-Rib Width of row A").Echo("Rib-to-Rib Width of Pillars in Row 'A'"),
        Box<F, R, &F::txtWidthB>("LeftPillars.WidthB", "txtWidthB")
            .Unit("lblwidRowB", "Rib-to-Rib Width of row B").Echo("Rib-to-Rib Width of Pillars in Row 'B'"),
        Check<F, R, &F::chkPillarLeft>("LeftPillars.PillarLeft", "chkPillarLeft").Echo("Leave Pillar Row"),
    });
}();

// The gate-entry form's Development and Defaults tabs with its two rating boxes of its own.
// The gate-road rating box shows the multiple-seam rating when the form is loaded.
inline constexpr auto GafeFormFields = [] {
    using F = GafeForm;
    using R = GAFE_Input;
    return JoinFields(DevelopmentFormFields<F, R>(), std::array{
        Box<F, R, &F::txtTULK1>("RoofTULK", "txtTULK1").Echo("TULK"),
        Box<F, R, &F::txtSF>("SuggestedSF", "txtSF"),
    });
}();

// The gate-entry form's Longwall Retreat tab: the two panels.
inline constexpr std::array GafeLongwallFormFields = {
    Box<GafeForm, GAFE_Input, &GafeForm::txtExtentFirstGob>("SideGob1.Extent", "txtExtentFirstGob")
        .Unit("lblExtentFirstGob", "First panel width").Echo("Width of First Panel"),
    Box<GafeForm, GAFE_Input, &GafeForm::txtAbutmentAngleFirstGob>("SideGob1.AbutmentAngle", "txtAbutmentAngleFirstGob")
        .Echo("Abutment Angle of First Panel"),
    Box<GafeForm, GAFE_Input, &GafeForm::txtExtentSecondGob>("SideGob2.Extent", "txtExtentSecondGob")
        .Unit("lblExtentSecondGob", "Second panel width").Echo("Width of Second Panel"),
    Box<GafeForm, GAFE_Input, &GafeForm::txtAbutmentAngleSecondGob>("SideGob2.AbutmentAngle",
                                                                    "txtAbutmentAngleSecondGob")
        .Echo("Abutment Angle of Second Panel"),
};

// The previous seam's layout on the Multiple Seam tab, alike in both forms.
template <class Form>
constexpr auto PimoLayoutFormFields() {
    using F = Form;
    using R = PIMO_Input;
    return std::array{
        Option<F, R, &F::optPrevMining>("PrevMining", "optPrevMining", 1).Echo("Previous Mining").Columns(35, 0),
        Option<F, R, &F::optVertical>("Vertical", "optVertical", 1).Echo("Vertical Position").Columns(33, 0),
        Box<F, R, &F::txtInter>("Interburden", "txtInter")
            .Unit("lblInter", "Interburden thickness").Echo("Interburden Thickness").Columns(32, 0),
        Box<F, R, &F::txtSeam>("SeamThickness", "txtSeam")
            .Unit("lblSeam", "Seam thickness").Echo("Seam Thickness").Columns(44, 0),
        Box<F, R, &F::txtGobWidth>("GobWidth", "txtGobWidth")
            .Unit("lblGobWidth", "Width of gob").Echo("Width of Gob").Columns(40, 0),
        Box<F, R, &F::txtRemnant>("RemnantWidth", "txtRemnant")
            .Unit("lblRemnant", "Width of remnant").Echo("Width of Remnant").Columns(41, 0),
        Box<F, R, &F::txtGobWidth1>("GobWidth1", "txtGobWidth1")
            .Unit("lblGobWidth1", "Width of gob 1").Echo("Width of Gob 1").Columns(42, 0),
        Box<F, R, &F::txtGobWidth2>("GobWidth2", "txtGobWidth2")
            .Unit("lblGobWidth2", "Width of gob 2").Echo("Width of Gob 2").Columns(43, 0),
    };
}

// The hidden rating-region boxes of the Multiple Seam tab.
template <class Form>
constexpr auto PimoRegionFormFields() {
    using F = Form;
    using R = PIMO_Input;
    return std::array{
        Box<F, R, &F::txtRegion>("TULKRegion", "txtRegion"),
        Box<F, R, &F::txtOption>("TULKOption", "txtOption"),
    };
}

// The room-and-pillar form's Multiple Seam tab. The gate-entry form mirrors its rating and its
// manual box on two tabs, so it moves them itself.
inline constexpr auto TorvaPimoFormFields = JoinFields(
    JoinFields(PimoLayoutFormFields<TorvaForm>(), PimoRegionFormFields<TorvaForm>()),
    std::array{
        Box<TorvaForm, PIMO_Input, &TorvaForm::txtTULK>("TULK", "txtTULK").Echo("TULK").Columns(36, 0),
        Check<TorvaForm, PIMO_Input, &TorvaForm::chkTULKManual1>("TULKManual", "chkTULKManual1"),
    });

// The row of a record member in a table.
template <class Row, std::size_t N>
constexpr const Row& RowOf(const std::array<Row, N>& table, std::string_view member) {
    for (const Row& row : table)
        if (row.record.member == member) return row;
    throw std::invalid_argument("no such input field");
}

// The caption of a unit label without its unit (the dialogs add the unit of the project when
// they load it); empty for a label no row names.
constexpr std::string_view UnitLabelCaption(std::string_view label) {
    std::string_view found;
    const auto look = [&](const auto& rows) {
        for (const auto& row : rows)
            if (row.unitLabel == label) found = row.caption;
    };
    look(TorvaFormFields);
    look(GafeFormFields);
    look(GafeLongwallFormFields);
    look(TorvaPimoFormFields);
    return found;
}

// --------------------------------------------------------------------------------------------
// Moving values between a form and a record

namespace form_fields_detail {

template <class Form, class Rec>
FormAddress FormAt(const FormField<Form, Rec>& row, const Form& f, int i) {
    return row.at(const_cast<Form&>(f), i);
}

// Calls fn(index) for each value of a row: 0 for a scalar, 1..pillars for a per-pillar row.
template <class Row, class Fn>
void ForEachIndex(const Row& row, int pillars, Fn&& fn) {
    if (!row.record.PerPillar()) {
        fn(0);
        return;
    }
    for (int i = 1; i <= std::min(pillars, row.record.lastIndex); ++i) fn(i);
}

}  // namespace form_fields_detail

// The control's value of a record value: a box shows the value at its width (or with two
// decimals), a check box shows any non-zero flag as ticked, an option group an index kept in
// its range.
template <class Form, class Rec, std::size_t N>
void LoadFormFields(const std::array<FormField<Form, Rec>, N>& rows, Form& f, const Rec& r, int pillars) {
    for (const auto& row : rows)
        form_fields_detail::ForEachIndex(row, pillars, [&](int i) {
            VisitField(row.record, r, i, [&](const auto& v) {
                using T = std::remove_cvref_t<decltype(v)>;
                const FormAddress to = row.at(f, i);
                if (row.kind != ControlKind::Box) {
                    if constexpr (std::is_same_v<T, std::int16_t>)
                        *std::get<std::int16_t*>(to) = row.kind == ControlKind::Check
                                                           ? std::int16_t(v != 0 ? 1 : 0)
                                                           : std::clamp<std::int16_t>(v, 0, row.lastChoice);
                    return;
                }
                std::string& text = *std::get<std::string*>(to);
                if (row.twoDecimals) text = ShowTwoDecimals(static_cast<double>(v));
                else if constexpr (std::is_same_v<T, double>) text = ShowR8(v);
                else if constexpr (std::is_same_v<T, float>) text = ShowR4(v);
                else text = ShowI2(v);
            });
        });
}

// The record's values from the controls: a box's value stored at the field's width, a check
// box or an option group as it stands. Per-pillar values for the pillars that `pillarsOf` gives
// for the record once its other values are written.
template <class Form, class Rec, std::size_t N, class PillarsOf>
void WriteFormFields(const std::array<FormField<Form, Rec>, N>& rows, const Form& f, Rec& r, PillarsOf&& pillarsOf) {
    const auto write = [&](const FormField<Form, Rec>& row, int i) {
        const FormAddress from = form_fields_detail::FormAt(row, f, i);
        VisitField(row.record, r, i, [&](auto& v) {
            using T = std::remove_reference_t<decltype(v)>;
            if (row.kind != ControlKind::Box) {
                if constexpr (std::is_same_v<T, std::int16_t>) v = *std::get<std::int16_t*>(from);
                return;
            }
            const double value = BoxValue(*std::get<std::string*>(from));
            if constexpr (std::is_same_v<T, double>) v = value;
            else if constexpr (std::is_same_v<T, float>) v = ToR4(value);
            else v = ToI2(value);
        });
    };
    for (const auto& row : rows)
        if (!row.record.PerPillar()) write(row, 0);
    const int pillars = pillarsOf(std::as_const(r));
    for (const auto& row : rows)
        if (row.record.PerPillar()) form_fields_detail::ForEachIndex(row, pillars, [&](int i) { write(row, i); });
}

// True when a control differs from the record: a box compared numerically at the field's width,
// a check box or option group by its value.
template <class Form, class Rec, std::size_t N>
bool FormFieldsChanged(const std::array<FormField<Form, Rec>, N>& rows, const Form& f, const Rec& r, int pillars) {
    bool changed = false;
    for (const auto& row : rows)
        form_fields_detail::ForEachIndex(row, pillars, [&](int i) {
            if (changed) return;
            const FormAddress from = form_fields_detail::FormAt(row, f, i);
            changed = VisitField(row.record, r, i, [&](const auto& v) {
                using T = std::remove_cvref_t<decltype(v)>;
                if (row.kind != ControlKind::Box) return static_cast<double>(*std::get<std::int16_t*>(from)) != v;
                const std::string& text = *std::get<std::string*>(from);
                if constexpr (std::is_same_v<T, double>) return DiffR8(text, v);
                else if constexpr (std::is_same_v<T, float>) return DiffR4(text, v);
                else return DiffI2(text, v);
            });
        });
    return changed;
}

// The captions of the labels that carry a unit: (label name, caption and the unit's suffix).
template <class Form, class Rec, std::size_t N>
void AppendUnitLabelCaptions(const std::array<FormField<Form, Rec>, N>& rows, std::int16_t units,
                             std::vector<std::pair<std::string, std::string>>& out) {
    const int u = std::clamp<int>(units, 0, 1);
    for (const auto& row : rows)
        if (!row.unitLabel.empty())
            out.emplace_back(std::string(row.unitLabel),
                             std::string(row.caption) + UnitLabels()[u][UnitLabelColumn(row.record.unit)]);
}

// Fills a record from one case of a table of cases, in the order of the rows. A row with a
// column (`column(row)`, 0 for none) takes its value from there: `number(column)`, a 4-byte field
// the nearest float to it, a 16-bit field `whole(column)`; a per-pillar row reads consecutive
// columns for pillarsOf(r) pillars, asked when the row is reached. A row without a column goes to
// `other(member)`, which fills it or leaves it as it is.
template <class Form, class Rec, std::size_t N, class Column, class Pillars, class Number, class Whole, class Other>
void ImportColumns(const std::array<FormField<Form, Rec>, N>& rows, Column&& column, Rec& r, Pillars&& pillarsOf,
                   Number&& number, Whole&& whole, Other&& other) {
    for (const auto& row : rows) {
        const int first = column(row);
        if (first == 0) {
            other(row.record.member);
            continue;
        }
        const int pillars = row.record.PerPillar() ? pillarsOf(std::as_const(r)) : 0;
        form_fields_detail::ForEachIndex(row, pillars, [&](int i) {
            const int c = first + std::max(i, 1) - 1;
            VisitField(row.record, r, i, [&](auto& v) {
                using T = std::remove_reference_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int16_t>) v = whole(c);
                else v = static_cast<T>(number(c));
            });
        });
    }
}

}  // namespace kesp
