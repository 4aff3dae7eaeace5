// The line layout both input echoes (report page 0) share: value, word and leader lines padded
// with dots to a label width of 55, unit suffixes, the header block, the title and description,
// the development-geometry section and the multiple-seam sections.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/numtext.h"
#include "core/records.h"

namespace kesp {

struct Settings;

// Echo modes: 0 printing or previewing from the File menu, 1 after a multiple-seam run,
// 2 after a single-seam run.
namespace EchoMode {
constexpr int Print = 0;
constexpr int MultiSeamRun = 1;
constexpr int SingleSeamRun = 2;
}  // namespace EchoMode

// What the echo needs besides the project and the settings.
struct EchoContext {
    std::string versionLong;           // "4.6.03": the build line of the header block
    float* batchArchFactor = nullptr;  // receives the arch factor when the batch tools listen
};

class EchoPage {
public:
    static constexpr int LabelWidth = 55;

    explicit EchoPage(std::int16_t units) : units_(units == 1 ? 1 : 0) {}

    void Line(const std::string& s) { text_ += s + "\r\n"; }
    void Blank() { text_ += "\r\n"; }
    void Raw(const std::string& s) { text_ += s; }
    // The unit suffix of quantity q in the project's unit system.
    std::string Unit(int q) const { return UnitLabels()[units_][q]; }

    void Value(const std::string& label, double v, const std::string& suffix);
    void Value(const std::string& label, float v, const std::string& suffix);
    void Value(const std::string& label, int v, const std::string& suffix);
    void Word(const std::string& label, const std::string& word);
    void Leader(const std::string& label, const std::string& text);

    std::string Take() { return std::move(text_); }

private:
    int units_;
    std::string text_;
};

// The project-type lines of the header block, by the project copy's mining type.
struct EchoTypeLines {
    const char* development;  // "Project Type: Development / Room-and-Pillar Mining" on the TORVA page
    const char* longwall;     // "Project Type: Longwall Gate" on the TORVA page
};

// The header block when the settings ask for it, then the title and the (normalised copy of
// the) description.
void WriteEchoHeading(EchoPage& pg, const Project& p, const Settings& s, const EchoContext& ctx,
                      const EchoTypeLines& types);

// "TULK Region" and "TULK Rock Type" of a multiple-seam record.
void WriteTulkRegionLines(EchoPage& pg, const PIMO_Input& m);

// [MULTIPLE SEAM PARAMETERS] and [PREVIOUS SEAM PARAMETERS]; the previous seam's widths only
// after a multiple-seam run. No blank line after the last line.
void WriteMultipleSeamSections(EchoPage& pg, const PIMO_Input& m, int echoMode);

// [DEVELOPMENT GEOMETRY PARAMETERS] with its closing blank line. The uniform crosscut lines are
// left out in advanced geometry mode unless `crosscutsAlways`.
template <typename Input>
void WriteDevelopmentSection(EchoPage& pg, const Input& t, int maxPillars, bool crosscutsAlways) {
    const std::string ft = pg.Unit(0);
    const int pillars = std::min<int>(t.NumberEntries - 1, maxPillars);
    const bool uniformLines = crosscutsAlways || t.Advanced == 0;
    pg.Line("[DEVELOPMENT GEOMETRY PARAMETERS]");
    pg.Value("Entry Height", t.EntryHeight, ft);
    pg.Value("Depth of Cover", t.DepthCover, ft);
    if (uniformLines) pg.Value("Crosscut Angle", t.XcutAngle, " (deg)");
    pg.Value("Entry Width", t.EntryWidth, ft);
    pg.Value("Number of Entries", static_cast<int>(t.NumberEntries), "");
    if (uniformLines) pg.Value("Crosscut Spacing", t.XcutSpacing, ft);
    pg.Word("Advanced Geometry Mode", t.Advanced != 0 ? "ON" : "OFF");
    for (int i = 1; i <= pillars; ++i)
        pg.Value("Center to Center Distance #" + std::to_string(i), t.EntryCenters[i], ft);
    if (t.Advanced == 1) {
        for (int i = 1; i <= pillars; ++i)
            pg.Value("Advanced Crosscut Spacing #" + std::to_string(i), t.AdvXcutSpacing[i], ft);
        for (int i = 1; i <= pillars; ++i)
            pg.Value("Advanced Crosscut Angle #" + std::to_string(i), t.AdvXcutAngles[i], " (deg)");
    }
    pg.Blank();
}

// "Set automatically" / "Set by the User" of an automatic flag.
inline const char* ModeText(std::int16_t automatic) {
    return automatic == 1 ? "Set automatically" : "Set by the User";
}

}  // namespace kesp
