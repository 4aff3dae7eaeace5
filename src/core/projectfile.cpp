#include "core/projectfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>

#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/settings.h"
#include "core/startup.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t ErrPastEnd = 62;
constexpr std::int32_t ErrTypeMismatch = 13;
constexpr std::int32_t ErrOverflow = 6;
constexpr std::int32_t ErrSubscript = 9;

// The longest description line, in characters, that is written unwrapped.
constexpr std::size_t DescriptionWidth = 60;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when `s` is a whole number text: sign, digits with an optional point, optional exponent.
bool IsNumberText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

// The length in bytes of the character of a UTF-8 text that begins at `s[i]`. A byte that
// starts no valid sequence counts as a character of its own.
std::size_t CharacterLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF5) return 1;
    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
    std::size_t n = 1;
    while (n < len && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n < len ? 1 : n;
}

// The byte offset just after the first `count` characters of `s`; its size when it holds fewer.
std::size_t CharactersEnd(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n) i += CharacterLength(s, i);
    return i;
}

// A text from a file, quoted for a message: at most 40 characters, and control characters
// shown as \xHH, so that a NUL or a line break cannot cut the text short and make it read as
// something else.
std::string Quote(const std::string& s) {
    constexpr std::size_t kMax = 40;
    const std::size_t end = CharactersEnd(s, kMax);
    std::string out = "\"";
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < s.size()) out += "...";
    return out + "\"";
}

// Calls `f` with each line of `text`, as a view into it. Lines end at CR LF, LF or a lone CR; a
// line end at the very end of the text starts no further line.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

// Where a writer's text goes: appended to a string, or only counted, so that the size of a text
// is known before it is built (and before memory is taken for it).
class TextSink {
public:
    explicit TextSink(std::string* out = nullptr) : out_(out) {}
    void Append(std::string_view s) {
        bytes_ += s.size();
        if (out_) out_->append(s);
    }
    std::uint64_t Bytes() const { return bytes_; }

private:
    std::string* out_;
    std::uint64_t bytes_ = 0;
};

