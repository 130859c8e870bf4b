#pragma once
// The statements the host's outgoing-notes screen gives the duplicate prints: the base statement
// of the duplicates of the selected notes, the count of commission-type-3 orders of a loading
// list and the fallback statement of duplicates built from the notes themselves. All yield the
// columns the text-file duplicate reads; the two duplicate statements end inside their WHERE
// clause so the print can add the selected notes and the order.
namespace orbek {

// Duplicates: one row per receivable title of an outgoing note.
const char* SqlImpressaoDuplicata();
// Parameter SEQUENCIAL_ROMANEIO; column QUANTIDADE.
const char* SqlVerificaMarchant();
// One row per note: number = note number, due date = issue date + the payment term's days,
// amount = the note total; no title (sequencial_titulo_receber null).
const char* SqlDuplicataSemTitulo();
// The notes of the screen (its Q_Nota_Fiscal), newest first.
const char* SqlNotasFaturadas();

} // namespace orbek
