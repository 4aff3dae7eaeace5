// Moving the values both parameter dialogs share between their controls and their forms.
#pragma once

#include <QComboBox>
#include <QRadioButton>

#include "input/ControlValues.h"
#include "input/ParmDialogFrame.h"

namespace kesp {

namespace parm_values_detail {

// Converts the field name from UTF-8 into a QString and looks up the control with that name and
// index. qobject_cast gives null when that control is not a W, and every caller below uses the
// result at once.
template <class W>
W* FieldControl(const ParmDialogFrame& d, std::string_view name, int index) {
    return qobject_cast<W*>(d.Control(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), index));
}

// Per-pillar rows run up to the smaller of the dialog's pillar count and the record's own
// lastIndex; other rows have only index 0. For example, with 3 pillars and a lastIndex of 5 this
// returns 3, so the callers visit indices 1 to 3.
template <class Row>
int LastIndex(const Row& row, int pillars) {
    return row.record.PerPillar() ? std::min(pillars, row.record.lastIndex) : 0;
}

}  // namespace parm_values_detail

// For each row, per-pillar fields are visited at indices 1..last and plain fields at index 0 only.
// row.at gives the form member as a FormAddress, and row.kind picks the alternative to read.
// std::get throws bad_variant_access if that alternative is not the one held.
template <class Form, class Rec, std::size_t N>
void ParmDialogFrame::ReadFieldValues(const std::array<FormField<Form, Rec>, N>& rows, Form& f, int pillars) const {
    using parm_values_detail::FieldControl;
    for (const auto& row : rows) {
        const int last = parm_values_detail::LastIndex(row, pillars);
        for (int i = row.record.PerPillar() ? 1 : 0; i <= last; ++i) {
            const FormAddress to = row.at(f, i);
            switch (row.kind) {
                case ControlKind::Box:
                    *std::get<std::string*>(to) = S(FieldControl<QLineEdit>(*this, row.control, i)->text());
                    break;
                case ControlKind::Check:
                    *std::get<std::int16_t*>(to) = CheckValue(FieldControl<QCheckBox>(*this, row.control, i));
                    break;
                case ControlKind::Option: {
                    // The radio buttons are indexed by choice, not by i. The last checked button
                    // from 0 to lastChoice wins, and 0 is stored when none is checked.
                    std::int16_t chosen = 0;
                    for (std::int16_t k = 0; k <= row.lastChoice; ++k)
                        if (FieldControl<QRadioButton>(*this, row.control, k)->isChecked()) chosen = k;
                    *std::get<std::int16_t*>(to) = chosen;
                    break;
                }
            }
        }
    }
}

// This is the reverse of ReadFieldValues and visits the same indices. row.at takes a non-const
// Form, so f is cast, but it is only read through the address.
template <class Form, class Rec, std::size_t N>
void ParmDialogFrame::WriteFieldValues(const std::array<FormField<Form, Rec>, N>& rows, const Form& f,
                                       int pillars) const {
    using parm_values_detail::FieldControl;
    for (const auto& row : rows) {
        const int last = parm_values_detail::LastIndex(row, pillars);
        for (int i = row.record.PerPillar() ? 1 : 0; i <= last; ++i) {
            const FormAddress from = row.at(const_cast<Form&>(f), i);
            switch (row.kind) {
                case ControlKind::Box:
                    SetText(FieldControl<QLineEdit>(*this, row.control, i), *std::get<std::string*>(from));
                    break;
                case ControlKind::Check:
                    SetCheck(FieldControl<QCheckBox>(*this, row.control, i), *std::get<std::int16_t*>(from));
                    break;
                case ControlKind::Option: {
                    const std::int16_t chosen = *std::get<std::int16_t*>(from);
                    // A stored choice outside 0..lastChoice leaves every button of the group as it
                    // is.
                    if (chosen < 0 || chosen > row.lastChoice) break;
                    auto* button = FieldControl<QRadioButton>(*this, row.control, chosen);
                    if (!button->isChecked()) button->setChecked(true);
                    break;
                }
            }
        }
    }
}

// Reads the development values that are not in the row tables. Combo1 is not read back here.
template <class Form>
void ParmDialogFrame::ReadDevelopmentExtras(const DevelopmentControls& c, Form& f) {
    f.chkEqualCenters = CheckValue(c.chkEqualCenters);
    f.chkEqualSpacing = CheckValue(c.chkEqualSpacing);
    f.chkEqualAngles = CheckValue(c.chkEqualAngles);
    f.Text10 = S(c.Text10->text());
}

template <class Form>
void ParmDialogFrame::WriteDevelopmentExtras(const DevelopmentControls& c, const Form& f) {
    // findText gives -1 when the combo has no such text; the current selection then stays.
    // setCurrentIndex is called only when the index actually changes.
    const int index = c.Combo1->findText(Q(f.txtNumberEntries));
    if (index >= 0 && index != c.Combo1->currentIndex()) c.Combo1->setCurrentIndex(index);
    SetCheck(c.chkEqualCenters, f.chkEqualCenters);
    SetCheck(c.chkEqualSpacing, f.chkEqualSpacing);
    SetCheck(c.chkEqualAngles, f.chkEqualAngles);
    SetText(c.Text10, f.Text10);
}

}  // namespace kesp
