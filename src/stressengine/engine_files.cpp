#include "stressengine/engine_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <limits>

#include "stressengine/engine_limits.h"
#include "stressengine/gob_calibration.h"
#include "stressengine/pillar_calibration.h"
#include "stressengine/result_file.h"

namespace kesp::stress {

namespace {

// A strain safety factor above this (or of a cell that cannot yield) is written as this.
constexpr double kMaxSafetyFactor = 100.0;
constexpr int kDatHeaderLines = 32;
constexpr std::size_t kDatColumnWidth = 14;
constexpr const char* kEol = "\r\n";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Why an item of the file is not a number of its kind; Read when it is one.
enum class ItemNumber { Read, NotANumber, OutOfRange };

ItemNumber ParseInt(std::string_view s, int& v) {
    s = Trim(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || end != s.data() + s.size()) return ItemNumber::NotANumber;
    return ec == std::errc::result_out_of_range ? ItemNumber::OutOfRange
           : ec == std::errc()                  ? ItemNumber::Read
                                                : ItemNumber::NotANumber;
}

// A number in the range of a double, neither infinite nor undefined: "1e309" (and "inf") is out
// of range, as is "1e-400", which no double but 0 holds.
ItemNumber ParseReal(std::string_view s, double& v) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || end != s.data() + s.size()) return ItemNumber::NotANumber;
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && std::isinf(v))) return ItemNumber::OutOfRange;
    return ec == std::errc() && !std::isnan(v) ? ItemNumber::Read : ItemNumber::NotANumber;
}

// The refusal's words for an item that is not a number of its kind.
std::string NotANumber(ItemNumber n, bool whole) {
    if (n == ItemNumber::OutOfRange) return "is out of range";
    return whole ? "is not a whole number" : "is not a number";
}

bool IsCoal(char code) { return code == 'J' || code == 'A'; }

// Significant digits of the files' numbers.
constexpr int kSignificantDigits = 7;
constexpr std::int64_t kDigitsLow = 1000000;    // 10^(kSignificantDigits - 1)
constexpr std::int64_t kDigitsHigh = 10000000;  // 10^kSignificantDigits
// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// A scaled value this close to halfway between two integers is left to std::to_chars, which
// rounds the exact binary value; the scaling's own error is below 1e-9.
constexpr double kHalfwayMargin = 1e-6;

// Writes the decimal digits of v (0 <= v < 10^19) at buf; returns the count.
std::size_t WriteDigits(char* buf, std::int64_t v) {
    const auto [end, ec] = std::to_chars(buf, buf + 20, v);
    return static_cast<std::size_t>(end - buf);
}

// floor(log10(a)) or one less, from a's binary exponent (a normal and positive): a lies in
// [2^e, 2^(e+1)), and 78913 / 2^18 is log10(2) rounded down.
int DecimalExponentEstimate(double a) {
    const int e = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    return (e * 78913) >> 18;
}

// a p rounded to nearest (p an exact power of ten) lies within kHalfwayMargin of whole + 1/2:
// the sign of the exact a p - (whole + 1/2), from the rounding error of the product (Dekker's
// exact product, no fused multiply-add needed); 0 when a p is exactly the half.
int SideOfHalf(double a, double p, double product, double whole) {
    auto split = [](double v, double& high, double& low) {
        const double t = 134217729.0 * v;  // 2^27 + 1
        high = t - (t - v);
        low = v - high;
    };
    double ah, al, ph, pl;
    split(a, ah, al);
    split(p, ph, pl);
    const double error = ((ah * ph - product) + ah * pl + al * ph) + al * pl;  // a p = product + error exactly
    const double side = (product - (whole + 0.5)) + error;  // the difference is exact: both lie within 1e-6
    return side > 0 ? 1 : side < 0 ? -1 : 0;
}

// Two decimal digits of each number 0 .. 99.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The seven digits of v (10^6 <= v < 10^7) at d.
void SevenDigits(char* d, std::int64_t v) {
    const auto top = static_cast<int>(v / 1000000);
    auto rest = static_cast<int>(v - static_cast<std::int64_t>(top) * 1000000);
    d[0] = static_cast<char>('0' + top);
    for (int k = 5; k >= 1; k -= 2) {
        const int pair = rest % 100;
        rest /= 100;
        d[k] = kDigitPairs[2 * pair];
        d[k + 1] = kDigitPairs[2 * pair + 1];
    }
}

