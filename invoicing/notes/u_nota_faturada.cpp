/*
 * Runs the list of notes invoiced for one loading list: it loads them with order, client and
 * carrier data, decides which buttons apply, and releases, undoes, cancels, deletes and saves
 * notes. FormShow comes first, since it reads the parameters and settings the later steps rely on.
 * Ativa_Query reloads the list and its total, keeps the current note and ends in
 * Q_Nota_FiscalAfterScroll, which works out the state in Botoes for the row. The window reads that
 * state and supplies the dialogs through hooks. Edited rows are held in cached updates until
 * GravaNota checks, numbers and stores them in a transaction.
 */
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"

#include "frame/numeracao_nota.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/notes/u_nota_fiscal_cancela.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QString>

#include <cmath>

namespace orbek {

namespace {

// The screen built last. The constructor sets it and the destructor clears it, without owning the
// object.
TelaNotaFaturada* g_tela = nullptr;

using ui::u;

const char* kSelecione = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";

// The writable columns of a note row (inserts add the key and the number).
const char* const kColunasGravadas[] = {
    "sequencial_pedido", "codigo_empresa", "especie", "serie", "data_saida", "data_emissao", "total_produtos",
    "valor_total", "quantidade_volumes", "especie_volumes", "marca", "situacao", "sequencial_romaneio",
    "peso_liquido", "peso_bruto", "codigo_cliente", "sequencial_transportadora", "tipo_frete", "frete",
    "observacoes", "sequencial_categoria_pedido", "observacoes_corpo", "selo_fiscal",
    "sequencial_condicao_pagamento", "aliquota_frete", "selo_fiscal_numero", "selo_fiscal_digito",
    "selo_fiscal_serie"};

// The join with funcionario is an inner one, so a user without a row there sees no notes at all.
// linha and maior_nota are window values repeated on each row: the number of notes listed and the
// highest number among them. coalesce on origem keeps the notes where it is null, which a plain
// comparison would drop. Joined and computed columns such as boleto are there to be shown and are
// not written back.
const char* kSqlNotaFiscal =
    "select /*PRG#4492*/ n.*, p.numero_pedido, coalesce(nullif(p.tipo_mercado, ''), 'I') as tipo_mercado,\n"
    "       substr(cp.sequencial_categoria_pedido::bigint::varchar, 1, 20) as codigo_natureza_operacao,\n"
    "       substr(cp.descricao, 1, 20) as descricao_natureza_operacao,\n"
    "       cp.descricao as descricao_categoria, cp.operacao as operacao_pedido, cp.serie as serie_categoria,\n"
    "       cp.especie as especie_categoria, cp.gera_doc_sem_validade_fiscal,\n"
    "       t.razao_social as razao_social_transportadora, c.nome_cliente as razao_social,\n"
    "       c.nome_fantasia as nome_fantazia,\n"
    "       case n.situacao when 'G' then 'Gerada' when 'I' then 'Impressa' when 'C' then 'Cancelada'\n"
    "                       when 'R' then 'Denegada' else '' end as descricao_situacao,\n"
    "       case when ec.tipo = 'CO' then 'Sim' else 'Não' end as boleto,\n"
    "       case when ec.tipo = 'CA' then 'Sim' else 'Não' end as duplicata,\n"
    "       count(*) over () as linha, max(n.nota_saida) over () as maior_nota,\n"
    "       coalesce(f.alterar_nota_saida, 0) as alterar_nota_saida,\n"
    "       pa.codigo_pais,\n"
    "       regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g') as cnpj,\n"
    "       e.razao_social as razao_social_empresa, null::varchar as sif,\n"
    "       (select count(*) from orbek_fin.relacionamento_titulo_receber r\n"
    "         where r.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "           and r.sequencial_pedido = n.sequencial_pedido) as existe_titulo\n"
    "  from orbek_mat.nota_saida n\n"
    "  join orbek_rh.funcionario f on f.username = upper(session_user)\n"
    "  left join orbek_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n"
    "  left join orbek_fin.especie_cobranca ec on ec.id_especie_cobranca = p.id_especie_cobranca\n"
    "  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
    "  left join orbek_ven.transportadora t on t.sequencial_transportadora = n.sequencial_transportadora\n"
    "  left join orbek_fin.cliente c on c.codigo_cliente = n.codigo_cliente\n"
    "  left join orbek_fis.empresa e on e.codigo_empresa = n.codigo_empresa\n"
    "  left join orbek_fis.pais pa on pa.id_pais = e.id_pais\n"
    " where n.sequencial_romaneio = :romaneio and n.sequencial_romaneio > 0\n"
    "   and n.sequencial_nota_saida > 0 and coalesce(n.origem, ' ') <> 'M'\n"
    " order by n.nota_saida";

// The two branches handled as meat plants; numbering, cascades and several buttons depend on this
// test.
bool frigorifico(const std::string& Ramo) { return Ramo == "FRIG" || Ramo == "SOAP"; }

// The situation as the list names it.
std::string descricaoSituacaoNotaFaturada(const std::string& Situacao) {
    if (Situacao == "G") return "Gerada";
    if (Situacao == "I") return "Impressa";
    if (Situacao == "C") return "Cancelada";
    if (Situacao == "R") return "Denegada";
    // A code outside the four is shown as it is, so a message never hides an unexpected situation.
    return Situacao.empty() ? "sem situação" : Situacao;
}

} // namespace

// Compares the description as kSqlNotaFiscal spells it, not the one-letter code, so both places
// must change together. "Impressa" and anything else get 0x000000. The selection is tested first
// and wins over the situation.
std::uint32_t CorSituacaoNotaFaturada(const std::string& DescricaoSituacao, bool Selecionada) {
    if (Selecionada) return 0xFFFFFF;
    if (DescricaoSituacao == "Gerada") return 0x008000;
    if (DescricaoSituacao == "Cancelada") return 0x808080;
    if (DescricaoSituacao == "Denegada") return 0xA59E1D;
    return 0x000000;
}

// Null while no screen exists, so callers have to test it.
TelaNotaFaturada* F_Nota_Faturada() { return g_tela; }

