// The plan of a pillar layout as coordinates: the outline of every panel pillar, the pillars left
// beside the side gobs (rows A and B), the side gobs and barrier pillars with their slab cuts, the
// positions of the dimension lines and the square drawing area. One implementation serves both
// methods; what differs between them is held in `PlanMethodRules`.
//
// Coordinates are in the project's length unit. x runs across the entries, growing with the entry
// number; y runs along the entries and points up. Corners of a pillar: 1 bottom-left,
// 2 bottom-right, 3 top-right, 4 top-left.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

namespace kesp {

struct ProgramOptions;

enum class PlanMethod { TORVA, GAFE };

constexpr int PlanMaxEntries = 11;
constexpr int PlanMaxRows = PlanMaxEntries - 1;
// Pillars per row whose outlines are computed (positions 1 to 6, bottom to top).
constexpr int PlanPositions = 6;

// Side objects around the panel.
namespace PlanObject {
constexpr int FirstGob = 1;       // left of the panel
constexpr int FirstBarrier = 2;   // next to entry 1
constexpr int SecondBarrier = 3;  // next to entry n
constexpr int SecondGob = 4;      // right of the panel
}  // namespace PlanObject

struct PlanPoint {
    float x = 0;
    float y = 0;
    bool operator==(const PlanPoint&) const = default;
};

// What the plan reads of a working record, the same for both methods. Row arrays are 1-based.
struct PlanInput {
    PlanMethod method = PlanMethod::TORVA;
    int entries = 0;                        // n
    float entryWidth = 0;                   // We (crosscuts are as wide)
    float xcutSpacing = 0;                  // the record's uniform crosscut spacing
    Arr1<float, PlanMaxRows> centers{};     // C(k): centre distance of the entries beside row k
    Arr1<float, PlanMaxRows> rowSpacing{};  // Cs(k)
    Arr1<float, PlanMaxRows> rowAngle{};    // a(k), degrees
    Arr1<bool, PlanMaxRows> squareRow{};    // the record's own angle of the row is exactly 90
    std::int16_t loadingCondition = 0;      // 0 development .. 3 two side gobs
    double activeGobExtent = 0;
    double extent1 = 0, extent2 = 0;       // side gob extents E1, E2
    float barrier1 = 0, barrier2 = 0;      // Wb1, Wb2
    float slab1 = 0, slab2 = 0;            // S1, S2
    bool rowA = false, rowB = false;       // pillars left beside the first / second side gob
    float widthA = 0, widthB = 0;          // wA, wB: rib-to-rib widths of rows A and B
    Arr1<bool, PlanMaxRows> pillarLeft{};  // positions 5 and 6 of the row are left standing
};

// The row arrays follow the record's advanced geometry: per-row spacing and angle when it is on,
// the uniform ones otherwise.
PlanInput PlanInputOf(const TORVA_Input& r);
PlanInput PlanInputOf(const GAFE_Input& r);
// The working record of a method.
PlanInput WorkingPlanInput(const WorkingCopy& w, PlanMethod method);

// The plan settings of the options.
struct PlanOptions {
    bool gobWidthSchematic = true;  // gobs drawn twice their barrier wide, not to scale
    bool gobLengthShort = true;     // GAFE: gobs as high as the tallest pillar
    bool beltEntryFirst = true;     // GAFE: the belt entry is entry 1 (crosscuts run parallel)
    bool entryDims = true;
    bool xcutDims = true;
    bool singleXcutDims = true;  // only row 1 carries a crosscut-spacing dimension
    bool gobDims = true;
    std::int16_t units = 0;          // 0 English, 1 metric
    std::int16_t strengthUnits = 0;  // English stress: 0 psi, 1 psf
    std::int16_t loadUnits = 1;      // English load: 0 lbs, 1 tons
};
PlanOptions PlanOptionsOf(const ProgramOptions& o, std::int16_t units);

// Where the two methods differ.
struct PlanMethodRules {
    int maxEntries;
    bool beltEntryOption;      // the belt-entry option moves the middle entry to entry 1
    bool keepsPillarTop;       // the gob-length option can cap the gobs at the tallest pillar
    bool raisesAreaAboveGobs;  // the area is 1.2 times the gob height until the gobs are added
    int activeGobRowOffset;    // the active-gob dimension stands at row Int(n / 2) + offset
    const char* captionPrefix;
    bool printsZeroGobWidth;
    bool sideSpacingFromRecord;  // a square side row's entry dimension uses the uniform spacing
};
const PlanMethodRules& RulesOf(PlanMethod method);

// The middle entry m: angled crosscuts form a V whose lowest point is entry m; rows k < m are the
// left half. The row labels split at the same entry.
int MiddleRow(const PlanInput& in, const PlanOptions& o);

using PillarCorners = std::array<PlanPoint, 5>;  // [1..4]
using GobOutline = std::array<PlanPoint, 7>;     // [1..6]

struct PlanGeometry {
    int rows = 0;  // pillar rows of the layout, n - 1; 0 when it has none
    float PlanWidth = 0;
    float PlanHeight = 0;
    Arr1<float, PlanMaxEntries> EntryOffsets{};  // y of the crosscut below position 1, per row
    float MaxPillarTop = 0;                      // highest left-rib top met (GAFE)
    Arr1<Arr1<bool, PlanPositions>, PlanMaxRows> PillarDrawn{};
    Arr1<Arr1<PillarCorners, PlanPositions>, PlanMaxRows> PillarCorner{};
    Arr1<Arr1<PillarCorners, PlanPositions>, 2> SidePillarCorner{};  // side 1 row A, side 2 row B
    Arr1<bool, 4> GobPresent{};
    Arr1<GobOutline, 4> GobVertex{};
    Arr1<float, PlanMaxRows> XcutDimX{};
    Arr1<bool, PlanMaxRows> XcutDimOn{};
    Arr1<float, 3> GobDimY{};      // 1 width dimensions, 2 / 3 slab cuts of barrier 1 / 2
    Arr1<float, 3> GobDimValue{};  // 2 / 3 slab-cut depths

