/*
 * Walks an .xls compound file without trusting any of it. The header is checked, the allocation
 * table is gathered from the header's list and its index chain, and the directory is read through
 * that table. The "Workbook" and "Book" streams are found by name and copied out, through the mini
 * stream when they are shorter than the cutoff. ScanRecords then steps through each stream's BIFF
 * records and adds up the cells each DIMENSIONS record claims. Every structural failure is thrown
 * as Broken and becomes a Damaged verdict in PrescanXls; crossing the cell limit ends the scan
 * with TooManyCells.
 */
#include "forms/xls_prescan.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kesp {

namespace {

// The explicit length of 8 makes the view hold all eight bytes, whatever their values; it is
// compared with the first eight bytes of the file.
constexpr std::string_view Signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t HeaderBytes = 512;
// The header itself lists this many allocation-table sector ids, from offset 76; a larger table
// continues in the index chain that ReadFat follows.
constexpr std::size_t HeaderFatEntries = 109;
// The size of one directory entry; Find and the constructor step through the directory in these
// units.
constexpr std::size_t EntryBytes = 128;
constexpr std::size_t MiniSectorBytes = 64;
// Streams shorter than this live in the mini stream.
constexpr std::uint64_t MiniStreamCutoff = 4096;
// Chain stops on this value. ReadFat never tests for it, so reaching it before all ids are in
// throws there, because it is not below the sector count.
constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;

// These are values of the type byte at offset 66 of a directory entry; Find skips every other
// type.
enum class EntryType : std::uint8_t { Stream = 2, Root = 5 };

constexpr std::uint16_t RecordBof = 0x0809;
constexpr std::uint16_t RecordDimensions = 0x0200;
constexpr std::uint16_t Biff8 = 0x0600;

// These are little-endian reads with no bounds check: callers must make sure that `at + 2` (or `at
// + 4` for U32) lies within `s`.
std::uint16_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::uint32_t U32(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(U16(s, at)) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

// A broken structure: what is wrong, as the end of a sentence.
struct Broken {
    std::string problem;
};

// A u32 table (an allocation table) read from the sectors of `bytes`.
std::vector<std::uint32_t> Table(std::string_view bytes) {
    // Trailing bytes that do not fill a whole entry are dropped: 10 bytes give two entries.
    std::vector<std::uint32_t> table(bytes.size() / 4);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = U32(bytes, 4 * i);
    return table;
}

// The sectors of a chain in `table` from `start`, each below `count`; a chain that leaves the
// range, or comes back to a sector it went through, is broken.
std::vector<std::uint32_t> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t count,
                                 const std::string& what) {
    // Clamping to the table size keeps `table[id]` valid, since every id is checked against count
    // before it is used. The seen flags limit the walk to count steps, so a looping table ends in
    // Broken instead of running forever.
    count = std::min(count, table.size());
    std::vector<bool> seen(count, false);
    std::vector<std::uint32_t> chain;
    for (std::uint32_t id = start; id != EndOfChain; id = table[id]) {
        if (id >= count) throw Broken{"a sector of its " + what + " lies beyond the end of the file"};
        if (seen[id]) throw Broken{"the chain of sectors of its " + what + " loops"};
        seen[id] = true;
        chain.push_back(id);
    }
    return chain;
}

class CompoundFile {
public:
    explicit CompoundFile(std::string_view file) : file_(file) {
        if (file.size() < HeaderBytes) throw Broken{"its header is cut short"};
        if (file.substr(0, Signature.size()) != Signature) throw Broken{"it is not a compound file"};
        // Offset 30 holds the sector size as a power of two: 9 gives 512-byte sectors and 12 gives
        // 4096-byte sectors.
        const std::uint16_t shift = U16(file, 30);
        if (shift != 9 && shift != 12) throw Broken{"its sectors are neither 512 nor 4096 bytes"};
        // The mini sector shift at offset 32 must be 6 and the cutoff at offset 56 must be 4096,
        // because MiniSectorBytes and MiniStreamCutoff are fixed here.
        if (U16(file, 32) != 6) throw Broken{"its mini sectors are not 64 bytes"};
        if (U32(file, 56) != MiniStreamCutoff) throw Broken{"its mini stream cutoff is not 4096 bytes"};
        sectorBytes_ = std::size_t{1} << shift;
        // With 4096-byte sectors the header fills a whole sector, so a file of 512 to 4095 bytes
        // is still cut short.
        if (file.size() < sectorBytes_) throw Broken{"its header is cut short"};
        // This counts whole sectors after the header; a trailing partial sector is never
        // addressed. Example: a 5,000-byte file with 512-byte sectors gives 5000 / 512 - 1 = 8
        // sectors, numbered 0 to 7.
        sectors_ = file.size() / sectorBytes_ - 1;
        // A v3 file (512-byte sectors) keeps only the low half of a stream's size.
        wideSizes_ = shift == 12;
        // Order matters here: ReadFat needs sectorBytes_ and sectors_, and the directory chain,
        // which starts at offset 48, is followed through fat_.
        ReadFat();
        const std::vector<std::uint32_t> chain = Chain(fat_, U32(file, 48), sectors_, "directory");
        directory_ = Stream(chain, sectorBytes_, Sectors(), "directory", std::uint64_t{chain.size()} * sectorBytes_);
        // Entry 0 must be the root, because ReadMiniStream later takes the mini stream's start and
        // size from it.
        if (directory_.size() < EntryBytes || static_cast<EntryType>(directory_[66]) != EntryType::Root)
            throw Broken{"its directory has no root entry"};
    }

