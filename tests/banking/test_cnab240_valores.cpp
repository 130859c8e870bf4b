// The item amounts of the CNAB 240 writers: whole cents rounded once, additions and deductions of
// a payable title, none for a transfer, the discounts counted from the batch's payment date.
#include "banking/remittance/cnab240_valores.h"

#include "platform/db/mem_table.h"

#include <gtest/gtest.h>

using namespace orbek;
using orbek::cnab240::CalculaValoresItem;
using orbek::cnab240::ColunasValoresItem;
using orbek::cnab240::ValoresItem;

namespace {

db::DateTime diaValores(int a, int m, int d) { return db::DateTime::fromDate(a, m, d); }

} // namespace

TEST(Cnab240Valores, AmountsOfAnItemTable)
{
    const db::DateTime pagamento = diaValores(2026, 3, 16);
    // Base title that each row copies: type D with a fixed discount (V), so a row sets just the
    // columns its case is about.
    ColunasValoresItem titulo;
    titulo.Tipo = "D";
    titulo.TipoDesconto = "V";
    struct Caso {
        const char* rotulo;
        ColunasValoresItem item;
        // All in cents, and nominal = amount - additions + deductions: 99250 - 250 + 1000 gives
        // 100000.
        ValoresItem esperado; // amount, additions, deductions, nominal
    };
    // Hands muda a copy of titulo, so what one row sets can't leak into the next.
    auto com = [&](auto muda) {
        ColunasValoresItem c = titulo;
        muda(c);
        return c;
    };
    const Caso casos[] = {
        {"transfer: no additions or deductions, nominal equals the amount",
         com([&](auto& c) {
             c.Tipo = "T";
             c.ValorBruto = 1234.5;
             // On a title these columns would give 500 of additions and 1700 of deductions; type T
             // must ignore them, hence the zeros expected.
             c.Despesas = 3;
             c.Multa = 2;
             c.Abatimento = 7;
             c.Desconto = 10;
             c.DataDesconto1 = pagamento;
         }),
         {123450, 0, 0, 123450}},
        {"additions add the cents of expenses, boleto fee, interest and fine",
         com([](auto& c) {
             c.ValorBruto = 100;
             // As a double, 1.005 sits just below the half cent, so a plain multiply and round
             // gives 100; 101 is expected. Each column is rounded before the sum: 0.333 counts as
             // 33.
             c.Despesas = 1.005;
             c.TaxaBoleto = 2.5;
             c.ValorMora = 0.333;
             c.Multa = 2;
         }),
         {10000, 101 + 250 + 33 + 200, 0, 10000 - 584}},
        {"discount 10.00 and interest 2.50 on 992.50: nominal 1000.00",
         com([&](auto& c) {
             c.ValorBruto = 992.5;
             c.ValorMora = 2.5;
             c.Desconto = 10;
             c.DataDesconto1 = pagamento;
         }),
         {99250, 250, 1000, 100000}},
        {"percentage discount: VALOR_BRUTO x DESCONTO / 100, rounded once (2.675 -> 2.68)",
         com([&](auto& c) {
             c.ValorBruto = 26.75;
             c.TipoDesconto = "P";
             // 10 % of 26.75 is 2.675, another half cent that must go up: 2675 + 268 = 2943. The
             // discount date is five days after payment, so the discount still holds.
             c.Desconto = 10;
             c.DataDesconto1 = pagamento + 5;
         }),
         {2675, 0, 268, 2943}},
        {"discount date before the payment date: no discount, the rebate stays",
         com([&](auto& c) {
             c.ValorBruto = 500;
             c.Abatimento = 12.34;
             c.TipoDesconto = "P";
             c.Desconto = 10;
             // One day too early: the 50.00 of discount falls away and just the 1234 of rebate
             // goes into the nominal.
             c.DataDesconto1 = pagamento - 1;
         }),
         {50000, 0, 1234, 51234}},
        {"daily discount counts the days from the payment date to the original due date",
         com([&](auto& c) {
             c.ValorBruto = 300;
             c.DescontoDiario = 1;
             // 16 to 19 March is three days at 1.00. The 0.6 of a day must be dropped, or 3.6 days
             // would give 360.
             c.DataVencimentoOriginal = diaValores(2026, 3, 19) + 0.6; // with a time of day
         }),
         {30000, 0, 300, 30300}},
        {"daily discount of a fraction of a cent, rounded once over the days",
         com([&](auto& c) {
             c.ValorBruto = 300;
             // Four days x 0.125 = 0.50. Rounding the daily amount first would give 4 x 13 = 52
             // cents instead of 50.
             c.DescontoDiario = 0.125;
             c.DataVencimentoOriginal = diaValores(2026, 3, 20);
         }),
         {30000, 0, 50, 30050}},
        {"due on the payment date: no days, no daily discount",
         com([&](auto& c) {
             c.ValorBruto = 300;
             c.DescontoDiario = 1;
             c.DataVencimentoOriginal = pagamento;
         }),
         {30000, 0, 0, 30000}},
        {"due before the payment date: no daily discount",
         com([&](auto& c) {
             c.ValorBruto = 300;
             c.DescontoDiario = 1;
             // The day difference is -2 here; unclamped it would make a deduction of -200 and
             // lower the nominal to 29800.
             c.DataVencimentoOriginal = pagamento - 2;
         }),
         {30000, 0, 0, 30000}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(CalculaValoresItem(c.item, pagamento), c.esperado);
        // The payment date's time of day plays no part.
        EXPECT_EQ(CalculaValoresItem(c.item, pagamento + 0.75), c.esperado);
    }
}

TEST(Cnab240Valores, ReadFromTheItemRowWithEmptyColumns)
{
    db::MemTable t;
    t.addField("TIPO", db::FieldType::String, 1);
    // Field order matters: AppendRecord fills the columns by position, twelve values for twelve
    // fields.
    for (const char* n : {"VALOR_BRUTO", "DESPESAS", "TAXA_BOLETO", "VALOR_MORA", "MULTA", "ABATIMENTO", "DESCONTO",
                          "DESCONTO_DIARIO"})
        t.addField(n, db::FieldType::Float);
    t.addField("TIPO_DESCONTO", db::FieldType::String, 1);
    t.addField("DATA_DESCONTO1", db::FieldType::DateTime);
    t.addField("DATA_VENCIMENTO_ORIGINAL", db::FieldType::DateTime);
    t.CreateDataSet();
    // DESPESAS, TAXA_BOLETO and the dates empty.
    t.AppendRecord({"D", 992.5, nullptr, nullptr, 2.5, 0.0, 0.0, 10.0, 1.0, "V", diaValores(2026, 3, 16), nullptr});
    // Null DESPESAS and TAXA_BOLETO count as zero, leaving the 250 of interest. With no original
    // due date the daily 1.00 adds nothing, so the deduction is the fixed 1000.
    EXPECT_EQ(cnab240::ValoresItemDaLinha(t, diaValores(2026, 3, 16)), (ValoresItem{99250, 250, 1000, 100000}));
}