// Prepares the statements only; the notes of the loading list are read from FormShow on.
TelaNotaFaturada::TelaNotaFaturada(const ContextoRomaneio& Contexto)
    : TF_Nota_Faturada(Contexto.Banco()), Q_Total(Contexto.Banco()), Q_Peso_Romaneio(Contexto.Banco()),
      Q_Parametros(Contexto.Banco()), Q_ItemPedidoLote(Contexto.Banco()), Q_Romaneio(Contexto.Banco()),
      Q_VerificaFreteCTRC(Contexto.Banco()), Q_VerificaDistribuicao(Contexto.Banco()), Q_Distribuido(Contexto.Banco()),
      Q_Impressao_Duplicata_MetodoC(Contexto.Banco()), Q_Duplicata_Marchant(Contexto.Banco()),
      Q_Imprime_Nota(Contexto.Banco()), Q_Exportacao_Frete_Morvaje(Contexto.Banco()),
      Q_SomaPesoNotas(Contexto.Banco()), Q_Fatura(Contexto.Banco()), Q_Fatura_Pravel(Contexto.Banco()),
      Q_TituloNota(Contexto.Banco()), Q_Resumo(Contexto.Banco()), Q_Ipi(Contexto.Banco()),
      Q_Item_Nota_Frig(Contexto.Banco()), Q_PesoNota(Contexto.Banco()), Q_TipoFrete(Contexto.Banco()),
      Q_ManifestoCarga(Contexto.Banco()), Q_Empresa(Contexto.Banco()), Q_PesquisaEmpresa(Contexto.Banco()),
      Q_Item_Nota(Contexto.Banco()), Q_Item_Nota_MetodoC(Contexto.Banco()), Q_Item_Pedido(Contexto.Banco()),
      Q_Item_Nota_Pravel(Contexto.Banco()), Q_Item_Nota_Trovaldia(Contexto.Banco()), Q_Item_Nota_TarpLune(Contexto.Banco()),
      Q_Item_Nota_Geral(Contexto.Banco()), Q_Observacao(Contexto.Banco()), Q_ObservacaoMarchant(Contexto.Banco()),
      Q_Observacao_MetodoC(Contexto.Banco()), Q_Obs_Dravi(Contexto.Banco()), Q_Nota_Farinha(Contexto.Banco()),
      Q_VerificaPauta(Contexto.Banco()), Q_VerificaReducao(Contexto.Banco()), Q_Frete(Contexto.Banco()),
      Q_Impressao_Duplicata_Dravimontea(Contexto.Banco()), Q_Impressao_Duplicatas_Notas(Contexto.Banco()),
      Q_PesoFrigorifico(Contexto.Banco()),
      contexto_(Contexto), banco_(Contexto.Banco()) {
    Q_Nota_Fiscal.SQL().setText(kSqlNotaFiscal);
    std::string colunas, valores, sets;
    // Builds the three column lists from one array so they cannot drift apart. After two columns
    // colunas is "sequencial_pedido, codigo_empresa", valores is ":sequencial_pedido,
    // :codigo_empresa" and sets is "sequencial_pedido = :sequencial_pedido, codigo_empresa =
    // :codigo_empresa". A name added to the array must exist both in the table and in the select.
    for (const char* c : kColunasGravadas) {
        const std::string col(c);
        colunas += (colunas.empty() ? "" : ", ") + col;
        valores += (valores.empty() ? ":" : ", :") + col;
        sets += (sets.empty() ? "" : ", ") + col + " = :" + col;
    }
    Upd_Nota_Fiscal.InsertSQL().setText("insert /*PRG#4492*/ into orbek_mat.nota_saida (sequencial_nota_saida, nota_saida, " +
                                        colunas + ") values (:sequencial_nota_saida, :nota_saida, " + valores + ")");
    // The key and nota_saida are not in the list: changing a stored note never changes its number,
    // even if the field on the row was altered.
    Upd_Nota_Fiscal.ModifySQL().setText("update /*PRG#4492*/ orbek_mat.nota_saida set " + sets +
                                        " where sequencial_nota_saida = :old_sequencial_nota_saida");
    Upd_Nota_Fiscal.DeleteSQL().setText(
        "delete /*PRG#4492*/ from orbek_mat.nota_saida where sequencial_nota_saida = :old_sequencial_nota_saida");
    Q_Nota_Fiscal.setUpdateObject(&Upd_Nota_Fiscal);
    // Posting leaves the change in memory until GravaNota applies it inside its transaction.
    Q_Nota_Fiscal.setCachedUpdates(true);

    // Cancelled and denied notes do not count, nor those of origin 'M'. The coalesce calls matter:
    // null compared with not in gives null, and a note without a situation would fall out of the
    // sum.
    Q_Total.SQL().setText(
        "select coalesce(sum(valor_total), 0) as total from orbek_mat.nota_saida where sequencial_romaneio = :romaneio"
        " and sequencial_nota_saida > 0 and coalesce(origem, ' ') <> 'M' and coalesce(situacao, ' ') not in ('C', 'R')");
    // Sums the weights of the items, not the net weight on the notes, with the same exclusions as
    // the total above.
    Q_Peso_Romaneio.SQL().setText(
        "select coalesce(sum(i.peso), 0) as peso from orbek_ven.item_saida_produto i"
        " join orbek_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida"
        " where n.sequencial_romaneio = :romaneio and coalesce(n.origem, ' ') <> 'M'"
        " and coalesce(n.situacao, ' ') not in ('C', 'R')");
    Q_Parametros.SQL().setText(
        "select imprime_frete_nota, utiliza_selo_fiscal, percentual_base, serie,"
        " coalesce(travar_fat_valor_divergente, 0) as travar_fat_valor_divergente from orbek_ven.parametros"
        " where codigo_empresa = :empresa");
    Q_ItemPedidoLote.SQL().setText(
        "select count(*) as quantidade from orbek_ven.item_pedido_lote l"
        " join orbek_ven.item_romaneio ir on ir.sequencial_pedido = l.sequencial_pedido"
        " where ir.sequencial_romaneio = :romaneio");
    // Finds a company of branch 'TRAN' that shares its registration digits with the company behind
    // the loading list's carrier. Only digits are compared, so "12.3/4" and "1234" match, and
    // blank registrations are shut out because two blanks would match as well. FormShow only asks
    // whether a row came back.
    Q_Romaneio.SQL().setText(
        "select e.codigo_empresa from orbek_ven.romaneio r"
        " join orbek_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora"
        " join orbek_fis.empresa e on e.ramo_atividade = 'TRAN'"
        "  and regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g') <> ''"
        "  and regexp_replace(coalesce(e.cgc, ''), '[^0-9]', '', 'g') ="
        "      (select regexp_replace(coalesce(en.cgc, ''), '[^0-9]', '', 'g') from orbek_fis.empresa en"
        "        where en.codigo_empresa = t.codigo_transportadora)"
        " where r.sequencial_romaneio = :romaneio");
    // Counts the valid notes that have no freight document, where a document of situation 'C'
    // counts as none.
    Q_VerificaFreteCTRC.SQL().setText(
        "select count(*) as quantidade from orbek_mat.nota_saida n where n.sequencial_romaneio = :romaneio"
        " and coalesce(n.origem, ' ') <> 'M' and coalesce(n.situacao, ' ') not in ('C', 'R')"
        " and not exists (select 1 from orbek_pec.frete_ctrc_nota fn join orbek_pec.frete_ctrc f"
        " on f.id_frete_ctrc = fn.id_frete_ctrc where fn.sequencial_nota_saida = n.sequencial_nota_saida"
        " and f.situacao <> 'C')");
    Q_VerificaDistribuicao.SQL().setText(
        "select count(*) as quantidade from orbek_ven.romaneio where sequencial_romaneio = :romaneio and distribuir = 'C'");
    // Counts the lots both marked as distributed and tied to a note item, the same pair of columns
    // that LiberaLotesDistribuidos resets.
    Q_Distribuido.SQL().setText(
        "select count(*) as quantidade from orbek_ven.item_pedido_lote l"
        " join orbek_ven.item_romaneio ir on ir.sequencial_pedido = l.sequencial_pedido"
        " where ir.sequencial_romaneio = :romaneio and l.distribuido = 1 and l.id_item_saida_produto is not null");
    PreparaDadosImpressao();
    LiberaLogAuditoria();
    // Done last, so an exception earlier in the constructor does not leave the pointer on an
    // object that never came to be.
    g_tela = this;
}

