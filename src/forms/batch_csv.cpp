/*
 * Reads the batch case file field by field, checks one record and copies it into a project, and
 * builds the text of the results file. BatchCsvReader walks a string_view, keeping its position, a
 * line counter and two flags. afterComma_ records that a comma was just consumed, so that an empty
 * last field on a line is still returned. tooLong_ stops every later read once a field grows past
 * MaxBatchFieldBytes. FillProjectFromBatchRecord relies on CheckBatchRecord having passed first. A
 * results line is the quoted ID and mine columns followed by the seventeen values in ColumnOrder.
 */
#include "forms/batch_csv.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "forms/input_field_table.h"

namespace kesp {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// The columns of a record that hold no input field of the tables (forms/input_field_table.h
// holds the others); the loading condition is stored one lower than the column holds it.
namespace col {
constexpr int Id = 1, Mine = 2, Title = 3, LoadingCondition = 19, Marker = 37;
constexpr int Centers = 9;  // the entry centres fill nine columns, whatever the entries
constexpr int Torva(std::string_view member) { return RowOf(TorvaFormFields, member).csvColumn; }
constexpr int Pimo(std::string_view member) { return RowOf(TorvaPimoFormFields, member).csvColumn; }
}  // namespace col

double Value(const BatchRecord& r, int c) { return ValNumber(r.Column(c)); }

// A column rounded to a whole number, a half to the even neighbour; nothing when it lies
// outside the 16-bit range.
std::optional<std::int16_t> Rounded(const BatchRecord& r, int c, double offset = 0) {
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The negated range test also
    // rejects NaN, because every comparison with NaN is false.
    const double v = RoundHalfEven(Value(r, c) + offset);
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}
// Out-of-range columns come back as 0; the fill uses this only on records whose counts and codes
// the check has already accepted.
std::int16_t R16(const BatchRecord& r, int c, double offset = 0) { return Rounded(r, c, offset).value_or(0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

BatchCsvReader::BatchCsvReader(std::string_view text) : text_(text) {
    // The heading line.
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
}

bool BatchCsvReader::NextField(std::string& field) {
    field.clear();
    if (tooLong_) return false;
    const auto atLineEnd = [this] { return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n'; };
    // After a comma, line breaks are not skipped, so "a,b," followed by a line end returns an
    // empty field instead of the next line's first field.
    if (afterComma_) {
        afterComma_ = false;
        // "a,b," at the end of a line or of the text: the field after the last comma is empty.
        if (atLineEnd()) return true;
    } else {
        // Line ends before a field: the separator after the last field of a line, or blank lines.
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
            // CR LF counts as a single line break, and a lone CR or LF also counts as one.
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            ++line_;
        }
        if (pos_ >= text_.size()) return false;
    }
    // This is taken after blank lines are skipped, so a record's line is the line on which its
    // first field actually stands.
    fieldLine_ = line_;
    while (pos_ < text_.size() && IsBlankChar(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            // A CR that is followed by LF is not counted here; the LF is counted on the next pass,
            // so CR LF adds only one line.
            if (c == '\n' || (c == '\r' && !(pos_ < text_.size() && text_[pos_] == '\n'))) ++line_;
            // The size is tested before the append. Returning true with tooLong_ set makes Next
            // report FieldTooLong, and every later call returns false at once.
            if (field.size() == MaxBatchFieldBytes) {
                tooLong_ = true;
                field.clear();
                return true;
            }
            field += c;
        }
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
        std::size_t end = pos_;
        while (end > start && IsBlankChar(text_[end - 1])) --end;
        // The length is measured after trailing blanks are trimmed; leading blanks were already
        // skipped before the quote test.
        if (end - start > MaxBatchFieldBytes) {
            tooLong_ = true;
            return true;
        }
        field.assign(text_.substr(start, end - start));
    }
    // Only a comma is consumed here. A line end is left for the skip loop of the next call.
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
    }
    return true;
}

BatchCsvReader::Result BatchCsvReader::Next(BatchRecord& r) {
    fieldsRead_ = 0;
    // Every field is cleared, so a Truncated record keeps empty strings in the fields it never
    // reached.
    for (auto& f : r.fields) f.clear();
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        // End is returned only when the text runs out before a record's first field; running out
        // later gives Truncated.
        if (!NextField(r.fields[i])) return i == 0 ? Result::End : Result::Truncated;
        // The line is set from the first field, and is overwritten with the offending field's line
        // when that field is too long.
        if (i == 0 || tooLong_) r.line = fieldLine_;
        if (tooLong_) return Result::FieldTooLong;
        ++fieldsRead_;
    }
    return Result::Record;
}

// ---------------------------------------------------------------------------------------------
// Record to project

BatchSkip CheckBatchRecord(const BatchRecord& r, std::string* message) {
    const auto fail = [&](BatchSkip why, std::string text) {
        if (message) *message = std::move(text);
        return why;
    };
    // rfind with position 0 is a case-sensitive prefix test, so "Development" passes and "devel"
    // does not.
    if (r.Column(col::Marker).rfind("Devel", 0) != 0)
        return fail(BatchSkip::NotDevelopment, "not a development case (column 37 does not begin with \"Devel\")");
    struct Rule {
        int column;
        int lo, hi;
        double offset;
    };
    // The rules are tested in order and the first failure is reported. A number of entries of
    // "11.5" rounds to 12, which is above 11, so the message names that column.
    static constexpr Rule rules[] = {
        {col::Id, -32768, 32767, 0},        {col::Torva("NumberEntries"), 2, 11, 0}, {col::LoadingCondition, 0, 3, -1},
        {col::Pimo("Vertical"), 0, 1, 0},   {col::Pimo("PrevMining"), 0, 1, 0},      {col::Torva("PillarRec"), 0, 1, 0},
        {col::Torva("MultiSeam"), 0, 1, 0},
    };
    for (const Rule& rule : rules) {
        const auto v = Rounded(r, rule.column, rule.offset);
        if (!v || *v < rule.lo || *v > rule.hi)
            return fail(BatchSkip::BadValue, "column " + std::to_string(rule.column) + " (\"" + r.Column(rule.column) +
                                                 "\") is out of range");
    }
    // On success the message is also set, to an empty string.
    return fail(BatchSkip::None, {});
}

void FillProjectFromBatchRecord(const BatchRecord& r, Project& p) {
    p.ProjectDesc = FormatPattern(static_cast<int>(R16(r, col::Id)), "000") + "-" + r.Column(col::Mine);
    p.ProjectTitle = r.Column(col::Title);

    TORVA_Input& t = p.proj.ProjTORVA;
    PIMO_Input& m = p.proj.ProjPIMO1;
    const auto number = [&](int c) { return Value(r, c); };
    const auto whole = [&](int c) { return R16(r, c); };
    const auto centers = [](const auto&) { return col::Centers; };
    const auto column = [](const auto& row) { return row.csvColumn; };
    // This sets LoadingCondition from column 19 less one, the same offset the check used, so a 3
    // in the file is stored as 2.
    ImportColumns(TorvaFormFields, column, t, centers, number, whole, [&](std::string_view member) {
        if (member == "LoadingCondition") t.LoadingCondition = R16(r, col::LoadingCondition, -1);
    });
    ImportColumns(TorvaPimoFormFields, column, m, centers, number, whole, [](std::string_view) {});

    // A room-and-pillar project; its header's retreat and multiple-seam flags are the options'
    // defaults, as FileNew set them.
    p.proj.ProjHeader.Mining = 0;

    // The values every batch case is analysed with.
    t.BreadthAMZ = 0;
    // These assignments come after both imports, so they override whatever the record's columns
    // gave these members.
    t.AutoAMZ = 1;
    t.ArchFactor = 1.0f;
    t.AutoArch = 1;
    t.Advanced = 0;
    t.LeftPillars.RowA = 0;
    t.LeftPillars.RowB = 0;
    t.LeftPillars.WidthA = 0;
    t.LeftPillars.WidthB = 0;
}

// ---------------------------------------------------------------------------------------------
// Names

std::string SafeFileName(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Control bytes, DEL and the separator and wildcard characters are replaced; bytes of 0x80
        // and above pass through, which keeps UTF-8 text intact.
        const bool bad = c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' ||
                         ch == '"' || ch == '<' || ch == '>' || ch == '|';
        s += bad ? '_' : ch;
    }
    constexpr std::size_t MaxBytes = 120;
    if (s.size() > MaxBytes) {
        std::size_t cut = MaxBytes;
        // Back to the first byte of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        s.resize(cut);
    }
    // Leading and trailing dots or blanks become "_", so ".." comes out as "__" and never names a
    // parent folder.
    for (std::size_t i = 0; i < s.size() && (s[i] == '.' || s[i] == ' '); ++i) s[i] = '_';
    for (std::size_t i = s.size(); i > 0 && (s[i - 1] == '.' || s[i - 1] == ' '); --i) s[i - 1] = '_';
    if (s.empty()) s = "_";
    return s;
}

