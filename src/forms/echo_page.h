// The line layout both input echoes (report page 0) share: value, word and leader lines padded
// with dots to a label width of 55, unit suffixes, the header block, the title and description,
// the development-geometry section and the multiple-seam sections.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/input_fields.h"
#include "core/numtext.h"
#include "core/records.h"
#include "forms/input_field_table.h"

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
    // The suffix of a value of kind k: its unit, " (deg)" for an angle, nothing when unit-free.
    std::string Suffix(UnitKind k) const {
        if (k == UnitKind::Angle) return " (deg)";
        const int q = UnitLabelColumn(k);
        return q < 0 ? std::string() : Unit(q);
    }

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

// The echo line of one input field: its label (" #<pillar>" added for a per-pillar value), its
// value as the record holds it (a whole number for a 16-bit field) and its unit.
template <class Form, class Rec>
void EchoValue(EchoPage& pg, const FormField<Form, Rec>& row, const Rec& r, int pillar = 0) {
    std::string label(row.echo);
    if (pillar > 0) label += " #" + std::to_string(pillar);
    const std::string suffix = pg.Suffix(row.record.unit);
    VisitField(row.record, r, pillar, [&](const auto& v) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, std::int16_t>)
            pg.Value(label, static_cast<int>(v), suffix);
        else pg.Value(label, v, suffix);
    });
}

// The rows of a method record's fields on its parameter form.
template <class Input>
const auto& MethodFormFields() {
    if constexpr (std::is_same_v<Input, TORVA_Input>) return TorvaFormFields;
    else return GafeFormFields;
}

// [DEVELOPMENT GEOMETRY PARAMETERS] with its closing blank line. The uniform crosscut lines are
// left out in advanced geometry mode unless `crosscutsAlways`.
template <typename Input>
void WriteDevelopmentSection(EchoPage& pg, const Input& t, int maxPillars, bool crosscutsAlways) {
    const auto& rows = MethodFormFields<Input>();
    const auto value = [&](std::string_view member, int pillar = 0) { EchoValue(pg, RowOf(rows, member), t, pillar); };
    const int pillars = std::min<int>(t.NumberEntries - 1, maxPillars);
    const bool uniformLines = crosscutsAlways || t.Advanced == 0;
    pg.Line("[DEVELOPMENT GEOMETRY PARAMETERS]");
    value("EntryHeight");
    value("DepthCover");
    if (uniformLines) value("XcutAngle");
    value("EntryWidth");
    value("NumberEntries");
    if (uniformLines) value("XcutSpacing");
    pg.Word(std::string(RowOf(rows, "Advanced").echo), t.Advanced != 0 ? "ON" : "OFF");
    for (int i = 1; i <= pillars; ++i) value("EntryCenters", i);
    if (t.Advanced == 1) {
        for (int i = 1; i <= pillars; ++i) value("AdvXcutSpacing", i);
        for (int i = 1; i <= pillars; ++i) value("AdvXcutAngles", i);
    }
    pg.Blank();
}

// "Set automatically" / "Set by the User" of an automatic flag.
inline const char* ModeText(std::int16_t automatic) { return automatic == 1 ? "Set automatically" : "Set by the User"; }

}  // namespace kesp