TelaNotaFaturada::~TelaNotaFaturada() {
    // A newer screen may have taken the place already; its pointer must survive the end of this
    // one.
    if (g_tela == this) g_tela = nullptr;
}

// Runs a one-value query: the first column of the first row, or a null value when there is no row.
// Parameters are named by position, so Params[0] fills :p1 and Params[1] fills :p2.
db::Value TelaNotaFaturada::valor(const std::string& Sql, const std::vector<db::Value>& Params) const {
    db::Query q(banco_);
    q.SQL().setText(Sql);
    for (std::size_t i = 0; i < Params.size(); ++i) q.ParamByName("p" + std::to_string(i + 1)).setValue(Params[i]);
    q.Open();
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

// Returns 0 when there is no current note. That cannot be mistaken for a key, because the list
// only holds keys above 0.
double TelaNotaFaturada::NotaAtual() const {
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return 0;
    return Q_Nota_Fiscal.FieldByName("sequencial_nota_saida").asFloat();
}
double TelaNotaFaturada::PedidoAtual() const {
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return 0;
    return Q_Nota_Fiscal.FieldByName("sequencial_pedido").asFloat();
}
std::string TelaNotaFaturada::SituacaoAtual() const {
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return {};
    return Q_Nota_Fiscal.FieldByName("situacao").asString();
}
// With an empty list there is no note to ask, so the company of the loading list decides. FormShow
// and the button rules thus have a branch in both cases.
std::string TelaNotaFaturada::RamoNotaAtual() const {
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return RamoAtividade(contexto_.EmpresaRomaneio());
    return RamoAtividade(Q_Nota_Fiscal.FieldByName("codigo_empresa").asFloat());
}
bool TelaNotaFaturada::FrigorificoAtual() const { return frigorifico(RamoNotaAtual()); }

// Describes the current row, so it must be called while the list stands on the note in question,
// and before that row is deleted or reloaded. For a deletion it starts "(Exclusão) - Nota Saída:
// 120 - Usuário: ".
std::string TelaNotaFaturada::ObservacaoAuditoria(const std::string& Acao, bool ComValor) const {
    // The post's remark keeps its two blanks before "Nota Saída".
    std::string s = "(" + Acao + (Acao == "Gravação" ? ") -  Nota Saída: " : ") - Nota Saída: ") +
                    Q_Nota_Fiscal.FieldByName("nota_saida").asString();
    if (ComValor) s += " - Valor Total: " + Q_Nota_Fiscal.FieldByName("valor_total").asString();
    s += " - Usuário: " + UsuarioBanco() + " - Data: " + dataServidor();
    return s;
}

// Taken from the server so that audit entries of different workstations agree.
std::string TelaNotaFaturada::dataServidor() const {
    return valor("select to_char(localtimestamp, 'DD/MM/YYYY')").toString();
}

// One more than the highest number of the company and series: after 120 comes 121, and a series
// without notes starts at 1. "is not distinct from" lets a null series match null ones, which "="
// would not. Two sessions can read the same number, so a number to be stored has to be read after
// TravaSerieNota.
double TelaNotaFaturada::proximoNumero(double Empresa, const std::string& Serie) const {
    return valor("select coalesce(max(nota_saida), 0) + 1 from orbek_mat.nota_saida where codigo_empresa = :p1"
                 " and serie is not distinct from :p2",
                 {db::Value(Empresa), db::Value(Serie)})
        .toDouble();
}

// Gives the lots back to distribution. They are found through the note's items, so it must run
// while those items still exist. Lots not marked as distributed are left alone.
void LiberaLotesDistribuidos(db::Database& Banco, double SequencialNotaSaida) {
    Banco.execute("update orbek_ven.item_pedido_lote set distribuido = 0, id_item_saida_produto = null"
                  " where distribuido = 1 and id_item_saida_produto in"
                  " (select id_item_saida_produto from orbek_ven.item_saida_produto where sequencial_nota_saida = $1)",
                  {db::Value(SequencialNotaSaida)});
}

// Copies the settings used often into members. A company without a parameter row gets no seals, an
// empty series and no blocking.
void TelaNotaFaturada::abreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("empresa").setAsFloat(contexto_.EmpresaAtual());
    Q_Parametros.Open();
    utilizaSelo_ = Q_Parametros.IsEmpty() ? 0 : static_cast<int>(Q_Parametros.FieldByName("utiliza_selo_fiscal").asFloat());
    serie_ = Q_Parametros.IsEmpty() ? std::string() : Q_Parametros.FieldByName("serie").asString();
    travar_fat_valor_divergente =
        Q_Parametros.IsEmpty() ? 0 : static_cast<int>(Q_Parametros.FieldByName("travar_fat_valor_divergente").asFloat());
}