// The %.7g form of v (nonzero, finite) written without std::to_chars's exact decimal conversion,
// which is most of the cost of a result file: v is scaled by an exact power of ten to seven
// integer digits and rounded; a scaled value next to a half is settled by the exact error of the
// product. Returns 0 when that cannot decide (an exact half, a value scaled down, no exact power
// of ten to scale by); the caller then formats v exactly.
std::size_t FormatFast(char* buf, double v) {
    char* const start = buf;
    const bool negative = v < 0;
    const double a = negative ? -v : v;
    if (negative) *buf++ = '-';
    if (a < static_cast<double>(kDigitsHigh) && static_cast<double>(static_cast<std::int64_t>(a)) == a) {
        buf += WriteDigits(buf, static_cast<std::int64_t>(a));  // an integer of at most seven digits
        return static_cast<std::size_t>(buf - start);
    }
    if (!(a >= std::numeric_limits<double>::min())) return 0;  // subnormal
    // Decimal exponent x of a, so that a 10^(6 - x) lies in [10^6, 10^7).
    int x = DecimalExponentEstimate(a);
    double scaled = 0;
    int p = 0;
    for (int tries = 0;; ++tries) {
        p = kSignificantDigits - 1 - x;
        if (tries == 3 || p < -22 || p > 22) return 0;
        scaled = p >= 0 ? a * kExactPowersOfTen[static_cast<std::size_t>(p)]
                        : a / kExactPowersOfTen[static_cast<std::size_t>(-p)];
        if (scaled < static_cast<double>(kDigitsLow)) --x;
        else if (scaled >= static_cast<double>(kDigitsHigh)) ++x;
        else break;
    }
    const double whole = static_cast<double>(static_cast<std::int64_t>(scaled));  // scaled > 0: its floor
    const double fraction = scaled - whole;
    bool up = fraction > 0.5;
    if (std::abs(fraction - 0.5) < kHalfwayMargin) {
        if (p < 0) return 0;
        const int side = SideOfHalf(a, kExactPowersOfTen[static_cast<std::size_t>(p)], scaled, whole);
        if (side == 0) return 0;
        up = side > 0;
    }
    std::int64_t digits = static_cast<std::int64_t>(whole) + (up ? 1 : 0);
    if (digits == kDigitsHigh) {  // rounded up to the next power of ten
        digits = kDigitsLow;
        ++x;
    }
    char d[kSignificantDigits];
    SevenDigits(d, digits);
    // The last digit written: trailing zeros are dropped (fixed trip counts, no hard-to-predict
    // branches: this runs for every number of a file).
    int last = 0;
    for (int k = 1; k < kSignificantDigits; ++k) last = d[k] != '0' ? k : last;
    if (x < -4 || x >= kSignificantDigits) {
        *buf++ = d[0];
        if (last > 0) {
            *buf++ = '.';
            for (int i = 1; i <= last; ++i) *buf++ = d[i];
        }
        *buf++ = 'e';
        *buf++ = x < 0 ? '-' : '+';
        const int e = x < 0 ? -x : x;
        if (e < 10) *buf++ = '0';
        buf += WriteDigits(buf, e);
    } else if (x >= 0) {
        // All seven digits with the point after digit x, then cut after the last one kept.
        for (int k = 0; k <= kSignificantDigits; ++k) buf[k] = k <= x ? d[k] : k == x + 1 ? '.' : d[k - 1];
        buf += last > x ? last + 2 : x + 1;
    } else {
        *buf++ = '0';
        *buf++ = '.';
        for (int i = 0; i < -x - 1; ++i) *buf++ = '0';
        for (int i = 0; i <= last; ++i) *buf++ = d[i];
    }
    return static_cast<std::size_t>(buf - start);
}

// Writes v in the files' form into buf (room for 32 characters); returns the length.
std::size_t FormatInto(char* buf, double v) {
    if (v == 0) {  // no "-0"
        buf[0] = '0';
        return 1;
    }
    if (std::isfinite(v))
        if (const std::size_t length = FormatFast(buf, v)) return length;
    const auto [end, ec] = std::to_chars(buf, buf + 32, v, std::chars_format::general, 7);
    if (ec != std::errc()) {
        buf[0] = '0';
        return 1;
    }
    return static_cast<std::size_t>(end - buf);
}

