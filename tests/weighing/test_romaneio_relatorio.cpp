// The slaughter list of a batch as printed: heads with a missing half, the "M" of generated
// weighings, the balance of a batch without farm weight, and the negotiation by the company switch
// and purchase unit.
#include "weighing/u_ordem_compra_detalhe_romaneio_abate.h"

#include "platform/report/document.h"
#include "tests/weighing/geracao_fixture.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::geracao;

namespace {

constexpr double kOrdemRom = 97501, kLoteRom = 97501, kEspecieRom = 975;

void preparaLoteRomaneio() {
    db::Database& b = bancoGer();
    b.execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values ($1, 'Vaca R', 'F') "
              "on conflict do nothing",
              {kEspecieRom});
    b.execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, peso_morto, "
              "aliquota_funrural) values ($1, 2, 1, 1.5) on conflict do nothing",
              {kOrdemRom});
    b.execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, "
              "sequencia, data) values ($1, $2, 2, 7, 3, timestamp '2031-03-10') on conflict do nothing",
              {kLoteRom, kOrdemRom});
    b.execute("delete from orbek_pec.registro_abate where id_lote_abate = $1", {kLoteRom});
    b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteRom});
    b.execute("delete from orbek_pec.lote_abate_preco where id_lote_abate = $1", {kLoteRom});
    // Head 1 generated, head 2 with its second half missing, head 3 from the scale.
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, "
              "peso2, origem) values (975001, $1, $2, 150, 151, 'M'), (975002, $1, $2, 140, null, null), "
              "(975003, $1, $2, 160, 160, null)",
              {kLoteRom, kEspecieRom});
    b.execute("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, "
              "sequencia_abate, id_especie) values (975001, $1, 975001, 1, $2), (975002, $1, 975002, 2, $2), "
              "(975003, $1, 975003, 3, $2)",
              {kLoteRom, kEspecieRom});
    // Two dead-weight rows of one species and price: one negotiation group of 3 heads, 1.000 kg net.
    b.execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
              "id_especie_gado_nota, quantidade, peso, desconto_peso, peso_liquido, valor_unitario) values "
              "(975001, $1, 'M', $2, 2, 620, 10, 610, 20), (975002, $1, 'M', $2, 1, 395, 5, 390, 20)",
              {kLoteRom, kEspecieRom});
}

void empresaRomaneio(int agrupar, const char* unidade) {
    db::Database& b = bancoGer();
    b.execute("update orbek_pec.parametros set agrupar_itens_valor_unitario = $1 where codigo_empresa = 2",
              {double(agrupar)});
    b.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (2, $1) "
              "on conflict (codigo_empresa) do update set unidade_compra = excluded.unidade_compra",
              {std::string(unidade)});
}

QString textoRomaneio(const report::Document& d) {
    QStringList t;
    for (int i = 0; i < d.pageCount(); ++i) t << d.pageTexts(i);
    return t.join(QLatin1Char('\n'));
}

}  // namespace

TEST(RomaneioRelatorio, HeadsHalvesGeneratedMarkAndBalanceWithoutFarmWeight) {
    preparaLoteRomaneio();
    empresaRomaneio(0, "A");
    auto* f = ui::create<TF_OrdemCompraDetalheRomaneioAbate>(nullptr);
    auto doc = f->GeraDocumento(kLoteRom);
    const QString texto = textoRomaneio(*doc);
    const QStringList linhas = doc->pageTexts(0);
    EXPECT_EQ(f->QRelatorio.RecordCount(), 3);
    // A missing half shows the other; the generated head carries its "M".
    EXPECT_TRUE(linhas.contains(QStringLiteral("140,00"))) << texto.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("301,00"))) << texto.toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("M")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("M: peso gerado pelo sistema")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FÊMEA")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("761,00"))) << texto.toStdString();  // total carcass weight
    // No farm weight: no loss and "0 %" rather than a division by zero.
    EXPECT_TRUE(linhas.contains(QStringLiteral("0 %"))) << texto.toStdString();
    // The company does not group by unit price: an empty negotiation table.
    EXPECT_EQ(f->LinhasNegociacao().rowCount(), 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Negociação Peso de Carcaça (Morto)")));

    // Without generated rows the mark and its note go.
    bancoGer().execute("update orbek_pec.carcaca_pesagem set origem = null where id_lote_abate = $1", {kLoteRom});
    const QString semGerada = textoRomaneio(*f->GeraDocumento(kLoteRom));
    EXPECT_FALSE(semGerada.contains(QStringLiteral("M: peso gerado")));
    f->Free();
}

TEST(RomaneioRelatorio, NegotiationByKiloOrByArroba) {
    preparaLoteRomaneio();
    struct Caso {
        const char* unidade;
        double unitario, bruto;
        const char* titulo;
    };
    // 1.000 kg net: KG prices by kilogram, the arroba by net / 15.
    for (const Caso& c : {Caso{"K", 20, 20000, "Valor (KG)"}, Caso{"A", 300, 20000, "Valor (@)"}}) {
        SCOPED_TRACE(c.unidade);
        empresaRomaneio(1, c.unidade);
        bancoGer().execute("update orbek_pec.lote_abate_preco set valor_unitario = $2 where id_lote_abate = $1",
                           {kLoteRom, c.unitario});
        auto* f = ui::create<TF_OrdemCompraDetalheRomaneioAbate>(nullptr);
        const QString texto = textoRomaneio(*f->GeraDocumento(kLoteRom));
        report::MemoryRows& n = f->LinhasNegociacao();
        ASSERT_EQ(n.rowCount(), 1);
        ASSERT_TRUE(n.first());
        EXPECT_DOUBLE_EQ(n.value(QStringLiteral("CABECAS")).toDouble(), 3);
        EXPECT_DOUBLE_EQ(n.value(QStringLiteral("PESO_LIQUIDO")).toDouble(), 1000);
        EXPECT_NEAR(n.value(QStringLiteral("VALOR_BRUTO")).toDouble(), c.bruto, 1e-6);
        EXPECT_DOUBLE_EQ(n.value(QStringLiteral("VALOR_FUNRURAL")).toDouble(), 300);  // 1,5 %
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("1.50%"))) << texto.toStdString();
        f->Free();
    }
    empresaRomaneio(0, "A");
}