void TelaNotaFaturada::FormShow() {
    // 2. Electronic notes of the current company.
    db::Query p(banco_);
    p.SQL().setText("select utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor from orbek_ven.parametros"
                    " where codigo_empresa = :empresa");
    p.ParamByName("empresa").setAsFloat(contexto_.EmpresaAtual());
    p.Open();
    // Without a parameter row the three values are 0.
    utiliza_nfe = p.IsEmpty() ? 0 : static_cast<int>(p.Fields(0).asFloat());
    tipo_ambiente = p.IsEmpty() ? 0 : static_cast<int>(p.Fields(1).asFloat());
    tipo_emissor = p.IsEmpty() ? 0 : static_cast<int>(p.Fields(2).asFloat());
    // 3. Numbering and invoicing form.
    novo_registro = 0;
    controla_formulario = LeConfiguracao("controla_formulario").toDouble();
    forma_faturamento = LeConfiguracao("forma_faturamento").toString();
    // 4. Caption.
    sequencial_romaneio = contexto_.SequencialRomaneio();
    Caption = "Notas Faturadas  -  Romaneio: " + db::Value(sequencial_romaneio).toString();
    // 5. Parameters; the seal column.
    abreParametros();
    // Starts again from the default state, so nothing is carried over from an earlier showing. It
    // has to come before the assignments below.
    Botoes = BotoesNotaFaturada{};
    Botoes.LarguraSeloFiscal = utilizaSelo_ == 1 ? 70 : 0;
    Botoes.MascaraSeloFiscal = utilizaSelo_ == 1 ? "0000000 0" : "";
    // 6, 7. Undo; manual invoicing.
    Botoes.DesfazerVisivel = forma_faturamento == "P";
    const bool manual = LeConfiguracao("faturamento_manual").toDouble() == 1;
    // Manual invoicing decides whether the three buttons are seen at all; whether they can be used
    // is settled row by row in Q_Nota_FiscalAfterScroll.
    Botoes.AdicionaVisivel = Botoes.ModificaVisivel = Botoes.ExcluiVisivel = manual;
    // 8. The list, the lot items, the figures.
    freteAberto_ = false;
    // Both flags are lowered before Ativa_Query, which runs the row rules: these must not use the
    // freight query or the distributed count until they are read for this loading list.
    distribuidoAberto_ = false;
    Ativa_Query(sequencial_romaneio);
    Q_ItemPedidoLote.Close();
    Q_ItemPedidoLote.ParamByName("romaneio").setAsFloat(sequencial_romaneio);
    Q_ItemPedidoLote.Open();
    // Ativa_Query may have returned to the note of an earlier showing; here the list opens at its
    // top, and the branch below is that of the first note.
    Q_Nota_Fiscal.First();
    const bool vazia = Q_Nota_Fiscal.IsEmpty();
    const std::string ramo = RamoNotaAtual();
    // 9. Volumes only for "OUTR".
    Botoes.AlterarVolumesVisivel = !vazia && ramo == "OUTR";
    // 10. Statements the freight and print routines take.
    SQL_Exportacao = Q_Exportacao_Frete_Morvaje.SQL().Text();
    SQL_Somas = Q_SomaPesoNotas.SQL().Text();
    // 11. Freight button.
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("romaneio").setAsFloat(sequencial_romaneio);
    Q_Romaneio.Open();
    // The freight button appears when the setting asks for it, or when the carrier is one of the
    // registered transport companies (Q_Romaneio found a row).
    Botoes.FreteVisivel = LeConfiguracao("exportacao_frete").toDouble() == 1 || !Q_Romaneio.IsEmpty();
    // From here on regraFrete works, both in the call below and at each later change of row.
    freteAberto_ = true;
    regraFrete();
    Botoes.FreteHabilitado = true;
    // 12. Marchant orders and distribution.
    Q_VerificaMarchant.SQL().setText(
        "select count(*) as quantidade from orbek_ven.item_romaneio ir"
        " join orbek_ven.pedido p on p.sequencial_pedido = ir.sequencial_pedido"
        " join orbek_fin.representante rp on rp.codigo_representante = p.codigo_representante"
        " where ir.sequencial_romaneio = :SEQUENCIAL_ROMANEIO and rp.tipo_comissao = 3");
    // Counts the loading list's orders whose agent has commission type 3; the choice of the
    // duplicate statement below needs it.
    Q_VerificaMarchant.Close();
    Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(sequencial_romaneio);
    Q_VerificaMarchant.Open();
    Q_VerificaDistribuicao.Close();
    Q_VerificaDistribuicao.ParamByName("romaneio").setAsFloat(sequencial_romaneio);
    Q_VerificaDistribuicao.Open();
    // 13. Meat plants or not.
    if (!frigorifico(ramo)) {
        // Outside meat plants the list shows the client's registered name and hides the trade
        // name; the other branch does the reverse.
        Botoes.LarguraRazaoSocial = 225;
        Botoes.LarguraFantasia = 0;
        Botoes.LiberarNotasVisivel = false;
        sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();
    } else {
        if (contexto_.AdicaoBloqueada()) Botoes.AdicionaHabilitado = false;
        Botoes.LarguraRazaoSocial = 0;
        // The trade name gives up 33 of its width (225 to 192) when the seal column is shown
        // beside it.
        Botoes.LarguraFantasia = utilizaSelo_ == 1 ? 192 : 225;
        Botoes.LiberarNotasVisivel = controla_formulario == 1 && !CancelamentoPeloEmissor();
        if (!contexto_.MarchantOuDistribuido()) {
            sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL().Text();
            // Orders with commission type 3 replace the statement just chosen. An empty list keeps
            // it.
            if (!vazia && Q_VerificaMarchant.FieldByName("quantidade").asFloat() > 0)
                sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL().Text();
        } else {
            sql_impressao_duplicata = Q_Duplicata_Marchant.SQL().Text();
            Q_Distribuido.Close();
            Q_Distribuido.ParamByName("romaneio").setAsFloat(sequencial_romaneio);
            Q_Distribuido.Open();
            distribuidoAberto_ = true;
            distribuido_ = Q_Distribuido.FieldByName("quantidade").asFloat();
            // With nothing distributed yet, adding and deleting follow the employee's right to
            // alter notes. Once lots are distributed, PermiteExcluirDistribuido alone can open
            // deletion here.
            if (distribuido_ <= 0) {
                const bool altera = !vazia && Q_Nota_Fiscal.FieldByName("alterar_nota_saida").asFloat() == 1;
                Botoes.AdicionaHabilitado = Botoes.ExcluiHabilitado = altera;
            } else if (PermiteExcluirDistribuido()) {
                Botoes.ExcluiHabilitado = true;
            }
        }
    }
    // 14. Weight.
    CalculaPeso();
    // 15. Cancelling right.
    Permite_Cancelar =
        valor("select cancelar_pedido from orbek_rh.funcionario where username = upper(trim(session_user))").toDouble() == 1;
    // Q_Nota_FiscalAfterScroll already ran inside Ativa_Query, before the right to cancel was
    // read, so the button is worked out again here.
    Botoes.CancelaHabilitado = !vazia && SituacaoAtual() == "I" && Permite_Cancelar;
    // 16. Prescriptions and delivery orders of "AGRI".
    if (ramo == "AGRI") {
        Botoes.OrdemEntregaVisivel = true;
        Botoes.ReceituarioVisivel =
            !vazia && SituacaoAtual() == "I" && Q_Nota_Fiscal.FieldByName("operacao_pedido").asString() != "R";
        // The button moves down to 120 when the manual buttons take the place above it, and
        // otherwise sits at 31.
        Botoes.ReceituarioTopo = Botoes.AdicionaVisivel ? 120 : 31;
    } else {
        Botoes.OrdemEntregaVisivel = Botoes.ReceituarioVisivel = false;
    }
}

// Asks the database again each time, as freight documents may have been created meanwhile. With
// five valid notes and four of them covered the count is 1 and the caption reads "Gerar CTRC"; at
// 0 it is "CTRC".
void TelaNotaFaturada::regraFrete() {
    // Does nothing until FormShow has decided on the button, nor when the button is not shown,
    // which spares the query at each change of row.
    if (!freteAberto_ || !Botoes.FreteVisivel) return;
    Q_VerificaFreteCTRC.Close();
    Q_VerificaFreteCTRC.ParamByName("romaneio").setAsFloat(sequencial_romaneio);
    Q_VerificaFreteCTRC.Open();
    Botoes.FreteCaption = Q_VerificaFreteCTRC.FieldByName("quantidade").asFloat() > 0 ? "Gerar CTRC" : "CTRC";
}

