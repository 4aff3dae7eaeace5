#include "tools/WorkbookReader.h"

#include "forms/xls_prescan.h"

#include <freexl.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <limits>
#include <optional>
#include <vector>

#include "core/messages.h"
#include "core/safefile.h"

namespace kesp {

namespace {

constexpr const char* SheetName = "Cases";
// Larger parts are refused: a workbook of case histories is far smaller, a zip bomb is not.
constexpr zip_uint64_t MaxPartBytes = 256u * 1024u * 1024u;
// The XML parts of a spreadsheet deflate some 5 to 20 times (a worksheet of rows numbered one
// by one does not repeat itself); deflate itself reaches about 1030. A part that inflates more
// than this many times its stored size is made to take memory, not to hold cells.
constexpr zip_uint64_t MaxInflation = 100;
// Parts up to this size are not judged by their inflation.
constexpr zip_uint64_t InflationFloor = 1024u * 1024u;
// A part is read this many bytes at a time.
constexpr std::size_t ChunkBytes = 64u * 1024u;
// The XML reader holds one item (a tag with its attributes, a run of text, a comment) whole while
// it reads it: an item larger than this is refused. A cell's text, written as character
// references, takes a third of it.
constexpr std::size_t MaxItemBytes = 1024u * 1024u;
// The XML reader keeps every open element: a spreadsheet's parts nest a few levels deep, so a
// part nested deeper than this is refused.
constexpr int MaxDepth = 64;
// The most characters a spreadsheet cell holds.
constexpr qsizetype MaxCellChars = 32767;
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// "256 MB", or "65536 bytes" below a megabyte.
std::string SizeText(std::size_t bytes) {
    const std::size_t mb = bytes / (1024 * 1024);
    return mb > 0 ? std::to_string(mb) + " MB" : std::to_string(bytes) + " bytes";
}

// The refusal of the workbook at `path` as damaged, for the reason `why`.
std::string Damaged(const std::string& path, const std::string& why) {
    return "The workbook " + path + " is damaged: " + why;
}

// The refusal of a workbook without the worksheet the import reads.
std::string NoCasesSheet(const std::string& path) {
    return "The workbook " + path + " has no worksheet \"" + SheetName + "\".";
}

// What a read may take: memory for the cells read so far, against MaxWorkbookBytes, and the
// user's patience (the progress, which may cancel the read).
class MemoryBudget {
public:
    MemoryBudget(std::size_t bytes, WorkbookReadProgress progress)
        : left_(bytes), limit_(bytes), progress_(std::move(progress)) {}
    // A cell's share besides its text: its map node and its value.
    static constexpr std::size_t PerCell = 128;
    // False once the cells would take more than the budget.
    bool Take(std::size_t bytes) {
        if (bytes > left_) {
            left_ = 0;
            exceeded_ = true;
            return false;
        }
        left_ -= bytes;
        return true;
    }
    bool Exceeded() const { return exceeded_; }
    std::size_t Limit() const { return limit_; }
    std::string TooLargeMessage(const std::string& path) const {
        return "The workbook " + path + " holds more than the import takes (" + SizeText(limit_) +
               " of cells and their text).";
    }
    // The bytes the read will go through, for the progress.
    void ExpectBytes(std::uint64_t bytes) { total_ += bytes; }
    // `bytes` more have been read; false when the user cancelled.
    bool Advance(std::uint64_t bytes) {
        done_ += bytes;
        return !progress_ || progress_(std::min(done_, total_), total_);
    }

private:
    std::size_t left_;
    std::size_t limit_;
    bool exceeded_ = false;
    WorkbookReadProgress progress_;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
};

// ---- .xlsx ----------------------------------------------------------------------------------

class Zip {
public:
    explicit Zip(const std::string& path) {
        int err = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    }
    ~Zip() {
        if (zip_) zip_discard(zip_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool Open() const { return zip_ != nullptr; }
    zip_t* Handle() const { return zip_; }

private:
    zip_t* zip_ = nullptr;
};

// One part of the package read through an XML reader a chunk at a time, so that no part is held
// whole, however far it inflates. The reading stops, with `Error()` saying why, at a part that
// inflates absurdly or beyond MaxPartBytes, at an XML item larger than MaxItemBytes, at elements
// nested deeper than MaxDepth, at damaged XML or data, and when the user cancels.
class PartReader {
public:
    PartReader(const Zip& zip, std::string name, const std::string& path, MemoryBudget& budget)
        : zip_(zip.Handle()), name_(std::move(name)), path_(path), budget_(budget) {}
    ~PartReader() {
        if (file_) zip_fclose(file_);
    }
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    // False when the package has no such part, or (with Error() set) when the part is refused
    // by its stored sizes.
    bool Open() {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, name_.c_str(), 0, &st) != 0) return false;
        if ((st.valid & ZIP_STAT_COMP_SIZE) != 0) stored_ = st.comp_size;
        if ((st.valid & ZIP_STAT_SIZE) != 0 && !Judge(st.size)) return false;
        file_ = zip_fopen(zip_, name_.c_str(), 0);
        if (!file_) return false;
        budget_.ExpectBytes((st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0);  // at most MaxPartBytes (Judge)
        return true;
    }

    // Reads the next item into `xml`; false at the end of the part and when reading stops.
    bool Next() {
        for (;;) {
            xml.readNext();
            if (xml.tokenType() != QXmlStreamReader::Invalid) {
                pending_ = 0;
                if (xml.isEndElement()) --depth_;
                if (xml.isStartElement() && ++depth_ > MaxDepth) {
                    Refuse("nests elements more than " + std::to_string(MaxDepth) +
                           " deep, far deeper than a spreadsheet does.");
                    return false;
                }
                return xml.tokenType() != QXmlStreamReader::EndDocument;
            }
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || done_) {
                Fail(xml.errorString().toStdString());
                return false;
            }
            if (!Feed()) return false;
        }
    }