// Writes v right-aligned in a field of kDatColumnWidth characters at out (room for 32 more);
// returns the characters written (more than the width only for a number wider than it).
std::size_t PutField(char* out, double v) {
    char buf[kDatColumnWidth + 32];
    std::fill(buf, buf + kDatColumnWidth, ' ');
    const std::size_t length = FormatInto(buf + kDatColumnWidth, v);
    if (length > kDatColumnWidth) {
        std::copy(buf + kDatColumnWidth, buf + kDatColumnWidth + length, out);
        return length;
    }
    // The field is the kDatColumnWidth characters ending with the number: a copy of fixed size.
    std::copy(buf + length, buf + length + kDatColumnWidth, out);
    return kDatColumnWidth;
}

// Appends v right-aligned in a field of kDatColumnWidth characters.
void AppendField(std::string& out, double v) {
    char buf[kDatColumnWidth + 32];
    out.append(buf, PutField(buf, v));
}

// A result file written in pieces: the text is appended to a buffer of the caller's, whose
// memory is reused and which is handed to the file whenever it holds kFileChunk characters, so a
// long file is never built whole. The file takes its name only when it is whole (ResultFile);
// Close reports whether everything reached the file, and `problem` (when given) why not.
class TextFile {
public:
    static constexpr std::size_t kFileChunk = 1 << 16;

    TextFile(const std::filesystem::path& path, std::string& buffer) : file_(path), buffer_(buffer) {
        buffer_.clear();
        buffer_.reserve(kFileChunk + 1024);
    }
    std::string& Text() { return buffer_; }
    // Call after each line: passes the buffer on once it is full.
    void LineDone() {
        if (buffer_.size() >= kFileChunk) Flush();
    }
    bool Close(std::string* problem) {
        Flush();
        if (written_ && file_.Commit()) return true;
        if (problem) *problem = file_.Problem();
        return false;
    }

private:
    void Flush() {
        if (written_) written_ = file_.Write(buffer_);
        buffer_.clear();
    }
    ResultFile file_;
    std::string& buffer_;
    bool written_ = true;
};

struct CellReport {
    double stressPillar[2];  // single, multiple seam; pillar level
    double added;            // multiple - single, seam level
    double closure;
    double safetyFactor;
    double modulus;
};

CellReport ReportCell(const EngineRun& run, const std::vector<CellLaw>& laws, std::size_t row, std::size_t i) {
    const std::size_t n = run.section.CellCount();
    const std::size_t k = row * n + i;
    const double pillarShare = 1.0 - run.input.fraction[row];
    const double single = run.single.stress[k], multiple = run.multiple.stress[k];
    const double d = run.multiple.closure[k];
    CellReport c{{single / pillarShare, multiple / pillarShare}, multiple - single, d, 0.0, 0.0};
    const CellLaw& law = laws[k];
    const double h = run.section.rows[row].thickness;
    switch (law.kind) {
        case LawKind::Coal: {
            // Strain at peak over the cell's strain, both from the unloaded seam: peak / (sigma0 + k d).
            const double elastic = law.virginStress + law.stiffness * d;
            c.safetyFactor = elastic > 0 && std::isfinite(law.peak) ? std::min(law.peak / elastic, kMaxSafetyFactor)
                                                                    : kMaxSafetyFactor;
            const double strain = (law.virginStress / law.stiffness + d) / h;
            c.modulus = strain > 0 ? multiple / strain : law.stiffness * h;
            break;
        }
        case LawKind::Gob: c.modulus = d > 0 ? multiple * h / d : law.stiffness * h; break;
        case LawKind::Rigid: c.modulus = law.stiffness * h; break;
        case LawKind::Open: break;
    }
    return c;
}

// The coal strength of the .dat header: one number when both rows have it, else each row's.
std::string CoalStrengthText(const SeamSection& s) {
    const double a = s.CoalStrength(0), b = s.CoalStrength(1);
    if (a == b) return FormatNumber(a);
    return FormatNumber(a) + " (row 1), " + FormatNumber(b) + " (row 2)";
}