// The single way to refresh the screen: the actions call it after changing notes. It rebuilds the
// list, total and count and does not touch the weight, which CalculaPeso reads on its own.
void TelaNotaFaturada::Ativa_Query(double Sequencial_Romaneio) {
    // Must be read before Close, because NotaAtual answers 0 for a closed query.
    const double atual = NotaAtual();
    Q_Nota_Fiscal.Close();
    Q_Nota_Fiscal.ParamByName("romaneio").setAsFloat(Sequencial_Romaneio);
    Q_Nota_Fiscal.Open();
    Q_Total.Close();
    Q_Total.ParamByName("romaneio").setAsFloat(Sequencial_Romaneio);
    Q_Total.Open();
    ValorTotal = Q_Total.FieldByName("total").asFloat();
    // linha holds the count on each row, so the first one is enough; an empty result has no row to
    // read it from.
    Quantidade = Q_Nota_Fiscal.IsEmpty() ? 0 : static_cast<int>(Q_Nota_Fiscal.FieldByName("linha").asFloat());
    // The selection keeps the notes still listed; the list goes back to the note it stood on.
    for (auto it = Selecionadas.begin(); it != Selecionadas.end();) {
        // Keys of notes no longer listed leave the selection. Locate moves the list, which is why
        // the position is set again afterwards, and erase returns the next element, so the loop
        // advances only in the other case.
        if (!Q_Nota_Fiscal.Locate("sequencial_nota_saida", db::Value(*it))) it = Selecionadas.erase(it);
        else ++it;
    }
    // Goes to the top when there was no current note or when it has disappeared, for instance
    // after a deletion.
    if (atual == 0 || !Q_Nota_Fiscal.Locate("sequencial_nota_saida", db::Value(atual))) Q_Nota_Fiscal.First();
    Q_Nota_FiscalAfterScroll();
}

// On success the buttons are recalculated for the note reached. When the note is not in the list
// the result is false and the buttons stay as they were.
bool TelaNotaFaturada::VaiPara(double SequencialNotaSaida) {
    const bool achou = Q_Nota_Fiscal.Locate("sequencial_nota_saida", db::Value(SequencialNotaSaida));
    if (achou) Q_Nota_FiscalAfterScroll();
    return achou;
}

void TelaNotaFaturada::CalculaPeso() {
    Q_Peso_Romaneio.Close();
    Q_Peso_Romaneio.ParamByName("romaneio").setAsFloat(contexto_.SequencialRomaneio());
    Q_Peso_Romaneio.Open();
    PesoTotal = Q_Peso_Romaneio.FieldByName("peso").asFloat();
}

// Derives the buttons from the current row, in order: general rules first, then branch and
// situation, which may override them. It works from the loaded row and the members set by
// FormShow, and must run after each move of the list.
void TelaNotaFaturada::Q_Nota_FiscalAfterScroll() {
    // An empty list switches off only the note button and leaves the rest, so callers that depend
    // on another button set it themselves.
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) {
        Botoes.NotaFiscalHabilitado = false;  // 11. empty list
        return;
    }
    db::Query& n = Q_Nota_Fiscal;
    const std::string situacao = n.FieldByName("situacao").asString();
    const bool impressa = situacao == "I";
    const std::string ramo = RamoNotaAtual();
    // The employee's right, read with each row by the list's query.
    const bool altera = n.FieldByName("alterar_nota_saida").asFloat() == 1;
    // 1. Body observations of generated notes.
    Botoes.AlterarObsHabilitado = situacao == "G";
    // 2. The grid is editable (the seal) only with seals and an unprinted note.
    Botoes.GradeSomenteLeitura = !(utilizaSelo_ == 1 && !impressa);
    Botoes.MascaraSeloFiscal = utilizaSelo_ == 1 ? "0000000 0" : "";
    // 3. Undo only on the highest unprinted note.
    Botoes.DesfazerHabilitado = !impressa && n.FieldByName("nota_saida").asFloat() == n.FieldByName("maior_nota").asFloat();
    // 4. Freight.
    if (Botoes.FreteVisivel) {
        // Creating a freight document changes the caption, so it is checked again for each row.
        regraFrete();
        Botoes.FreteHabilitado = situacao != "C" && situacao != "R";
    }
    // 5, 6. Adding; meat plants' release.
    Botoes.AdicionaHabilitado = altera;
    if (frigorifico(ramo)) {
        // Release is for printed notes; the meat plants alone have this button.
        Botoes.LiberarNotasHabilitado = impressa;
        // Must follow the general rule for adding above, which would otherwise open the button
        // again.
        if (contexto_.AdicaoBloqueada()) Botoes.AdicionaHabilitado = false;
    }
    // 7 to 9. By situation.
    if (situacao == "C" || situacao == "R") {
        // A cancelled or denied note is final: it cannot be changed, deleted, cancelled again or
        // printed.
        Botoes.CancelaHabilitado = Botoes.ModificaHabilitado = Botoes.ExcluiHabilitado = false;
        Botoes.NotaFiscalHabilitado = Botoes.NotaFiscalMenuHabilitado = false;
    } else if (impressa) {
        // A printed note can no longer be edited or deleted, only cancelled by someone with that
        // right.
        Botoes.ModificaHabilitado = Botoes.ExcluiHabilitado = false;
        Botoes.CancelaHabilitado = Permite_Cancelar;
        Botoes.NotaFiscalMenuHabilitado = true;
        // When forms are controlled a printed note is not printed again from the button, though
        // the menu entry stays open.
        Botoes.NotaFiscalHabilitado = controla_formulario == 0;
    } else if (situacao == "G") {
        Botoes.NotaFiscalHabilitado = true;
        // Cancelling is for printed notes; a generated one can still be changed or deleted.
        Botoes.CancelaHabilitado = false;
        if (!altera) {
            Botoes.ModificaHabilitado = Botoes.ExcluiHabilitado = false;
        } else {
            Botoes.ModificaHabilitado = true;
            // Counts the cancelled or denied notes of the same order. If an order has two notes
            // and one was cancelled, the count is 1 and the other cannot be deleted.
            const double bloqueiam = valor(
                "select count(*) from orbek_mat.nota_saida where sequencial_pedido = :p1 and situacao in ('C', 'R')",
                {db::Value(n.FieldByName("sequencial_pedido").asFloat())}).toDouble();
            Botoes.ExcluiHabilitado = bloqueiam == 0;
            // While no lot has been distributed, notes of such loading lists may be added. It
            // comes last and so overrides the block applied above.
            if (contexto_.MarchantOuDistribuido() && distribuidoAberto_ && distribuido_ <= 0)
                Botoes.AdicionaHabilitado = true;
        }
    }
    // 10. Duplicates outside meat plants.
    if (!frigorifico(ramo)) Botoes.DuplicataHabilitado = n.FieldByName("duplicata").asString() == "Sim";
    // 12. Prescriptions.
    if (ramo == "AGRI") {
        // For "AGRI" the prescription button is open for valid notes whose order category is not
        // of operation 'R'.
        Botoes.ReceituarioVisivel =
            situacao != "C" && situacao != "R" && n.FieldByName("operacao_pedido").asString() != "R";
        Botoes.ReceituarioTopo = Botoes.AdicionaVisivel ? 120 : 31;
    } else {
        Botoes.ReceituarioVisivel = false;
    }
}

