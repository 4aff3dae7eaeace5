#include "forms/batch_csv.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/records.h"

namespace kesp {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// The columns of a record.
namespace col {
constexpr int Id = 1, Mine = 2, Title = 3, EntryHeight = 4, DepthCover = 5, EntryWidth = 6, XcutSpacing = 7,
              XcutAngle = 8, NumberEntries = 9, FirstCenter = 10, LastCenter = 18, LoadingCondition = 19,
              ActiveExtent = 20, Side1Extent = 21, Side2Extent = 22, Side1Barrier = 23, Side2Barrier = 24,
              Side1SlabCut = 25, Side2SlabCut = 26, ActiveAngle = 27, Side1Angle = 28, Side2Angle = 29,
              CoalStrength = 30, UnitWeight = 31, Interburden = 32, Vertical = 33, PrevMining = 35, Tulk = 36,
              Marker = 37, PillarRec = 38, MultiSeam = 39, GobWidth = 40, RemnantWidth = 41, GobWidth1 = 42,
              GobWidth2 = 43, SeamThickness = 44;
}  // namespace col

double Value(const BatchRecord& r, int c) { return ValNumber(r.Column(c)); }
float Single(const BatchRecord& r, int c) { return static_cast<float>(Value(r, c)); }

// A column rounded to a whole number, a half to the even neighbour; nothing when it lies
// outside the 16-bit range.
std::optional<std::int16_t> Rounded(const BatchRecord& r, int c, double offset = 0) {
    const double v = RoundHalfEven(Value(r, c) + offset);
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}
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
    if (afterComma_) {
        afterComma_ = false;
        // "a,b," at the end of a line or of the text: the field after the last comma is empty.
        if (atLineEnd()) return true;
    } else {
        // Line ends before a field: the separator after the last field of a line, or blank lines.
        while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            ++line_;
        }
        if (pos_ >= text_.size()) return false;
    }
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
            if (c == '\n' || (c == '\r' && !(pos_ < text_.size() && text_[pos_] == '\n'))) ++line_;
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
        if (end - start > MaxBatchFieldBytes) {
            tooLong_ = true;
            return true;
        }
        field.assign(text_.substr(start, end - start));
    }
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
    }
    return true;
}

BatchCsvReader::Result BatchCsvReader::Next(BatchRecord& r) {
    fieldsRead_ = 0;
    for (auto& f : r.fields) f.clear();
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        if (!NextField(r.fields[i])) return i == 0 ? Result::End : Result::Truncated;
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
    if (r.Column(col::Marker).rfind("Devel", 0) != 0)
        return fail(BatchSkip::NotDevelopment, "not a development case");
    struct Rule {
        int column;
        int lo, hi;
        double offset;
    };
    static constexpr Rule rules[] = {
        {col::Id, -32768, 32767, 0},          {col::NumberEntries, 2, 11, 0},
        {col::LoadingCondition, 0, 3, -1},    {col::Vertical, 0, 1, 0},
        {col::PrevMining, 0, 1, 0},           {col::PillarRec, 0, 1, 0},
        {col::MultiSeam, 0, 1, 0},
    };
    for (const Rule& rule : rules) {
        const auto v = Rounded(r, rule.column, rule.offset);
        if (!v || *v < rule.lo || *v > rule.hi)
            return fail(BatchSkip::BadValue, "column " + std::to_string(rule.column) + " (\"" +
                                                 r.Column(rule.column) + "\") is out of range");
    }
    return fail(BatchSkip::None, {});
}