// True when the line holds nothing but blanks.
bool BlankLine(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FileFormatError, ItemReader

FileFormatError::FileFormatError(std::int32_t number, const std::string& file, int line, const std::string& what)
    : RuntimeError(number, "Line " + std::to_string(line) + " of " + file + ": " + what), line_(line), problem_(what) {}

namespace {

// Lines ending at CR LF, LF or a lone CR, cut from blocks of text as they come; a CR at the end
// of one block and an LF at the start of the next end one line.
class BlockLines : public ItemReader::LineSource {
public:
    bool Next(std::string& line, std::size_t maxLength, const std::string& file, int lineNumber) override {
        line.clear();
        bool any = false;
        for (;;) {
            if (pos_ == block_.size()) {
                if (ended_ || !Fill(block_)) {
                    ended_ = true;
                    block_.clear();
                    pos_ = 0;
                    return any;
                }
                pos_ = 0;
                if (block_.empty()) continue;
            }
            if (lfAfterCr_) {
                lfAfterCr_ = false;
                if (block_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            any = true;
            const std::size_t end = block_.find_first_of("\r\n", pos_);
            const std::size_t stop = end == std::string::npos ? block_.size() : end;
            if (line.size() + (stop - pos_) > maxLength)
                throw FileFormatError(ErrOverflow, file, lineNumber,
                                      "the line is longer than " + std::to_string(maxLength) + " bytes");
            line.append(block_, pos_, stop - pos_);
            if (end == std::string::npos) {
                pos_ = block_.size();
                continue;
            }
            lfAfterCr_ = block_[end] == '\r';
            pos_ = end + 1;
            return true;
        }
    }

protected:
    // The next block into `block`; false at the end.
    virtual bool Fill(std::string& block) = 0;

private:
    std::string block_;
    std::size_t pos_ = 0;
    bool lfAfterCr_ = false;
    bool ended_ = false;
};

class TextLines : public BlockLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

private:
    bool Fill(std::string& block) override {
        if (given_) return false;
        given_ = true;
        block = std::move(text_);
        return true;
    }
    std::string text_;
    bool given_ = false;
};

class FileLines : public BlockLines {
public:
    explicit FileLines(ReadableFile file) : file_(std::move(file)) {}

private:
    bool Fill(std::string& block) override {
        block.resize(std::size_t{1} << 16);
        block.resize(file_.Read(block.data(), block.size()));
        return !block.empty();
    }
    ReadableFile file_;
};

}  // namespace

ItemReader::ItemReader(std::string_view text, std::string fileName)
    : ItemReader(std::make_unique<TextLines>(text), std::move(fileName)) {}

ItemReader::ItemReader(std::unique_ptr<LineSource> source, std::string fileName)
    : source_(std::move(source)), file_(std::move(fileName)) {
    line_ = 0;
    FetchLine();
}

ItemReader::~ItemReader() = default;
ItemReader::ItemReader(ItemReader&&) noexcept = default;

void ItemReader::FetchLine() {
    col_ = 0;
    atEnd_ = !source_->Next(current_, MaxLineLength, file_, static_cast<int>(line_) + 1);
}

void ItemReader::NextLine() {
    ++line_;
    FetchLine();
}

ItemReader ItemReader::FromFile(const std::string& path, std::uint64_t maxBytes) {
    return ItemReader(std::make_unique<FileLines>(ReadableFile(path, maxBytes)), path);
}

std::string ReadFirstItem(const std::string& path) {
    // The longest item worth keeping: longer ones match no token anyway.
    constexpr std::size_t Longest = 64;
    ReadableFile in(path, MaxProjectFileBytes);
    std::string item;
    std::string blanks;  // blanks read after the item's last other character
    char block[256];
    for (std::size_t n; (n = in.Read(block, sizeof block)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = block[i];
            if (c == '\r' || c == '\n' || c == ',') return item;
            if (IsBlank(c)) {
                if (!item.empty()) blanks += c;
                // Too long to be a token, whatever follows.
                if (blanks.size() > Longest) return item + blanks;
                continue;
            }
            item += blanks;
            blanks.clear();
            item += c;
            if (item.size() > Longest) return item;
        }
    }
    return item;
}

void ItemReader::Fail(std::int32_t number, const std::string& what) const {
    throw FileFormatError(number, file_, lastLine_, what);
}

std::string ItemReader::ReadLine() {
    lastLine_ = LineNumber();
    if (AtEnd()) Fail(ErrPastEnd, "the file ends early");
    std::string s = current_.substr(std::min(col_, current_.size()));
    NextLine();
    return s;
}

void ItemReader::FinishItem(bool stoppedAtComma) {
    // After a comma the next item follows on the same line.
    if (stoppedAtComma) return;
    const std::string& l = current_;
    while (col_ < l.size() && IsBlank(l[col_])) ++col_;
    if (col_ < l.size() && l[col_] == ',') {
        ++col_;
    } else if (col_ >= l.size()) {
        NextLine();
    }
}

std::string ItemReader::ReadText() {
    lastLine_ = LineNumber();
    if (AtEnd()) Fail(ErrPastEnd, "the file ends early");
    const std::string& l = current_;
    while (col_ < l.size() && IsBlank(l[col_])) ++col_;
    const auto comma = l.find(',', col_);
    std::string item;
    if (comma != std::string::npos) {
        item = l.substr(col_, comma - col_);
        col_ = comma + 1;
    } else {
        item = l.substr(std::min(col_, l.size()));
        NextLine();
    }
    while (!item.empty() && IsBlank(item.back())) item.pop_back();
    return item;
}

void ItemReader::ExpectLineEnd(std::string_view name) {
    if (col_ == 0 || AtEnd()) return;
    Fail(ErrTypeMismatch, std::string(name) + " must stand alone on its line, found " +
                              Quote(current_.substr(std::min(col_, current_.size()))) + " after it");
}

void ItemReader::ExpectEnd(const std::string& what) {
    // Line by line, so that a file with more after its end is refused at the first line of it
    // without reading on.
    for (; !AtEnd(); NextLine()) {
        const std::string& l = current_;
        std::size_t col = col_;
        while (col < l.size() && IsBlank(l[col])) ++col;
        if (col >= l.size()) continue;
        lastLine_ = LineNumber();
        Fail(ErrTypeMismatch, "the file holds more than " + what + ", found " + Quote(l.substr(col)));
    }
}

void ItemReader::SkipText(int count) {
    for (int i = 0; i < count; ++i) ReadText();
}

std::string ItemReader::NumberField() {
    lastLine_ = LineNumber();
    if (AtEnd()) Fail(ErrPastEnd, "the file ends early; a number was expected");
    const std::string& l = current_;
    while (col_ < l.size() && IsBlank(l[col_])) ++col_;
    const std::size_t start = col_;
    while (col_ < l.size() && !IsBlank(l[col_]) && l[col_] != ',') ++col_;
    std::string field = l.substr(start, col_ - start);
    bool comma = false;
    if (col_ < l.size() && l[col_] == ',') {
        ++col_;
        comma = true;
    }
    if (!IsNumberText(field))
        Fail(ErrTypeMismatch, field.empty() ? "a number was expected, the line is empty"
                                            : "a number was expected, found " + Quote(field));
    FinishItem(comma);
    return field;
}

double ItemReader::ReadDouble() {
    const std::string field = NumberField();
    const double v = LeadingNumber(field);
    if (!std::isfinite(v)) Fail(ErrOverflow, "the number " + Quote(field) + " is too large");
    return v;
}

float ItemReader::ReadFloat() {
    const std::string field = NumberField();
    const double v = LeadingNumber(field);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail(ErrOverflow, "the number " + Quote(field) + " is too large");
    return static_cast<float>(v);
}

std::int16_t ItemReader::ReadInt16() {
    const std::string field = NumberField();
    const double v = RoundHalfEven(LeadingNumber(field));
    if (!(v >= -32768.0 && v <= 32767.0))
        Fail(ErrOverflow, "the number " + Quote(field) + " is out of range, allowed are -32768 to 32767");
    return static_cast<std::int16_t>(v);
}

std::int16_t ItemReader::ReadInt16(std::int16_t min, std::int16_t max, std::string_view name) {
    const std::int16_t v = ReadInt16();
    if (v < min || v > max)
        Fail(ErrSubscript, std::string(name) + " is " + std::to_string(v) + ", allowed are " + std::to_string(min) +
                               " to " + std::to_string(max));
    return v;
}

// ---------------------------------------------------------------------------------------------
// Description block

namespace {

// Writes the wrapped form of `line` to `out`: pieces of at most DescriptionWidth characters
// joined by CR LF. Positions count characters, so a piece never ends inside a character of
// several bytes; only the first DescriptionWidth + 1 characters of each remainder are looked at.
void WrapInto(std::string_view line, TextSink& out) {
    // Byte offsets of the remainder's characters at 1-based positions 1 to DescriptionWidth + 1.
    std::array<std::size_t, DescriptionWidth + 1> at{};
    bool any = false;
    std::size_t from = 0;
    while (from < line.size()) {
        std::size_t known = 0;  // characters of the remainder looked at
        for (std::size_t i = from; known < at.size() && i < line.size(); i += CharacterLength(line, i)) at[known++] = i;
        const auto blankAt = [&](std::size_t pos) { return pos <= known && line[at[pos - 1]] == ' '; };
        std::size_t piece = DescriptionWidth;
        if (!blankAt(DescriptionWidth)) {
            for (std::size_t p = DescriptionWidth - 1; p >= 40; --p) {
                if (blankAt(p)) {
                    piece = p;
                    break;
                }
            }
        }
        piece = std::min(piece, known);
        const std::size_t to = piece < known ? at[piece] : line.size();
        const std::string_view text = line.substr(from, to - from);
        // A piece of blanks alone would be a blank line, which reading drops: the blanks at a
        // break are not kept.
        if (text.find_first_not_of(' ') != std::string_view::npos) {
            if (any) out.Append(CrLf);
            out.Append(text);
            any = true;
        }
        from = to;
    }
}

// Writes the normalised form of `desc` to `out`.
void NormalizeInto(std::string_view desc, TextSink& out) {
    bool any = false;
    ForEachLine(desc, [&](std::string_view line) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) return;
        if (any) out.Append(CrLf);
        any = true;
        if (CharactersEnd(trimmed, DescriptionWidth) < trimmed.size()) WrapInto(line, out);
        else out.Append(line);
    });
}

}  // namespace

