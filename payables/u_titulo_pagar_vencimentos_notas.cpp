/*
 * Shows, in a read-only grid, the payable titles tied to one incoming note. The constructor wires
 * the query to the data source and the grid, and sets the SQL without opening it. Showing the form
 * runs Abre, which binds the note's key and opens the query, so the caller must set
 * pb_Sequencial_Nota_Entrada before the form is shown.
 */
#include "payables/u_titulo_pagar_vencimentos_notas.h"

#include "platform/ui/text.h"

#include <QVBoxLayout>

namespace orbek {

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    // The source is declared after the query, so it is destroyed first and can still detach itself
    // from a live data set.
    DS_VencimentosNotaEntrada.setDataSet(&Q_VencimentosNotaEntrada);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    // Pairs of result column and heading; the names must match the aliases in the select below.
    const char* const colunas[][2] = {{"ORIGEM", "Origem"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"ESPECIE", "Espécie"},
                                      {"NUMERO_TITULO", "Número Título"}, {"DATA_EMISSAO", "Emissão"},
                                      {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}, {"VALOR_ABERTO", "Aberto"},
                                      {"VALOR_LIQUIDADO", "Liquidado"}};
    for (const auto& c : colunas) DBGrid1->addColumn(QString::fromLatin1(c[0]), ui::u(c[1]), 100);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_VencimentosNotaEntrada);
    formLayout()->addWidget(DBGrid1, 1);
    Q_VencimentosNotaEntrada.setName("Q_VencimentosNotaEntrada");
    // A title qualifies when it points at the note itself or when vencimentos_nota links it to the
    // note; as both tests sit in one where clause, a title meeting both is not listed twice. The
    // left join keeps titles without a kind, whose especie is then null, and an origin letter not
    // listed in the case also gives null.
    Q_VencimentosNotaEntrada.SQL().setText(
        "select /* PRG #7927 */ case t.origem when 'M' then 'Notas de Entradas' when 'T' then 'Contatos'"
        "         when 'A' then 'Adiantamentos' when 'D' then 'Outras Despesas' when 'P' then 'Previsões'"
        "         when 'C' then 'Acadêmico' when 'O' then 'Conversão' when 'L' then 'Folha de Pagamento' end as origem,"
        "       t.sequencial_titulo_pagar, e.codigo_especie || ' - ' || coalesce(e.descricao, '') as especie, t.numero_titulo,"
        "       t.data_emissao, t.data_vencimento, t.valor,"
        "       pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, localtimestamp(0)) as valor_aberto,"
        "       pkg_titulo_pagar.valor_pago(t.sequencial_titulo_pagar) as valor_liquidado"
        "  from orbek_fin.titulo_pagar t"
        "  left join orbek_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " where (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        "        and not exists (select 1 from orbek_mat.vencimentos_nota v"
        "                         where v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision"
        "                           and v.sequencial_titulo_pagar = t.sequencial_titulo_pagar))"
        "    or t.sequencial_titulo_pagar in (select v.sequencial_titulo_pagar from orbek_mat.vencimentos_nota v"
        "                                      where v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision)"
        " order by t.data_emissao, t.data_vencimento, t.sequencial_titulo_pagar");
    // Display formats are applied after each opening, when the result's fields are there to
    // receive them.
    Q_VencimentosNotaEntrada.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}) ds[c].setDisplayFormat(",0.00");
    };
    OnShow = [this](QObject*) { Abre(); };
}

// Closes first so that the new key takes effect on an already open query. The key is bound as a
// float to agree with the double precision casts in the SQL.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Abre() {
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(pb_Sequencial_Nota_Entrada);
    Q_VencimentosNotaEntrada.Open();
}

} // namespace orbek