std::vector<std::string> DatHeader(const EngineRun& run, const std::string& inputName) {
    const EngineInput& in = run.input;
    const MaterialConstants& k = run.section.constants;
    auto item = [](const char* label, const std::string& value) {
        std::string s = label;
        while (s.size() < 40) s += '.';
        return s + ' ' + value;
    };
    std::vector<std::string> h = {
        "Two-seam stress model: vertical stress and closure of every cell",
        item("Input file", inputName),
        item("Cell size, ft", FormatNumber(in.cellSize)),
        item("Cells per row", std::to_string(in.cellCount)),
        item("Row 1 depth, ft", FormatNumber(in.depth[0])),
        item("Row 1 mining height, ft", FormatNumber(in.thickness[0])),
        item("Row 1 extraction fraction", FormatNumber(in.fraction[0])),
        item("Row 2 depth, ft", FormatNumber(in.depth[1])),
        item("Row 2 mining height, ft", FormatNumber(in.thickness[1])),
        item("Row 2 extraction fraction", FormatNumber(in.fraction[1])),
        item("Active row", std::to_string(in.activeRow)),
        item("Critical edge cell", std::to_string(in.criticalEdgeCell)),
        item("Rock modulus, psi", FormatNumber(k.rockModulus)),
        item("Rock Poisson's ratio", FormatNumber(k.poissonRatio)),
        item("Pre-mining stress gradient, psi/ft", FormatNumber(k.stressGradient)),
        item("Coal modulus, psi", FormatNumber(k.coalModulus)),
        item("Coal strength S1, psi", CoalStrengthText(run.section)),
        item("Gob stress at half its limit, x sigma0", FormatNumber(kGobHalfStrainStress)),
        item("Gob abutment angle, deg (per-gob law)", FormatNumber(kAbutmentAngleDegrees)),
        "Columns:",
        "  1 cell number",
        "  2 position of the cell centre, ft",
        "  3 material: 1 coal (J), 2 pillar coal (A), 3 gob (S), 4 opening (1)",
        "  4 multiple-seam vertical stress at pillar level, psi",
        "  5 stress added by the previous seam at seam level, psi",
        "  6 single-seam vertical stress at pillar level, psi",
        "  7 closure (multiple seam), ft",
        "  8 strain safety factor (coal only; 0 elsewhere)",
        "  9 element modulus, psi",
        "Row 1 cells follow, then one blank line, then the row 2 cells.",
        "Pillar level = seam level / (1 - extraction fraction of the row).",
    };
    std::string columns;
    for (int c = 1; c <= 9; ++c) AppendField(columns, c);
    h.push_back(columns);
    return h;
}

}  // namespace

std::string FormatNumber(double v) {
    char buf[32];
    return std::string(buf, FormatInto(buf, v));
}

bool MaterialOfCode(char code, CellMaterial& material) {
    switch (code) {
        case 'J': material = CellMaterial::Coal; return true;
        case 'A': material = CellMaterial::PillarCoal; return true;
        case 'S': material = CellMaterial::Gob; return true;
        case '1': material = CellMaterial::Open; return true;
        default: return false;
    }
}

int MaterialNumber(CellMaterial material) {
    switch (material) {
        case CellMaterial::Coal: return 1;
        case CellMaterial::PillarCoal: return 2;
        case CellMaterial::Gob: return 3;
        case CellMaterial::Open: return 4;
        case CellMaterial::Rigid: return 5;
    }
    return 0;
}

namespace {

// The most an input file may hold: four lines, two of them the codes of the widest grid.
constexpr std::uint64_t kMaxInputBytes = 2 * kMaxCellsPerRow + 64 * 1024;

// The lines of the input file (each without its LF). Only a regular file is read: anything else
// is refused before it is opened, and the open never waits, so a named pipe cannot hold the
// caller. False when the file cannot be opened or read, or when it is larger than
// kMaxInputBytes: `bytes` is then its size and `lines` holds its first line only (when that line
// ends within the bound), so that the caller can say what the file claims.
bool ReadInputLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::uint64_t& bytes) {
    bytes = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool tooLarge = ok && static_cast<std::uint64_t>(st.st_size) > kMaxInputBytes;
    char block[1 << 14];
    // A file too large is read only as far as its first line.
    while (ok && !(tooLarge && (text.size() > kMaxInputBytes || text.find('\n') != std::string::npos))) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(block, static_cast<std::size_t>(n));
        // The file grew while it was read.
        if (text.size() > kMaxInputBytes) tooLarge = true;
    }
    ::close(fd);
    if (!ok) return false;
    if (tooLarge) {
        bytes = std::max<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), text.size());
        const std::size_t end = text.find('\n');
        if (end != std::string::npos && end <= kMaxInputBytes) lines.push_back(text.substr(0, end));
        return false;
    }
    bytes = text.size();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return true;
}

