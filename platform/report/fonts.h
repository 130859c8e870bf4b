#pragma once
// The fonts layouts are measured and drawn with: the project's own font files, loaded by file, and
// the families the layouts name (Windows names among them) mapped to those, so a page breaks its
// lines at the same places on every machine whatever other fonts it has.
#include <QFont>
#include <QString>
#include <QStringList>

namespace orbek::report {

// Loads the font files (once, after the application object exists; until then it does nothing)
// and registers the mapped names as substitutions for every other Qt user. The files that are
// missing are left out; `missingFontFiles()` names them.
void loadFonts();

// The loaded family that stands for `family`: Arial, Helvetica and the other sans-serif names ->
// "Liberation Sans"; Times New Roman and the serif names -> "Liberation Serif"; Courier New,
// Courier and the fixed-pitch names -> "Liberation Mono"; "DejaVu Sans" stays itself. Any other
// name goes by `hint` (the font's style hint): fixed pitch to the mono, serif to the serif, the
// rest to the sans.
QString layoutFamily(const QString& family, QFont::StyleHint hint = QFont::AnyStyle);

// `font` with its family mapped (loads the fonts first).
QFont layoutFont(QFont font);

// The font files loadFonts() looked for and did not find (empty when all are there).
QStringList missingFontFiles();

} // namespace orbek::report
