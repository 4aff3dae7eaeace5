// Writes the example library: one project file and one explanation page per example, and one
// introduction page per family, under the folder given on the command line (the source tree's
// examples/ folder). Each project is built from its records here and passed through the
// parameter dialog's load and save rules, so that the automatic arch factor and pillar-system
// breadth are those the dialog would show.
//
//   kesp_make_examples <examples folder>
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "forms/example_library.h"
#include "forms/gafe_form.h"
#include "forms/gafe_geometry.h"
#include "forms/torva_form.h"
#include "forms/torva_geometry.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

enum class Kind { RoomAndPillar, GateRoad };

struct Example {
    int family = 0;
    std::string name;
    Kind kind = Kind::RoomAndPillar;
    std::int16_t units = 0;
    std::string title;
    std::function<void(Project&)> fill;
    std::string shows;   // what the example shows
    std::string lookAt;  // what to look at in the results
};

// ------------------------------------------------------------------------------------------
// Record builders

// Entries on equal centres with uniform crosscuts; the boxes past the last pillar hold 0.
template <typename Rec>
void Uniform(Rec& r, int entries, double center, double xcut, double angle = 90) {
    // Highest index of EntryCenters, taken from the array's own size, so the loop below reaches
    // every slot of the record whatever its length. Index 0 is never written here.
    constexpr int lastPillar = static_cast<int>(std::tuple_size_v<decltype(r.EntryCenters)>) - 1;
    r.NumberEntries = static_cast<std::int16_t>(entries);
    r.XcutSpacing = xcut;
    r.XcutAngle = angle;
    for (int i = 1; i <= lastPillar; ++i) {
        // Slots 1 to entries-1 get the centre, one for each pillar between adjacent entries, and
        // every later slot is set to 0. For example, entries = 4 fills slots 1..3 with `center`;
        // an 80 ft centre less a 20 ft entry gives the 60 ft pillars the examples describe.
        r.EntryCenters[i] = i < entries ? center : 0;
        // The per-slot spacing and angle are written for every slot, used or not, so they all
        // agree with the uniform XcutSpacing and XcutAngle above.
        r.AdvXcutSpacing[i] = xcut;
        r.AdvXcutAngles[i] = angle;
    }
    // Advanced is cleared, so the record describes the uniform layout built above.
    r.Advanced = 0;
}

// Seam, cover and coal (English unless the values are metric); the arch factor and breadth are
// left to the dialog's rules. A room-and-pillar record starts as a development, a gate road with
// the loading its dialog stores.
template <typename Rec>
void Seam(Rec& r, double height, double depth, double entryWidth, double strength = 900, double unitWeight = 162) {
    r.EntryHeight = height;
    r.DepthCover = depth;
    r.EntryWidth = entryWidth;
    r.CoalStrength = strength;
    r.UnitWeight = unitWeight;
    // Both auto flags are set here because Build's load-and-save pass through the dialog rules is
    // where the arch factor and breadth are derived.
    r.AutoAMZ = 1;
    r.AutoArch = 1;
    r.MultiSeam = 0;
    // Zero active-gob extent and zero side gobs. In the example texts the first side-gob field is
    // the gob width, the third the barrier and the fourth the slab cut; the second field is 21 in
    // every example. Retreat and the fill functions overwrite these, so they must run after Seam.
    r.ActiveGob = {0, 21};
    r.SideGob1 = {0, 21, 0, 0};
    r.SideGob2 = {0, 21, 0, 0};
    // Chosen at compile time by the record type: only the TORVA branch sets PillarRec, and any
    // other record type takes the else branch.
    if constexpr (std::is_same_v<Rec, TORVA_Input>) {
        // Loading 0 with PillarRec 0 is the development case; SummaryRows prints LoadingName(0)
        // whenever PillarRec is 0.
        r.LoadingCondition = 0;
        r.PillarRec = 0;
    } else {
        r.LoadingCondition = 3;
    }
}

// Stores the roof rating and its suggested stability factor, 2.0 - 0.016 * tulk rounded to two
// decimals. For example, tulk 45 gives 2.0 - 0.72 = 1.28 (the value LW-2 quotes), 50 gives 1.2, 55
// gives 1.12 and 60 gives 1.04.
void Rating(GAFE_Input& r, int tulk) {
    r.RoofTULK = static_cast<std::int16_t>(tulk);
    // Multiplying by 100, rounding and dividing again keeps two decimals before the narrowing to
    // float.
    r.SuggestedSF = static_cast<float>(std::round((2.0 - 0.016 * tulk) * 100) / 100);
}

// Retreat mining with an active gob of `extent`.
void Retreat(TORVA_Input& r, std::int16_t condition, double extent) {
    // Marks the panel as pillar recovery. Build copies this flag into the project header before
    // the Torva load rules run, and SummaryRows reports the stored loading only when it is set.
    r.PillarRec = 1;
    // In the examples, condition 1 goes with no side gob, 2 with SideGob1 only, and 3 with both
    // side gobs (RT-1, RT-2, RT-3).
    r.LoadingCondition = condition;
    // Replaces the zero extent that Seam stored. Dev-3, B-3A, B-3C, B-4 and WP-2 pass 0, which
    // keeps the retreat loading with no active gob behind the panel.
    r.ActiveGob = {extent, 21};
}

// Describes the previous seam as one gob edge. SummaryRows reports PrevMining 0 as a gob-solid
// layout, and Vertical 0 or 1 as the active seam over or under it. Every length is narrowed to
// float. The caller must also set the multiple-seam flags, and pass ProjPIMO1 for TORVA examples
// or ProjPIMO2 for GAFE ones, because those are the records the summary reads.
void GobSolid(PIMO_Input& p, std::int16_t vertical, double interburden, double seam, double gob, int tulk) {
    p.PrevMining = 0;
    p.Vertical = vertical;
    p.Interburden = static_cast<float>(interburden);
    p.SeamThickness = static_cast<float>(seam);
    p.GobWidth = static_cast<float>(gob);
    p.TULK = static_cast<float>(tulk);
    p.TULKManual = 1;
}