// The comma-separated items of a line.
std::vector<std::string_view> Items(std::string_view line) {
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        items.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// A text of the file as a refusal quotes it: trimmed, printable characters only (others as "?"),
// at most kQuotedChars of them.
constexpr std::size_t kQuotedChars = 40;
std::string Quoted(std::string_view s) {
    s = Trim(s);
    std::string q = "\"";
    for (std::size_t i = 0; i < s.size() && i < kQuotedChars; ++i) {
        const auto ch = static_cast<unsigned char>(s[i]);
        q += ch >= 0x20 && ch < 0x7f ? static_cast<char>(ch) : '?';
    }
    if (s.size() > kQuotedChars) q += "...";
    return q + "\"";
}

// The items of line 1, as a refusal names them.
constexpr std::array<const char*, 11> kFirstLineItems = {
    "the format number",        "the extraction fraction of row 1", "the extraction fraction of row 2",
    "the cell size, ft",        "the cells per row",                "the depth of row 1, ft",
    "the depth of row 2, ft",   "the mining height of row 1, ft",   "the mining height of row 2, ft",
    "the critical edge cell",   "the active row"};
// The items of a full line 4.
constexpr std::array<const char*, 5> kPillarLineItems = {
    "the pillar width across the section, ft", "the coal strength of the active row, psi",
    "the crosscut angle, degrees", "the crosscut width, ft", "the crosscut spacing, ft"};

// "Line <line> of the input file, item <k> (<what>): "<value>" <why>".
std::string ItemProblem(int line, std::size_t item, const char* what, std::string_view value, const std::string& why) {
    return "Line " + std::to_string(line) + " of the input file, item " + std::to_string(item + 1) + " (" + what +
           "): " + Quoted(value) + " " + why;
}

// The eleven items of line 1 into `in`; false when they are not eleven numbers of their types,
// and `problem`, when given, then says which item and why.
bool ParseFirstLine(std::string_view first, EngineInput& in, std::string* problem = nullptr) {
    const std::vector<std::string_view> items = Items(Trim(first));
    if (items.size() != 11) {
        if (problem)
            *problem = "Line 1 of the input file holds " + std::to_string(items.size()) +
                       (items.size() == 1 ? " item" : " items") + ", not 11: " + Quoted(first);
        return false;
    }
    int* const whole[11] = {&in.format,  nullptr, nullptr, nullptr, &in.cellCount, nullptr,
                            nullptr,     nullptr, nullptr, &in.criticalEdgeCell, &in.activeRow};
    double* const real[11] = {nullptr,         &in.fraction[0],  &in.fraction[1],  &in.cellSize,
                              nullptr,         &in.depth[0],     &in.depth[1],     &in.thickness[0],
                              &in.thickness[1], nullptr,         nullptr};
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ItemNumber n = whole[k] ? ParseInt(items[k], *whole[k]) : ParseReal(items[k], *real[k]);
        if (n != ItemNumber::Read) {
            if (problem) *problem = ItemProblem(1, k, kFirstLineItems[k], items[k], NotANumber(n, whole[k] != nullptr));
            return false;
        }
    }
    return true;
}

