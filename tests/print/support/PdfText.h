#pragma once
// What the print tests read back: the text of a PDF file, page by page, and the report's lines
// in the same form.

#include "model/Document.h"
#include "report/ReportPages.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kt57::test {

using PageTexts = std::vector<std::vector<std::string>>;

// The text pdftotext finds on each page of `pdf`, as normalisedLines gives it.
PageTexts pdfPageTexts(const std::filesystem::path& pdf);

// The lines with their blanks run together and trimmed, blank lines left out: a text extractor
// keeps the words of a line and their order, not the exact blanks between them.
std::vector<std::string> normalisedLines(const std::vector<std::string>& lines);

// Every page of `report` as normalisedLines gives it.
PageTexts reportPageTexts(const Report& report);

// Compares page by page and line by line, naming the first lines that differ.
void expectSamePages(const PageTexts& actual, const PageTexts& expected);

// An image whose report has `listed` channels listed: the default image with more MR channels.
ImageData imageListing(int listed);

} // namespace kt57::test
