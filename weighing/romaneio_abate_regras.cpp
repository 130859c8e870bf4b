#include "weighing/romaneio_abate_regras.h"

#include "frame/rotinas.h"
#include "platform/db/value.h"

namespace orbek {

namespace {

// a / b to two places; 0 when b is not above 0.
double razaoRomaneio(double a, double b) { return b > 0 ? Arredonda(a / b, 2) : 0; }

std::string percentualRomaneio(double a, double b) {
    return db::Value(b > 0 ? Arredonda(a / b * 100, 2) : 0.0).toString() + " %";
}

}  // namespace

FigurasBalanco CalculaBalancoLote(const BalancoLote& b) {
    FigurasBalanco f;
    f.liquidoFazenda = b.pesoFazenda - b.descontoKg;
    f.quebra = b.pesoFazenda > 0 ? b.pesoFazenda - b.brutoFrigorifico : 0;
    f.mediaFazenda = razaoRomaneio(f.liquidoFazenda, b.cabecas);
    f.mediaFrigorifico = razaoRomaneio(b.liquidoFrigorifico, b.cabecas);
    f.mediaAbate = razaoRomaneio(b.pesoCarcaca, b.cabecas);
    f.quebraCabeca = razaoRomaneio(f.quebra, b.cabecas);
    f.percentualQuebra = percentualRomaneio(f.quebra, b.pesoFazenda);
    f.rendimentoFazenda = percentualRomaneio(b.pesoCarcaca, b.pesoFazenda > 0 ? f.liquidoFazenda : 0);
    f.rendimentoFrigorifico = percentualRomaneio(b.pesoCarcacaSemGraxaria, b.liquidoFrigorifico);
    return f;
}

double ValorBrutoNegociacao(double PrecoUnitario, double PesoLiquido, const std::string& UnidadeCompra) {
    return PrecoUnitario * (UnidadeCompra == "KG" ? PesoLiquido : PesoLiquido / 15);
}

}  // namespace orbek
