// Unit switch of a working copy around a multiple-seam run. The stress engine, the layout grid
// and the interaction model work in feet and psi only, so a metric project's working records are
// converted to English units before the run and back after it; the conversion back also turns
// the engine's results into metric units before the report pages are written. The project copy
// is never touched.
#pragma once

#include "core/records.h"

namespace kesp {

class TORVA_Engine;
class GAFE_Engine;

// The working TORVA record and the TORVA multiple-seam record: metres, MPa and kN/m3 to feet,
// psi and pcf. Angles, flags, counts, the arch factor and the roof ratings are unit-free.
void TORVA_ConvertToEnglish(WorkingCopy& work);
// The same records back to metric units, and every result of the engine's last solve: lengths
// (the depth of cover and the seam height included), areas, strengths, forces and loads per
// unit length. Stability factors, ratios, R-factors, the arch factor and the multiple-seam
// stresses (psi) stay as they are.
void TORVA_ConvertToMetric(WorkingCopy& work, TORVA_Engine& engine);

// The GAFE twins on the working GAFE record and the GAFE multiple-seam record; the conversion
// back also converts the design loadings of the five loading cases (lbf/ft to kN/m).
void GAFE_ConvertToEnglish(WorkingCopy& work);
void GAFE_ConvertToMetric(WorkingCopy& work, GAFE_Engine& engine);

}  // namespace kesp
