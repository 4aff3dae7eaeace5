// The project file writes and reads every input field of the field tables exactly once, each
// in a line of its own, and nothing besides them: a field added to a record and its table but
// forgotten in the file's order (or written twice) fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/input_fields.h"
#include "core/projectfile.h"
#include "core/records.h"

using namespace kesp;

namespace {

struct Records {
    ProjectHeader header;
    TORVA_Input torva;
    GAFE_Input gafe;
    PIMO_Input pimo1;
    PIMO_Input pimo2;
};

// Every per-pillar value present: the most entries of each method.
Records Baseline() {
    Records r;
    r.torva.NumberEntries = MaxTORVAEntries;
    r.gafe.NumberEntries = MaxGAFEEntries;
    return r;
}

std::vector<std::string> Lines(const Records& r) {
    const std::string text = ProjectFileText(0, "T", "D", r.header, r.torva, r.gafe, r.pimo1, r.pimo2);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

Project ReadBack(const Records& r) {
    const std::string text = ProjectFileText(0, "T", "D", r.header, r.torva, r.gafe, r.pimo1, r.pimo2);
    ItemReader in(text, "fields.ksp");
    Project p;
    ReadProjectFile(in, 104, p);
    return p;
}

// A value the baseline does not hold and every reader takes back as it is.
template <class T>
T Marker(UnitKind kind) {
    if constexpr (std::is_floating_point_v<T>) return static_cast<T>(1234.5);
    else return kind == UnitKind::Count ? std::int16_t{4} : std::int16_t{1};
}

struct Hit {
    std::string field;
    std::size_t line;
};

// Marks each value of one record's table in turn; a stored value changes exactly one line of
// the file and reads back into the same member, a value the file does not hold changes none.
template <class Rec, std::size_t N>
void CheckRecord(const std::array<RecordField<Rec>, N>& table, Rec Records::*record, Rec ProjectCopy::*copy,
                 std::vector<Hit>& hits) {
    const Records base = Baseline();
    const std::vector<std::string> baseLines = Lines(base);
    for (const RecordField<Rec>& f : table) {
        // The number of entries moves the per-pillar lines: it is checked by reading back only.
        const bool count = f.member == "NumberEntries";
        const int last = f.PerPillar() ? std::min(RecordPillars(base.*record), f.lastIndex) : 0;
        for (int i = f.PerPillar() ? 1 : 0; i <= last; ++i) {
            Records marked = base;
            VisitField(f, marked.*record, i,
                       [&](auto& v) { v = Marker<std::remove_reference_t<decltype(v)>>(f.unit); });
            const std::string name = std::string(f.member) + (f.PerPillar() ? "[" + std::to_string(i) + "]" : "");
            SCOPED_TRACE(name);

            std::vector<std::size_t> changed;
            const std::vector<std::string> lines = Lines(marked);
            if (!count) {
                ASSERT_EQ(lines.size(), baseLines.size());
                for (std::size_t k = 0; k < lines.size(); ++k)
                    if (lines[k] != baseLines[k]) changed.push_back(k);
                ASSERT_EQ(changed.size(), f.inProjectFile ? 1u : 0u);
                if (f.inProjectFile) hits.push_back({name, changed[0]});
            }
            if (f.inProjectFile) {
                const Project p = ReadBack(marked);
                EXPECT_TRUE(p.proj.*copy == marked.*record);
            }
        }
    }
}

TEST(ProjectFileFields, EveryTableFieldIsWrittenAndReadExactlyOnce) {
    std::vector<Hit> hits;
    CheckRecord(TorvaRecordFields, &Records::torva, &ProjectCopy::ProjTORVA, hits);
    CheckRecord(GafeRecordFields, &Records::gafe, &ProjectCopy::ProjGAFE, hits);
    CheckRecord(PimoRecordFields, &Records::pimo1, &ProjectCopy::ProjPIMO1, hits);
    CheckRecord(PimoRecordFields, &Records::pimo2, &ProjectCopy::ProjPIMO2, hits);

    // No two values share a line.
    std::set<std::size_t> used;
    for (const Hit& h : hits) EXPECT_TRUE(used.insert(h.line).second) << h.field << " shares line " << h.line;

    // And every line of the four record blocks, markers and entry counts aside, is one of them.
    const std::vector<std::string> lines = Lines(Baseline());
    std::size_t recordLines = 0;
    bool inRecord = false;
    for (const std::string& line : lines) {
        if (line == "##TORVA START##" || line == "##GAFE START##" || line == "##PIMO - 1 START##" ||
            line == "##PIMO - 2 START##") {
            inRecord = true;
            continue;
        }
        if (line.size() > 2 && line.rfind("##", 0) == 0) inRecord = false;
        else if (inRecord) ++recordLines;
    }
    const std::size_t entryCounts = 2;  // the TORVA and GAFE NumberEntries
    EXPECT_EQ(recordLines, hits.size() + entryCounts);
}

}  // namespace