    // The streams of the directory named `name` (compared as compound files do, ignoring case).
    std::vector<std::size_t> Find(std::string_view name) const {
        std::vector<std::size_t> found;
        for (std::size_t at = 0; at + EntryBytes <= directory_.size(); at += EntryBytes) {
            if (static_cast<EntryType>(directory_[at + 66]) != EntryType::Stream) continue;
            // Offset 64 gives the name's length in bytes, terminator included, capped at 64;
            // halving it gives UTF-16 units. For "Workbook" the entry must show 18 bytes: 9 units,
            // which are 8 letters plus the terminator.
            const std::size_t chars = std::min<std::size_t>(U16(directory_, at + 64), 64) / 2;
            if (chars != name.size() + 1) continue;
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                const std::uint16_t c = U16(directory_, at + 2 * i);
                // Any unit of 128 or above fails the match, so only ASCII names can match; case is
                // ignored on both sides.
                same = c < 128 && std::tolower(c) == std::tolower(static_cast<unsigned char>(name[i]));
            }
            if (same) found.push_back(at);
        }
        return found;
    }

    // The bytes of the stream of the directory entry at `at`.
    std::string Read(std::size_t at, const std::string& what) {
        // The size at offset 120 decides where the stream starts from offset 116 is looked up: in
        // ordinary sectors through fat_, or below the cutoff in mini sectors through miniFat_.
        const std::uint64_t size = Size(at);
        const std::uint32_t start = U32(directory_, at + 116);
        if (size >= MiniStreamCutoff)
            return Stream(Chain(fat_, start, sectors_, what), sectorBytes_, Sectors(), what, size);
        // The mini stream is loaded only when a short stream is first read; if every stream read
        // is at least 4096 bytes, it is never loaded.
        ReadMiniStream();
        return Stream(Chain(miniFat_, start, miniStream_.size() / MiniSectorBytes, what), MiniSectorBytes, miniStream_,
                      what, size);
    }

private:
    std::uint64_t Size(std::size_t at) const {
        const std::uint64_t low = U32(directory_, at + 120);
        // In version 3 files the high half at offset 124 is not used, so only the low 32 bits
        // count.
        return wideSizes_ ? low | std::uint64_t{U32(directory_, at + 124)} << 32 : low;
    }

    // The file after its header, sector 0 first.
    std::string_view Sectors() const { return file_.substr(sectorBytes_); }

    std::string_view Sector(std::uint32_t id) const {
        // Sector 0 begins after the header, hence id + 1. Callers check that id is below sectors_
        // first, so the view is always a full sector.
        return file_.substr((std::size_t{id} + 1) * sectorBytes_, sectorBytes_);
    }