void WrapDescriptionLine(std::string& line) {
    std::string result;
    TextSink out(&result);
    WrapInto(line, out);
    line = std::move(result);
}

void NormalizeDescription(std::string& desc) {
    if (desc.empty()) return;
    // Measured first, so that the normalised text is built in one piece of its exact size.
    TextSink measure;
    NormalizeInto(desc, measure);
    std::string out;
    out.reserve(measure.Bytes());
    TextSink fill(&out);
    NormalizeInto(desc, fill);
    desc = std::move(out);
}

void ReadDescription(ItemReader& in, std::string& desc) {
    desc.clear();
    std::string line = in.ReadLine();
    if (line == "##StartDesc##") line = in.ReadLine();
    while (line != "##EndDesc##") {
        if (!BlankLine(line)) {
            desc += line;
            desc += CrLf;
        }
        if (in.AtEnd()) in.Fail(ErrPastEnd, "the description has no end line \"##EndDesc##\"");
        line = in.ReadLine();
    }
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

// Writes the lines of a project file to a TextSink, each ended by CR LF, and keeps the length
// and number of its longest line.
class LineWriter {
public:
    explicit LineWriter(std::string* out) : out_(out) {}
    void Text(std::string_view s) { Line(s, {}); }
    // One line of `s` followed by `tail`.
    void Line(std::string_view s, std::string_view tail) {
        ++lines_;
        if (s.size() + tail.size() > longest_) {
            longest_ = s.size() + tail.size();
            longestLine_ = lines_;
        }
        out_.Append(s);
        out_.Append(tail);
        out_.Append(CrLf);
    }
    void Int(std::int16_t v) { Text(PrintItem(static_cast<int>(v))); }
    void Real(double v) { Text(FormatNumberDot(v)); }
    void Real32(float v) { Text(FormatNumberDot(v)); }
    void ShortReal(float v) { Text(PrintItem(v)); }
    void FlagDigit(std::int16_t v) { Text(FormatNumberDot(static_cast<int>(v))); }

    std::uint64_t Bytes() const { return out_.Bytes(); }
    std::uint64_t Lines() const { return lines_; }
    std::uint64_t Longest() const { return longest_; }
    std::uint64_t LongestLine() const { return longestLine_; }

private:
    TextSink out_;
    std::uint64_t lines_ = 0;
    std::uint64_t longest_ = 0;
    std::uint64_t longestLine_ = 0;
};

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// The pillars of a record: one fewer than its entries, where a count of 0 stands for one entry.
template <typename Rec>
int PillarCount(const Rec& r) {
    return r.NumberEntries == 0 ? 0 : r.NumberEntries - 1;
}

template <typename Rec>
void WriteGeometry(const Rec& r, LineWriter& w) {
    w.Real(r.EntryHeight);
    w.Real(r.DepthCover);
    w.Real(r.XcutAngle);
    w.Real(r.EntryWidth);
    w.Real(r.XcutSpacing);
    w.Int(r.NumberEntries);
    const int n = PillarCount(r);
    for (int i = 1; i <= n; ++i) w.Real(r.EntryCenters[i]);
    for (int i = 1; i <= n; ++i) w.Real(r.AdvXcutSpacing[i]);
    for (int i = 1; i <= n; ++i) w.Real(r.AdvXcutAngles[i]);
    w.Real(r.CoalStrength);
    w.Real(r.UnitWeight);
    w.Real(r.BreadthAMZ);
}

template <typename Rec>
void WriteGobs(const Rec& r, LineWriter& w) {
    w.Real(r.ActiveGob.Extent);
    w.Real(r.ActiveGob.AbutmentAngle);
    for (const SideGobInput* g : {&r.SideGob1, &r.SideGob2}) {
        w.Real(g->Extent);
        w.Real(g->AbutmentAngle);
        w.Real(g->BarrierWidth);
        w.Real(g->SlabCut);
    }
}

void WritePIMO(const PIMO_Input& m, LineWriter& w) {
    w.Int(m.PrevMining);
    w.Int(m.Vertical);
    for (float v : {m.Interburden, m.SeamThickness, m.GobWidth, m.RemnantWidth, m.GobWidth1, m.GobWidth2, m.TULK})
        w.Real32(v);
    w.Int(m.TULKRegion);
    w.Int(m.TULKOption);
    w.Int(m.TULKManual);
}

// What a project file is written from.
struct ProjectParts {
    std::int16_t units;
    std::string_view title;
    std::string_view desc;  // normalised
    const ProjectHeader& header;
    const TORVA_Input& torva;
    const GAFE_Input& gafe;
    const PIMO_Input& pimo1;
    const PIMO_Input& pimo2;
};

// Writes the file's lines; the number of lines of the description block is left in `descLines`.
void WriteProject(const ProjectParts& parts, LineWriter& w, std::uint64_t& descLines) {
    w.Text(FileTokens[FileTokenIndex]);
    w.Int(parts.units);
    w.Text(OneLine(std::string(parts.title)));
    w.Text("##StartDesc##");
    const std::uint64_t before = w.Lines();
    if (parts.desc.empty()) {
        w.Text("");
    } else {
        ForEachLine(parts.desc, [&w](std::string_view line) {
            // A line that reads like the block's end line would end the block early.
            w.Line(line, line == "##EndDesc##" ? " " : "");
        });
    }
    descLines = w.Lines() - before;
    w.Text("##EndDesc##");
    w.Text("##KESP START##");
    const ProjectHeader& header = parts.header;
    w.Int(header.Mining);
    w.Int(header.PillarRec);
    w.Int(header.MultiSeam);
    w.Text("##KESP END##");

    const TORVA_Input& t = parts.torva;
    w.Text("##TORVA START##");
    WriteGeometry(t, w);
    w.Int(t.AutoAMZ);
    w.Int(t.AutoArch);
    w.Int(t.Advanced);
    w.Int(t.PillarRec);
    w.Int(t.MultiSeam);
    w.Int(t.LoadingCondition);
    w.ShortReal(t.ArchFactor);
    WriteGobs(t, w);
    w.Int(t.LeftPillars.RowA);
    w.Int(t.LeftPillars.RowB);
    w.Real32(t.LeftPillars.WidthA);
    w.Real32(t.LeftPillars.WidthB);
    for (int i = 1; i <= PillarCount(t); ++i) w.FlagDigit(t.LeftPillars.PillarLeft[i]);
    w.Text("##TORVA END##");

    const GAFE_Input& g = parts.gafe;
    w.Text("##GAFE START##");
    WriteGeometry(g, w);
    w.Int(g.AutoAMZ);
    w.Int(g.AutoArch);
    w.Int(g.Advanced);
    w.Int(g.MultiSeam);
    w.Int(g.LoadingCondition);
    w.ShortReal(g.ArchFactor);
    WriteGobs(g, w);
    w.Int(g.RoofTULK);
    w.Real32(g.SuggestedSF);
    w.Text("##GAFE END##");

    w.Text("##PIMO - 1 START##");
    WritePIMO(parts.pimo1, w);
    w.Text("##PIMO - 1 END##");
    w.Text("##PIMO - 2 START##");
    WritePIMO(parts.pimo2, w);
    w.Text("##PIMO - 2 END##");
}

// The file's text, built in one piece of the size `measured` found.
std::string ProjectText(const ProjectParts& parts, const LineWriter& measured) {
    std::string text;
    text.reserve(measured.Bytes());
    LineWriter w(&text);
    std::uint64_t descLines = 0;
    WriteProject(parts, w, descLines);
    return text;
}

// The file's text: measured, then built in one piece.
std::string MeasuredText(const ProjectParts& parts) {
    LineWriter measure(nullptr);
    std::uint64_t descLines = 0;
    WriteProject(parts, measure, descLines);
    return ProjectText(parts, measure);
}

// What a save of `p` writes: the project copies, with the description normalised first.
ProjectParts SaveParts(Project& p) {
    NormalizeDescription(p.ProjectDesc);
    const auto& c = p.proj;
    return {p.Units, p.ProjectTitle, p.ProjectDesc, c.ProjHeader, c.ProjTORVA, c.ProjGAFE, c.ProjPIMO1, c.ProjPIMO2};
}

[[noreturn]] void RefuseSave(const std::string& path, const std::string& why) {
    throw RuntimeError(ErrPathFileAccess,
                       ErrorDescription(ErrPathFileAccess) + ": " + path + " was not written: " + why);
}

// Refuses, before anything is written, a project file that opening it would refuse: one larger
// than MaxProjectFileBytes, one with a line longer than the reader takes, or one with a value the
// reader does not accept. The values are read back from a text of their own, without the title
// and the description (whose lines the reader takes whole), so the check costs little whatever
// the size of the description.
void RefuseUnreadable(const std::string& path, const ProjectParts& parts, const LineWriter& measured,
                      std::uint64_t descLines) {
    RefuseLargerThanReader(path, measured.Bytes(), MaxProjectFileBytes);
    if (measured.Longest() > ItemReader::MaxLineLength)
        RefuseSave(path, "its line " + std::to_string(measured.LongestLine()) + " would be " +
                             std::to_string(measured.Longest()) + " bytes long, too long to be read back (more than " +
                             std::to_string(ItemReader::MaxLineLength) + " bytes)");
    ProjectParts values = parts;
    values.title = {};
    values.desc = {};
    LineWriter probe(nullptr);
    std::uint64_t oneLine = 0;
    WriteProject(values, probe, oneLine);
    ItemReader in(ProjectText(values, probe), path);
    Project scratch;
    try {
        ReadProjectFile(in, CurrentFileVersion, scratch);
    } catch (const FileFormatError& e) {
        // The line of the file that would have been written: its description has descLines lines.
        const int line = e.Line() > 5 ? e.Line() + static_cast<int>(descLines - oneLine) : e.Line();
        RefuseSave(path, "it could not be read back (line " + std::to_string(line) + ": " + e.Problem() + ")");
    }
}

}  // namespace