    // Why the reading stopped, or "" at the end of the part.
    const std::string& Error() const { return error_; }
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = Damaged(path_, why);
    }
    const std::string& Name() const { return name_; }

    QXmlStreamReader xml;

private:
    // The part is refused for what `why` says of it.
    void Refuse(const std::string& why) { error_ = "The workbook " + path_ + " is refused: its part " + name_ + " " + why; }

    // False when `inflated` bytes of the part are more than a spreadsheet's part takes.
    bool Judge(zip_uint64_t inflated) {
        if (inflated > MaxPartBytes) {
            Refuse("inflates to more than " + SizeText(MaxPartBytes) + ".");
            return false;
        }
        if (inflated > InflationFloor && inflated / MaxInflation > stored_) {
            Refuse("inflates " + std::to_string(inflated / std::max<zip_uint64_t>(stored_, 1)) + " times (" +
                   std::to_string(stored_) + " bytes to " + std::to_string(inflated) +
                   "), far more than a spreadsheet's parts do (at most " + std::to_string(MaxInflation) + " times).");
            return false;
        }
        return true;
    }

    // Gives the XML reader the next chunk of the part.
    bool Feed() {
        QByteArray chunk(static_cast<qsizetype>(ChunkBytes), '\0');
        const zip_int64_t n = zip_fread(file_, chunk.data(), ChunkBytes);
        if (n < 0) {
            Fail("its part " + name_ + " cannot be read.");
            return false;
        }
        if (n == 0) {
            done_ = true;
            xml.addData(QByteArray());
            return true;
        }
        inflated_ += static_cast<zip_uint64_t>(n);
        pending_ += static_cast<std::size_t>(n);
        if (!Judge(inflated_)) return false;
        if (pending_ > MaxItemBytes) {
            Refuse("holds an item of more than " + std::to_string(MaxItemBytes / 1024) +
                   " KB, far more than a cell takes.");
            return false;
        }
        if (!budget_.Advance(static_cast<std::uint64_t>(n))) {
            error_ = WorkbookReadCancelled;
            return false;
        }
        chunk.truncate(static_cast<qsizetype>(n));
        xml.addData(chunk);
        return true;
    }

    zip_t* zip_;
    zip_file_t* file_ = nullptr;
    std::string name_;
    const std::string& path_;
    MemoryBudget& budget_;
    zip_uint64_t stored_ = 0;
    zip_uint64_t inflated_ = 0;
    std::size_t pending_ = 0;
    int depth_ = 0;
    bool done_ = false;
    std::string error_;
};

// "AB12" -> column 28, row 12; false for anything else.
bool ParseCellRef(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        column = column * 26 + (ref[i].unicode() - 'A' + 1);
        if (column > MaxColumns) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && row >= 1 && row <= MaxRows;
}

// Adds the reader's characters to `text`; false (the part failed) when the text grows longer
// than a cell holds.
bool AddText(PartReader& part, QString& text) {
    if (text.size() + part.xml.text().size() > MaxCellChars) {
        part.Fail("a text in its part " + part.Name() + " is longer than the " + std::to_string(MaxCellChars) +
                  " characters a cell holds.");
        return false;
    }
    text += part.xml.text();
    return true;
}

// The text of the element the reader stands on, with every <t> inside it joined (rich text runs);
// phonetic runs (<rPh>) are left out. False when the part failed.
bool JoinedText(PartReader& part, QString& text) {
    QXmlStreamReader& xml = part.xml;
    const QString end = xml.name().toString();
    int phonetic = 0;
    int inText = 0;
    while (part.Next()) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0) ++inText;
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh") --phonetic;
            else if (xml.name() == u"t" && inText > 0) --inText;
            else if (xml.name() == end) return true;
        } else if (xml.isCharacters() && inText > 0 && !AddText(part, text)) {
            return false;
        }
    }
    return false;
}

