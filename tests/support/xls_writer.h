// Writes small .xls workbooks for the tests: BIFF records of a workbook with a worksheet
// "Cases", in a compound file of 512-byte (or 4096-byte) sectors laid out as
//   sectors 0 .. f-1: the allocation table; f: the directory; then the stream's sectors (or the
//   mini stream's, with the mini allocation table after them).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kesp::test {

inline std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

inline std::string BiffRecord(unsigned type, const std::string& body) {
    return Le16(type) + Le16(static_cast<unsigned>(body.size())) + body;
}

struct XlsCell {
    unsigned row = 0;  // from 0
    unsigned column = 0;
    double number = 0;
    std::string text;  // a text cell when not empty
};

// The DIMENSIONS record of a sheet of `rows` rows and `columns` columns from A1 (BIFF8 or BIFF5).
inline std::string XlsDimensions(std::uint32_t rows, unsigned columns, bool biff8 = true) {
    if (biff8) return BiffRecord(0x0200, Le32(0) + Le32(rows) + Le16(0) + Le16(columns) + Le16(0));
    return BiffRecord(0x0200, Le16(0) + Le16(rows) + Le16(0) + Le16(columns) + Le16(0));
}

// A BIFF8 workbook stream: the globals (code page, cell formats, the sheets) and the sheet
// "Cases" with `dimensions` (XlsDimensions) and `cells`, followed by `others` more sheets with the
// same dimensions and no cells.
inline std::string XlsCasesStream(const std::string& dimensions, const std::vector<XlsCell>& cells,
                                  unsigned others = 0) {
    const auto bof = [](unsigned kind) {
        return BiffRecord(0x0809, Le16(0x0600) + Le16(kind) + Le16(0x0DBB) + Le16(0x07CC) + Le32(0) + Le32(6));
    };
    const std::string eof = BiffRecord(0x000A, "");
    const std::string xf = Le16(0) + Le16(0) + Le16(0xFFF5) + Le16(0x20) + std::string(12, '\0');
    std::string globals = bof(0x0005) + BiffRecord(0x0042, Le16(0x04B0));
    for (int i = 0; i < 16; ++i) globals += BiffRecord(0x00E0, xf);
    std::vector<std::string> names{"Cases"};
    for (unsigned i = 1; i <= others; ++i) names.push_back("Sheet" + std::to_string(i));
    std::vector<std::string> sheets;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string sheet = bof(0x0010) + dimensions;
        for (const XlsCell& c : i == 0 ? cells : std::vector<XlsCell>{}) {
            const std::string at = Le16(c.row) + Le16(c.column) + Le16(15);
            if (!c.text.empty()) {
                sheet += BiffRecord(0x0204, at + Le16(static_cast<unsigned>(c.text.size())) + '\0' + c.text);
            } else {
                char bytes[8];
                std::memcpy(bytes, &c.number, 8);
                sheet += BiffRecord(0x0203, at + std::string(bytes, 8));
            }
        }
        sheets.push_back(sheet + eof);
    }
    std::size_t at = globals.size() + eof.size();
    for (const std::string& n : names) at += 4 + 6 + 2 + n.size();
    std::string stream;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = std::string(1, static_cast<char>(names[i].size())) + '\0' + names[i];
        globals += BiffRecord(0x0085, Le32(static_cast<std::uint32_t>(at)) + std::string(2, '\0') + name);
        at += sheets[i].size();
    }
    globals += eof;
    for (const std::string& sheet : sheets) globals += sheet;
    return globals;
}

// A compound file whose one stream `name` holds `stream`: in the mini stream when it is shorter
// than 4096 bytes, else in sectors of its own. At most some 7 MB (of 512-byte sectors).
inline std::string XlsCompoundFile(const std::string& stream, const std::string& name = "Workbook",
                                   std::size_t S = 512) {
    constexpr std::uint32_t End = 0xFFFFFFFE, Free = 0xFFFFFFFF, FatSector = 0xFFFFFFFD;
    const bool mini = stream.size() < 4096;
    const auto sectorsOf = [](std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit; };
    const std::size_t miniSectors = mini ? sectorsOf(stream.size(), 64) : 0;
    const std::size_t dataSectors = mini ? sectorsOf(miniSectors * 64, S) : sectorsOf(stream.size(), S);
    const std::size_t other = 1 + dataSectors + (mini ? 1 : 0);
    std::size_t fatSectors = 1;
    while (fatSectors * (S / 4) < fatSectors + other) ++fatSectors;
    const std::uint32_t dir = static_cast<std::uint32_t>(fatSectors);
    const std::uint32_t data = dir + 1;
    const std::uint32_t miniFat = data + static_cast<std::uint32_t>(dataSectors);

    std::vector<std::uint32_t> fat(fatSectors * (S / 4), Free);
    for (std::uint32_t i = 0; i < fatSectors; ++i) fat[i] = FatSector;
    fat[dir] = End;
    for (std::uint32_t i = 0; i < dataSectors; ++i) fat[data + i] = i + 1 < dataSectors ? data + i + 1 : End;
    if (mini) fat[miniFat] = End;

    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0') + Le16(0x3E) +
                         Le16(S == 512 ? 3 : 4) + Le16(0xFFFE) + Le16(S == 512 ? 9 : 12) + Le16(6) +
                         std::string(6, '\0') + Le32(S == 512 ? 0 : 1) + Le32(static_cast<std::uint32_t>(fatSectors)) +
                         Le32(dir) + Le32(0) + Le32(4096) + Le32(mini ? miniFat : End) + Le32(mini ? 1 : 0) +
                         Le32(End) + Le32(0);
    for (std::size_t i = 0; i < 109; ++i) header += Le32(i < fatSectors ? static_cast<std::uint32_t>(i) : Free);

    const auto entry = [](const std::string& entryName, unsigned type, std::uint32_t child, std::uint32_t start,
                          std::uint32_t size) {
        std::string e;
        for (char c : entryName) e += Le16(static_cast<unsigned char>(c));
        e.resize(64, '\0');
        e += Le16(static_cast<unsigned>(2 * (entryName.size() + 1)));
        e += static_cast<char>(type);
        e += '\1';
        e += Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le32(child);
        e += std::string(16 + 4 + 16, '\0');
        return e + Le32(start) + Le32(size) + Le32(0);
    };
    std::string directory = entry("Root Entry", 5, 1, mini ? data : End, static_cast<std::uint32_t>(miniSectors * 64)) +
                            entry(name, 2, 0xFFFFFFFF, mini ? 0 : data, static_cast<std::uint32_t>(stream.size()));
    directory.resize(S, '\0');
    for (std::size_t at = 2 * 128; at < S; at += 128) {  // no siblings, no child
        for (std::size_t i = 68; i < 80; ++i) directory[at + i] = '\xFF';
    }

    std::string file = header;  // the header takes the whole first sector
    file.resize(S, '\0');
    for (std::uint32_t v : fat) file += Le32(v);
    file += directory;
    std::string body = stream;
    body.resize(dataSectors * S, '\0');
    file += body;
    if (mini) {
        std::string table;
        for (std::uint32_t i = 0; i < miniSectors; ++i) table += Le32(i + 1 < miniSectors ? i + 1 : End);
        while (table.size() < S) table += Le32(Free);
        file += table;
    }
    return file;
}

// The file offset of allocation-table entry `sector` of an XlsCompoundFile.
inline std::size_t XlsFatEntryAt(std::uint32_t sector) { return 512 + 4 * std::size_t{sector}; }

}  // namespace kesp::test