std::string ProjectFileText(std::int16_t units, const std::string& title, const std::string& desc,
                            const ProjectHeader& header, const TORVA_Input& t, const GAFE_Input& g,
                            const PIMO_Input& pimo1, const PIMO_Input& pimo2) {
    return MeasuredText({units, title, desc, header, t, g, pimo1, pimo2});
}

std::string ProjectSaveText(Project& p) { return MeasuredText(SaveParts(p)); }

bool FileSave(Project& p, HistoryLog* history, FileSync sync, NameOrigin origin) {
    if (history) history->LogHistory("Saving: " + p.FileName);
    const ProjectParts parts = SaveParts(p);
    LineWriter measure(nullptr);
    std::uint64_t descLines = 0;
    WriteProject(parts, measure, descLines);
    RefuseUnreadable(p.FileName, parts, measure, descLines);
    WriteFileReplacing(p.FileName, ProjectText(parts, measure), sync, origin);
    p.Saved = FlagSet;
    return true;
}

bool WriteTempWorkFile(Project& p, const std::string& path, HistoryLog* history) {
    if (history) history->LogHistory("Saving TMP: " + path);
    NormalizeDescription(p.ProjectDesc);
    auto& w = p.work;
    const std::string text = ProjectFileText(p.Units, p.ProjectTitle, p.ProjectDesc, w.WorkHeader, w.WorkTORVA,
                                             w.WorkGAFE, w.WorkPIMO1, w.WorkPIMO2);
    // A scratch copy for one run, deleted after it: written whole, not synced to disk.
    WriteFileReplacing(path, text, FileSync::Deferred, NameOrigin::ProgramMade);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reader

std::int16_t ReadLoadingCondition(ItemReader& in, bool limitAbove) {
    constexpr std::int16_t Last = 3;
    const std::int16_t v = in.ReadInt16();
    if (v < 0 || (v > Last && !limitAbove))
        in.Fail(ErrSubscript, "LoadingCondition is " + std::to_string(v) + ", allowed are 0 to " +
                                  std::to_string(Last) + (limitAbove ? " (a larger value reads as 3)" : ""));
    return v > Last ? Last : v;
}

bool CheckProjectVersion(Project& p, Messages& messages) {
    const std::string token = ReadFirstItem(p.FileName);
    for (int back = 0; back <= 2; ++back) {
        if (token == FileTokens[FileTokenIndex - back]) {
            p.FileVersion = static_cast<std::int16_t>(CurrentFileVersion - back);
            return true;
        }
    }
    messages.ShowMessage("Invalid KESP file format. File can not be opened.", mb::OKOnly, "");
    return false;
}

namespace {

constexpr std::int16_t MaxRegion = 5;
// The last rock row of each region: regions 0 to 3 have eight rows, regions 4 and 5 seven.
constexpr std::int16_t LastRockRow[MaxRegion + 1] = {7, 7, 7, 7, 6, 6};

template <typename Rec>
int ReadGeometry(ItemReader& in, Rec& r, std::int16_t maxEntries) {
    r.EntryHeight = in.ReadDouble();
    r.DepthCover = in.ReadDouble();
    r.XcutAngle = in.ReadDouble();
    r.EntryWidth = in.ReadDouble();
    r.XcutSpacing = in.ReadDouble();
    r.NumberEntries = in.ReadInt16(0, maxEntries, "NumberEntries");
    if (r.NumberEntries == 0) r.NumberEntries = 1;
    const int n = r.NumberEntries - 1;
    for (int i = 1; i <= n; ++i) r.EntryCenters[i] = in.ReadDouble();
    for (int i = 1; i <= n; ++i) r.AdvXcutSpacing[i] = in.ReadDouble();
    for (int i = 1; i <= n; ++i) r.AdvXcutAngles[i] = in.ReadDouble();
    r.CoalStrength = in.ReadDouble();
    r.UnitWeight = in.ReadDouble();
    r.BreadthAMZ = in.ReadDouble();
    return n;
}

void ReadPIMO(ItemReader& in, PIMO_Input& m, std::int16_t version) {
    m.PrevMining = in.ReadFlag("PrevMining");
    m.Vertical = in.ReadFlag("Vertical");
    for (float* v :
         {&m.Interburden, &m.SeamThickness, &m.GobWidth, &m.RemnantWidth, &m.GobWidth1, &m.GobWidth2, &m.TULK})
        *v = in.ReadFloat();
    m.TULKRegion = in.ReadInt16(0, MaxRegion, "TULKRegion");
    m.TULKOption = in.ReadInt16(0, LastRockRow[m.TULKRegion], "TULKOption");
    if (version >= 104) m.TULKManual = in.ReadFlag("TULKManual");
}

}  // namespace

void ReadProjectFile(ItemReader& in, std::int16_t version, Project& p) {
    in.ReadText();  // the token, checked before
    // The title is the whole third line: anything after the token or the units would shift it
    // into the description.
    in.ExpectLineEnd("The file's token");
    std::int16_t units = in.ReadInt16();
    in.ExpectLineEnd("Units");
    p.Units = (units < 0 || units > 1) ? std::int16_t{0} : units;
    p.ProjectTitle = in.ReadLine();
    ReadDescription(in, p.ProjectDesc);

    auto& h = p.proj.ProjHeader;
    in.SkipText(1);
    h.Mining = in.ReadInt16(0, 1, "Mining");
    h.PillarRec = in.ReadFlag("PillarRec");
    h.MultiSeam = in.ReadFlag("MultiSeam");
    in.SkipText(2);

    auto& t = p.proj.ProjTORVA;
    const int nt = ReadGeometry(in, t, MaxTORVAEntries);
    t.AutoAMZ = in.ReadFlag("AutoAMZ");
    t.AutoArch = in.ReadFlag("AutoArch");
    t.Advanced = in.ReadFlag("Advanced");
    if (version >= 103) {
        t.PillarRec = in.ReadFlag("PillarRec");
        t.MultiSeam = in.ReadFlag("MultiSeam");
    } else {
        t.PillarRec = h.PillarRec;
        t.MultiSeam = h.MultiSeam;
    }
    t.LoadingCondition = ReadLoadingCondition(in, true);
    t.ArchFactor = in.ReadFloat();
    ReadGobs(in, t);
    // Any whole number: an imported older file may hold other values; only 1 means a row left.
    t.LeftPillars.RowA = in.ReadInt16();
    t.LeftPillars.RowB = in.ReadInt16();
    t.LeftPillars.WidthA = in.ReadFloat();
    t.LeftPillars.WidthB = in.ReadFloat();
    for (int i = 1; i <= nt; ++i) t.LeftPillars.PillarLeft[i] = in.ReadFlag("PillarLeft");
    in.SkipText(2);

    auto& g = p.proj.ProjGAFE;
    ReadGeometry(in, g, MaxGAFEEntries);
    g.AutoAMZ = in.ReadFlag("AutoAMZ");
    g.AutoArch = in.ReadFlag("AutoArch");
    g.Advanced = in.ReadFlag("Advanced");
    g.MultiSeam = version >= 103 ? in.ReadFlag("MultiSeam") : h.MultiSeam;
    g.LoadingCondition = ReadLoadingCondition(in, true);
    g.ArchFactor = in.ReadFloat();
    ReadGobs(in, g);
    g.RoofTULK = in.ReadInt16();
    g.SuggestedSF = in.ReadFloat();
    in.SkipText(2);

    ReadPIMO(in, p.proj.ProjPIMO1, version);
    in.SkipText(2);
    ReadPIMO(in, p.proj.ProjPIMO2, version);
    in.SkipText(1);
}

// ---------------------------------------------------------------------------------------------
// Engine file paths

std::string GetTempFilePath(const std::string& baseName, const std::string& extension, const Settings& settings,
                            const UserFolders& folders) {
    std::string name;
    for (char c : GetFileName(baseName, true))
        if (IsPlainNameChar(c)) name += c;
    if (name.empty()) name = "KESP";
    std::string folder;
    switch (settings.options.iOptDir) {
        case 0: folder = folders.AppPath; break;
        case 1:
        case 2: folder = folders.PrivateTempFolder; break;
        case 3: folder = folders.OrvalisTempFolder; break;
        default: return {};
    }
    return folder + name + extension;
}

}  // namespace kesp