// The controls are detached so the window does not redraw at each step. Selecionadas is a set, so
// selecting twice adds nothing, and the button rules run once, at the end.
void TelaNotaFaturada::b_SelecionarClick() {
    Q_Nota_Fiscal.DisableControls();
    Q_Nota_Fiscal.First();
    while (!Q_Nota_Fiscal.Eof()) {
        Selecionadas.insert(NotaAtual());
        Q_Nota_Fiscal.Next();
    }
    Q_Nota_Fiscal.First();
    Q_Nota_Fiscal.EnableControls();
    Q_Nota_FiscalAfterScroll();
}

// Releases printed notes for another printing. The selection is handed to the database through the
// shared list of key 0; the procedure decides note by note and reports each result, and auditing
// follows after the transaction.
void TelaNotaFaturada::SpeedButton1Click() {
    if (!Botoes.LiberarNotasVisivel || !Botoes.LiberarNotasHabilitado) return;
    // The current note has to be among the selected ones; a selection made elsewhere in the list
    // is not enough.
    if (Selecionadas.empty() || !Selecionadas.count(NotaAtual())) throw Refusal(kSelecione, Refusal::Kind::Information);
    // Cleared before it is filled, or keys of an earlier selection would be released too.
    LimpaClausulaIn(0);
    std::vector<db::Value> notas;
    for (double s : Selecionadas) notas.emplace_back(s);
    InsereClausulaIn(0, notas);
    if (ui::confirm(u("Deseja liberar as Notas Selecionadas para uma nova impressão? ")) != ui::mrYes) return;
    // The database releases only the notes still printed, each under its row lock; the others
    // (released meanwhile by another session, cancelled, denied, generated) are named below.
    std::vector<double> liberadas;
    std::string naoLiberadas;
    // A Refusal thrown inside leaves the transaction unfinished, so either the reported releases
    // are all stored or none is.
    db::EmTransacao(banco_, "liberar_notas", [&] {
        db::Query l(banco_);
        l.SQL().setText("select sequencial_nota_saida, nota_saida, situacao, liberada, recusa from pkg_nota_saida.liberar_notas("
                        " array(select numero from orbek.clausula_in where chave = 0)::double precision[])");
        l.Open();
        // A number collision: nothing was released.
        if (!l.IsEmpty() && !l.Fields(4).isNull()) throw Refusal(l.Fields(4).asString(), Refusal::Kind::Information);
        // Each row is one note. Those released are kept by key for the audit; the others are
        // gathered as text, such as "120 (Cancelada), 121 (Gerada)".
        for (; !l.Eof(); l.Next()) {
            if (l.Fields(3).asBoolean()) {
                liberadas.push_back(l.Fields(0).asFloat());
                continue;
            }
            naoLiberadas += (naoLiberadas.empty() ? "" : ", ") + l.Fields(1).asString() + " (" +
                            descricaoSituacaoNotaFaturada(l.Fields(2).asString()) + ")";
        }
    });
    // ObservacaoAuditoria describes the current row, so the list must first move to the note. It
    // happens before the reload, and only for notes really released.
    for (double s : liberadas) {
        if (VaiPara(s)) RegistraLogAuditoria(ObservacaoAuditoria("Liberação", false), "update", "F_Nota_Faturada");
    }
    // Reloaded before either message, because even a refusal may mean that another session changed
    // the notes.
    Ativa_Query(contexto_.SequencialRomaneio());
    if (liberadas.empty())
        throw Refusal("Nenhuma nota foi liberada: somente notas impressas são liberadas para uma nova impressão. Notas: " +
                          naoLiberadas + ".",
                      Refusal::Kind::Information);
    if (!naoLiberadas.empty())
        ui::information(u("Processo concluído com sucesso! Não foram liberadas, por não estarem impressas: " + naoLiberadas +
                          "."));
    else
        ui::information(u("Processo concluído com sucesso!"));
}

void TelaNotaFaturada::B_DesfazerClick() {
    if (!Botoes.DesfazerVisivel || !Botoes.DesfazerHabilitado) return;
    if (ui::confirm(u("Deseja desfazer faturamento?")) != ui::mrYes) return;
    db::Database& banco = contexto_.Banco();
    // The procedure gets the loading list and the order of the current note, so the list must
    // still stand on the note to be undone.
    db::EmTransacao(banco, "desfazer_faturamento", [&] {
        banco.execute("call pkg_nota_saida.desfazer_faturamento($1, $2)",
                      {db::Value(contexto_.SequencialRomaneio()), db::Value(PedidoAtual())});
    });
    ui::information(u("Processamento Concluído!"));
    Ativa_Query(contexto_.SequencialRomaneio());
    // The list is ordered by number and undoing is open only on the highest, so the last row is
    // where another undo would start.
    Q_Nota_Fiscal.Last();
    Q_Nota_FiscalAfterScroll();
}

// Cancelling itself belongs to the dialog object; this handler checks the right, records the
// attempt, shows the dialog and refreshes.
void TelaNotaFaturada::b_CancelarClick() {
    if (!Botoes.CancelaHabilitado) return;
    // When the issuer program handles cancelling, the user is sent there and nothing is recorded
    // here.
    if (CancelamentoPeloEmissor()) {
        ui::information(u("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Orbek."));
        return;
    }
    RegistraLogAuditoria(ObservacaoAuditoria("Cancelamento", false), "update", "F_Nota_Faturada");
    TF_Nota_Fiscal_Cancela dialogo(*this);
    dialogo.FormShow();
    // The window supplies this hook; without it there is no way to show the dialog, and the user
    // is told so.
    if (!MostraCancelamento)
        throw Refusal("O cancelamento de notas não está disponível nesta tela.", Refusal::Kind::Information);
    MostraCancelamento(dialogo);
    dialogo.FormClose();
    Ativa_Query(contexto_.SequencialRomaneio());
    // The weight leaves out cancelled notes, so it has to be read again after the list.
    CalculaPeso();
}

// Clears what hangs on a note before the note itself goes. It opens no transaction and relies on
// the caller's, so a failure undoes all of it. Branches other than the meat plants need none of
// these steps here.
void TelaNotaFaturada::excluiCascatas(double Nota, double Pedido, const std::string& Ramo) {
    if (!frigorifico(Ramo)) return;
    banco_.execute("delete from orbek_ven.item_romaneio where sequencial_romaneio = $1 and sequencial_nota_saida = $2",
                   {db::Value(contexto_.SequencialRomaneio()), db::Value(Nota)});
    // The note's titles: their links first, then the titles no other link holds.
    db::Query t(banco_);
    t.SQL().setText("select distinct sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber"
                    " where sequencial_nota_saida = :nota");
    t.ParamByName("nota").setAsFloat(Nota);
    t.Open();
    // The title keys are gathered before the links are deleted, as the links are the only way from
    // the note to its titles.
    std::vector<db::Value> titulos;
    for (; !t.Eof(); t.Next()) titulos.push_back(t.Fields(0).value());
    banco_.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = $1", {db::Value(Nota)});
    for (const db::Value& titulo : titulos)
        banco_.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = $1", {titulo});
    (void)Pedido;
    if (contexto_.MarchantOuDistribuido())
        LiberaLotesDistribuidos(banco_, Nota);
}