// Remnant-pillar counterpart of GobSolid: PrevMining 1 is reported as a remnant layout, with a
// remnant of `remnant` width between gobs `gob1` and `gob2`. For example, MS-4C passes 400, 60 and
// 400.
void Remnant(PIMO_Input& p, std::int16_t vertical, double interburden, double seam, double gob1, double remnant,
             double gob2, int tulk) {
    p.PrevMining = 1;
    p.Vertical = vertical;
    p.Interburden = static_cast<float>(interburden);
    p.SeamThickness = static_cast<float>(seam);
    p.GobWidth1 = static_cast<float>(gob1);
    p.RemnantWidth = static_cast<float>(remnant);
    p.GobWidth2 = static_cast<float>(gob2);
    p.TULK = static_cast<float>(tulk);
    p.TULKManual = 1;
}

// These return references into the project, so the fill lambdas write straight into the records
// that Build later hands to the dialog rules.
TORVA_Input& T(Project& p) { return p.proj.ProjTORVA; }
GAFE_Input& G(Project& p) { return p.proj.ProjGAFE; }

// The five-entry panel of the pillar-recovery and several multiple-seam examples: 60 ft square
// pillars, 20 ft entries, a 6 ft seam.
void FiveEntryPanel(Project& p, double depth) {
    // Centres and crosscuts of 80 with 20 ft entries give the 60 ft square pillars of the
    // five-entry panel.
    Uniform(T(p), 5, 80, 80);
    Seam(T(p), 6, depth, 20);
}

// Both flags are set: SummaryRows checks the header flag, and the TORVA record carries its own.
// The room-and-pillar examples pair this with ProjPIMO1.
void MultipleTorva(Project& p) {
    p.proj.ProjHeader.MultiSeam = 1;
    T(p).MultiSeam = 1;
}
// Gate-road counterpart of MultipleTorva; the gate-road multiple-seam examples fill ProjPIMO2.
void MultipleGafe(Project& p) {
    p.proj.ProjHeader.MultiSeam = 1;
    G(p).MultiSeam = 1;
}

// ------------------------------------------------------------------------------------------
// The library