    // The allocation table, from the sectors the header lists and those its DIFAT chain lists.
    void ReadFat() {
        // Offset 44 holds how many sectors the table has. A count above the file's sectors is
        // refused at once, which also bounds the id list built below.
        const std::uint32_t count = U32(file_, 44);
        if (count > sectors_) throw Broken{"its allocation table is larger than the file"};
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < std::min<std::size_t>(count, HeaderFatEntries); ++i)
            ids.push_back(U32(file_, 76 + 4 * i));
        std::vector<bool> seen(sectors_, false);
        // Each index sector holds perSector ids and ends with the id of the next index sector:
        // with 512-byte sectors, that is 127 ids plus the link.
        const std::size_t perSector = sectorBytes_ / 4 - 1;
        // The chain from offset 68 is followed only while ids are still missing, so a table of up
        // to 109 sectors never reads it.
        for (std::uint32_t id = U32(file_, 68); ids.size() < count;) {
            if (id >= sectors_)
                throw Broken{"a sector of its allocation table's index lies beyond the end of the file"};
            if (seen[id]) throw Broken{"the chain of sectors of its allocation table's index loops"};
            seen[id] = true;
            const std::string_view sector = Sector(id);
            for (std::size_t i = 0; i < perSector && ids.size() < count; ++i) ids.push_back(U32(sector, 4 * i));
            id = U32(sector, 4 * perSector);
        }
        std::string bytes;
        bytes.reserve(ids.size() * sectorBytes_);
        for (const std::uint32_t id : ids) {
            // Each listed table sector is checked before its bytes are copied, so a bad id gives
            // Broken rather than an out-of-range view.
            if (id >= sectors_) throw Broken{"a sector of its allocation table lies beyond the end of the file"};
            bytes.append(Sector(id));
        }
        fat_ = Table(bytes);
    }

    // The mini stream (held in the root entry's chain) and its allocation table, once.
    void ReadMiniStream() {
        // The flag is set before reading begins, so a later call never repeats the work.
        if (miniRead_) return;
        miniRead_ = true;
        // The mini table's chain starts at header offset 60, and the whole chain is taken as the
        // table.
        const std::vector<std::uint32_t> tableChain = Chain(fat_, U32(file_, 60), sectors_, "mini allocation table");
        miniFat_ = Table(Stream(tableChain, sectorBytes_, Sectors(), "mini allocation table",
                                std::uint64_t{tableChain.size()} * sectorBytes_));
        // The root entry at directory offset 0 gives the mini stream's size here and its first
        // sector at offset 116.
        const std::uint64_t size = Size(0);
        miniStream_ = Stream(Chain(fat_, U32(directory_, 116), sectors_, "mini stream"), sectorBytes_, Sectors(),
                             "mini stream", size);
    }

    // The first `size` bytes of the sectors `chain` of `bytes`, sectors of `sectorBytes` each.
    std::string Stream(const std::vector<std::uint32_t>& chain, std::size_t sectorBytes, std::string_view bytes,
                       const std::string& what, std::uint64_t size) const {
        // This is checked before reserving, so a size the chain cannot hold never allocates; the
        // reserve is bounded by sectors that are each backed by the input.
        if (std::uint64_t{chain.size()} * sectorBytes < size)
            throw Broken{"its " + what + " is shorter than its directory says"};
        std::string out;
        out.reserve(static_cast<std::size_t>(size));
        for (const std::uint32_t id : chain) {
            if (out.size() >= size) break;
            const std::string_view sector = bytes.substr(std::size_t{id} * sectorBytes, sectorBytes);
            // Only the part still needed is taken from the last sector.
            out.append(sector.substr(0, static_cast<std::size_t>(size) - out.size()));
        }
        if (out.size() < size) throw Broken{"its " + what + " is shorter than its directory says"};
        return out;
    }

    std::string_view file_;
    std::size_t sectorBytes_ = 0;
    std::size_t sectors_ = 0;
    bool wideSizes_ = false;
    std::vector<std::uint32_t> fat_;
    std::string directory_;
    bool miniRead_ = false;
    std::vector<std::uint32_t> miniFat_;
    std::string miniStream_;
};