void TelaNotaFaturada::b_excluirClick() {
    if (Q_Nota_Fiscal.IsEmpty() || !Botoes.ExcluiVisivel || !Botoes.ExcluiHabilitado) return;
    RegistraLogAuditoria(ObservacaoAuditoria("Exclusão", false), "delete", "F_Nota_Faturada");
    // Kept before the question is asked: the deletion works on this key and not on whatever row is
    // current later.
    numero_nota = NotaAtual();
    if (ui::confirm(u("Deseja excluir registro?")) != ui::mrYes) return;
    // Branch and order are read now, while the row exists; after the reload the list stands on
    // another note or is empty.
    const std::string ramo = RamoNotaAtual();
    const double pedido = PedidoAtual();
    // The dependent rows and the note go together. The cascades come first, since they reach
    // links, titles and lots by way of the note.
    db::EmTransacao(banco_, "exclui_nota_faturada", [&] {
        excluiCascatas(numero_nota, pedido, ramo);
        banco_.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = $1", {db::Value(numero_nota)});
    });
    Ativa_Query(contexto_.SequencialRomaneio());
    // If the deleted note was the last one, Q_Nota_FiscalAfterScroll returns early on the empty
    // list, so the block is applied again with the branch read before.
    if (frigorifico(ramo) && contexto_.AdicaoBloqueada()) Botoes.AdicionaHabilitado = false;
    CalculaPeso();
}

// Writes the body observation straight to the table, for the selected notes or, without a
// selection, for the current one. The loaded list is not changed, so the new text appears at the
// next Ativa_Query.
void TelaNotaFaturada::AtualizaObservacao(const std::string& Texto, bool Sobrepor) {
    const double atual = NotaAtual();
    std::set<double> notas = Selecionadas;
    if (notas.empty() && atual != 0) notas.insert(atual);
    for (double s : notas) {
        db::Query n(banco_);
        n.SQL().setText("select situacao, observacoes_corpo from orbek_mat.nota_saida where sequencial_nota_saida = :nota");
        n.ParamByName("nota").setAsFloat(s);
        n.Open();
        // The situation is read afresh for each note. Only generated ones are changed; a note
        // printed or deleted meanwhile is passed over without a message.
        if (n.IsEmpty() || n.Fields(0).asString() != "G") continue;
        // Adding keeps the old text and a blank: "Entrega" with "urgente" becomes "Entrega
        // urgente".
        const std::string texto = Sobrepor ? Texto : n.Fields(1).asString() + " " + Texto;
        banco_.execute("update /*PRG#6320*/ orbek_mat.nota_saida set observacoes_corpo = $1 where sequencial_nota_saida = $2",
                       {db::Value(texto), db::Value(s)});
    }
}

void TelaNotaFaturada::b_AdicionaClick() {
    if (!Botoes.AdicionaVisivel || !Botoes.AdicionaHabilitado) return;
    // There is no note yet, so this entry has no number and is not built by ObservacaoAuditoria.
    RegistraLogAuditoria("(Inclusão) - Usuário: " + UsuarioBanco() + " - Data: " +
                             dataServidor(),
                         "insert", "F_Nota_Faturada");
    // Allows the insert: Q_Nota_FiscalAfterInsert cancels a new row when this is not 1.
    novo_registro = 1;
    if (!Q_Nota_Fiscal.Active()) Ativa_Query(contexto_.SequencialRomaneio());
    if (AbreFicha) {
        // 0 opens the record form for a new note, 1 for the current one. When it returns, the list
        // and weight are read again, whether or not something was saved.
        AbreFicha(0);
        Ativa_Query(contexto_.SequencialRomaneio());
        CalculaPeso();
        return;
    }
    Q_Nota_Fiscal.Append();
    Q_Nota_FiscalAfterInsert();
}

// Fills a new note with its key and defaults. The meat plants also get a number, a carrier and the
// volume kind; in other branches the number stays empty, and GravaNota refuses a note without one.
void TelaNotaFaturada::Q_Nota_FiscalAfterInsert() {
    db::Query& n = Q_Nota_Fiscal;
    // Inserts that did not start from b_AdicionaClick are taken back, so no stray row stays in the
    // list.
    if (novo_registro != 1) {
        n.Cancel();
        return;
    }
    // Read again because the series and the use of seals may have changed since the screen was
    // opened.
    abreParametros();
    // The key is taken at once, so items can refer to it. If the note is given up, that number of
    // the sequence is simply skipped.
    n.FieldByName("sequencial_nota_saida").setAsFloat(ProximaSequencia("orbek_mat.sq_nota_saida"));
    n.FieldByName("sequencial_romaneio").setAsFloat(contexto_.SequencialRomaneio());
    n.FieldByName("codigo_empresa").setAsFloat(contexto_.EmpresaRomaneio());
    n.FieldByName("tipo_frete").setAsString("C");
    n.FieldByName("especie").setAsString("NF");
    n.FieldByName("serie").setAsString(serie_);
    n.FieldByName("frete").setAsFloat(0);
    n.FieldByName("situacao").setAsString("G");
    // Shown only: these two are not among the written columns, and Q_Nota_FiscalBeforePost works
    // them out from the order.
    n.FieldByName("boleto").setAsString("Não");
    n.FieldByName("duplicata").setAsString("Não");
    // The server's date, not the workstation's: a stored date never depends on the workstation clock.
    const db::DateTime hoje = DataHoraServidor(&banco_).date();
    n.FieldByName("data_emissao").setAsDateTime(hoje);
    n.FieldByName("data_saida").setAsDateTime(hoje);
    n.FieldByName("aliquota_frete").setAsFloat(0);
    if (frigorifico(RamoAtividade(contexto_.EmpresaRomaneio()))) {
        // The number shown is a preview: GravaNota takes it again under the series lock.
        n.FieldByName("nota_saida").setAsFloat(proximoNumero(contexto_.EmpresaRomaneio(), serie_));
        n.FieldByName("sequencial_transportadora")
            .setValue(valor("select sequencial_transportadora from orbek_ven.parametros where codigo_empresa = :p1",
                            {db::Value(contexto_.EmpresaRomaneio())}));
        // 0 stands for no order yet. It is not null, so saving looks it up in the loading list
        // like any other.
        n.FieldByName("sequencial_pedido").setAsFloat(0);
        n.FieldByName("especie_volumes").setAsString("CARNE BOVINA");
    }
    Botoes.LarguraSeloFiscal = utilizaSelo_ == 1 ? 70 : 0;
    Botoes.MascaraSeloFiscal = utilizaSelo_ == 1 ? "0000000 0" : "";
}

