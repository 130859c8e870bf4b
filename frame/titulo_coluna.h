#pragma once
// The caption a screen shows for a column the screen gives no title of its own: a name written by
// hand (an alias in quotes, with small letters or blanks: "Descrição do Item") is shown as it is;
// a database name (capitals, or words joined by "_") is spelt as words (NUMERO_TITULO -> "Número Título",
// CGC_FORNECEDOR -> "CNPJ Fornecedor", ID_ORDEM_COMPRA_GADO -> "Id Ordem Compra Gado").
#include <QString>

#include <string>

namespace orbek {

QString TituloColuna(const QString& Nome);
inline QString TituloColuna(const std::string& Nome) { return TituloColuna(QString::fromStdString(Nome)); }

} // namespace orbek
