#pragma once
// ppRelatorio: the listing of the payables list ("Listagem de Títulos a Pagar"), A4 portrait, over
// the list's title query: the situation boxes as check marks, the chosen company, one line per title
// and the totals of value, open, updated and paid amounts.
#include "platform/report/report.h"

#include <QImage>

#include <string>

namespace orbek {

class TRelatorioTituloPagar : public report::Report {
public:
    TRelatorioTituloPagar();

    // The marks of "Abertos", "Liquidados", "Vencidos", "PagFor" and the company's name.
    void Marcas(bool Abertos, bool Liquidados, bool Vencidos, bool PagFor);
    void Empresa(const QString& RazaoSocial);
    void Usuario(const QString& Login);
    void Logotipo(const QImage& Imagem);
};

} // namespace orbek
