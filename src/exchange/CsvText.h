#pragma once
// Comma-separated values as RFC 4180 has them: fields that hold a comma, a double quote, a line
// break or blanks at either end are quoted, a quote inside doubled; records end with CR LF.
// Reading also takes LF or CR alone and a UTF-8 byte-order mark at the start, as spreadsheets
// write them.

#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

// One record of the file with the line it starts on (1 for the first).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRecord> records;  // blank lines left out
    std::string error;               // empty when the whole text could be read
};

// The record as a line of the file, CR LF included.
std::string csvLine(const std::vector<std::string>& fields);

// Reads every record of `text`. A quoted field that never ends is an error; the records before
// it are kept.
CsvTable readCsv(std::string_view text);

} // namespace kt57