std::vector<Example> Library() {
    // Entries are grouped by family (0 development, 1 side gob and bleeders, 2 gate roads, 3 well
    // pads, 4 pillar recovery, 5 multiple seam). Their order in the vector does not matter: main
    // looks each one up by family and name, and the written order comes from ExampleNames.
    std::vector<Example> x;
    const auto rp = Kind::RoomAndPillar;
    const auto lw = Kind::GateRoad;

    // Development.
    x.push_back({0, "Dev-1A", rp, 0, "Four-entry development, square pillars",
                 [](Project& p) { Uniform(T(p), 4, 80, 80); Seam(T(p), 6, 400, 20); },
                 "A four-entry room-and-pillar development under 400 ft of cover: 60 x 60 ft pillars "
                 "between 20 ft entries and crosscuts, a 6 ft seam. It is the simplest project and the "
                 "reference the other development examples vary from.",
                 "The development stability factor on page 1 and the suggested value beside it; the "
                 "pillar-system page with the tributary load of the pillars; the extraction ratio on "
                 "the Development tab."});
    // Same layout as Dev-1A with only DepthCover changed, so any difference in the results comes
    // from depth.
    x.push_back({0, "Dev-1B", rp, 0, "The same panel under 1000 ft of cover",
                 [](Project& p) { Uniform(T(p), 4, 80, 80); Seam(T(p), 6, 1000, 20); },
                 "Dev-1A moved to 1000 ft of cover. The breadth of the pillar system and the pressure "
                 "arch factor change with depth, and the same pillars carry a much larger load.",
                 "Compare the stability factor with Dev-1A, and the arch factor and breadth on the "
                 "Defaults tab. The depth graph of the results window shows the whole trend."});
    // units is 1, so the new project starts metric. Seam therefore gets a strength of 6.21 and a
    // unit weight of 25.45 in place of its English defaults of 900 and 162.
    x.push_back({0, "Dev-1C", rp, 1, "Five-entry development in metric units",
                 [](Project& p) {
                     // 24 m centres less 6 m entries give 18 m pillars across; 30 m crosscut
                     // centres give 24 m along.
                     Uniform(T(p), 5, 24, 30);
                     Seam(T(p), 2.0, 300, 6, 6.21, 25.45);
                 },
                 "A five-entry development entered in metric units: 18 x 24 m pillars, 6 m entries, "
                 "a 2.0 m seam under 300 m of cover, coal strength 6.21 MPa.",
                 "The report in m, kN and MPa; Utilities > Unit Conversions converts any value for a "
                 "comparison with the English examples."});
    // Centres of 70 less 20 give 50 ft pillars across; crosscuts every 120 give 100 ft along.
    x.push_back({0, "Dev-1D", rp, 0, "Rectangular pillars, seven entries",
                 [](Project& p) { Uniform(T(p), 7, 70, 120); Seam(T(p), 7, 800, 20); },
                 "Seven entries on 70 ft centres with crosscuts every 120 ft: 50 x 100 ft rectangular "
                 "pillars under 800 ft of cover.",
                 "The pillar parameters page: the width-to-height ratio and the strength of a long "
                 "pillar; the crosscut-spacing graph shows how the factor gains from longer pillars."});
    // The fifth argument, 60, becomes XcutAngle and every advanced angle slot.
    x.push_back({0, "Dev-1E", rp, 0, "Angled crosscuts",
                 [](Project& p) { Uniform(T(p), 5, 80, 90, 60); Seam(T(p), 6, 700, 20); },
                 "Five entries with crosscuts turned at 60 degrees, under 700 ft of cover. The pillars are "
                 "rhomboids; their area and the entry width along the crosscut follow the angle.",
                 "The plan view (View Plan) of the rhomboid pillars, and the pillar area and extraction "
                 "ratio compared with square crosscuts."});
    x.push_back({0, "Dev-1F", rp, 0, "Nine-entry mains with unequal centres",
                 [](Project& p) {
                     Uniform(T(p), 9, 80, 100);
                     Seam(T(p), 6.5, 1200, 20, 900, 162);
                     // centers[0] is a placeholder so that centers[i] lines up with
                     // EntryCenters[i]. Slots 1..8 are the eight pillars of nine entries and
                     // replace the uniform 80 that Uniform wrote.
                     const double centers[] = {0, 70, 80, 90, 120, 120, 90, 80, 70};
                     for (int i = 1; i <= 8; ++i) T(p).EntryCenters[i] = centers[i];
                 },
                 "Nine main entries under 1200 ft of cover, with the largest pillars in the middle of "
                 "the system where the load is highest (centres from 70 to 120 ft).",
                 "The per-pillar loads and stability factors on the pillar-system page, and the plan "
                 "view with the pillar sizes."});
    x.push_back({0, "Dev-2 LW Development", lw, 0, "Three-entry gate road during development",
                 [](Project& p) {
                     Uniform(G(p), 3, 80, 100);
                     // Uniform gives both slots 80, then slot 2 is raised to 100. Less 20 ft
                     // entries, that makes 60 and 80 ft pillars, and 100 ft crosscuts make them 80
                     // long.
                     G(p).EntryCenters[2] = 100;
                     Seam(G(p), 7, 900, 20);
                     // Rating 55 stores a suggested factor of 1.12.
                     Rating(G(p), 55);
                     // Both side gobs are given 1000 ft panels, replacing the zero gobs that Seam
                     // stored.
                     G(p).SideGob1 = {1000, 21, 0, 0};
                     G(p).SideGob2 = {1000, 21, 0, 0};
                 },
                 "A three-entry longwall gate road (60 x 80 and 80 x 80 ft pillars) under 900 ft of "
                 "cover, before either panel is mined.",
                 "The development loading line of the stability-factor page; the later loadings of the "
                 "same gate road are in the Longwall Gate examples."});
    x.push_back({0, "Dev-3 Adjacent Panels", rp, 0, "Development beside a mined-out panel",
                 [](Project& p) {
                     // Centres of 70 less the 18 ft entries passed to Seam give 52 ft pillars.
                     Uniform(T(p), 5, 70, 80);
                     Seam(T(p), 5.5, 650, 18);
                     // Sets PillarRec and loading 2 with no active gob, so the only gob in the
                     // analysis is SideGob1 behind its 100 ft barrier.
                     Retreat(T(p), 2, 0);
                     T(p).SideGob1 = {600, 21, 100, 0};
                 },
                 "A five-entry panel developed next to a mined-out panel that is left behind a 100 ft "
                 "barrier. The side gob's abutment load reaches the panel through the barrier.",
                 "The barrier page and the stability factor with the side gob, against Dev-1A's "
                 "development load."});

    // Side gob and bleeders.
    x.push_back({1, "B-1 LW Bleeder", lw, 0, "Three-entry longwall bleeder",
                 [](Project& p) {
                     // Centres of 90 less 20 give 70 ft pillars.
                     Uniform(G(p), 3, 90, 100);
                     Seam(G(p), 6.5, 800, 20);
                     Rating(G(p), 50);
                     G(p).SideGob1 = {1200, 21, 0, 0};
                     G(p).SideGob2 = {1200, 21, 0, 0};
                 },
                 "Bleeder entries at the back of a longwall panel: three entries on 90 ft centres "
                 "under 800 ft of cover.",
                 "The bleeder loading line of the stability-factor page and its suggested value."});
    x.push_back({1, "B-2 LW Bleeder Abut-Yld", lw, 0, "Bleeder with an abutment and a yield pillar",
                 [](Project& p) {
                     Uniform(G(p), 3, 120, 100);
                     // Slot 1 stays at 120 (a 100 ft abutment) and slot 2 drops to 50 (a 30 ft
                     // yield pillar).
                     G(p).EntryCenters[2] = 50;
                     Seam(G(p), 6.5, 800, 20);
                     Rating(G(p), 50);
                     G(p).SideGob1 = {1200, 21, 0, 0};
                     G(p).SideGob2 = {1200, 21, 0, 0};
                 },
                 "The bleeder of B-1 laid out as a 100 ft abutment pillar next to a 30 ft yield pillar.",
                 "How the load moves from the yield pillar to the abutment pillar on the pillar-system "
                 "page; compare with B-1."});
    x.push_back({1, "B-3A LW Bleeder Y-Abut-Y as R_P", rp, 0, "Yield-abutment-yield bleeder as room and pillar",
                 [](Project& p) {
                     Uniform(T(p), 4, 50, 100);
                     // Slots 1 and 3 keep 50 and slot 2 becomes 120, giving the 30, 100 and 30 ft
                     // pillars of the text.
                     T(p).EntryCenters[2] = 120;
                     Seam(T(p), 6.5, 800, 20);
                     // Loading 2 with a zero-extent active gob, so only SideGob1 loads the
                     // pillars; no barrier is given.
                     Retreat(T(p), 2, 0);
                     T(p).SideGob1 = {1200, 21, 0, 0};
                 },
                 "A yield-abutment-yield bleeder (30, 100 and 30 ft pillars) next to the longwall gob, "
                 "analysed as a room-and-pillar system with one side gob and no barrier.",
                 "The side-gob load on each pillar and the system's stability factor; B-3B is the same "
                 "layout analysed as a gate road."});
    x.push_back({1, "B-3B LW Bleeder Y-Abut-Y as LW", lw, 0, "Yield-abutment-yield bleeder as gate road",
                 [](Project& p) {
                     // The same centres as B-3A written into the GAFE record with both side gobs,
                     // so the two methods can be compared on identical pillars.
                     Uniform(G(p), 4, 50, 100);
                     G(p).EntryCenters[2] = 120;
                     Seam(G(p), 6.5, 800, 20);
                     Rating(G(p), 50);
                     G(p).SideGob1 = {1200, 21, 0, 0};
                     G(p).SideGob2 = {1200, 21, 0, 0};
                 },
                 "The layout of B-3A analysed with the gate-road method.",
                 "The bleeder loading line and the per-pillar factors; compare the two methods' results "
                 "for the same pillars."});
    x.push_back({1, "B-3C LW Bleeder Y-Barrier as R_P", rp, 0, "Yield pillars beside a barrier",
                 [](Project& p) {
                     // Three entries leave two 30 ft pillars; the third SideGob1 field holds the
                     // 150 ft barrier.
                     Uniform(T(p), 3, 50, 100);
                     Seam(T(p), 6.5, 800, 20);
                     Retreat(T(p), 2, 0);
                     T(p).SideGob1 = {1200, 21, 150, 0};
                 },
                 "Two yield pillars protected from the longwall gob by a 150 ft barrier.",
                 "The barrier page: the share of the abutment load the barrier takes."});
    x.push_back({1, "B-4 Dev-Side Gob", rp, 0, "Development next to a side gob",
                 [](Project& p) {
                     FiveEntryPanel(p, 900);
                     Retreat(T(p), 2, 0);
                     // An 800 ft gob behind a 60 ft barrier, on FiveEntryPanel's 60 ft pillars.
                     T(p).SideGob1 = {800, 21, 60, 0};
                 },
                 "Five entries developed 60 ft from the edge of an 800 ft wide gob.",
                 "The stability factor with the side gob against the development load, and the barrier "
                 "page."});

    // Longwall gate roads.
    x.push_back({2, "LW-1", lw, 0, "Three-entry gate road",
                 [](Project& p) {
                     Uniform(G(p), 3, 80, 100);
                     // Same layout as Dev-2 (60 and 80 ft pillars) under 700 ft of cover.
                     G(p).EntryCenters[2] = 100;
                     Seam(G(p), 7, 700, 20);
                     Rating(G(p), 55);
                     G(p).SideGob1 = {1000, 21, 0, 0};
                     G(p).SideGob2 = {1000, 21, 0, 0};
                 },
                 "A three-entry gate road between two 1000 ft longwall panels under 700 ft of cover.",
                 "The development, headgate, bleeder, tailgate and isolated loadings on the "
                 "stability-factor page, each against the suggested factor for roof rating 55."});
    x.push_back({2, "LW-2 - v2", lw, 0, "Deep three-entry gate road",
                 [](Project& p) {
                     Uniform(G(p), 3, 100, 120);
                     // Centres of 100 and 120 less 20 give 80 and 100 ft pillars; 120 ft crosscuts
                     // make them 100 long.
                     G(p).EntryCenters[2] = 120;
                     Seam(G(p), 7, 1100, 20);
                     // Rating 45 gives the 1.28 that the text quotes.
                     Rating(G(p), 45);
                     G(p).SideGob1 = {1100, 21, 0, 0};
                     G(p).SideGob2 = {1100, 21, 0, 0};
                 },
                 "A gate road under 1100 ft of cover with larger pillars (80 x 100 and 100 x 100 ft) and "
                 "a weaker roof (rating 45).",
                 "The tailgate factor against its suggested value of 1.28; the pillar-width graph shows "
                 "the width the tailgate needs."});
    x.push_back({2, "LW-3 - v2", lw, 1, "Gate road in metric units",
                 [](Project& p) {
                     // Metric gate road: 24 and 30 m centres less 6 m entries give 18 and 24 m
                     // pillars.
                     Uniform(G(p), 3, 24, 30);
                     G(p).EntryCenters[2] = 30;
                     Seam(G(p), 2.1, 250, 6, 6.21, 25.45);
                     Rating(G(p), 45);
                     G(p).SideGob1 = {300, 21, 0, 0};
                     G(p).SideGob2 = {300, 21, 0, 0};
                 },
                 "A three-entry gate road entered in metric units under 250 m of cover.",
                 "The report in metric units; the stability factors do not depend on the unit system."});
    x.push_back({2, "LW-4", lw, 0, "Two-entry gate road",
                 [](Project& p) {
                     // Two entries use only slot 1: 100 less 20 gives the single 80 ft pillar.
                     Uniform(G(p), 2, 100, 100);
                     Seam(G(p), 6, 600, 20);
                     Rating(G(p), 60);
                     G(p).SideGob1 = {1000, 21, 0, 0};
                     G(p).SideGob2 = {1000, 21, 0, 0};
                 },
                 "A two-entry gate road: one 80 ft pillar carries every loading alone.",
                 "The tailgate loading of the single pillar; the plan view shows the two entries."});
    x.push_back({2, "LW-5 YP LBC", lw, 0, "Yield-abutment gate road, load-bearing capacity",
                 [](Project& p) {
                     Uniform(G(p), 3, 45, 120);
                     // Slot 1 at 45 gives a 25 ft yield pillar and slot 2 at 110 a 90 ft abutment
                     // pillar.
                     G(p).EntryCenters[2] = 110;
                     Seam(G(p), 7, 1400, 20);
                     Rating(G(p), 50);
                     G(p).SideGob1 = {1200, 21, 0, 0};
                     G(p).SideGob2 = {1200, 21, 0, 0};
                 },
                 "A deep gate road (1400 ft) with a 25 ft yield pillar and a 90 ft abutment pillar.",
                 "The load-bearing capacity of each pillar (View Plots, load-bearing capacity) and how "
                 "little of the load the yielded pillar keeps."});

    // Well pads.
    x.push_back({3, "WP-1 Room & Pillar", rp, 0, "Room and pillar around a gas-well pillar",
                 [](Project& p) {
                     Uniform(T(p), 5, 80, 80);
                     // The chained assignment sets both middle slots of the four pillars to 160,
                     // which less 20 gives 140 ft.
                     T(p).EntryCenters[2] = T(p).EntryCenters[3] = 160;
                     Seam(T(p), 6, 900, 20);
                 },
                 "Five entries under 900 ft of cover in which the two middle pillars are enlarged to "
                 "140 ft to protect a gas well.",
                 "The stability factors of the well pillars against the standard ones on the "
                 "pillar-system page."});
    x.push_back({3, "WP-2 LW", rp, 0, "Gas-well pillar in a gate road",
                 [](Project& p) {
                     Uniform(T(p), 4, 80, 100);
                     // Slot 2 of three pillars is the middle one: 220 less 20 gives 200 ft.
                     T(p).EntryCenters[2] = 220;
                     Seam(T(p), 7, 1000, 20);
                     Retreat(T(p), 2, 0);
                     T(p).SideGob1 = {1200, 21, 0, 0};
                 },
                 "A four-entry gate road whose middle pillar is widened to 200 ft around a gas well, "
                 "loaded by the longwall gob on one side.",
                 "The side-gob load carried by the large well pillar and the small pillars' factors."});
    x.push_back({3, "WP-3 Room & Pillar", rp, 0, "Well pillar left during pillar recovery",
                 [](Project& p) {
                     FiveEntryPanel(p, 700);
                     Retreat(T(p), 1, 300);
                     // Slots 2 and 3 are the middle two of the four pillars that five entries
                     // leave; they are flagged as left in place.
                     T(p).LeftPillars.PillarLeft[2] = 1;
                     T(p).LeftPillars.PillarLeft[3] = 1;
                 },
                 "Pillars are recovered around a gas well: the two middle pillars of each row are left "
                 "in place while the outer ones are mined.",
                 "The remnant page: the load of the active gob on the pillars left in place."});
    x.push_back({3, "WP-4 Room & Pillar - v2", rp, 0, "Well pillar with unequal centres",
                 [](Project& p) {
                     Uniform(T(p), 6, 70, 90);
                     Seam(T(p), 6, 1100, 20);
                     // Set after Seam, which does not touch the centres. Slot 3 is the middle of
                     // five pillars: 220 less 20 gives 200 ft.
                     T(p).EntryCenters[3] = 220;
                 },
                 "Six entries under 1100 ft of cover, the middle pillar widened to 200 ft around a well.",
                 "The plan view and the per-pillar factors; the large pillar takes the system's load "
                 "off its neighbours."});

    // Pillar recovery.
    x.push_back({4, "RT-1", rp, 0, "Retreat with an active gob",
                 [](Project& p) {
                     FiveEntryPanel(p, 600);
                     // Loading 1 with a 300 ft active gob and no side gob.
                     Retreat(T(p), 1, 300);
                 },
                 "Pillar recovery in a five-entry panel under 600 ft of cover, the active gob extending "
                 "300 ft behind the pillar line.",
                 "The retreat stability factor next to the development one on page 1, and the active-gob "
                 "load on the pillar-system page."});
    x.push_back({4, "RT-2", rp, 0, "Retreat with one side gob",
                 [](Project& p) {
                     FiveEntryPanel(p, 600);
                     Retreat(T(p), 2, 300);
                     // A 500 ft gob behind a 100 ft barrier, paired with loading 2.
                     T(p).SideGob1 = {500, 21, 100, 0};
                 },
                 "RT-1 with a mined-out panel on one side behind a 100 ft barrier.",
                 "The added side-gob load and the barrier page; compare with RT-1."});
    x.push_back({4, "RT-3", rp, 0, "Retreat between two side gobs",
                 [](Project& p) {
                     FiveEntryPanel(p, 600);
                     Retreat(T(p), 3, 300);
                     T(p).SideGob1 = {500, 21, 80, 0};
                     // Two gobs of different widths behind 80 and 120 ft barriers, paired with
                     // loading 3.
                     T(p).SideGob2 = {700, 21, 120, 0};
                 },
                 "Pillar recovery between two mined-out panels behind barriers of 80 and 120 ft.",
                 "Both barriers on the barrier page and the stability factor with two side gobs."});
    x.push_back({4, "RT-4", rp, 0, "Retreat with slab cuts in the barriers",
                 [](Project& p) {
                     FiveEntryPanel(p, 600);
                     Retreat(T(p), 3, 300);
                     // The fourth field, 20, is the slab cut taken from each barrier.
                     T(p).SideGob1 = {500, 21, 100, 20};
                     T(p).SideGob2 = {500, 21, 100, 20};
                 },
                 "RT-3 with 20 ft slab cuts taken from both 100 ft barriers on retreat.",
                 "The barrier page with and without the slab cuts; the factor lost to the extra coal."});
    x.push_back({4, "RT-5", rp, 0, "Retreat leaving remnant rows",
                 [](Project& p) {
                     FiveEntryPanel(p, 600);
                     Retreat(T(p), 2, 300);
                     T(p).SideGob1 = {500, 21, 100, 0};
                     // RowA switches on the remnant row, and WidthA gives it 40 ft.
                     T(p).LeftPillars.RowA = 1;
                     T(p).LeftPillars.WidthA = 40;
                 },
                 "Pillar recovery that leaves a 40 ft remnant row beside the side gob's barrier.",
                 "The remnant page and the remnant row in the plan view."});
    x.push_back({4, "RT-6", rp, 1, "Retreat in metric units",
                 [](Project& p) {
                     // 24 m centres less 6 m entries give 18 m pillars; the 90 m active gob, 150 m
                     // side gob and 30 m barrier are all in metres.
                     Uniform(T(p), 5, 24, 24);
                     Seam(T(p), 1.8, 200, 6, 6.21, 25.45);
                     Retreat(T(p), 2, 90);
                     T(p).SideGob1 = {150, 21, 30, 0};
                 },
                 "A metric pillar-recovery project: five entries on 24 m centres under 200 m of cover, "
                 "one side gob behind a 30 m barrier.",
                 "The report in metric units; RT-2 is a similar English project."});
    x.push_back({4, "RT-7", rp, 0, "Deep retreat with angled crosscuts",
                 [](Project& p) {
                     // A crosscut angle of 75 goes to every angle slot; 100 ft centres give 80 ft
                     // pillars.
                     Uniform(T(p), 5, 100, 100, 75);
                     Seam(T(p), 6, 1200, 20);
                     Retreat(T(p), 2, 400);
                     T(p).SideGob1 = {800, 21, 200, 0};
                 },
                 "Pillar recovery under 1200 ft of cover with crosscuts at 75 degrees and a 200 ft "
                 "barrier to the side gob.",
                 "The effect of depth on the retreat factor and the width of barrier it needs."});

    // Multiple seam.
    auto ms = [&](const char* name, Kind kind, std::int16_t units, const char* title,
                  std::function<void(Project&)> fill, const char* shows, const char* lookAt) {
        // Fixes family 5 and captures x by reference, so every call adds to the vector this
        // function returns. The C strings convert into the Example's string fields, and the fill
        // function is moved in.
        x.push_back({5, name, kind, units, title, std::move(fill), shows, lookAt});
    };
    // Shared what-to-look-at text for the multiple-seam examples that have none of their own.
    const char* page1 = "The multiple-seam page: the average single-seam and multiple-seam stresses, the critical "
                        "interburden and the predicted condition; the critical-interburden plot and the layout "
                        "grid of the results window.";
    ms("MS-3A", rp, 0, "Development over a gob-solid layout, thin interburden",
       [](Project& p) {
           Uniform(T(p), 4, 80, 80);
           Seam(T(p), 6, 500, 20);
           MultipleTorva(p);
           // Vertical 0 (active seam over the old workings), 60 ft interburden, a 5 ft old seam, a
           // 600 ft gob and TULK 50, written to ProjPIMO1 to match MultipleTorva.
           GobSolid(p.proj.ProjPIMO1, 0, 60, 5, 600, 50);
       },
       "A four-entry development 60 ft above the edge of a mined-out seam (gob-solid layout).", page1);
    ms("MS-3B", rp, 0, "Development over a gob-solid layout, thick interburden",
       [](Project& p) {
           Uniform(T(p), 4, 80, 80);
           Seam(T(p), 6, 500, 20);
           MultipleTorva(p);
           // Only the interburden differs from MS-3A: 150 instead of 60.
           GobSolid(p.proj.ProjPIMO1, 0, 150, 5, 600, 50);
       },
       "MS-3A with 150 ft of interburden.", "How the interaction fades with interburden: compare the "
       "multiple-seam stress and the predicted condition with MS-3A.");
    ms("MS-4A Room and Pillar with Gob-solid", rp, 0, "Pillar recovery over a gob-solid layout",
       [](Project& p) {
           FiveEntryPanel(p, 600);
           Retreat(T(p), 1, 300);
           MultipleTorva(p);
           GobSolid(p.proj.ProjPIMO1, 0, 100, 5, 600, 45);
       },
       "Pillar recovery 100 ft above a gob-solid boundary in the lower seam.", page1);
    ms("MS-4B Longwall with Gob-solid", lw, 0, "Gate road over a gob-solid layout",
       [](Project& p) {
           Uniform(G(p), 3, 80, 100);
           G(p).EntryCenters[2] = 100;
           Seam(G(p), 7, 800, 20);
           Rating(G(p), 50);
           MultipleGafe(p);
           // A gate-road example, so the layout goes to ProjPIMO2 after MultipleGafe.
           GobSolid(p.proj.ProjPIMO2, 0, 120, 6, 800, 50);
       },
       "A three-entry gate road 120 ft above the edge of a longwall gob in the lower seam.", page1);
    ms("MS-4C Room and Pillar with Remnant", rp, 0, "Development over a remnant pillar",
       [](Project& p) {
           Uniform(T(p), 4, 80, 80);
           Seam(T(p), 6, 600, 20);
           MultipleTorva(p);
           // A 60 ft remnant between two 400 ft gobs, with 80 ft of interburden.
           Remnant(p.proj.ProjPIMO1, 0, 80, 5, 400, 60, 400, 50);
       },
       "A development 80 ft above a 60 ft remnant pillar left between two gobs.", page1);
    ms("MS-5", rp, 0, "Development under a gob-solid layout",
       [](Project& p) {
           Uniform(T(p), 4, 80, 80);
           Seam(T(p), 6, 700, 20);
           MultipleTorva(p);
           // Vertical 1: the summary reports the active seam under the old workings.
           GobSolid(p.proj.ProjPIMO1, 1, 90, 5, 600, 50);
       },
       "A development 90 ft under the gob-solid boundary of an upper seam.", page1);
    ms("MS-6", rp, 1, "Metric development over a gob-solid layout",
       [](Project& p) {
           Uniform(T(p), 4, 24, 24);
           Seam(T(p), 1.8, 180, 6, 6.21, 25.45);
           MultipleTorva(p);
           // Every length here is metric: 30 m interburden, a 1.5 m seam and a 180 m gob.
           GobSolid(p.proj.ProjPIMO1, 0, 30, 1.5, 180, 50);
       },
       "A metric development 30 m above a gob-solid boundary.", page1);
    ms("MS-7", lw, 0, "Gate road over a remnant pillar",
       [](Project& p) {
           Uniform(G(p), 3, 80, 100);
           G(p).EntryCenters[2] = 100;
           Seam(G(p), 7, 900, 20);
           Rating(G(p), 50);
           MultipleGafe(p);
           Remnant(p.proj.ProjPIMO2, 0, 100, 6, 500, 80, 500, 50);
       },
       "A gate road 100 ft above an 80 ft remnant pillar.", page1);
    ms("MS-8A", rp, 0, "Development under a gob-solid layout, 50 ft",
       [](Project& p) {
           FiveEntryPanel(p, 600);
           MultipleTorva(p);
           // Differs from MS-8B only in interburden, 50 against 100.
           GobSolid(p.proj.ProjPIMO1, 1, 50, 5, 600, 45);
       },
       "A five-entry development 50 ft under an upper-seam gob boundary.", page1);
    ms("MS-8B", rp, 0, "Development under a gob-solid layout, 100 ft",
       [](Project& p) {
           FiveEntryPanel(p, 600);
           MultipleTorva(p);
           GobSolid(p.proj.ProjPIMO1, 1, 100, 5, 600, 45);
       },
       "MS-8A with 100 ft of interburden.", "Compare the critical interburden with MS-8A's.");
    ms("MS-8C as Remnant", rp, 0, "Development under a remnant pillar",
       [](Project& p) {
           FiveEntryPanel(p, 600);
           MultipleTorva(p);
           // 400 + 80 + 400 ft here, against a single 800 ft gob edge in MS-8C with Gob-Solid, at
           // the same 100 ft interburden.
           Remnant(p.proj.ProjPIMO1, 1, 100, 5, 400, 80, 400, 45);
       },
       "The upper seam of MS-8B described as an 80 ft remnant pillar between two gobs.",
       "Compare with MS-8C with Gob-Solid: the remnant concentrates more stress than one gob edge.");
    ms("MS-8C with Gob-Solid", rp, 0, "The same section as a gob-solid layout",
       [](Project& p) {
           FiveEntryPanel(p, 600);
           MultipleTorva(p);
           GobSolid(p.proj.ProjPIMO1, 1, 100, 5, 800, 45);
       },
       "The upper seam of MS-8C described as one gob-solid boundary.", "Compare with MS-8C as Remnant.");
    ms("MS-9", rp, 0, "Pillar recovery with a side gob over a gob-solid layout",
       [](Project& p) {
           FiveEntryPanel(p, 650);
           Retreat(T(p), 2, 300);
           T(p).SideGob1 = {500, 21, 100, 0};
           // Retreat, side gob and multiple-seam settings are independent fields, so their order
           // here does not matter; all of them come after Seam.
           MultipleTorva(p);
           GobSolid(p.proj.ProjPIMO1, 0, 120, 5, 600, 55);
       },
       "Retreat mining with one side gob, 120 ft above a lower-seam gob boundary.", page1);
    ms("MS-10", lw, 0, "Gate road under a gob-solid layout",
       [](Project& p) {
           Uniform(G(p), 3, 90, 100);
           Seam(G(p), 7, 1000, 20);
           Rating(G(p), 55);
           MultipleGafe(p);
           GobSolid(p.proj.ProjPIMO2, 1, 150, 6, 900, 55);
       },
       "A gate road developed 150 ft under the gob boundary of an upper seam.", page1);
    ms("MS-11", lw, 0, "Gate road under a remnant pillar",
       [](Project& p) {
           Uniform(G(p), 3, 90, 100);
           Seam(G(p), 7, 1000, 20);
           Rating(G(p), 50);
           MultipleGafe(p);
           // Two 600 ft gobs around a 100 ft remnant, 120 ft above the active seam (Vertical 1).
           Remnant(p.proj.ProjPIMO2, 1, 120, 6, 600, 100, 600, 50);
       },
       "A gate road 120 ft under a 100 ft remnant pillar.", page1);
    ms("MS-12 - v2", rp, 0, "Seven-entry mains over a remnant pillar",
       [](Project& p) {
           Uniform(T(p), 7, 80, 90);
           Seam(T(p), 6, 800, 20);
           MultipleTorva(p);
           // A 100 ft remnant between 500 ft gobs, 200 ft below the seven-entry mains.
           Remnant(p.proj.ProjPIMO1, 0, 200, 5, 500, 100, 500, 50);
       },
       "Seven main entries 200 ft above a 100 ft remnant pillar.", page1);
    ms("MS-13", rp, 0, "Deep development close over a gob-solid layout",
       [](Project& p) {
           Uniform(T(p), 4, 80, 80);
           Seam(T(p), 6, 1200, 20);
           MultipleTorva(p);
           // Only 40 ft of interburden, with TULK 40 in the multiple-seam record.
           GobSolid(p.proj.ProjPIMO1, 0, 40, 5, 800, 40);
       },
       "A development under 1200 ft of cover only 40 ft above a gob boundary, with a weak roof "
       "(rating 40).",
       "The predicted condition and the critical interburden with and without supplemental support.");
    ms("MS-14A", lw, 0, "Gate road over a gob-solid layout, English",
       [](Project& p) {
           Uniform(G(p), 3, 80, 100);
           G(p).EntryCenters[2] = 100;
           Seam(G(p), 7, 700, 20);
           Rating(G(p), 60);
           MultipleGafe(p);
           GobSolid(p.proj.ProjPIMO2, 0, 70, 6, 700, 60);
       },
       "A gate road 70 ft above a lower-seam gob boundary, in English units.", "MS-14B is the same section in "
       "metric units: the predicted condition is the same.");
    ms("MS-14B", lw, 1, "Gate road over a gob-solid layout, metric",
       [](Project& p) {
           // MS-14A's feet converted at 0.3048 and rounded: 80 ft is 24.4 m, 100 ft is 30.5 m, 700
           // ft is 213 m, 70 ft is 21.3 m, 6 ft is 1.8 m, 7 ft is 2.1 m and 20 ft is 6.1 m.
           Uniform(G(p), 3, 24.4, 30.5);
           G(p).EntryCenters[2] = 30.5;
           Seam(G(p), 2.1, 213, 6.1, 6.21, 25.45);
           Rating(G(p), 60);
           MultipleGafe(p);
           GobSolid(p.proj.ProjPIMO2, 0, 21.3, 1.8, 213, 60);
       },
       "MS-14A entered in metric units.", "The report in metric units; compare with MS-14A.");
    ms("MS-15", rp, 0, "Development over a remnant pillar, strong roof",
       [](Project& p) {
           Uniform(T(p), 5, 90, 90);
           Seam(T(p), 7, 900, 20);
           MultipleTorva(p);
           // TULK 70 goes into the multiple-seam record; the TORVA path has no Rating call.
           Remnant(p.proj.ProjPIMO1, 0, 90, 6, 500, 70, 500, 70);
       },
       "A development 90 ft above a 70 ft remnant pillar, with a strong roof (rating 70).",
       "How the roof rating lowers the critical interburden; compare with MS-4C.");
    return x;
}

