// The steps the TORVA and GAFE engines take alike: staging the shared inputs of a working record,
// the checks of the entry centres and crosscuts, clearing the results of an earlier solve, the
// geometry and capacity of the pillar system, and the cumulative stage totals.
#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "engines/pillar_model.h"

namespace kesp {

// Number of pillar rows staged from a record, kept inside the arrays' bounds (1..maxRows) whatever
// the record holds; the checks refuse a count outside them.
int StagedRowCount(std::int16_t numberEntries, int maxRows);

// Stages what both engines take alike from the working record (a TORVA_Input with a model of
// MaxRows rows, or a GAFE_Input with a model of GafeMaxPillars): unit weight, in-situ strength,
// seam height, depth, entry width, crosscuts of every slot, breadth, entry and row counts, entry
// centres and pillar widths, barrier widths, slab cuts, side-row widths and the flags of rows
// left, the entered arch factor and the abutment angles. Rows beyond the panel keep nothing of a
// wider panel staged before. Returns the staged row count.
template <typename Input, int Rows>
int StageSharedInputs(const Input& w, std::int16_t units, std::int16_t gradUnits, PillarSystemModel<Rows>& m,
                      PillarModel& pm);

// The checks of the entry centres and, with crosscuts given row by row, of each row's crosscut
// spacing and angle, for entries 1..NumberEntries - 1. The message of the first failing check, or
// an empty text.
template <typename Input>
std::string EntryGeometryError(const Input& w, bool advanced);

// Every result of an earlier solve goes, so that nothing of it can be read as this one's. The
// staged inputs stay.
template <int Rows>
void ClearSolveResults(PillarSystemModel<Rows>& m, PillarModel& pm);

// System area, the plan geometry of every row's pillar and the extraction ratio of the system,
// then each row's strength, load-bearing capacity and the capacity of the system. Returns the
// capacity of each row over the breadth of the system.
template <int Rows>
Arr1<double, Rows> CalcPillarSystem(PillarSystemModel<Rows>& m, PillarModel& pm);

// Cumulative totals of the loading stages 1..lc of phase p: the first stage's load and the front
// abutment scaled by the arch factor, then each side stage with its remnant transfer scaled and
// its barrier transfer added.
template <int Rows>
void CalcStageTotals(PillarSystemModel<Rows>& m, int p, int lc, double firstStageLoad);

}  // namespace kesp
