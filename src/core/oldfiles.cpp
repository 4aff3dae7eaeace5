#include "core/oldfiles.h"

#include <string_view>

#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"

namespace kesp {

const OldFileFormat& OldFormat(OldFileKind kind) {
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
    ItemReader in = ItemReader::FromFile(path);
    const std::string token = in.AtEnd() ? std::string() : in.ReadText();
    if (token == OldFormat(kind).token) return true;
    messages.ShowMessage(OldFormat(kind).message, mb::OKOnly, "");
    return false;
}

namespace {

constexpr std::int16_t MaxTORVAEntries = 11;
constexpr std::int16_t MaxGAFEEntries = 6;

void ReadHead(ItemReader& in, Project& p, const Settings& settings) {
    in.ReadText();  // the token, checked before
    std::int16_t units = in.ReadInt16();
    if (units < 0 || units > 1) units = 0;
    if (units != p.Units) {
        p.Units = units;
        FileNew(p, settings, false, false);
    }
    p.ProjectTitle = in.ReadLine();
    ReadDescription(in, p.ProjectDesc);
}

template <typename Rec>
int ReadEntries(ItemReader& in, Rec& r, std::int16_t maxEntries) {
    r.NumberEntries = in.ReadInt16(0, maxEntries, "NumberEntries");
    if (r.NumberEntries == 0) r.NumberEntries = 1;
    const int n = r.NumberEntries - 1;
    for (int i = 1; i <= n; ++i) r.EntryCenters[i] = in.ReadDouble();
    return n;
}

// Flags hold 0 or 1, as the project file requires of them.
std::int16_t ReadFlag(ItemReader& in, std::string_view name) { return in.ReadInt16(0, 1, name); }

void ReadGobs(ItemReader& in, TORVA_Input& t) {
    t.ActiveGob.Extent = in.ReadDouble();
    t.ActiveGob.AbutmentAngle = in.ReadDouble();
    for (SideGobInput* g : {&t.SideGob1, &t.SideGob2}) {
        g->Extent = in.ReadDouble();
        g->AbutmentAngle = in.ReadDouble();
        g->BarrierWidth = in.ReadDouble();
        g->SlabCut = in.ReadDouble();
    }
}

void ReadLeftRows(ItemReader& in, TORVA_Input& t) {
    // Two pairs of row flags; the second pair is the one kept.
    in.ReadInt16();
    in.ReadInt16();
    t.LeftPillars.RowA = ReadFlag(in, "RowA");
    t.LeftPillars.RowB = ReadFlag(in, "RowB");
    t.LeftPillars.WidthA = in.ReadFloat();
    t.LeftPillars.WidthB = in.ReadFloat();
}

std::int16_t ReadLoadingCondition(ItemReader& in, bool limitAbove) {
    const std::int16_t v = in.ReadInt16(0, limitAbove ? 32767 : 3, "LoadingCondition");
    return v > 3 ? std::int16_t{3} : v;
}

void ReadTORVAFile(ItemReader& in, TORVA_Input& t) {
    t.EntryHeight = in.ReadDouble();
    t.DepthCover = in.ReadDouble();
    t.XcutAngle = in.ReadDouble();
    t.EntryWidth = in.ReadDouble();
    t.XcutSpacing = in.ReadDouble();
    ReadEntries(in, t, MaxTORVAEntries);
    t.CoalStrength = in.ReadDouble();
    t.UnitWeight = in.ReadDouble();
    t.BreadthAMZ = in.ReadDouble();
    t.AutoAMZ = ReadFlag(in, "AutoAMZ");
    t.AutoArch = ReadFlag(in, "AutoArch");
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
    g.Advanced = ReadFlag(in, "Advanced");
    for (int i = 1; i <= g.NumberEntries - 1; ++i) {
        g.AdvXcutAngles[i] = in.ReadDouble();
        g.AdvXcutSpacing[i] = in.ReadDouble();
    }
}

void ReadGAFEFile(ItemReader& in, GAFE_Input& g) {
    ReadGAFEGeometry(in, g);
    in.SkipText(3);
    g.RoofTULK = in.ReadInt16();
    in.SkipText(3);
    ReadGAFEAdvanced(in, g);
}

void ReadPIMOFile(ItemReader& in, Project& p) {
    auto& c = p.proj;
    in.SkipText(1);
    const std::int16_t method = in.ReadInt16();
    PIMO_Input layout;
    layout.PrevMining = ReadFlag(in, "PrevMining");
    layout.Vertical = ReadFlag(in, "Vertical");
    for (float* v : {&layout.Interburden, &layout.SeamThickness, &layout.GobWidth,
                     &layout.RemnantWidth, &layout.GobWidth1, &layout.GobWidth2})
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
    t.EntryHeight = in.ReadDouble();
    t.DepthCover = in.ReadDouble();
    t.XcutAngle = in.ReadDouble();
    t.EntryWidth = in.ReadDouble();
    t.XcutSpacing = in.ReadDouble();
    ReadEntries(in, t, MaxTORVAEntries);
    t.CoalStrength = in.ReadDouble();
    t.UnitWeight = in.ReadDouble();
    t.BreadthAMZ = in.ReadDouble();
    t.AutoAMZ = ReadFlag(in, "AutoAMZ");
    t.ArchFactor = in.ReadFloat();
    t.AutoArch = ReadFlag(in, "AutoArch");
    t.LoadingCondition = ReadLoadingCondition(in, false);
    ReadGobs(in, t);
    ReadLeftRows(in, t);
    in.SkipText(1);

    // The layout belongs to the multiple-seam record of the method the file was made for.
    c.ProjPIMO1.Method = method;
    c.ProjPIMO1.TULK = tulk1;
    c.ProjPIMO2.TULK = tulk2;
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
            c.ProjTORVA.PillarRec = c.ProjTORVA.LoadingCondition > 1 ? 1 : 0;
            break;
        case OldFileKind::GAFE:
            ReadGAFEFile(in, c.ProjGAFE);
            c.ProjGAFE.MultiSeam = 0;
            c.ProjHeader.Mining = 1;
            break;
        case OldFileKind::PIMO:
            ReadPIMOFile(in, p);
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
    p.Saved = FlagSet;
    p.FileEmpty = FlagClear;
    p.UnitsLocked = FlagSet;
}

}  // namespace kesp