std::string BatchResultsPath(const std::string& casePath) {
    // This stops just after the last separator. With no separator, slash is 0 and the results file
    // has no folder part.
    std::size_t slash = casePath.size();
    while (slash > 0 && !IsPathSeparator(casePath[slash - 1])) --slash;
    return casePath.substr(0, slash) + "Results-" + GetFileName(casePath, true) + ".csv";
}

// ---------------------------------------------------------------------------------------------
// Results file

std::string BatchResultsHeader() {
    return "ID,Mine,MULTIPLE SEAM PILLAR SF (Dev),MULTIPLE SEAM PILLAR SF (Retreat),Single seam development "
           "stress,Multiple seam stress,Total vertical stress (Dev),Retreat abutment stress,Total vertical "
           "stress (Retreat),Critical Interburden for Development,Critical Interburden for Development (with "
           "support),Critical Interburden for Retreat,Critical Interburden for Retreat (with support),SINGLE "
           "SEAM SF (Dev),SINGLE SEAM SF (Ret),Extraction Ratio within AMZ,TOTAL LOAD-BEARING CAPACITY OF "
           "PILLARS WITHIN AMZ, PFA, Dev Abut Stress";
}

std::string CsvField(std::string_view text) {
    // A leading or trailing blank forces quotes, because the reader would otherwise trim it: " a"
    // is written as "\" a\"".
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (IsBlankChar(text.front()) || IsBlankChar(text.back())));
    if (!quote) return std::string(text);
    std::string s = "\"";
    for (char c : text) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
    return s;
}