// ------------------------------------------------------------------------------------------
// Writers

std::string Esc(const std::string& s) {
    // Works one character at a time, so the & of an inserted entity is never escaped again; for
    // example, "Room & Pillar" becomes "Room &amp; Pillar". Only &, < and > are replaced; every
    // use in this file puts the result in element text.
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string Num(double v) {
    std::ostringstream o;
    // Rounds to two decimals, then prints with the stream's default format, which drops trailing
    // zeros and uses six significant digits: 2.0 prints "2", 6.21 prints "6.21", 24.4 prints
    // "24.4" and 1200 prints "1200".
    o << std::round(v * 100) / 100;
    return o.str();
}

// Builds the project of `e` through the dialog's load rules and returns it.
Project Build(const Example& e) {
    // The settings give the new project the example's unit system and its mining method: 1 for
    // gate roads, 0 for room and pillar.
    Settings s;
    s.app.DefaultUnits = e.units;
    s.options.ProjectMining = e.kind == Kind::GateRoad ? 1 : 0;
    Project p;
    // Starts from a new project built from these settings, so each fill only has to override what
    // the example changes.
    FileNew(p, s, true, true);
    // Both PIMO methods are set before fill, and no fill changes them.
    p.proj.ProjPIMO1.Method = 1;
    p.proj.ProjPIMO2.Method = 0;
    // The header's mining method follows the same setting that FileNew received.
    p.proj.ProjHeader.Mining = s.options.ProjectMining;
    // The fill runs before the form load, so the dialog rules work from the example's own values.
    e.fill(p);
    if (e.kind == Kind::RoomAndPillar) {
        // Header PillarRec is copied from the TORVA record, where Retreat may have set it, before
        // the Torva form loads. The gate-road path leaves it alone.
        p.proj.ProjHeader.PillarRec = p.proj.ProjTORVA.PillarRec;
        // Load, step and save round trip: the form applies the dialog's rules and writes the
        // resulting arch factor and breadth back into p.
        TorvaForm f = TorvaLoadFromProject(p);
        TorvaLoadStep(f, p.Units);
        TorvaSaveToProject(f, p);
    } else {
        GafeForm f = GafeLoadFromProject(p);
        // Breadth is refreshed before the arch factor, then the form is saved back into p.
        GafeRefreshBreadth(f, p.Units);
        GafeRefreshArch(f, p.Units);
        GafeSaveToProject(f, p);
    }
    // Set after the save pass; for example, "RT-1: Retreat with an active gob".
    p.ProjectTitle = e.name + ": " + e.title;
    p.ProjectDesc = e.shows;
    return p;
}

// The loading names as the report writes them, in lower case for the summary table.
std::string LoadingName(int lc) {
    // Lower-cases the name that LoadingConditionNames gives. The cast to unsigned char keeps
    // tolower's argument in range for bytes above 127.
    std::string s = LoadingConditionNames(lc);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads the built project, so the table shows values after the dialog rules ran, with the length
// unit appended to every length.
std::string SummaryRows(const Example& e, const Project& p) {
    // Only Units == 1 is treated as metric; any other value gets the English labels.
    const bool metric = p.Units == 1;
    const std::string len = metric ? " m" : " ft";
    std::ostringstream o;
    // Both cells of every row are escaped.
    auto row = [&](const std::string& k, const std::string& v) {
        o << "<tr><td>" << Esc(k) << "</td><td>" << Esc(v) << "</td></tr>\n";
    };
    row("Method", e.kind == Kind::RoomAndPillar ? "Development / room and pillar" : "Longwall gate entries");
    row("Units", metric ? "metric (m, kN, MPa, kN/m3)" : "English (ft, lbs, psi, pcf)");
    if (e.kind == Kind::RoomAndPillar) {
        const auto& t = p.proj.ProjTORVA;
        row("Entries", std::to_string(t.NumberEntries));
        row("Depth of cover", Num(t.DepthCover) + len);
        row("Entry height / width", Num(t.EntryHeight) + len + " / " + Num(t.EntryWidth) + len);
        row("Crosscut spacing / angle", Num(t.XcutSpacing) + len + " / " + Num(t.XcutAngle) + " deg");
        // When PillarRec is 0 the row shows loading 0's name whatever LoadingCondition holds.
        // Retreat examples show their stored condition.
        row("Loading", t.PillarRec ? LoadingName(t.LoadingCondition) : LoadingName(0));
    } else {
        const auto& g = p.proj.ProjGAFE;
        row("Entries", std::to_string(g.NumberEntries));
        row("Depth of cover", Num(g.DepthCover) + len);
        row("Entry height / width", Num(g.EntryHeight) + len + " / " + Num(g.EntryWidth) + len);
        row("Crosscut spacing", Num(g.XcutSpacing) + len);
        // Gate roads show the roof rating in place of the loading and crosscut angle.
        row("Roof rating (TULK)", std::to_string(g.RoofTULK));
    }
    // Only the multiple-seam examples set this header flag, through MultipleTorva or MultipleGafe.
    if (p.proj.ProjHeader.MultiSeam) {
        // ProjPIMO1 for room and pillar, ProjPIMO2 for gate roads, matching the record each fill
        // writes.
        const auto& m = e.kind == Kind::RoomAndPillar ? p.proj.ProjPIMO1 : p.proj.ProjPIMO2;
        row("Previous seam", std::string(m.PrevMining ? "remnant pillar layout" : "gob-solid layout") +
                                 (m.Vertical ? ", active seam under it" : ", active seam over it"));
        row("Interburden", Num(m.Interburden) + len);
    }
    return o.str();
}

// Inlined into the head of every example page and every family introduction.
const char* Style =
    "<style>body{font-family:sans-serif;margin:2em;}h1{font-size:1.4em;}"
    "table{border-collapse:collapse;}td{border:1px solid #999;padding:2px 8px;}</style>\n";

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode writes each "\n" as is on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The stream state is checked after the write, so a failure to open or to write throws; main's
    // catch ends the run with status 1.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Writes one folder per family, then a project and a page per example, and the family's
// introduction last.
int main(int argc, char** argv) {
    // Exactly one argument is accepted; a usage error returns 2, and a failure during writing
    // returns 1.
    if (argc != 2) {
        std::cerr << "usage: kesp_make_examples <examples folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Built once; every family searches the same vector.
    const std::vector<Example> library = Library();
    try {
        for (int f = 0; f < vocab::ExampleGroupCount; ++f) {
            const std::string code = ExampleFolderCodes(f);
            // create_directories also makes root if needed, and does nothing when the folder
            // already exists.
            fs::create_directories(root / code);
            std::ostringstream intro;
            // The introduction is opened here, gets one row per example in the loop below, and is
            // closed and written once the family is done.
            intro << "<html><head><meta charset=\"utf-8\"><title>" << Esc(ExampleTabNames(f)) << " examples</title>"
                  << Style << "</head><body>\n<h1>" << Esc(ExampleTabNames(f)) << " examples</h1>\n"
                  << "<p>Open an example from Help &gt; Examples: the project is copied into your data folder and "
                     "opened there, so the example in the program folder stays as shipped. Press Results in the "
                     "parameter dialog to run it.</p>\n<table>\n";
            // Pages and introduction rows follow the order of ExampleNames, not that of the
            // library.
            for (int r = 0; r < ExampleCounts(f); ++r) {
                const std::string name = ExampleNames(f, r);
                const Example* e = nullptr;
                // The search does not stop at a match, so if two entries share a family and name,
                // the last one is used.
                for (const auto& c : library)
                    if (c.family == f && c.name == name) e = &c;
                // One missing name stops the whole run; files written before it stay on disk.
                if (!e) throw std::runtime_error("no example named " + name);
                Project p = Build(*e);
                // The project file sits in the family folder, named after the example, beside its
                // page.
                p.FileName = (root / code / (name + ".ksp")).string();
                FileSave(p);
                std::ostringstream page;
                page << "<html><head><meta charset=\"utf-8\"><title>" << Esc(name) << "</title>" << Style
                     << "</head><body>\n<h1>" << Esc(name) << ": " << Esc(e->title) << "</h1>\n"
                     << "<h2>What it shows</h2>\n<p>" << Esc(e->shows) << "</p>\n"
                     << "<h2>Inputs</h2>\n<table>\n" << SummaryRows(*e, p) << "</table>\n"
                     << "<h2>What to look at</h2>\n<p>" << Esc(e->lookAt) << "</p>\n</body></html>\n";
                // The page shares the project's base name, with .html in place of .ksp.
                WriteText(root / code / (name + ".html"), page.str());
                intro << "<tr><td>" << Esc(name) << "</td><td>" << Esc(e->title) << "</td></tr>\n";
            }
            intro << "</table>\n</body></html>\n";
            // Written at root rather than in the family folder, under the name that
            // ExampleIntroFiles gives.
            WriteText(root / (ExampleIntroFiles(f) + ".html"), intro.str());
        }
    } catch (const std::exception& ex) {
        // Any std::exception, including filesystem errors from create_directories, is reported
        // here and gives exit status 1.
        std::cerr << ex.what() << "\n";
        return 1;
    }
    return 0;
}
