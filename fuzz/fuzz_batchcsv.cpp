// libFuzzer entry point: the CSV batch's case-file reader and the filling of a project from a
// record. Any input: every record read either is refused by the record check or fills a project
// whose counts lie in their ranges; file names made from it stay in their folder; a record written
// back as a results-file line is read back to the same fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/settings.h"
#include "forms/batch_csv.h"
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kesp;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings settings;
    BatchCsvReader reader(text);
    BatchRecord r;
    for (int n = 0; n < 1000 && reader.Next(r) == BatchCsvReader::Result::Record; ++n) {
        std::string line = "heading\r\n";
        for (int c = 1; c <= BatchFieldsPerRecord; ++c) line += (c > 1 ? "," : "") + CsvField(r.Column(c));
        line += "\r\n";
        BatchCsvReader again(line);
        BatchRecord back;
        if (again.Next(back) != BatchCsvReader::Result::Record || back.fields != r.fields)
            fuzz::Broken("a record written back reads differently");

        const std::string name = SafeFileName(r.Column(2));
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.front() == '.')
            fuzz::Broken("a file name leaves its folder");

        if (CheckBatchRecord(r) != BatchSkip::None) continue;
        Project p;
        FileNew(p, settings, true, false);
        FillProjectFromBatchRecord(r, p);
        const TORVA_Input& t = p.proj.ProjTORVA;
        if (t.NumberEntries < 2 || t.NumberEntries > 11) fuzz::Broken("entries");
        if (t.LoadingCondition < 0 || t.LoadingCondition > 3) fuzz::Broken("lc");
        if (t.PillarRec < 0 || t.PillarRec > 1 || t.MultiSeam < 0 || t.MultiSeam > 1) fuzz::Broken("flags");
        const std::string out = BatchResultsLine(r, BatchResults{});
        if (out.rfind(CsvField(r.Column(1)) + ",", 0) != 0 || out.size() < 2 || out.substr(out.size() - 2) != "\r\n")
            fuzz::Broken("results line");
    }
    return 0;
}