// Why the values of a parsed line 1 are not usable (the engine's limits, engine_limits.h), and
// the code; Success when they are.
EngineResult CheckFirstLine(std::string_view first, const EngineInput& in, std::string& problem) {
    const std::optional<InputRefusal> refusal = RefusedFirstLine(in);
    if (!refusal) return EngineResult::Success;
    const std::vector<std::string_view> items = Items(Trim(first));
    auto refuse = [&](std::size_t k, const std::string& why) {
        problem = ItemProblem(1, k, kFirstLineItems[k], items[k], why);
        return refusal->code;
    };
    const std::string lengthRange = "is not above 0 and at most " + FormatNumber(kMaxLengthFt);
    const std::size_t row = refusal->row > 0 ? static_cast<std::size_t>(refusal->row - 1) : 0;
    switch (refusal->item) {
        case InputItem::CellCount:
            return refuse(4, refusal->code == EngineResult::GridTooLarge
                                 ? "is above the " + std::to_string(kMaxCellsPerRow) + " the engine takes"
                                 : std::string("is below 1"));
        case InputItem::Format: return refuse(0, "is not 1");
        case InputItem::Fraction: return refuse(1 + row, "is not from 0 up to, not including, 1");
        case InputItem::CellSize: return refuse(3, lengthRange);
        case InputItem::Depth: return refuse(5 + row, lengthRange);
        case InputItem::Thickness: return refuse(7 + row, lengthRange);
        case InputItem::DepthOrder: return refuse(6, "is not deeper than row 1 (item 6, " + Quoted(items[5]) + ")");
        case InputItem::ActiveRow: return refuse(10, "is not 1 or 2");
        default: return refuse(9, "is not a cell of the row, 1 to " + std::to_string(in.cellCount));
    }
}

// Line 4 into `in` (its line 1 read): empty, or the pillar width alone, or the width, coal
// strength and the crosscuts' angle, width and spacing. `problem` says why when it is not usable.
bool ParsePillarLine(std::string_view line, EngineInput& in, std::string& problem) {
    line = Trim(line);
    if (line.empty()) {
        in.pillarLine = PillarLine::Empty;
        return true;
    }
    const std::vector<std::string_view> items = Items(line);
    if (items.size() != 1 && items.size() != kPillarLineItems.size()) {
        problem = "Line 4 of the input file holds " + std::to_string(items.size()) + " items: " + Quoted(line) +
                  "; it takes 1 (the pillar width across the section) or 5 (that width, the coal strength, the "
                  "crosscut angle, width and spacing)";
        return false;
    }
    double v[5] = {0, 0, kSquareCrosscutDegrees, 0, 0};
    for (std::size_t k = 0; k < items.size(); ++k)
        if (const ItemNumber n = ParseReal(items[k], v[k]); n != ItemNumber::Read) {
            problem = ItemProblem(4, k, kPillarLineItems[k], items[k], NotANumber(n, false));
            return false;
        }
    in.pillarLine = items.size() > 1 ? PillarLine::Full : PillarLine::Width;
    in.pillarWidth = v[0];
    in.coalStrength = v[1];
    in.crosscutAngle = v[2];
    in.crosscutWidth = v[3];
    in.crosscutSpacing = v[4];
    const std::optional<InputRefusal> refusal = RefusedPillarLine(in);
    if (!refusal) return true;
    auto refuse = [&](std::size_t k, const std::string& why) {
        problem = ItemProblem(4, k, kPillarLineItems[k], items[k], why);
        return false;
    };
    const std::string lengthRange = "is not above 0 and at most " + FormatNumber(kMaxLengthFt);
    switch (refusal->item) {
        case InputItem::PillarWidth:
            if (!UsableLength(v[0])) return refuse(0, lengthRange);
            return refuse(0, "is below one cell of the section (" + FormatNumber(in.cellSize) + " ft)");
        case InputItem::CoalStrength: return refuse(1, "is not above 0 and at most " + FormatNumber(kMaxCoalStrengthPsi));
        case InputItem::CrosscutAngle:
            return refuse(2, "is not above 0 and at most " + FormatNumber(kSquareCrosscutDegrees));
        case InputItem::CrosscutWidth: return refuse(3, "is not from 0 to " + FormatNumber(kMaxLengthFt));
        case InputItem::CrosscutSpacing: return refuse(4, lengthRange);
        default:
            // The crosscuts leave the pillars no length: L' = (spacing - width / sin t) sin t not above 0.
            problem = "Line 4 of the input file, items 3 to 5 (the crosscut angle, width and spacing): " +
                      Quoted(items[2]) + ", " + Quoted(items[3]) + " and " + Quoted(items[4]) +
                      " leave the pillars between the crosscuts no length";
            return false;
    }
}

