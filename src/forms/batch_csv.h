// The CSV batch's files: the reader of the case file (a heading line, then records of 44 fields
// whatever the line breaks), the filling of a project from one record, and the results file
// (its header, one line per record, the ID and mine name quoted where they need it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engines/torva_engine.h"

namespace kesp {

struct Project;

constexpr int BatchFieldsPerRecord = 44;
// A field longer than this is no case data: the reader stops there.
constexpr std::size_t MaxBatchFieldBytes = 1024 * 1024;
// The most a case file may hold (a record takes a few hundred bytes).
constexpr std::uint64_t MaxCaseFileBytes = std::uint64_t{64} << 20;

// One record of the case file; columns are numbered from 1.
struct BatchRecord {
    std::array<std::string, BatchFieldsPerRecord> fields;
    int line = 0;  // the line its first field stands on (1-based, the heading is line 1)
    const std::string& Column(int c) const { return fields[static_cast<std::size_t>(c - 1)]; }
};

// Reads the fields of a case file. Fields are separated by commas or line ends (CR LF, LF or a
// lone CR); blank lines hold no field. A field in double quotes may hold commas and line breaks
// and is taken without its quotes, a doubled quote inside it standing for one quote; blanks and
// tabs around an unquoted field are dropped. The first line is a heading and is skipped.
class BatchCsvReader {
public:
    explicit BatchCsvReader(std::string_view text);

    enum class Result { Record, End, Truncated, FieldTooLong };
    // The next 44 fields. Truncated when the text ends after some fields of a record (how many
    // in `fieldsRead`); the partial record is then in `r`. FieldTooLong when a field holds more
    // than MaxBatchFieldBytes bytes: `r.line` is the line the field begins on, and nothing more
    // is read.
    Result Next(BatchRecord& r);
    std::size_t fieldsRead() const { return fieldsRead_; }

private:
    // The next field; false at the end of the text.
    bool NextField(std::string& field);

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int fieldLine_ = 1;
    bool afterComma_ = false;
    bool tooLong_ = false;
    std::size_t fieldsRead_ = 0;
};

// Why a record gives no results line of numbers.
enum class BatchSkip {
    None,
    NotDevelopment,  // column 37 does not begin with "Devel"
    BadValue,        // a count or code outside what the dialog can hold
};

// The check and the fill of one record, before any project is changed: the marker, then the
// rounded counts and codes (16-bit range, number of entries 2 to 11, loading condition 1 to 4,
// 0 / 1 flags). `message` names the column that failed.
BatchSkip CheckBatchRecord(const BatchRecord& r, std::string* message = nullptr);

// ProjectDesc ("007-North"), ProjectTitle and the TORVA and multiple-seam project records from a
// record that passed CheckBatchRecord, over a project FileNew has just reset. The header's retreat
// and multiple-seam flags stay as FileNew took them from the options; the record's columns 38 and
// 39 set the TORVA record's, which decide the run. Column 19 is read once, as the loading
// condition; the tenth centre distance keeps its reset value.
void FillProjectFromBatchRecord(const BatchRecord& r, Project& p);

// A name for a file made from text of the case file: the characters a file name cannot hold
// on either desktop (separators, control characters, ':*?"<>|') become "_", leading dots and
// blanks and trailing dots and blanks become "_", at most 120 bytes (never cutting a UTF-8
// character); an empty name becomes "_". The result never leaves the folder it is put in.
std::string SafeFileName(std::string_view text);

// The results file's name for a case file: "Results-" and the case file's name up to its first
// dot, ".csv", in the folder of the case file.
std::string BatchResultsPath(const std::string& casePath);

// The results file's first line, without its line end: its 19 columns.
std::string BatchResultsHeader();

// A field as the results file writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote, a line break or leading or trailing blanks (so that it stays one column); as it
// stands otherwise.
std::string CsvField(std::string_view text);

// A results column 3..18: the single-precision value with seven significant digits, trailing
// zeros dropped, "." as the point, the exponent form only below 1E-4 or from 1E+7 on.
std::string BatchNumber(float v);

// One results line (with its CR LF): the record's columns 1 and 2, then the 17 values of its run.
std::string BatchResultsLine(const BatchRecord& r, const BatchResults& results);
// The line of a record that gave no results (not a development case, refused, or its run
// failed): columns 1 and 2, then 17 zeros. Why is said in the batch's summary and history.
std::string BatchFailedLine(const BatchRecord& r);

}  // namespace kesp