// Completes the row and checks it before it is stored. A check that fails throws a Refusal, and as
// GravaNota calls this before opening its transaction, the row stays in edit with what was typed.
void TelaNotaFaturada::Q_Nota_FiscalBeforePost() {
    db::Query& n = Q_Nota_Fiscal;
    const double pedido = n.FieldByName("sequencial_pedido").asFloat();
    // 1. Boleto and duplicate from the order's charging kind.
    const std::string tipo = valor("select ec.tipo from orbek_ven.pedido p join orbek_fin.especie_cobranca ec"
                                   " on ec.id_especie_cobranca = p.id_especie_cobranca where p.sequencial_pedido = :p1",
                                   {db::Value(pedido)}).toString();
    // 'CO' makes a boleto and 'CA' a duplicate; an order without a charging kind gives "Não" for
    // both.
    n.FieldByName("boleto").setAsString(tipo == "CO" ? "Sim" : "Não");
    n.FieldByName("duplicata").setAsString(tipo == "CA" ? "Sim" : "Não");
    // 2. A seal already printed on another note (compared for equality: a pattern matches nothing).
    if (utilizaSelo_ == 1 && n.State() == db::DataSetState::Edit && !n.FieldByName("selo_fiscal").asString().empty()) {
        // Only printed notes count, and the note itself is left out, so saving it again with its
        // own seal is not refused.
        const double ja = valor("select count(*) from orbek_mat.nota_saida where situacao = 'I' and selo_fiscal = :p1"
                                " and sequencial_nota_saida <> :p2",
                                {db::Value(n.FieldByName("selo_fiscal").asString()), db::Value(NotaAtual())}).toDouble();
        if (ja > 0)
            throw Refusal("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ",
                          Refusal::Kind::Information);
    }
    // 3. An order whose agent is the client itself (one entity) with a commission of composition "R"
    // takes the condition typed on the record form when the note has none.
    const std::string condicao = CodigoCondicaoFicha.empty() ? std::string("0") : CodigoCondicaoFicha;
    // "0" or an empty code means nothing was chosen on the form, and a condition already on the
    // note is never replaced.
    if (condicao != "0" && n.FieldByName("sequencial_condicao_pagamento").asFloat() == 0) {
        const double proprio = valor("select count(*) from orbek_ven.pedido p"
                                     " join orbek_fin.representante r on r.codigo_representante = p.codigo_representante"
                                     " join orbek_fin.tipo_comissao tc on tc.id_tipo_comissao = r.id_tipo_comissao"
                                     " join orbek_fin.cliente c on c.codigo_cliente = :p2"
                                     " where p.sequencial_pedido = :p1 and tc.composicao = 'R'"
                                     "   and r.id_entidade is not null and r.id_entidade = c.id_entidade",
                                     {db::Value(pedido), db::Value(n.FieldByName("codigo_cliente").asFloat())})
                                   .toDouble();
        if (proprio > 0) {
            const db::Value seq = valor("select sequencial_condicao_pagamento from orbek_ven.condicao_pagamento"
                                        " where codigo_condicao_pagamento = :p1",
                                        {db::Value(condicao)});
            // A code that is not registered leaves the note without a condition instead of
            // stopping the save.
            if (!seq.isNull()) n.FieldByName("sequencial_condicao_pagamento").setValue(seq);
        }
    }
    // 4. The order must belong to the loading list (the order 0 of a new note belongs to none).
    if (!n.FieldByName("sequencial_pedido").isNull()) {
        // Checked against the loading list of the screen. A null order skips this test.
        const double consta = valor("select count(*) from orbek_ven.item_romaneio where sequencial_romaneio = :p1"
                                    " and sequencial_pedido = :p2",
                                    {db::Value(contexto_.SequencialRomaneio()), db::Value(pedido)}).toDouble();
        if (consta == 0)
            throw Refusal("O Pedido digitado não consta no Romaneio a ser Faturado !", Refusal::Kind::Information);
    }
}

// Stores the row being inserted or edited: checks, then number and write in one transaction, then
// the audit. A call outside edit does nothing.
void TelaNotaFaturada::GravaNota() {
    db::Query& n = Q_Nota_Fiscal;
    if (n.State() != db::DataSetState::Insert && n.State() != db::DataSetState::Edit) return;
    Q_Nota_FiscalBeforePost();
    // Read before Post, which ends the insert state; afterwards a new note could not be told from
    // a changed one.
    const bool nova = n.State() == db::DataSetState::Insert;
    const bool frig = frigorifico(RamoAtividade(n.FieldByName("codigo_empresa").asFloat()));
    db::EmTransacao(banco_, "grava_nota_faturada", [&] {
        if (nova && frig) {
            const double empresa = n.FieldByName("codigo_empresa").asFloat();
            const std::string serie = n.FieldByName("serie").asString();
            // The lock comes before the number is read. The other way round, two sessions could
            // read the same highest number and store it twice.
            TravaSerieNota(banco_, empresa, serie);
            // Replaces the number shown. If 121 was shown and another session has stored 121
            // since, the note gets 122.
            n.FieldByName("nota_saida").setAsFloat(proximoNumero(empresa, serie));
        }
        // Notes outside the meat plants get no number here, so one without a number stops before
        // anything is written.
        if (n.FieldByName("nota_saida").isNull()) throw Refusal("A nota sem número não pode ser gravada.", Refusal::Kind::Information);
        n.Post();
        n.ApplyUpdates();
    });
    // The cached change is dropped only when the transaction has succeeded; until then it must
    // remain so that it can be applied again.
    n.CommitUpdates();
    // Written after the save, so the entry has the number and total really stored.
    RegistraLogAuditoria(ObservacaoAuditoria("Gravação", true), "update", "F_Nota_Faturada");
}

namespace {
// Always throws, so the handlers can call it without a return and know that the missing hook is
// not used below. The name given opens the message.
[[noreturn]] void indisponivel(const std::string& Acao) {
    throw Refusal(Acao + " ainda não está disponível nesta versão.", Refusal::Kind::Information);
}
} // namespace

void TelaNotaFaturada::b_modificaClick() {
    if (!Botoes.ModificaVisivel || !Botoes.ModificaHabilitado) return;
    if (!AbreFicha) indisponivel("A ficha da Nota Fiscal de Saída");
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return;
    // Recorded before the form opens, so the entry shows the total as it was before the change.
    RegistraLogAuditoria(ObservacaoAuditoria("Alteração", true), "update", "F_Nota_Faturada");
    // The form works on the same query and may leave it on another row, so the key is kept to come
    // back to this note after the reload.
    const double nota = NotaAtual();
    AbreFicha(1);
    Ativa_Query(contexto_.SequencialRomaneio());
    VaiPara(nota);
    CalculaPeso();
}
void TelaNotaFaturada::b_imprime_boletoClick() {
    // The boletos of every note of the loading list, in the boleto printing screen.
    if (!MostraBoletos) indisponivel("A impressão de boletos");
    TF_Nota_Faturada_Detalhe_Impressao d(banco_, TF_Nota_Faturada_Detalhe_Impressao::Notas::Faturadas);
    // The company of the current note comes first; that of the loading list serves when there is
    // none.
    const double empresa = Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty()
                               ? Q_Nota_Fiscal.FieldByName("codigo_empresa").asFloat()
                               : contexto_.EmpresaRomaneio();
    // The notes are loaded before FormShow, and the window is shown last, when the object is
    // ready.
    d.AbreNotasFaturadas(contexto_.SequencialRomaneio(), empresa, contexto_.MarchantOuDistribuido());
    d.FormShow();
    MostraBoletos(d);
}

} // namespace orbek
