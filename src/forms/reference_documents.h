// The reference documents offered by Help > Resource Files: one button per document on four tabs
// by subject. A button's number tells its place: the tens digit the tab (1..4), the units digit
// the place on the tab in reading order, three places to a row. The table is constant; the
// window reads it and never changes it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kesp {

// Button numbers run 0..50; only the documents' numbers are filled.
constexpr int ResourceSlots = 51;
constexpr int ResourceTabs = 4;
constexpr int ResourceColumns = 3;
constexpr int ResourceRows = 3;

enum class ReferenceKind { Note, Workbook };

// One document: its button number, its file (relative to the program folder), its button
// caption and whether it is one of the program's own notes (built as a PDF beside the program)
// or a case-history workbook.
struct ReferenceDocument {
    int index;
    std::string_view file;
    std::string_view title;
    ReferenceKind kind;
};

// The eighteen documents in button order.
const std::vector<ReferenceDocument>& ReferenceDocuments();

// File and caption of a button number; empty for a number without a document or outside 0..50.
std::string ResourceFiles(int index);
std::string ResourceTitles(int index);

// Every button of the window in button order, the one without a document (39, hidden) included.
constexpr std::array<int, 19> ResourceButtons = {11, 12, 21, 22, 23, 31, 32, 33, 34, 35,
                                                 36, 37, 38, 39, 41, 42, 43, 44, 45};

// The tab (0..3), grid row and grid column of a button number.
struct ResourcePlace {
    int tab;
    int row;
    int column;
};
ResourcePlace ResourceButtonPlace(int index);

// The captions of the four tabs.
const std::array<std::string, ResourceTabs>& ResourceTabCaptions();

// A caption broken at blanks into lines of at most `width` characters (a longer word keeps a
// line of its own), joined by "\n", for a button of fixed width.
std::string ButtonCaptionLines(std::string_view caption, std::size_t width);

}  // namespace kesp
