/*
 * Turns one item row into whole-cent amounts. ValoresItemDaLinha reads the columns into a plain
 * struct and hands it to CalculaValoresItem, so the arithmetic itself needs no data set. Nothing
 * is kept between calls.
 */
#include "banking/remittance/cnab240_valores.h"

#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record.h"

#include <cmath>

namespace orbek::cnab240 {
namespace {

// a / b rounded to the nearest whole number, halves away from zero (b > 0).
std::int64_t divideArredondandoValores(__int128 a, __int128 b)
{
    // The division runs on the magnitude and the sign comes back last, so -2.5 gives -3 just as
    // 2.5 gives 3.
    const bool negativo = a < 0;
    const __int128 m = negativo ? -a : a;
    __int128 q = m / b;
    if ((m % b) * 2 >= b)
        ++q;
    return static_cast<std::int64_t>(negativo ? -q : q);
}

} // namespace

ColunasValoresItem ColunasValoresDaLinha(const db::DataSet& Arquivo)
{
    ColunasValoresItem c;
    c.Tipo = AparaTexto(Arquivo.FieldByName("TIPO").asString());
    c.ValorBruto = Arquivo.FieldByName("VALOR_BRUTO").asFloat();
    c.Despesas = Arquivo.FieldByName("DESPESAS").asFloat();
    c.TaxaBoleto = Arquivo.FieldByName("TAXA_BOLETO").asFloat();
    c.ValorMora = Arquivo.FieldByName("VALOR_MORA").asFloat();
    c.Multa = Arquivo.FieldByName("MULTA").asFloat();
    c.Abatimento = Arquivo.FieldByName("ABATIMENTO").asFloat();
    c.DataDesconto1 = Arquivo.FieldByName("DATA_DESCONTO1").asDateTime();
    c.TipoDesconto = AparaTexto(Arquivo.FieldByName("TIPO_DESCONTO").asString());
    c.Desconto = Arquivo.FieldByName("DESCONTO").asFloat();
    c.DescontoDiario = Arquivo.FieldByName("DESCONTO_DIARIO").asFloat();
    c.DataVencimentoOriginal = Arquivo.FieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime();
    return c;
}

ValoresItem CalculaValoresItem(const ColunasValoresItem& Item, db::DateTime DataPagamento)
{
    ValoresItem v;
    v.Valor = records::centavos(Item.ValorBruto);
    // Any type but "T", an empty one included, takes the charges and deductions.
    if (Item.Tipo != "T") {
        v.Acrescimos = records::centavos(Item.Despesas) + records::centavos(Item.TaxaBoleto) +
                       records::centavos(Item.ValorMora) + records::centavos(Item.Multa);
        v.Deducoes = records::centavos(Item.Abatimento);
        const db::DateTime pagamento = DataPagamento.date();
        // A null date arrives as DateTime(0), earlier than a real payment date, so it grants no
        // fixed discount.
        if (Item.DataDesconto1.date() >= pagamento)
            v.Deducoes += DescontoFixoItem(v.Valor, Item.TipoDesconto, Item.Desconto);
        v.Deducoes += DescontoDiarioItem(Item.DescontoDiario, Item.DataVencimentoOriginal, pagamento);
    }
    // The face value is worked back from the amount paid: 10000 with 300 of additions and 500 of
    // deductions gives 10200.
    v.Nominal = v.Valor - v.Acrescimos + v.Deducoes;
    return v;
}

std::int64_t DescontoFixoItem(std::int64_t ValorBrutoCentavos, const std::string& TipoDesconto, double Desconto)
{
    if (TipoDesconto != "P")
        return records::centavos(Desconto);
    // VALOR_BRUTO x DESCONTO / 100, the rate in millionths: one rounding of the product.
    const __int128 produto = static_cast<__int128>(ValorBrutoCentavos) * records::decimalEscalado(Desconto, 6);
    // The divisor undoes the percentage and the millionths together: 1000 cents at 0.25 is 1000 x
    // 250000 = 250000000, over 100000000 that is 2.5, so 3 cents. The product needs 128 bits:
    // 10^11 cents at 100 percent makes 10^19, past the 64-bit range.
    return divideArredondandoValores(produto, static_cast<__int128>(100) * 1'000'000);
}

ValoresItem ValoresItemDaLinha(const db::DataSet& Arquivo, db::DateTime DataPagamento)
{
    return CalculaValoresItem(ColunasValoresDaLinha(Arquivo), DataPagamento);
}

} // namespace orbek::cnab240
