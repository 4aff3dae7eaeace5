/*
 * Supplies the line layout both input echoes share. EchoPage's Value, Word and Leader methods pad
 * labels with dots to LabelWidth and append one CR LF line each. WriteEchoHeading writes the
 * optional header block, then the title and description, while WriteTulkRegionLines and
 * WriteMultipleSeamSections write the multiple-seam parts from a PIMO record. The echo builders
 * call these in page order on one EchoPage and take its text at the end.
 */
#include "forms/echo_page.h"

#include "core/projectfile.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "forms/roof_rock_table.h"

namespace kesp {

namespace {
constexpr int kFileWrapWidth = 70;
}

// Floats and doubles are formatted by GeneralNumber; ints use to_string, so a 16-bit field echoes
// as a whole number.
void EchoPage::Value(const std::string& label, double v, const std::string& suffix) {
    Line(PadRightDots(label, LabelWidth) + GeneralNumber(v) + suffix);
}
void EchoPage::Value(const std::string& label, float v, const std::string& suffix) {
    Line(PadRightDots(label, LabelWidth) + GeneralNumber(v) + suffix);
}
void EchoPage::Value(const std::string& label, int v, const std::string& suffix) {
    Line(PadRightDots(label, LabelWidth) + std::to_string(v) + suffix);
}
void EchoPage::Word(const std::string& label, const std::string& word) { Line(PadRightDots(label, LabelWidth) + word); }
// Leader lines are laid out by FormatDotLeader instead of the plain pad-and-append of the other
// line kinds.
void EchoPage::Leader(const std::string& label, const std::string& text) {
    Line(FormatDotLeader(label, text, LabelWidth));
}

void WriteEchoHeading(EchoPage& pg, const Project& p, const Settings& s, const EchoContext& ctx,
                      const EchoTypeLines& types) {
    // Only PrintModuleHeader 1 writes the build, file and settings block; the title and
    // description that follow are written either way.
    if (s.options.PrintModuleHeader == 1) {
        pg.Line("KESP module build: " + ctx.versionLong);
        // The file name line is wrapped at 70 columns and written with Raw, so no CR LF is added
        // to it here.
        pg.Raw(WrapText("Project File: " + p.FileName, kFileWrapWidth));
        pg.Blank();
        pg.Line("[PROJECT SETTINGS]");
        // Mining 0 reports the TORVA record's retreat and multiple-seam flags; any other mining
        // value reports only the GAFE record's multiple-seam flag.
        if (p.proj.ProjHeader.Mining == 0) {
            const TORVA_Input& t = p.work.WorkTORVA;
            pg.Line(types.development);
            pg.Line(std::string("Pillar Recovery: ") + (t.PillarRec != 0 ? "YES" : "NO"));
            pg.Line(std::string("Multiple Seam Conditions: ") + (t.MultiSeam != 0 ? "YES" : "NO"));
        } else {
            pg.Line(types.longwall);
            pg.Line(std::string("Multiple Seam Conditions (for Development Only): ") +
                    (p.work.WorkGAFE.MultiSeam != 0 ? "YES" : "NO"));
        }
        std::string stress, load;
        // Metric projects use fixed columns 4 and 5. Other projects pick stress column 1 or 4 by
        // OutputStrUnits and gradient column 5 or 6 by OutputStrGradUnits.
        if (p.Units == 1) {
            stress = UnitLabels()[1][4];
            load = UnitLabels()[1][5];
        } else {
            stress = UnitLabels()[0][s.options.OutputStrUnits == 0 ? 1 : 4];
            load = UnitLabels()[0][s.options.OutputStrGradUnits == 0 ? 5 : 6];
        }
        pg.Line("Units: " + pg.Unit(0) + stress + load);
        pg.Blank();
    }

    pg.Line("[PROJECT TITLE]");
    pg.Line(p.ProjectTitle);
    pg.Blank();
    pg.Line("[PROJECT DESCRIPTION]");
    std::string desc = p.ProjectDesc;  // the stored description is left as it is
    NormalizeDescription(desc);
    pg.Line(desc);
    pg.Blank();
}

void WriteTulkRegionLines(EchoPage& pg, const PIMO_Input& m) {
    // A manually selected TULK shows "Manual Selection" on both lines in place of the region and
    // rock-type names.
    if (m.TULKManual == 1) {
        pg.Leader("TULK Region", "Manual Selection");
        pg.Leader("TULK Rock Type", "Manual Selection");
    } else {
        pg.Leader("TULK Region", RegionNames(m.TULKRegion));
        pg.Leader("TULK Rock Type", RockType(m.TULKRegion, m.TULKOption));
    }
}

void WriteMultipleSeamSections(EchoPage& pg, const PIMO_Input& m, int echoMode) {
    // Both forms' multiple-seam rows name the fields alike; the room-and-pillar table also
    // holds the rating box.
    const auto value = [&](std::string_view member) { EchoValue(pg, RowOf(TorvaPimoFormFields, member), m); };
    const auto label = [](std::string_view member) { return std::string(RowOf(TorvaPimoFormFields, member).echo); };
    pg.Line("[MULTIPLE SEAM PARAMETERS]");
    pg.Leader(label("PrevMining"), PrevMiningNames(m.PrevMining));
    pg.Leader(label("Vertical"), VerticalNames(m.Vertical));
    value("Interburden");
    value("TULK");
    WriteTulkRegionLines(pg, m);
    pg.Blank();
    pg.Line("[PREVIOUS SEAM PARAMETERS]");
    value("SeamThickness");
    // Seam thickness is always written; widths follow only in MultiSeamRun mode. There, PrevMining
    // 0 adds one gob width, 1 adds a remnant and two gob widths, and other values add none.
    if (echoMode != EchoMode::MultiSeamRun) return;
    if (m.PrevMining == 0) {
        value("GobWidth");
    } else if (m.PrevMining == 1) {
        value("RemnantWidth");
        value("GobWidth1");
        value("GobWidth2");
    }
}

}  // namespace kesp