// A file larger than any input of `bytes` bytes whose first line (if one was read) is `lines`:
// a grid too wide when that line claims one, as the same line in a file of an input's size is
// refused; otherwise an input that cannot be read.
EngineResult RefuseTooLarge(const std::vector<std::string>& lines, std::uint64_t bytes, std::string* problem) {
    EngineInput in;
    const bool tooWide = !lines.empty() && ParseFirstLine(lines[0], in) && in.cellCount > kMaxCellsPerRow;
    if (problem) {
        *problem = "The input file is too large: " + std::to_string(bytes) + " bytes, more than the " +
                   std::to_string(kMaxInputBytes) + " that an input of at most " + std::to_string(kMaxCellsPerRow) +
                   " cells per row takes";
        if (tooWide) *problem += "; its line 1 claims " + std::to_string(in.cellCount) + " cells per row";
    }
    return tooWide ? EngineResult::GridTooLarge : EngineResult::MalformedInput;
}

// The lines of an input file of an input's size into `input`; `problem` says why one is refused.
EngineResult ReadInputText(const std::vector<std::string>& lines, EngineInput& input, std::string& problem) {
    if (lines.empty()) {
        problem = "Line 1 of the input file is missing: the file is empty";
        return EngineResult::MalformedInput;
    }
    EngineInput in;
    if (!ParseFirstLine(lines[0], in, &problem)) return EngineResult::MalformedInput;
    if (const EngineResult r = CheckFirstLine(lines[0], in, problem); r != EngineResult::Success) return r;
    for (int r = 0; r < 2; ++r) {
        const std::string_view row =
            lines.size() > static_cast<std::size_t>(r + 1) ? Trim(lines[r + 1]) : std::string_view();
        if (!UsableCodes(row, in.cellCount)) return r == 0 ? EngineResult::BadRow1Codes : EngineResult::BadRow2Codes;
        in.codes[r] = std::string(row);
    }
    // Line 4, empty or missing in a file of the first form, may give the width across the section
    // of the active row's pillars and the rest of their plan; anything after it is not read.
    if (lines.size() > 3 && !ParsePillarLine(lines[3], in, problem)) return EngineResult::MalformedInput;
    if (const std::optional<InputRefusal> refusal = RefusedCells(in)) {
        if (refusal->item == InputItem::Material) return refusal->code;
        const char edge = in.codes[in.activeRow - 1][in.criticalEdgeCell - 1];
        problem = ItemProblem(1, 9, kFirstLineItems[9], std::to_string(in.criticalEdgeCell),
                              "is not a coal cell (\"J\" or \"A\") of the active row " + std::to_string(in.activeRow) +
                                  ": it holds \"" + std::string(1, edge) + "\"");
        return EngineResult::MalformedInput;
    }
    input = std::move(in);
    return EngineResult::Success;
}

}  // namespace

EngineResult ReadEngineInput(const std::filesystem::path& path, EngineInput& input, std::string* problem) {
    std::vector<std::string> lines;
    std::uint64_t bytes = 0;
    if (!ReadInputLines(path, lines, bytes))
        return bytes > kMaxInputBytes ? RefuseTooLarge(lines, bytes, problem) : EngineResult::CannotOpenInput;

    std::string why;
    const EngineResult r = ReadInputText(lines, input, why);
    if (problem) *problem = why;
    return r;
}

SeamSection SectionCells(const EngineInput& input, bool singleSeam) {
    SeamSection s;
    s.cellSize = input.cellSize;
    for (int r = 0; r < 2; ++r) {
        SeamRow& row = s.rows[r];
        row.depth = input.depth[r];
        row.thickness = input.thickness[r];
        row.extraction = input.fraction[r];
        const bool unmined = singleSeam && r + 1 != input.activeRow;
        row.cells.resize(input.codes[r].size());
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            CellMaterial m = CellMaterial::Coal;
            if (!unmined) MaterialOfCode(input.codes[r][i], m);
            row.cells[i] = m;
        }
        if (r + 1 == input.activeRow) {
            row.pillarWidth = input.pillarWidth;
            row.coalStrength = input.coalStrength;
            row.crosscutAngle = input.crosscutAngle;
            row.crosscutWidth = input.crosscutWidth;
            row.crosscutSpacing = input.crosscutSpacing;
        }
    }
    CalibratePillars(s);
    return s;
}

