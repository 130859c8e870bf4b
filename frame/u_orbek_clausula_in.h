#pragma once
// U_ORBEK: the IN-list work table and the rewriting of a query's SQL text.
//
// - IN-lists: a screen writes a set of keys under a list number of orbek.clausula_in and its
//   statements select them ("... in (select numero from orbek.clausula_in where chave = 9)").
//   The rows belong to the database session of the library's alias "Data_Base": another session
//   never sees or clears them. Nothing here commits.
// - Optional sections: a section named N is written in its active form
//   "/*N(I)*/ text /*N(F)*/"; switched off it becomes the comment "/*N(R) text N(R)*/" with every
//   ":" of its text doubled, so none of its parameters (nor its "::" casts) can be read as a
//   parameter of the statement. Switching on halves every "::" again, so off and on give back the
//   first text exactly, casts included. A section written inactive must therefore double its
//   colons (a cast is written "::::").
// - Text helpers: replacement, joining lines and splitting at delimiters.
#include "platform/db/query.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbek {

// ---- IN-list work table ----

// Deletes the session's rows of the list Chave (on the alias "Data_Base", or on Conexao).
void LimpaClausulaIn(int Chave);
void LimpaClausulaIn(int Chave, db::Database& Conexao);

// Adds one member to the list Chave: numbers (whole or not) go to NUMERO, dates to DATA, texts to
// CARACTER (an empty text is stored as null). Any other value (null, Boolean, bytes) raises
// "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(int Chave, const db::Value& Valor);

// Adds every member of Valores to the list Chave in one statement (one round trip whatever the
// number of members; none for an empty list). Every value is checked first: one of another type
// raises "Tipo de dado inválido!" and nothing is written. Conexao as for LimpaClausulaIn.
void InsereClausulaIn(int Chave, const std::vector<db::Value>& Valores);
void InsereClausulaIn(int Chave, const std::vector<db::Value>& Valores, db::Database& Conexao);

// ---- Optional SQL sections ----

// Switches every occurrence of each named section of Texto on (Ativa) or off and returns the new
// text. A name whose markers are not there changes nothing.
std::string AlteraSecoesTexto(std::string Texto, const std::vector<std::string>& Secoes, bool Ativa);

// The same on the query's SQL (the query closes; parameters still in the text keep their values).
void AlteraSecoesSQL(db::Query& Query, const std::vector<std::string>& Secoes, bool Ativa);

// ---- Text ----

// Every occurrence of Antigo replaced by Novo, scanning from the start (case-sensitive; the
// inserted text is not searched again; an empty Antigo changes nothing).
std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo);

// SubstituiTexto on every line of the query's SQL.
void SubstituiTextoSQL(db::Query& Query, std::string_view Antigo, std::string_view Novo);

// The lines of Texto (ended by CR, LF or CR LF) trimmed of blanks and control characters, each
// followed by one blank, the whole trimmed again.
std::string JuntaLinhas(std::string_view Texto);

// Texto without its line breaks, split at every character of Delimitadores (characters, not
// bytes). Two delimiters in a row give an empty item; an empty text gives no item.
std::vector<std::string> SeparaTexto(std::string_view Texto, std::string_view Delimitadores);

} // namespace orbek
