/*
 * Imports the project files of the three older programs into a Project. CheckOldFileVersion
 * compares the file's first item with the kind's token from OldFormat, and ReadOldFile then skips
 * that token without checking it again. ReadOldFile reads the shared head (units, title,
 * description), then the kind's body, with shared geometry readers following that file's exact
 * item order. Finally it sets the mining kind, the multiple-seam flags and the saved, empty and
 * units-locked flags. A PIMO file carries both a GAFE and a TORVA part, and its seam layout goes
 * into one of the two multiple-seam records, chosen by the stored method.
 */
#include "core/oldfiles.h"

#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"

namespace kesp {

const OldFileFormat& OldFormat(OldFileKind kind) {
    // Rows are picked by the kind's integer value, so their order has to follow OldFileKind's
    // values; the first field is the token the file must start with, the last the message shown
    // when it does not.
    static const OldFileFormat formats[] = {
        {"TORVA_602", "TRV", "Import TORVA Project Files",
         "Invalid TORVA file format. For this option to work, the TORVA file should be saved with "
         "the latest version of TORVA"},
        {"GAFE_500", "GAF", "Import GAFE Project Files",
         "Invalid GAFE file format. For this option to work, the GAFE file should be saved with "
         "the latest version of GAFE"},
        {"PIMO_103", "PIM", "Import PIMO Project Files",
         "Invalid PIMO file format. For this option to work, the PIMO file should be saved with "
         "the latest version of PIMO"},
    };
    return formats[static_cast<int>(kind)];
}

bool CheckOldFileVersion(OldFileKind kind, const std::string& path, Messages& messages) {
    // Only the first item is read. On a mismatch the kind's message is shown with an empty title,
    // which ShowMessage fills with the program title, and the project is left unchanged.
    if (ReadFirstItem(path) == OldFormat(kind).token) return true;
    messages.ShowMessage(OldFormat(kind).message, mb::OKOnly, "");
    return false;
}

namespace {

void ReadHead(ItemReader& in, Project& p, const Settings& settings) {
    in.ReadText();  // the token, checked before
    std::int16_t units = in.ReadInt16();
    // Any units value other than 0 or 1 is read as 0.
    if (units < 0 || units > 1) units = 0;
    // FileNew runs only when the file's units differ, after Units is set, and before the title and
    // description are read, so those two come after anything FileNew sets.
    if (units != p.Units) {
        p.Units = units;
        FileNew(p, settings, false, false);
    }
    p.ProjectTitle = in.ReadLine();
    ReadDescription(in, p.ProjectDesc);
}

template <typename Rec>
void ReadEntries(ItemReader& in, Rec& r, std::int16_t maxEntries) {
    // The count is checked against 0..maxEntries and 0 is taken as one entry; n entries have n - 1
    // centers stored from index 1, so 3 entries read EntryCenters[1] and [2].
    r.NumberEntries = in.ReadInt16(0, maxEntries, "NumberEntries");
    if (r.NumberEntries == 0) r.NumberEntries = 1;
    for (int i = 1; i <= r.NumberEntries - 1; ++i) r.EntryCenters[i] = in.ReadDouble();
}

void ReadLeftRows(ItemReader& in, TORVA_Input& t) {
    // Two pairs of row flags; the second pair is the one kept.
    in.ReadInt16();
    in.ReadInt16();
    // Taken as they stand; only 1 means a row left (the engine, the drawing and the dialog agree).
    t.LeftPillars.RowA = in.ReadInt16();
    t.LeftPillars.RowB = in.ReadInt16();
    t.LeftPillars.WidthA = in.ReadFloat();
    t.LeftPillars.WidthB = in.ReadFloat();
}

// The TORVA geometry from EntryHeight to AutoAMZ, as both the TORVA and the PIMO file hold it.
void ReadTORVAGeometry(ItemReader& in, TORVA_Input& t) {
    t.EntryHeight = in.ReadDouble();
    t.DepthCover = in.ReadDouble();
    t.XcutAngle = in.ReadDouble();
    t.EntryWidth = in.ReadDouble();
    t.XcutSpacing = in.ReadDouble();
    ReadEntries(in, t, MaxTORVAEntries);
    t.CoalStrength = in.ReadDouble();
    t.UnitWeight = in.ReadDouble();
    t.BreadthAMZ = in.ReadDouble();
    t.AutoAMZ = in.ReadFlag("AutoAMZ");
}

void ReadTORVAFile(ItemReader& in, TORVA_Input& t) {
    ReadTORVAGeometry(in, t);
    t.AutoArch = in.ReadFlag("AutoArch");
    t.LoadingCondition = ReadLoadingCondition(in, true);
    in.ReadInt16();  // an option of the older program, not used
    t.ArchFactor = in.ReadFloat();
    ReadGobs(in, t);
    ReadLeftRows(in, t);
}

// The GAFE geometry from EntryHeight to UnitWeight, as both the GAFE and the PIMO file hold it.
void ReadGAFEGeometry(ItemReader& in, GAFE_Input& g) {
    g.EntryHeight = in.ReadDouble();
    g.DepthCover = in.ReadDouble();
    g.SideGob1.Extent = in.ReadDouble();
    // The file holds one extent and one abutment angle, so both side gobs get the same value.
    g.SideGob2.Extent = g.SideGob1.Extent;
    g.EntryWidth = in.ReadDouble();
    g.XcutSpacing = in.ReadDouble();
    ReadEntries(in, g, MaxGAFEEntries);
    g.CoalStrength = in.ReadDouble();
    g.SideGob1.AbutmentAngle = in.ReadDouble();
    g.SideGob2.AbutmentAngle = g.SideGob1.AbutmentAngle;
    g.UnitWeight = in.ReadDouble();
}

void ReadGAFEAdvanced(ItemReader& in, GAFE_Input& g) {
    g.Advanced = in.ReadFlag("Advanced");
    // Uses the NumberEntries set by the geometry read, so it must come after it: one angle and
    // spacing pair is read for each center.
    for (int i = 1; i <= g.NumberEntries - 1; ++i) {
        g.AdvXcutAngles[i] = in.ReadDouble();
        g.AdvXcutSpacing[i] = in.ReadDouble();
    }
}

void ReadGAFEFile(ItemReader& in, GAFE_Input& g) {
    ReadGAFEGeometry(in, g);
    // Unused text items are skipped by count to keep the reader in step with the file's item
    // order.
    in.SkipText(3);
    g.RoofTULK = in.ReadInt16();
    in.SkipText(3);
    ReadGAFEAdvanced(in, g);
}

void ReadPIMOFile(ItemReader& in, Project& p) {
    auto& c = p.proj;
    in.SkipText(1);
    const std::int16_t method = in.ReadInt16();
    // The layout comes first in the file, but where it goes depends on method, so it is held in a
    // local record until the end.
    PIMO_Input layout;
    layout.PrevMining = in.ReadFlag("PrevMining");
    layout.Vertical = in.ReadFlag("Vertical");
    for (float* v : {&layout.Interburden, &layout.SeamThickness, &layout.GobWidth, &layout.RemnantWidth,
                     &layout.GobWidth1, &layout.GobWidth2})
        *v = in.ReadFloat();
    in.SkipText(1);
    const float tulk1 = in.ReadFloat();
    in.SkipText(3);
    ReadGAFEGeometry(in, c.ProjGAFE);
    in.SkipText(3);
    const float tulk2 = in.ReadFloat();
    in.SkipText(3);
    ReadGAFEAdvanced(in, c.ProjGAFE);
    in.SkipText(2);

    auto& t = c.ProjTORVA;
    ReadTORVAGeometry(in, t);
    // The TORVA part here orders its items unlike a TORVA file: ArchFactor comes before AutoArch,
    // and there is no unused integer between them.
    t.ArchFactor = in.ReadFloat();
    t.AutoArch = in.ReadFlag("AutoArch");
    t.LoadingCondition = ReadLoadingCondition(in, true);
    ReadGobs(in, t);
    ReadLeftRows(in, t);
    in.SkipText(1);

    // The layout belongs to the multiple-seam record of the method the file was made for.
    c.ProjPIMO1.Method = method;
    c.ProjPIMO1.TULK = tulk1;
    c.ProjPIMO2.TULK = tulk2;
    // A nonzero method sends the layout to ProjPIMO1 and zero sends it to ProjPIMO2; both TULK
    // values are stored whatever the method.
    PIMO_Input& target = method != 0 ? c.ProjPIMO1 : c.ProjPIMO2;
    target.PrevMining = layout.PrevMining;
    target.Vertical = layout.Vertical;
    target.Interburden = layout.Interburden;
    target.SeamThickness = layout.SeamThickness;
    target.GobWidth = layout.GobWidth;
    target.RemnantWidth = layout.RemnantWidth;
    target.GobWidth1 = layout.GobWidth1;
    target.GobWidth2 = layout.GobWidth2;
}

}  // namespace

void ReadOldFile(OldFileKind kind, ItemReader& in, Project& p, const Settings& settings) {
    ReadHead(in, p, settings);
    auto& c = p.proj;
    switch (kind) {
        case OldFileKind::TORVA:
            ReadTORVAFile(in, c.ProjTORVA);
            c.ProjTORVA.MultiSeam = 0;
            c.ProjHeader.Mining = 0;
            // A loading condition above 1 sets PillarRec: 2 gives 1, while 0 or 1 give 0.
            c.ProjTORVA.PillarRec = c.ProjTORVA.LoadingCondition > 1 ? 1 : 0;
            break;
        case OldFileKind::GAFE:
            ReadGAFEFile(in, c.ProjGAFE);
            c.ProjGAFE.MultiSeam = 0;
            c.ProjHeader.Mining = 1;
            break;
        case OldFileKind::PIMO:
            ReadPIMOFile(in, p);
            // The method stored in ProjPIMO1 picks the mining kind and which program's record is
            // marked multiple-seam.
            if (c.ProjPIMO1.Method != 0) {
                c.ProjHeader.Mining = 0;
                c.ProjTORVA.MultiSeam = 1;
                c.ProjTORVA.PillarRec = c.ProjTORVA.LoadingCondition > 1 ? 1 : 0;
            } else {
                c.ProjHeader.Mining = 1;
                c.ProjGAFE.MultiSeam = 1;
            }
            break;
    }
    // An imported project counts as saved and not empty, and its units are locked.
    p.Saved = FlagSet;
    p.FileEmpty = FlagClear;
    p.UnitsLocked = FlagSet;
}

}  // namespace kesp