// Adds the cells the DIMENSIONS records of the BIFF records `stream` claim to `scan`, stopping
// once past `maxCells`.
void ScanRecords(const std::string& stream, const std::string& what, std::uint64_t maxCells, XlsPrescan& scan) {
    // This is set from the first record's version and decides the shortest DIMENSIONS body
    // accepted.
    bool biff8 = false;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::uint16_t type = U16(stream, at);
        const std::size_t length = U16(stream, at + 2);
        if (length > MaxXlsRecordBytes)
            throw Broken{"a record of its " + what + " is longer than the " + std::to_string(MaxXlsRecordBytes) +
                         " bytes a record holds"};
        // Here at + 4 <= size holds, so the subtraction cannot wrap.
        if (stream.size() - at - 4 < length) throw Broken{"a record runs past the end of its " + what};
        const std::string_view body = std::string_view(stream).substr(at + 4, length);
        // The first record must be BOF; its first two body bytes mark BIFF8 when they equal Biff8.
        if (at == 0) {
            if (type != RecordBof || length < 2) throw Broken{"its " + what + " does not begin with a BOF record"};
            biff8 = U16(body, 0) == Biff8;
        }
        if (type == RecordDimensions) {
            if (length < (biff8 ? 14u : 10u)) throw Broken{"a DIMENSIONS record of its " + what + " is cut short"};
            // The rows and columns as either layout reads them: 32-bit rows (BIFF8) or 16-bit.
            std::uint64_t rows = U16(body, 2);
            std::uint64_t columns = U16(body, 6);
            // A body of 14 bytes or more is also read in the BIFF8 layout, keeping the larger
            // value of each pair. Example: a u32 of 1000 at offset 4 and a u16 of 10 at offset 10
            // give 1000 rows and 10 columns, so 10,000 cells.
            if (length >= 14) {
                rows = std::max<std::uint64_t>(rows, U32(body, 4));
                columns = std::max<std::uint64_t>(columns, U16(body, 10));
            }
            // With these caps, one record adds at most 65,536 × 256 = 16,777,216 cells.
            if (rows > MaxXlsRows)
                throw Broken{"a sheet claims " + std::to_string(rows) + " rows, more than the " +
                             std::to_string(MaxXlsRows) + " a sheet holds"};
            if (columns > MaxXlsColumns)
                throw Broken{"a sheet claims " + std::to_string(columns) + " columns, more than the " +
                             std::to_string(MaxXlsColumns) + " a sheet holds"};
            // A sheet with rows and no column still counts one cell a row: 500 rows and 0 columns
            // add 500.
            scan.claimedCells += rows * std::max<std::uint64_t>(columns, 1);
            if (scan.claimedCells > maxCells) {
                // The scan stops here, so later records, and any damage in them, are never looked
                // at.
                scan.verdict = XlsPrescan::Verdict::TooManyCells;
                return;
            }
        }
        at += 4 + length;
    }
}

}  // namespace

XlsPrescan PrescanXls(std::string_view file, std::uint64_t maxCells) {
    XlsPrescan scan;
    // Any Broken thrown from the constructor through ScanRecords becomes Damaged with its problem;
    // other exceptions pass out of the function.
    try {
        CompoundFile cf(file);
        bool any = false;
        // Both names are tried, and their claims add up in one count; two entries with the same
        // name make the file Damaged.
        for (const char* name : {"Workbook", "Book"}) {
            const std::vector<std::size_t> entries = cf.Find(name);
            const std::string what = std::string(name) + " stream";
            if (entries.size() > 1) throw Broken{"its directory holds more than one " + what};
            if (entries.empty()) continue;
            any = true;
            ScanRecords(cf.Read(entries.front(), what), what, maxCells, scan);
            // A TooManyCells verdict returns at once, without looking at the second name.
            if (scan.verdict != XlsPrescan::Verdict::Sound) return scan;
        }
        // When neither name is found the file is Damaged, although the message names only the
        // Workbook stream.
        if (!any) throw Broken{"it has no Workbook stream"};
    } catch (const Broken& b) {
        scan.verdict = XlsPrescan::Verdict::Damaged;
        scan.problem = b.problem;
    }
    return scan;
}

}  // namespace kesp
