#pragma once
// ppRelatorio of the receivables list ("Listagem de Títulos a Receber"), A4 portrait, over the
// list's own rows: the situation boxes as marks, the chosen company, one line per title and the
// totals of original, received and updated values.
#include "platform/report/report.h"

#include <QImage>
#include <QString>

namespace orbek {

class TRelatorioTituloReceber : public report::Report {
public:
    TRelatorioTituloReceber();
    void Marcas(bool Abertos, bool Liquidados, bool Vencidos);
    void Empresa(const QString& RazaoSocial);
    void Usuario(const QString& Login);
    void Logotipo(const QImage& Imagem);
};

} // namespace orbek