// The text of the element the reader stands on (a cell's <v>). False when the part failed.
bool ElementText(PartReader& part, QString& text) {
    int depth = 1;
    while (part.Next()) {
        if (part.xml.isStartElement()) ++depth;
        else if (part.xml.isEndElement() && --depth == 0) return true;
        else if (part.xml.isCharacters() && depth == 1 && !AddText(part, text)) return false;
    }
    return false;
}

// The message of a part that stopped, or `otherwise` when it simply ended too early.
std::string Stopped(const PartReader& part, const std::string& otherwise) {
    return part.Error().empty() ? otherwise : part.Error();
}

bool ReadSharedStrings(PartReader& part, std::vector<std::string>& out, MemoryBudget& budget) {
    while (part.Next()) {
        if (part.xml.isStartElement() && part.xml.name() == u"si") {
            QString text;
            if (!JoinedText(part, text)) return false;
            out.push_back(text.toStdString());
            if (!budget.Take(out.back().size() + sizeof(std::string))) return false;
        }
    }
    return part.Error().empty();
}

// The part that holds the worksheet "Cases": its relationship id in workbook.xml, then its target
// in the workbook's relationships.
std::optional<std::string> CasesPart(const Zip& zip, const std::string& path, MemoryBudget& budget,
                                     std::string& error) {
    PartReader workbook(zip, "xl/workbook.xml", path, budget);
    PartReader rels(zip, "xl/_rels/workbook.xml.rels", path, budget);
    const bool hasWorkbook = workbook.Open();
    if (!hasWorkbook || !rels.Open()) {
        error = Stopped(hasWorkbook ? rels : workbook,
                        "The file " + path + " is not a workbook, or it is damaged: its workbook part is missing.");
        return std::nullopt;
    }
    QString id;
    while (id.isEmpty() && workbook.Next()) {
        const QXmlStreamReader& xml = workbook.xml;
        if (xml.isStartElement() && xml.name() == u"sheet" &&
            xml.attributes().value("name") == QLatin1String(SheetName)) {
            for (const auto& a : xml.attributes())
                if (a.name() == u"id") id = a.value().toString();
            if (id.isEmpty()) break;
        }
    }
    if (!workbook.Error().empty()) {
        error = workbook.Error();
        return std::nullopt;
    }
    if (id.isEmpty()) {
        error = NoCasesSheet(path);
        return std::nullopt;
    }
    while (rels.Next()) {
        const QXmlStreamReader& r = rels.xml;
        if (r.isStartElement() && r.name() == u"Relationship" && r.attributes().value("Id") == id) {
            QString target = r.attributes().value("Target").toString();
            if (target.startsWith('/')) return target.mid(1).toStdString();
            return ("xl/" + target).toStdString();
        }
    }
    error = Stopped(rels, Damaged(path, "the worksheet \"Cases\" has no part."));
    return std::nullopt;
}