std::string BatchNumber(float v) {
    // Both 0 and -0 compare equal to zero and print as "0"; infinities and NaN go to
    // GeneralNumber.
    if (v == 0 || !std::isfinite(v)) return std::isfinite(v) ? "0" : GeneralNumber(v);
    char buf[32];
    // In general format with precision 7, 1234567 prints as "1234567" and 12345678 prints as
    // "1.234568e+07", which the loop below turns into "1.234568E+07". to_chars ignores the locale,
    // so the point is always ".".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

namespace {

// Results columns 3..19 in file order: the position of each value.
constexpr BatchValue ColumnOrder[] = {
    BatchValue::MultiSeamSFDev,      BatchValue::MultiSeamSFRetreat,
    BatchValue::SingleSeamStressDev, BatchValue::MultiSeamStress,
    BatchValue::TotalStressDev,      BatchValue::RetreatAbutmentStress,
    BatchValue::TotalStressRetreat,  BatchValue::CIBDev,
    BatchValue::CIBDevSupported,     BatchValue::CIBRetreat,
    BatchValue::CIBRetreatSupported, BatchValue::SingleSeamSFDev,
    BatchValue::SingleSeamSFRetreat, BatchValue::ExtractionRatio,
    BatchValue::RetreatCapacity,     BatchValue::ArchFactor,
    BatchValue::DevAbutmentStress,
};

std::string LineStart(const BatchRecord& r) {
    return CsvField(r.Column(col::Id)) + "," + CsvField(r.Column(col::Mine));
}

}  // namespace

std::string BatchResultsLine(const BatchRecord& r, const BatchResults& results) {
    std::string s = LineStart(r);
    // Each value is looked up by its key, so the columns follow ColumnOrder and not the order in
    // which BatchValue declares its keys.
    for (BatchValue k : ColumnOrder) {
        s += ',';
        // The last column is written as a number field: a blank or the sign before it, a blank after.
        s += k == BatchValue::DevAbutmentStress ? PrintItem(results[k]) : BatchNumber(results[k]);
    }
    s += "\r\n";
    return s;
}

// A default BatchResults is written through the same path as an analysed record, so a failed line
// has as many columns as any other line.
std::string BatchFailedLine(const BatchRecord& r) { return BatchResultsLine(r, BatchResults{}); }

}  // namespace kesp
