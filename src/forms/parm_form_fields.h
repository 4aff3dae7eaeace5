// The fields both parameter forms share with their records: the Development and Defaults tabs
// (pillar-system geometry, per-pillar spacing, loading parameters, breadth and arch factor) and
// the previous seam's layout on the Multiple Seam tab. The room-and-pillar and gate-entry forms
// name these fields alike, as do their input records; each form adds its own fields around them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/records.h"
#include "forms/form_numbers.h"

namespace kesp::parm_fields {

// A check box shows any non-zero flag as ticked.
inline std::int16_t CheckOf(std::int16_t field) { return field != 0 ? 1 : 0; }

inline std::int16_t Clamp16(std::int16_t v, std::int16_t lo, std::int16_t hi) {
    return std::clamp<std::int16_t>(v, lo, hi);
}

// Number of pillars whose per-pillar fields a number of entries covers (at most `Pillars`).
template <int Pillars>
int PillarsOf(double entries) {
    return std::clamp(ToI2(entries) - 1, 0, Pillars);
}

// Development and Defaults fields from the record; `entries` is the stored number of entries
// already brought into the form's range.
template <class Form, class Record>
void LoadDevelopment(Form& f, const Record& r, std::int16_t entries) {
    f.txtEntryHeight = ShowR8(r.EntryHeight);
    f.txtDepthCover = ShowR8(r.DepthCover);
    f.txtXcutAngle = ShowR8(r.XcutAngle);
    f.txtEntryWidth = ShowR8(r.EntryWidth);
    f.txtXcutSpacing = ShowR8(r.XcutSpacing);
    f.txtNumberEntries = ShowI2(entries);
    f.chkAdvanced = CheckOf(r.Advanced);
    f.chkMultiple = CheckOf(r.MultiSeam);
    f.txtCoalStrength = ShowTwoDecimals(r.CoalStrength);
    f.txtUnitWeight = ShowTwoDecimals(r.UnitWeight);
    f.txtBreadthAMZ = ShowR8(r.BreadthAMZ);
    f.chkAMZ = CheckOf(r.AutoAMZ);
    f.txtArchFactor = ShowR4(r.ArchFactor);
    f.chkArch = CheckOf(r.AutoArch);
    for (int i = 1; i <= entries - 1; ++i) {
        f.txtEntryCenters[i] = ShowR8(r.EntryCenters[i]);
        f.txtAdvXcutSpacing[i] = ShowR8(r.AdvXcutSpacing[i]);
        f.txtAdvXcutAngles[i] = ShowR8(r.AdvXcutAngles[i]);
    }
}

// Development and Defaults fields into the record; per-pillar fields for the pillars the form's
// number of entries covers.
template <int Pillars, class Form, class Record>
void WriteDevelopment(const Form& f, Record& r) {
    r.EntryHeight = BoxValue(f.txtEntryHeight);
    r.DepthCover = BoxValue(f.txtDepthCover);
    r.XcutAngle = BoxValue(f.txtXcutAngle);
    r.EntryWidth = BoxValue(f.txtEntryWidth);
    r.XcutSpacing = BoxValue(f.txtXcutSpacing);
    r.NumberEntries = ToI2(BoxValue(f.txtNumberEntries));
    r.Advanced = f.chkAdvanced;
    r.MultiSeam = f.chkMultiple;
    const int pillars = PillarsOf<Pillars>(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i) {
        r.EntryCenters[i] = BoxValue(f.txtEntryCenters[i]);
        r.AdvXcutSpacing[i] = BoxValue(f.txtAdvXcutSpacing[i]);
        r.AdvXcutAngles[i] = BoxValue(f.txtAdvXcutAngles[i]);
    }
    r.CoalStrength = BoxValue(f.txtCoalStrength);
    r.UnitWeight = BoxValue(f.txtUnitWeight);
    r.BreadthAMZ = BoxValue(f.txtBreadthAMZ);
    r.ArchFactor = ToR4(BoxValue(f.txtArchFactor));
    r.AutoAMZ = f.chkAMZ;
    r.AutoArch = f.chkArch;
}

// True when a Development or Defaults box differs from the record at the field's stored
// precision; per-pillar boxes for the pillars the stored number of entries covers.
template <int Pillars, class Form, class Record>
bool DevelopmentChanged(const Form& f, const Record& r) {
    if (DiffR8(f.txtEntryHeight, r.EntryHeight) || DiffR8(f.txtDepthCover, r.DepthCover) ||
        DiffR8(f.txtXcutAngle, r.XcutAngle) || DiffR8(f.txtEntryWidth, r.EntryWidth) ||
        DiffR8(f.txtXcutSpacing, r.XcutSpacing) || DiffI2(f.txtNumberEntries, r.NumberEntries) ||
        f.chkAdvanced != r.Advanced || f.chkMultiple != r.MultiSeam)
        return true;
    const int pillars = PillarsOf<Pillars>(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i)
        if (DiffR8(f.txtEntryCenters[i], r.EntryCenters[i]) ||
            DiffR8(f.txtAdvXcutSpacing[i], r.AdvXcutSpacing[i]) ||
            DiffR8(f.txtAdvXcutAngles[i], r.AdvXcutAngles[i]))
            return true;
    return DiffR8(f.txtCoalStrength, r.CoalStrength) || DiffR8(f.txtUnitWeight, r.UnitWeight) ||
           DiffR8(f.txtBreadthAMZ, r.BreadthAMZ) || f.chkAMZ != r.AutoAMZ || f.chkArch != r.AutoArch ||
           DiffR4(f.txtArchFactor, r.ArchFactor);
}

// The previous seam's layout, position and widths and the hidden rating-region boxes.
template <class Form>
void LoadPimoLayout(Form& f, const PIMO_Input& m) {
    f.optPrevMining = Clamp16(m.PrevMining, 0, 1);
    f.optVertical = Clamp16(m.Vertical, 0, 1);
    f.txtInter = ShowR4(m.Interburden);
    f.txtSeam = ShowR4(m.SeamThickness);
    f.txtGobWidth = ShowR4(m.GobWidth);
    f.txtRemnant = ShowR4(m.RemnantWidth);
    f.txtGobWidth1 = ShowR4(m.GobWidth1);
    f.txtGobWidth2 = ShowR4(m.GobWidth2);
    f.txtRegion = ShowI2(m.TULKRegion);
    f.txtOption = ShowI2(m.TULKOption);
}

// The layout, position and widths (the rating fields are each form's own).
template <class Form>
void WritePimoLayout(const Form& f, PIMO_Input& m) {
    m.PrevMining = f.optPrevMining;
    m.Vertical = f.optVertical;
    m.Interburden = ToR4(BoxValue(f.txtInter));
    m.SeamThickness = ToR4(BoxValue(f.txtSeam));
    m.GobWidth = ToR4(BoxValue(f.txtGobWidth));
    m.RemnantWidth = ToR4(BoxValue(f.txtRemnant));
    m.GobWidth1 = ToR4(BoxValue(f.txtGobWidth1));
    m.GobWidth2 = ToR4(BoxValue(f.txtGobWidth2));
}

template <class Form>
bool PimoLayoutChanged(const Form& f, const PIMO_Input& m) {
    return f.optPrevMining != m.PrevMining || f.optVertical != m.Vertical || DiffR4(f.txtInter, m.Interburden) ||
           DiffR4(f.txtSeam, m.SeamThickness) || DiffR4(f.txtGobWidth, m.GobWidth) ||
           DiffR4(f.txtRemnant, m.RemnantWidth) || DiffR4(f.txtGobWidth1, m.GobWidth1) ||
           DiffR4(f.txtGobWidth2, m.GobWidth2);
}

}  // namespace kesp::parm_fields