    // The area has an extent the drawing can be scaled to.
    bool Valid() const;
};

// Sine of an angle in degrees, 1 for 0.
float CalcAngleSine(float degrees);
// Both become the larger of the two.
void EqualizeExtents(float& a, float& b);
void ShiftPlanX(PlanGeometry& g, float dx);
void ShiftPlanY(PlanGeometry& g, float dy);

// The steps, in the order every caller runs them.
// Row offsets, pillar flags and outlines, side pillars and the first extents. A record with fewer
// than two or more entries than its method has, or a row without width or length, leaves a
// geometry without rows and with no extent.
void CalcPlanLayout(const PlanInput& in, const PlanOptions& o, PlanGeometry& g);
// Side gobs and barriers with their slab cuts; widens the area for them.
void CalcGobOutlines(const PlanInput& in, const PlanOptions& o, PlanGeometry& g);
// Room for the crosscut-spacing dimensions left of the plan, and the heights of the gob and
// slab-cut dimensions.
void PlaceDimensionLabels(const PlanInput& in, const PlanOptions& o, PlanGeometry& g);
// Centres the plan in the area and makes the area square.
void CenterPlan(PlanGeometry& g);

enum class PlanSteps {
    ExtentsOnly,  // the layout alone, for the size of the area
    Outlines,     // layout, gobs, centring
    Annotated,    // layout, gobs, dimension positions, centring
};

// Runs the steps on a fresh geometry; false when the result has no extent ("Invalid Pillar
// Dimensions"), and then nothing may be drawn from it.
bool ComputePlan(const PlanInput& in, const PlanOptions& o, PlanSteps steps, PlanGeometry& g);

}  // namespace kesp