void FillProjectFromBatchRecord(const BatchRecord& r, Project& p) {
    p.ProjectDesc = FormatPattern(static_cast<int>(R16(r, col::Id)), "000") + "-" + r.Column(col::Mine);
    p.ProjectTitle = r.Column(col::Title);

    const std::int16_t pillarRec = R16(r, col::PillarRec);
    const std::int16_t multiSeam = R16(r, col::MultiSeam);
    ProjectHeader& h = p.proj.ProjHeader;
    h.Mining = 0;
    h.PillarRec = pillarRec;
    h.MultiSeam = multiSeam;

    TORVA_Input& t = p.proj.ProjTORVA;
    t.EntryHeight = Value(r, col::EntryHeight);
    t.DepthCover = Value(r, col::DepthCover);
    t.EntryWidth = Value(r, col::EntryWidth);
    t.XcutSpacing = Value(r, col::XcutSpacing);
    t.XcutAngle = Value(r, col::XcutAngle);
    t.NumberEntries = R16(r, col::NumberEntries);
    for (int c = col::FirstCenter; c <= col::LastCenter; ++c)
        t.EntryCenters[static_cast<std::size_t>(c - col::FirstCenter + 1)] = Value(r, c);
    t.LoadingCondition = R16(r, col::LoadingCondition, -1);
    t.ActiveGob.Extent = Value(r, col::ActiveExtent);
    t.SideGob1.Extent = Value(r, col::Side1Extent);
    t.SideGob2.Extent = Value(r, col::Side2Extent);
    t.SideGob1.BarrierWidth = Value(r, col::Side1Barrier);
    t.SideGob2.BarrierWidth = Value(r, col::Side2Barrier);
    t.SideGob1.SlabCut = Value(r, col::Side1SlabCut);
    t.SideGob2.SlabCut = Value(r, col::Side2SlabCut);
    t.ActiveGob.AbutmentAngle = Value(r, col::ActiveAngle);
    t.SideGob1.AbutmentAngle = Value(r, col::Side1Angle);
    t.SideGob2.AbutmentAngle = Value(r, col::Side2Angle);
    t.CoalStrength = Value(r, col::CoalStrength);
    t.UnitWeight = Value(r, col::UnitWeight);
    t.PillarRec = pillarRec;
    t.MultiSeam = multiSeam;

    PIMO_Input& m = p.proj.ProjPIMO1;
    m.Interburden = Single(r, col::Interburden);
    m.Vertical = R16(r, col::Vertical);
    m.PrevMining = R16(r, col::PrevMining);
    m.TULK = Single(r, col::Tulk);
    m.GobWidth = Single(r, col::GobWidth);
    m.RemnantWidth = Single(r, col::RemnantWidth);
    m.GobWidth1 = Single(r, col::GobWidth1);
    m.GobWidth2 = Single(r, col::GobWidth2);
    m.SeamThickness = Single(r, col::SeamThickness);

    // The values every batch case is analysed with.
    t.BreadthAMZ = 0;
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
    for (std::size_t i = 0; i < s.size() && (s[i] == '.' || s[i] == ' '); ++i) s[i] = '_';
    for (std::size_t i = s.size(); i > 0 && (s[i - 1] == '.' || s[i - 1] == ' '); --i) s[i - 1] = '_';
    if (s.empty()) s = "_";
    return s;
}

std::string BatchResultsPath(const std::string& casePath) {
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
           "PILLARS WITHIN AMZ, PFA, Dev Abut Stress,Status";
}

std::string CsvField(std::string_view text) {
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
    if (v == 0 || !std::isfinite(v)) return std::isfinite(v) ? "0" : GeneralNumber(v);
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

namespace {

// Results columns 3..19 in file order: the position of each value.
constexpr BatchValue ColumnOrder[] = {
    BatchValue::MultiSeamSFDev,     BatchValue::MultiSeamSFRetreat,    BatchValue::SingleSeamStressDev,
    BatchValue::MultiSeamStress,    BatchValue::TotalStressDev,        BatchValue::RetreatAbutmentStress,
    BatchValue::TotalStressRetreat, BatchValue::CIBDev,                BatchValue::CIBDevSupported,
    BatchValue::CIBRetreat,         BatchValue::CIBRetreatSupported,   BatchValue::SingleSeamSFDev,
    BatchValue::SingleSeamSFRetreat, BatchValue::ExtractionRatio,      BatchValue::RetreatCapacity,
    BatchValue::ArchFactor,         BatchValue::DevAbutmentStress,
};

std::string LineStart(const BatchRecord& r) {
    return CsvField(r.Column(col::Id)) + "," + CsvField(r.Column(col::Mine));
}

}  // namespace

std::string BatchResultsLine(const BatchRecord& r, const BatchResults& results) {
    std::string s = LineStart(r);
    for (BatchValue k : ColumnOrder) {
        s += ',';
        // The last column is written as a number field: a blank or the sign before it, a blank after.
        s += k == BatchValue::DevAbutmentStress ? PrintItem(results[k]) : BatchNumber(results[k]);
    }
    s += ",OK\r\n";
    return s;
}

std::string BatchSkippedLine(const BatchRecord& r, std::string_view status) {
    std::string s = LineStart(r);
    s.append(std::size(ColumnOrder), ',');
    s += ',';
    s += CsvField(status);
    s += "\r\n";
    return s;
}

}  // namespace kesp