// Reads the cells of the worksheet's part into `sheet`; false with `error` set when it stops.
bool ReadCells(PartReader& part, WorkbookSheet& sheet, MemoryBudget& budget, const std::string& path,
               std::string& error) {
    const std::vector<std::string>& shared = sheet.SharedStrings();
    QXmlStreamReader& xml = part.xml;
    while (part.Next()) {
        if (!xml.isStartElement() || xml.name() != u"c") continue;
        int row = 0, column = 0;
        if (!ParseCellRef(xml.attributes().value("r"), row, column)) {
            error = Damaged(path, "a cell of the worksheet \"Cases\" has no valid address.");
            return false;
        }
        const QString type = xml.attributes().value("t").toString();
        QString value;
        bool hasValue = false;
        // The text of the cell's last <v> or <is>, up to the end of the cell.
        bool ended = false;
        while (!ended && part.Next()) {
            if (xml.isEndElement() && xml.name() == u"c") {
                ended = true;
            } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"is")) {
                value.clear();
                hasValue = xml.name() == u"v" ? ElementText(part, value) : JoinedText(part, value);
                if (!hasValue) break;
            }
        }
        if (!ended) break;
        if (!hasValue) continue;
        if (!budget.Take(MemoryBudget::PerCell)) {
            error = budget.TooLargeMessage(path);
            return false;
        }
        WorkbookCell cell;
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || static_cast<std::size_t>(index) >= shared.size()) {
                error = Damaged(path, "a cell names a shared string that is not there.");
                return false;
            }
            sheet.SetShared(row, column, static_cast<std::size_t>(index));
            continue;
        } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
            cell.kind = WorkbookCell::Kind::Text;
            cell.text = value.toStdString();
        } else {
            bool ok = false;
            cell.number = value.toDouble(&ok);
            if (!ok) {
                cell.kind = WorkbookCell::Kind::Text;
                cell.text = value.toStdString();
            } else {
                cell.kind = WorkbookCell::Kind::Number;
            }
        }
        if (!budget.Take(cell.text.size())) {
            error = budget.TooLargeMessage(path);
            return false;
        }
        sheet.Set(row, column, std::move(cell));
    }
    if (part.Error().empty()) return true;
    error = part.Error();
    return false;
}

std::unique_ptr<WorkbookSheet> ReadXlsx(const std::string& path, std::string& error, MemoryBudget& budget) {
    Zip zip(path);
    if (!zip.Open()) {
        error = Damaged(path, "it cannot be read as a zip package.");
        return nullptr;
    }
    const auto part = CasesPart(zip, path, budget, error);
    if (!part) return nullptr;
    auto sheet = std::make_unique<WorkbookSheet>();
    PartReader strings(zip, "xl/sharedStrings.xml", path, budget);
    PartReader cells(zip, *part, path, budget);
    const bool hasStrings = strings.Open();
    if (!strings.Error().empty()) {
        error = strings.Error();
        return nullptr;
    }
    if (!cells.Open()) {
        error = Stopped(cells, Damaged(path, "the worksheet \"Cases\" cannot be read."));
        return nullptr;
    }
    if (hasStrings && !ReadSharedStrings(strings, sheet->SharedStrings(), budget)) {
        error = budget.Exceeded() ? budget.TooLargeMessage(path)
                                  : Stopped(strings, Damaged(path, "its shared strings cannot be read."));
        return nullptr;
    }
    if (!ReadCells(cells, *sheet, budget, path, error)) return nullptr;
    return sheet;
}

// ---- .xls -----------------------------------------------------------------------------------

class Xls {
public:
    explicit Xls(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
    ~Xls() {
        if (handle_) freexl_close(handle_);
    }
    Xls(const Xls&) = delete;
    Xls& operator=(const Xls&) = delete;
    bool Open() const { return status_ == FREEXL_OK && handle_; }
    const void* Handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
    int status_ = FREEXL_OK;
};

// The .xls reader reserves 16 bytes for every cell the sheets' DIMENSIONS records claim, and fills
// them, before it reads a cell: a workbook may claim a cell for each this many bytes of the
// budget (4 194 304 cells of 256 MB; a case-history workbook holds some 650 rows of 50 columns).
constexpr std::size_t XlsBytesPerClaimedCell = 64;
// A file larger than this share of the budget is refused before it is read: the pre-scan holds it
// with its workbook stream, and the .xls reader its stream again.
constexpr std::size_t XlsFileShare = 4;

// Why the .xls file at `path` is refused before the .xls reader opens it, or "": a file far larger
// than a case-history workbook, a broken structure, sheets that claim too many cells.
std::string CheckXls(const std::string& path, std::size_t budget) {
    const std::size_t maxFile = budget / XlsFileShare;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxFile)
        return "The workbook " + path + " is refused: it is larger than " + SizeText(maxFile) +
               ", far larger than a case-history workbook.";
    std::string file;
    try {
        // Opened as the caller's look at it said: a regular file, never waited on.
        file = ReadRegularFile(path, maxFile);
    } catch (const RuntimeError&) {
        return "The workbook " + path + " cannot be read.";
    }
    if (file.empty()) return "The workbook " + path + " cannot be read.";
    const std::uint64_t maxCells = budget / XlsBytesPerClaimedCell;
    const XlsPrescan scan = PrescanXls(file, maxCells);
    switch (scan.verdict) {
        case XlsPrescan::Verdict::Sound: return "";
        case XlsPrescan::Verdict::Damaged: return Damaged(path, scan.problem + ".");
        case XlsPrescan::Verdict::TooManyCells:
            return "The workbook " + path + " is refused: its sheets claim " + std::to_string(scan.claimedCells) +
                   " cells or more, far more than a case-history workbook holds (at most " + std::to_string(maxCells) +
                   ").";
    }
    return "";
}

