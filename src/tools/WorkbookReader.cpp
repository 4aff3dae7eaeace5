#include "tools/WorkbookReader.h"

#include <freexl.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "core/messages.h"
#include "core/safefile.h"

namespace kesp {

namespace {

constexpr const char* SheetName = "Cases";
// Larger parts are refused: a workbook of case histories is far smaller, a zip bomb is not.
constexpr zip_uint64_t MaxPartBytes = 256u * 1024u * 1024u;
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// What the cells read so far take in memory, against MaxWorkbookBytes.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : left_(bytes), limit_(bytes) {}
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
    std::string TooLargeMessage(const std::string& path) const {
        const std::size_t mb = limit_ / (1024 * 1024);
        return "The workbook " + path + " holds more than the import takes (" +
               (mb > 0 ? std::to_string(mb) + " MB" : std::to_string(limit_) + " bytes") + " of cells and their text).";
    }

private:
    std::size_t left_;
    std::size_t limit_;
    bool exceeded_ = false;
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

    // A part of the package, or nothing when it is missing or cannot be read whole.
    std::optional<QByteArray> Part(const std::string& name) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > MaxPartBytes)
            return std::nullopt;
        zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
        if (!f) return std::nullopt;
        QByteArray data(static_cast<qsizetype>(st.size), '\0');
        const zip_int64_t n = st.size ? zip_fread(f, data.data(), st.size) : 0;
        zip_fclose(f);
        if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return std::nullopt;
        return data;
    }

private:
    zip_t* zip_ = nullptr;
};

// "AB12" -> column 28, row 12; false for anything else.
bool ParseCellRef(const QString& ref, int& row, int& column) {
    int i = 0;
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

// The text of the element the reader stands on, with every <t> inside it joined (rich text runs);
// phonetic runs (<rPh>) are left out.
QString JoinedText(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh") --phonetic;
            else if (xml.name() == end) break;
        }
    }
    return text;
}

bool ReadSharedStrings(const QByteArray& data, std::vector<std::string>& out, MemoryBudget& budget) {
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            out.push_back(JoinedText(xml).toStdString());
            if (!budget.Take(out.back().size() + sizeof(std::string))) return false;
        }
    }
    return !xml.hasError();
}

// The part that holds the worksheet "Cases": its relationship id in workbook.xml, then its target
// in the workbook's relationships.
std::optional<std::string> CasesPart(const Zip& zip, std::string& error) {
    const auto workbook = zip.Part("xl/workbook.xml");
    const auto rels = zip.Part("xl/_rels/workbook.xml.rels");
    if (!workbook || !rels) {
        error = "The file is not a workbook, or it is damaged: its workbook part is missing.";
        return std::nullopt;
    }
    QString id;
    QXmlStreamReader xml(*workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet" &&
            xml.attributes().value("name") == QLatin1String(SheetName)) {
            for (const auto& a : xml.attributes())
                if (a.name() == u"id") id = a.value().toString();
            break;
        }
    }
    if (xml.hasError()) {
        error = "The workbook is damaged: " + xml.errorString().toStdString();
        return std::nullopt;
    }
    if (id.isEmpty()) {
        error = "The workbook has no worksheet \"Cases\".";
        return std::nullopt;
    }
    QXmlStreamReader r(*rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship" && r.attributes().value("Id") == id) {
            QString target = r.attributes().value("Target").toString();
            if (target.startsWith('/')) return target.mid(1).toStdString();
            return ("xl/" + target).toStdString();
        }
    }
    error = "The workbook is damaged: the worksheet \"Cases\" has no part.";
    return std::nullopt;
}

std::unique_ptr<WorkbookSheet> ReadXlsx(const std::string& path, std::string& error, MemoryBudget& budget) {
    Zip zip(path);
    if (!zip.Open()) {
        error = "The workbook is damaged: it cannot be read as a zip package.";
        return nullptr;
    }
    const auto part = CasesPart(zip, error);
    if (!part) return nullptr;
    auto sheet = std::make_unique<WorkbookSheet>();
    const std::vector<std::string>& shared = sheet->SharedStrings();
    if (const auto strings = zip.Part("xl/sharedStrings.xml");
        strings && !ReadSharedStrings(*strings, sheet->SharedStrings(), budget)) {
        error = budget.Exceeded() ? budget.TooLargeMessage(path)
                                  : "The workbook is damaged: its shared strings cannot be read.";
        return nullptr;
    }
    const auto data = zip.Part(*part);
    if (!data) {
        error = "The workbook is damaged: the worksheet \"Cases\" cannot be read.";
        return nullptr;
    }
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"c") continue;
        int row = 0, column = 0;
        if (!ParseCellRef(xml.attributes().value("r").toString(), row, column)) {
            error = "The workbook is damaged: a cell of the worksheet \"Cases\" has no valid address.";
            return nullptr;
        }
        const QString type = xml.attributes().value("t").toString();
        QString value;
        bool hasValue = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c") break;
            if (!xml.isStartElement()) continue;
            if (xml.name() == u"v") {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == u"is") {
                value = JoinedText(xml);
                hasValue = true;
            }
        }
        if (!hasValue) continue;
        if (!budget.Take(MemoryBudget::PerCell)) {
            error = budget.TooLargeMessage(path);
            return nullptr;
        }
        WorkbookCell cell;
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || static_cast<std::size_t>(index) >= shared.size()) {
                error = "The workbook is damaged: a cell names a shared string that is not there.";
                return nullptr;
            }
            sheet->SetShared(row, column, static_cast<std::size_t>(index));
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
            return nullptr;
        }
        sheet->Set(row, column, std::move(cell));
    }
    if (xml.hasError()) {
        error = "The workbook is damaged: " + xml.errorString().toStdString();
        return nullptr;
    }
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

std::unique_ptr<WorkbookSheet> ReadXls(const std::string& path, std::string& error, MemoryBudget& budget) {
    Xls xls(path);
    if (!xls.Open()) {
        error = "The workbook is damaged or is not a workbook: it cannot be read.";
        return nullptr;
    }
    const void* h = xls.Handle();
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = "The workbook is damaged: its worksheets cannot be listed.";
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
        error = "The workbook has no worksheet \"Cases\".";
        return nullptr;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(found)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK) {
        error = "The workbook is damaged: the worksheet \"Cases\" cannot be read.";
        return nullptr;
    }
    auto sheet = std::make_unique<WorkbookSheet>();
    for (unsigned int r = 0; r < rows && r < static_cast<unsigned int>(MaxRows); ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) {
                error = "The workbook is damaged: a cell of the worksheet \"Cases\" cannot be read.";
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
    error = "The file is not a workbook (.xlsx or .xls).";
    return nullptr;
}

}  // namespace

std::unique_ptr<WorkbookSheet> ReadCasesSheet(const std::string& path, std::string& error, std::size_t maxBytes) {
    try {
        MemoryBudget budget(maxBytes);
        return ReadWorkbook(path, error, budget);
    } catch (const std::exception&) {
        // Not memory enough (bad_alloc, length_error); nothing else is thrown while reading.
    }
    error = "There is not memory enough to read the workbook " + path + ".";
    return nullptr;
}

}  // namespace kesp
