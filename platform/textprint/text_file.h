#pragma once
// The composed pages as a plain-text file: Windows-1252, CR LF after every line, each page exactly
// its number of lines (blank lines included, trailing blanks cut), pages one after another,
// attributes dropped (see TextDocument::plainLine).
#include "platform/textprint/text_document.h"

#include <string>

namespace orbek::textprint {

std::string textFileBytes(const TextDocument& document);
// Writes the file whole or not at all (a temporary file renamed at the end); raises
// TextPrintError naming the file when it cannot be written.
void writeTextFile(const TextDocument& document, const std::string& path);

} // namespace orbek::textprint