SeamSection SectionFromInput(const EngineInput& input, bool singleSeam, bool* calibrated, SectionSolver* panels,
                             const SeamSection* known, const SolverSettings& limits, GobCalibrationFailure* failure) {
    SeamSection s = SectionCells(input, singleSeam);
    const bool ok = CalibrateGobs(s, panels, known, limits, failure);
    if (calibrated) *calibrated = ok;
    return s;
}

bool CriticalPillar(const EngineInput& input, std::size_t& first, std::size_t& last) {
    const std::string& row = input.codes[input.activeRow - 1];
    if (input.criticalEdgeCell < 1 || input.criticalEdgeCell > static_cast<int>(row.size())) return false;
    last = static_cast<std::size_t>(input.criticalEdgeCell - 1);
    if (!IsCoal(row[last])) return false;
    first = last;
    while (first > 0 && IsCoal(row[first - 1])) --first;
    return true;
}

std::array<double, 3> PillarSummary(const EngineRun& run) {
    std::size_t first = 0, last = 0;
    if (!CriticalPillar(run.input, first, last)) return {0, 0, 0};
    const std::size_t row = static_cast<std::size_t>(run.input.activeRow - 1);
    const std::size_t n = run.section.CellCount();
    const double pillarShare = 1.0 - run.input.fraction[row];
    double single = 0, added = 0, peak = -std::numeric_limits<double>::infinity();
    for (std::size_t i = first; i <= last; ++i) {
        const std::size_t k = row * n + i;
        single += run.single.stress[k];
        added += run.multiple.stress[k] - run.single.stress[k];
        peak = std::max(peak, run.multiple.stress[k]);
    }
    const double count = static_cast<double>(last - first + 1);
    return {single / count / pillarShare, added / count, peak / pillarShare};
}

bool WritePm1File(const std::filesystem::path& path, const EngineRun& run, std::string& buffer, std::string* problem) {
    TextFile file(path, buffer);
    const auto v = PillarSummary(run);
    file.Text() += FormatNumber(v[0]) + "," + FormatNumber(v[1]) + "," + FormatNumber(v[2]) + kEol;
    return file.Close(problem);
}

bool WriteDatFile(const std::filesystem::path& path, const EngineRun& run, const std::vector<CellLaw>& laws,
                  const std::string& inputName, std::string& buffer, std::string* problem) {
    TextFile file(path, buffer);
    const std::size_t n = run.section.CellCount();
    std::vector<std::string> header = DatHeader(run, inputName);
    header.resize(kDatHeaderLines);
    for (const std::string& line : header) file.Text().append(line).append(kEol);
    char line[9 * (kDatColumnWidth + 32) + 2];
    for (std::size_t row = 0; row < 2; ++row) {
        if (row == 1) file.Text() += kEol;
        for (std::size_t i = 0; i < n; ++i) {
            const CellReport c = ReportCell(run, laws, row, i);
            const double values[9] = {static_cast<double>(i + 1),
                                      (static_cast<double>(i) + 0.5) * run.section.cellSize,
                                      static_cast<double>(MaterialNumber(run.section.rows[row].cells[i])),
                                      c.stressPillar[1],
                                      c.added,
                                      c.stressPillar[0],
                                      c.closure,
                                      c.safetyFactor,
                                      c.modulus};
            std::size_t length = 0;
            for (double v : values) length += PutField(line + length, v);
            line[length++] = '\r';
            line[length++] = '\n';
            file.Text().append(line, length);
            file.LineDone();
        }
    }
    return file.Close(problem);
}

bool WritePm2File(const std::filesystem::path& path, const EngineRun& run, const std::vector<CellLaw>& laws,
                  std::string& buffer, std::string* problem) {
    TextFile file(path, buffer);
    const std::size_t row = static_cast<std::size_t>(run.input.activeRow - 1);
    char line[2 * (kDatColumnWidth + 32) + 2];
    for (std::size_t i = 0; i < run.section.CellCount(); ++i) {
        const CellReport c = ReportCell(run, laws, row, i);
        std::size_t length = PutField(line, c.stressPillar[0]);
        length += PutField(line + length, c.stressPillar[1]);
        line[length++] = '\r';
        line[length++] = '\n';
        file.Text().append(line, length);
        file.LineDone();
    }
    return file.Close(problem);
}

}  // namespace kesp::stress
