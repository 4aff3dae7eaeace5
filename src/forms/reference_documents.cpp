/*
 * Holds the constant table of reference documents and answers questions about the Resource Files
 * buttons: a button's file and caption, its tab and grid place, the tab captions and a caption
 * broken into lines. The table is a function-local static built on the first call and returned by
 * reference; the lookups scan it in order and copy the text they find. The place of a button is
 * worked out from its number alone, without the table.
 */
#include "forms/reference_documents.h"

namespace kesp {

namespace {
// Short aliases keep each table row on one line.
constexpr ReferenceKind Note = ReferenceKind::Note;
constexpr ReferenceKind Workbook = ReferenceKind::Workbook;
}  // namespace

const std::vector<ReferenceDocument>& ReferenceDocuments() {
    // The notes are the program's own, written from help/reference/ into PDFs beside the program
    // when it is built. The two case-history workbooks are not part of this distribution; their
    // buttons say that the file is not available.
    static const std::vector<ReferenceDocument> docs = {
        {11, "KESP_Note_Pillar_Strength.pdf", "Empirical Pillar Strength and Its Case-History Basis", Note},
        {12, "KESP_Note_Stability_Factors.pdf", "Stability Factors and Suggested Design Values", Note},
        {21, "KESP_Note_Abutment_Angle.pdf", "The Abutment Angle: Supercritical and Subcritical Loads", Note},
        {22, "KESP_Note_Gate_Entry_Loading.pdf", "Gate-Entry Loading Cases", Note},
        {23, "KESP_Note_Longwall_Pillar_Sizing.pdf", "Sizing Longwall Gate Pillars", Note},
        {31, "KESP_Note_Development_Loading.pdf", "Development Loading and the Tributary Area", Note},
        {32, "KESP_Note_Active_Mining_Zone.pdf", "Retreat Mining: the Active Mining Zone", Note},
        {33, "KESP_Note_Barrier_Pillars.pdf", "Barrier Pillars Beside Side Gobs", Note},
        {34, "KESP_Note_Slab_Cuts.pdf", "Slab Cuts and Remnant Barriers", Note},
        {35, "KESP_Note_Pillars_Left.pdf", "Pillars Left in Place and the Retreat Subsystem", Note},
        {36, "KESP_Note_Pressure_Arch.pdf", "The Pressure-Arch Factor", Note},
        {37, "KESP_Note_Extraction_Ratio.pdf", "Extraction Ratio and Angled Crosscuts", Note},
        {38, "KESP_Development_Retreat_Cases.xlsx", "Case Histories: Development and Retreat (workbook)", Workbook},
        {41, "KESP_Note_Multiple_Seam_Interaction.pdf", "Multiple-Seam Interaction and Critical Interburden", Note},
        {42, "KESP_Note_Layout_Grid.pdf", "The Multiple-Seam Layout Grid", Note},
        {43, "KESP_Note_Stress_Engine.pdf", "The 2-D Stress Engine and Its Gob Calibration", Note},
        {44, "KESP_Note_Roof_Rating.pdf", "The Roof Rating (TULK)", Note},
        {45, "KESP_Multiple_Seam_Cases.xlsx", "Case Histories: Multiple-Seam Interaction (workbook)", Workbook},
    };
    // The static is built once, even when first calls race, and lives until exit, so the reference
    // and the pointers into it stay valid.
    return docs;
}

namespace {
// A linear scan; nullptr for a number without a row, such as 39 or 50.
const ReferenceDocument* Find(int index) {
    for (const ReferenceDocument& d : ReferenceDocuments())
        if (d.index == index) return &d;
    return nullptr;
}
}  // namespace

std::string ResourceFiles(int index) {
    const ReferenceDocument* d = Find(index);
    // The string_view is copied into a string; a missing number gives the empty string.
    return d ? std::string(d->file) : std::string();
}

std::string ResourceTitles(int index) {
    const ReferenceDocument* d = Find(index);
    return d ? std::string(d->title) : std::string();
}

ResourcePlace ResourceButtonPlace(int index) {
    // Button 37: place 6, tab 2, row 2, column 0. Button 45: place 4, tab 3, row 1, column 1.
    const int place = index % 10 - 1;
    return {index / 10 - 1, place / ResourceColumns, place % ResourceColumns};
}

const std::array<std::string, ResourceTabs>& ResourceTabCaptions() {
    static const std::array<std::string, ResourceTabs> tabs = {"Empirical", "Longwall Pillar Design",
                                                               "Pillar Design for Development and Retreat Mining",
                                                               "Multiple Seam Analysis"};
    // The captions are in tab order, index 0 to 3, matching the tab that ResourceButtonPlace
    // gives.
    return tabs;
}

// Breaking "Gate-Entry Loading Cases" at width 12: "Gate-Entry" starts the line, "Loading" would
// make 18 and starts a new one, "Cases" would make 13 and does too, giving three lines.
std::string ButtonCaptionLines(std::string_view caption, std::size_t width) {
    std::string out, line;
    std::size_t pos = 0;
    while (pos < caption.size()) {
        const std::size_t blank = caption.find(' ', pos);
        const std::size_t end = blank == std::string_view::npos ? caption.size() : blank;
        const std::string_view word = caption.substr(pos, end - pos);
        // Past the blank; after the last word pos is one past the end, which ends the loop.
        pos = end + 1;
        // Leading, trailing or doubled blanks give empty words, which are skipped so no line gets
        // extra blanks.
        if (word.empty()) continue;
        // Only a line that already holds a word is closed, so a word longer than width stands
        // alone and overflows.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // The last line gets no "\n"; an empty or all-blank caption gives the empty string.
    return out + line;
}

}  // namespace kesp