std::unique_ptr<WorkbookSheet> ReadXls(const std::string& path, std::string& error, MemoryBudget& budget) {
    error = CheckXls(path, budget.Limit());
    if (!error.empty()) return nullptr;
    Xls xls(path);
    if (!xls.Open()) {
        error = "The workbook " + path + " is damaged or is not a workbook: it cannot be read.";
        return nullptr;
    }
    const void* h = xls.Handle();
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = Damaged(path, "its worksheets cannot be listed.");
        return nullptr;
    }
    int found = -1;
    for (unsigned int i = 0; i < count && found < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
            std::string(name) == SheetName)
            found = static_cast<int>(i);
    }
    if (found < 0) {
        error = NoCasesSheet(path);
        return nullptr;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(found)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK) {
        error = Damaged(path, "the worksheet \"Cases\" cannot be read.");
        return nullptr;
    }
    auto sheet = std::make_unique<WorkbookSheet>();
    budget.ExpectBytes(rows);
    for (unsigned int r = 0; r < rows && r < static_cast<unsigned int>(MaxRows); ++r) {
        if (!budget.Advance(1)) {
            error = WorkbookReadCancelled;
            return nullptr;
        }
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) {
                error = Damaged(path, "a cell of the worksheet \"Cases\" cannot be read.");
                return nullptr;
            }
            WorkbookCell cell;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = WorkbookCell::Kind::Number;
                    cell.number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell.kind = WorkbookCell::Kind::Text;
                    cell.text = v.value.text_value ? v.value.text_value : "";
                    break;
                default: continue;
            }
            if (!budget.Take(MemoryBudget::PerCell + cell.text.size())) {
                error = budget.TooLargeMessage(path);
                return nullptr;
            }
            sheet->Set(static_cast<int>(r) + 1, c + 1, std::move(cell));
        }
    }
    return sheet;
}

}  // namespace

WorkbookCell WorkbookSheet::Cell(int row, int column) const {
    const auto it = cells_.find({row, column});
    if (it == cells_.end()) return WorkbookCell{};
    if (it->second.shared == NotShared) return it->second.cell;
    WorkbookCell cell;
    cell.kind = WorkbookCell::Kind::Text;
    cell.text = shared_[it->second.shared];
    return cell;
}

void WorkbookSheet::Set(int row, int column, WorkbookCell cell) {
    lastRow_ = std::max(lastRow_, row);
    cells_[{row, column}] = Stored{std::move(cell), NotShared};
}

void WorkbookSheet::SetShared(int row, int column, std::size_t index) {
    lastRow_ = std::max(lastRow_, row);
    cells_[{row, column}] = Stored{WorkbookCell{}, index};
}

namespace {

std::unique_ptr<WorkbookSheet> ReadWorkbook(const std::string& path, std::string& error, MemoryBudget& budget) {
    // Only a regular file is opened, and the open never waits: a named pipe or a device is
    // refused with the reader's message naming it.
    QByteArray magic;
    try {
        ReadableFile f(path, std::numeric_limits<std::uint64_t>::max());
        char head[8];
        std::size_t got = 0;
        while (got < sizeof head)
            if (const std::size_t n = f.Read(head + got, sizeof head - got)) got += n;
            else break;
        magic = QByteArray(head, static_cast<qsizetype>(got));
    } catch (const RuntimeError& e) {
        error = "The workbook cannot be opened: " + e.Description();
        return nullptr;
    }
    if (magic.startsWith("PK\x03\x04")) return ReadXlsx(path, error, budget);
    if (magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return ReadXls(path, error, budget);
    error = "The file " + path + " is not a workbook (.xlsx or .xls).";
    return nullptr;
}

}  // namespace

std::unique_ptr<WorkbookSheet> ReadCasesSheet(const std::string& path, std::string& error, std::size_t maxBytes,
                                              const WorkbookReadProgress& progress) {
    try {
        MemoryBudget budget(maxBytes, progress);
        return ReadWorkbook(path, error, budget);
    } catch (const std::exception&) {
        // Not memory enough (bad_alloc, length_error); nothing else is thrown while reading.
    }
    error = "There is not memory enough to read the workbook " + path + ".";
    return nullptr;
}

}  // namespace kesp
