/*
 * Writes and reads CSV text. csvLine quotes a field only when it needs quoting. readCsv walks the
 * text one character at a time: inQuotes and quotedField decide what a quote, comma or line break
 * means at each point, and endRecord closes each record, dropping blank ones.
 */
#include "CsvText.h"

namespace kt57 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsQuotes(std::string_view field)
{
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

std::string quoted(std::string_view field)
{
    std::string text = "\"";
    for (char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    return text + '"';
}

// A blank line reads as one empty field, and only that record is dropped; ",," is three empty
// fields and is kept.
bool isBlankRecord(const CsvRecord& record)
{
    return record.fields.size() == 1 && record.fields.front().empty();
}

} // namespace

std::string csvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += needsQuotes(fields[i]) ? quoted(fields[i]) : fields[i];
    }
    return line + "\r\n";
}

CsvTable readCsv(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    CsvTable table;
    // Each record starts with one empty field, so every character always has a field to go into.
    CsvRecord record{1, {std::string()}};
    int line = 1;
    bool inQuotes = false;
    bool quotedField = false;  // the field being read began with a quote
    int quoteLine = 0;
    const auto endRecord = [&] {
        if (!isBlankRecord(record))
            table.records.push_back(std::move(record));
        record = CsvRecord{line, {std::string()}};
        quotedField = false;
    };

    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        std::string& field = record.fields.back();
        if (inQuotes) {
            // A doubled quote inside quotes is one literal quote, and both characters are
            // consumed.
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                // A line break inside a quoted field stays in the field but is still counted, CR
                // LF once, so the records after it start on the right line.
                if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only as a field's first character. After the closing quote,
        // further text is appended unquoted, so "ab"c reads as abc.
        if (c == '"' && field.empty() && !quotedField) {
            inQuotes = true;
            quotedField = true;
            quoteLine = line;
        } else if (c == ',') {
            record.fields.emplace_back();
            quotedField = false;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (inQuotes) {
        table.error = "line " + std::to_string(quoteLine) + ": a quoted field does not end";
        return table;
    }
    // A text that ends with a line break leaves an empty record here, which isBlankRecord drops.
    endRecord();
    return table;
}

} // namespace kt57
