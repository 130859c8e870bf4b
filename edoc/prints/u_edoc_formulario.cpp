#include "edoc/prints/u_edoc_formulario.h"

#include "edoc/nfe/cancelamento_nfe.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/transacao.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/output.h"
#include "platform/report/report_error.h"
#include "platform/report/template.h"
#include "platform/report/template_store.h"

#include <libpq-fe.h>

namespace orbek {

namespace {

std::string textoFormulario(const db::Result& r, int Linha, int Coluna) { return PQgetvalue(r.get(), Linha, Coluna); }

} // namespace

std::string idsComoParametro(const std::vector<double>& Ids) {
    std::string l;
    for (const double id : Ids) l += (l.empty() ? "" : ",") + std::to_string(static_cast<long long>(id));
    return l;
}

std::optional<std::string> ValidarSelecaoImpressao(db::Database& Banco, const std::vector<double>& Notas) {
    if (Notas.empty()) return std::string(kMsgSelecioneNotaImpressao);
    if (Notas.size() > static_cast<std::size_t>(kMaximoNotasImpressao)) return std::string(kMsgMaximoNotasImpressao);
    // Every selected note must be in typing; a note that is not found is not in typing either.
    const db::Result r = Banco.execute("select count(*) from orbek_nfe.nota_fiscal"
                                       " where id_nota_fiscal = any(string_to_array($1, ',')::double precision[])"
                                       "   and coalesce(situacao, '') = 'D'",
                                       {idsComoParametro(Notas)});
    std::vector<double> distintas = Notas;
    std::sort(distintas.begin(), distintas.end());
    distintas.erase(std::unique(distintas.begin(), distintas.end()), distintas.end());
    if (db::toNumber(textoFormulario(r, 0, 0)) != static_cast<double>(distintas.size())) return std::string(kMsgSomenteNotasDigitacao);
    return std::nullopt;
}

const std::string& sqlNotaFiscalFormulario() {
    static const std::string s = R"SQL(select n.*, 1 as sel,
       case when n.tipo_documento = 'E' then 'Entrada' else 'Saída' end as tipo,
       case when n.tipo_documento = 'E' then 'X' else '' end as entrada,
       case when n.tipo_documento = 'E' then '' else 'X' end as saida,
       coalesce(case when n.tipo_documento = 'E' then null else cp.id_layout_nota_fiscal end, 0) as id_layout_nota_fiscal,
       coalesce(cp.descricao, '') as desc_categoria,
       n.situacao as situacao_nota,
       to_char(localtimestamp(0), 'HH24:MI:SS') as hora_emissao,
       to_char(coalesce(n.valor_total, 0), 'FM9999999999990.00') as valor_total_texto,
       to_char(coalesce(t.total_produtos, 0), 'FM9999999999990.00') as total_produtos,
       to_char(coalesce(t.base_calculo_icms, 0), 'FM9999999999990.00') as base_calculo_icms,
       to_char(coalesce(t.valor_icms, 0), 'FM9999999999990.00') as valor_icms,
       to_char(coalesce(t.valor_frete, 0), 'FM9999999999990.00') as valor_frete,
       to_char(coalesce(t.despesas_acessorias, 0), 'FM9999999999990.00') as despesas_acessorias,
       to_char(coalesce(t.valor_seguro, 0), 'FM9999999999990.00') as valor_seguro,
       to_char(coalesce(n.aliquota_icms_retido_transp, 0), 'FM9999999999990.00') as transp_aliquota_icms_retencao,
       to_char(coalesce(n.base_icms_retido_transporte, 0), 'FM9999999999990.00') as transp_base_icms_retencao,
       to_char(coalesce(n.valor_icms_retido_transporte, 0), 'FM9999999999990.00') as transp_valor_icms_retencao,
       coalesce(t.valor_iva_5, 0) as valor_iva_5, coalesce(t.valor_iva_10, 0) as valor_iva_10,
       coalesce(t.valor_iva_5, 0) + coalesce(t.valor_iva_10, 0) as valor_iva,
       case when length(trim(coalesce(n.cnpj_cpf_dest, ''))) > 1
            then left(trim(n.cnpj_cpf_dest), length(trim(n.cnpj_cpf_dest)) - 1) || '-' || right(trim(n.cnpj_cpf_dest), 1)
            else coalesce(trim(n.cnpj_cpf_dest), '') end as cnpj_cpf_dest_texto,
       left(coalesce(n.natureza_operacao, ''), 4) as codigo_natureza_operacao,
       substr(coalesce(n.natureza_operacao, ''), 5) as desc_natureza_operacao,
       coalesce(nullif(trim(e.nome), ''), '') as nome_dest,
       coalesce(trim(e.endereco), '') || case when nullif(trim(e.numero), '') is not null then ', ' || trim(e.numero) else '' end
         as endereco_dest,
       coalesce(nullif(trim(t2.nome), ''), '') as razao_social_transp,
       coalesce(trim(t2.cpf_cnpj), '') as cnpj_transp,
       coalesce(trim(t2.endereco), '') || case when nullif(trim(t2.numero), '') is not null then ', ' || trim(t2.numero) else '' end
         as xender_trans,
       coalesce(trim(t2.cidade), '') as xmun_trans, coalesce(trim(t2.uf), '') as uf_trans,
       coalesce(trim(t2.inscricao_estadual), '') as ie_trans, coalesce(trim(t2.cpf_cnpj), '') as cpf_cnpj_trans,
       coalesce(trim(e.cidade), '') as municipio_dest, coalesce(trim(em.cgc), '') as cnpj_emit,
       ns.sequencial_nota_saida, ns.sequencial_pedido, ns.sequencial_romaneio,
       to_char(coalesce(ns.peso_bruto, 0), 'FM9999999999990.00') as peso_bruto,
       to_char(coalesce(ns.peso_liquido, 0), 'FM9999999999990.00') as peso_liquido,
       coalesce(ns.observacoes_corpo, '') as observacoes_corpo,
       cpg.sequencial_condicao_pagamento, coalesce(trim(cpg.descricao), '') as forma_pagamento,
       case when cpg.sequencial_condicao_pagamento is null then ''
            when cpg.tipo_condicao = 0 then 'CONTADO' else 'CREDITO' end as condicao_venda,
       case when cpg.sequencial_condicao_pagamento is not null then coalesce(pz.prazo, cpg.dias) end as prazo,
       ro.data_saida as data_saida_romaneio,
       coalesce(nullif(trim(ma.descricao), ''), nullif(trim(eq.marca), ''), trim(ro.marca_veiculo), '') as desc_marca_veiculo,
       coalesce(nullif(trim(mo.nome), ''), trim(ro.nome_motorista), '') as nome_motorista,
       coalesce(trim(mo.rg), '') as rg_motorista,
       coalesce(trim(me.endereco), '') || case when nullif(trim(me.numero), '') is not null then ', ' || trim(me.numero) else '' end
         as endereco_motorista,
       case when ns.sequencial_nota_saida is null then ''
            else 'EMBARQUE No.: ' || coalesce(ns.sequencial_romaneio::bigint::varchar, '') || ' Pedido: '
                 || coalesce(ns.sequencial_pedido::bigint::varchar, '') || ' NF: ' || coalesce(n.numero_documento::bigint::varchar, '') end
         as rodape,
       coalesce(ex.numero_referencia_frigorifico, '') as numero_referencia_frigorifico,
       coalesce(ex.numero_ordem_venda, '') as desc_ordem_venda,
       coalesce(ex.valor_adiantamento, 0) as valor_adiantamento,
       round((coalesce(n.valor_total, 0) - coalesce(ex.valor_adiantamento, 0))::numeric, 2) as valor_liquido,
       coalesce(ex.nome_navio, '') as nome_navio, coalesce(ex.codigo_incoterms, '') as codigo_incoterms,
       coalesce(ex.desc_incoterms, '') as desc_incoterms, coalesce(ex.numero_invoice, '') as numero_invoice,
       coalesce(ex.numero_container, '') as numero_container,
       -- The total in Spanish and English words (the export layouts), by the company's currency index.
       orbek.extenso_espanhol(coalesce(n.valor_total, 0), coalesce(em.codigo_indice, 1)) as valor_total_extenso,
       orbek.extenso_ingles(coalesce(n.valor_total, 0), coalesce(em.codigo_indice, 1)) as valor_total_extenso_ingles,
       -- Where the goods leave from (the issuer's address) and where they go (the recipient's).
       concat_ws(' - ', nullif(trim(em.endereco), ''), nullif(trim(em.municipio), ''), nullif(trim(em.uf), ''))
         as ponto_partida,
       concat_ws(' - ', nullif(coalesce(trim(e.endereco), '') || case when nullif(trim(e.numero), '') is not null
                                                                     then ', ' || trim(e.numero) else '' end, ''),
                 nullif(trim(e.cidade), ''), nullif(trim(e.uf), '')) as ponto_chegada
  from orbek_nfe.nota_fiscal n
  left join orbek_fis.empresa em on em.codigo_empresa = n.codigo_empresa
  -- The outgoing note behind an outgoing electronic note, with its order, payment condition and
  -- loading list (vehicle, its make, and the driver as an employee).
  left join lateral (select s.* from orbek_mat.nota_saida s
                      where s.id_nota_fiscal = n.id_nota_fiscal and coalesce(n.tipo_documento, '') <> 'E'
                      order by s.sequencial_nota_saida desc limit 1) ns on true
  left join orbek_ven.condicao_pagamento cpg on cpg.sequencial_condicao_pagamento = ns.sequencial_condicao_pagamento
  left join lateral (select max(pp.dias) as prazo from orbek_ven.condicao_pagamento_parcela pp
                      where pp.sequencial_condicao_pagamento = cpg.sequencial_condicao_pagamento) pz on true
  left join orbek_ven.romaneio ro on ro.sequencial_romaneio = ns.sequencial_romaneio
  left join orbek_fro.equipamento eq on eq.codigo_equipamento = ro.codigo_veiculo
  left join orbek_fro.marca ma on ma.id_marca = eq.id_marca
  left join orbek_rh.funcionario mo on mo.codigo_funcionario = ro.codigo_motorista
  left join orbek_ven.entidade me on me.id_entidade = mo.id_entidade
  -- The export data of the order: its containers' numbers, and the invoice and sales order of the
  -- first container shipped under an invoice.
  left join lateral (select (select string_agg(trim(c2.numero_container), ', ' order by c2.id_container)
                               from orbek_ven.container c2
                              where c2.sequencial_pedido = ns.sequencial_pedido and nullif(trim(c2.numero_container), '') is not null)
                              as numero_container,
                            iv.numero_invoice, ov.numero_ordem_venda, ov.numero_referencia_frigorifico, ov.valor_adiantamento,
                            ov.nome_navio, ov.codigo_incoterms, ov.desc_incoterms
                       from (select 1) um
                       left join lateral (select c.id_invoice from orbek_ven.container c
                                           where c.sequencial_pedido = ns.sequencial_pedido and c.id_invoice is not null
                                           order by c.id_container limit 1) ci on true
                       left join orbek_ven.invoice iv on iv.id_invoice = ci.id_invoice
                       left join orbek_ven.ordem_venda ov on ov.id_ordem_venda = iv.id_ordem_venda) ex on true
  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria
  left join orbek_ven.entidade e on e.id_entidade = n.id_entidade_dest
  left join orbek_ven.entidade t2 on t2.id_entidade = n.id_entidade_transportadora
  left join lateral (select sum(coalesce(i.total_item, 0)) as total_produtos, sum(coalesce(i.base_icms, 0)) as base_calculo_icms,
                            sum(coalesce(i.valor_icms, 0)) as valor_icms, sum(coalesce(i.valor_frete, 0)) as valor_frete,
                            sum(coalesce(i.valor_outros, 0)) as despesas_acessorias, sum(coalesce(i.valor_seguro, 0)) as valor_seguro,
                            sum(case when i.aliquota_icms = 5 then coalesce(i.valor_icms, 0) else 0 end) as valor_iva_5,
                            sum(case when i.aliquota_icms = 10 then coalesce(i.valor_icms, 0) else 0 end) as valor_iva_10
                       from orbek_nfe.item_nota i where i.id_nota_fiscal = n.id_nota_fiscal) t on true
 where n.id_nota_fiscal = :id_nota_fiscal::double precision)SQL";
    return s;
}

const std::string& sqlItemNotaFormulario() {
    static const std::string s = R"SQL(select i.codigo_produto, i.quantidade, i.quantidade as quantidadecomercial,
       i.unidade as unidade_medida,
       to_char(coalesce(i.valor_unitario, 0), 'FM9999999999990.00') as valor_unitario,
       to_char(coalesce(i.total_item, 0), 'FM9999999999990.00000') as total_item,
       coalesce(i.total_item, 0) as valor_total_item,
       case when coalesce(i.aliquota_icms, 0) = 0 then coalesce(i.total_item, 0) else 0 end as base_iva_isentas,
       case when i.aliquota_icms = 5 then coalesce(i.total_item, 0) else 0 end as base_iva_5,
       case when i.aliquota_icms = 10 then coalesce(i.total_item, 0) else 0 end as base_iva_10,
       sum(case when coalesce(i.aliquota_icms, 0) = 0 then coalesce(i.total_item, 0) else 0 end) over () as total_iva_isentas,
       sum(case when i.aliquota_icms = 5 then coalesce(i.total_item, 0) else 0 end) over () as total_iva_5,
       sum(case when i.aliquota_icms = 10 then coalesce(i.total_item, 0) else 0 end) over () as total_iva_10,
       lpad(coalesce(trim(i.cst_icms), ''), 3, '0') as situacao_tributaria,
       sum(coalesce(i.quantidade, 0)) over () as quantidade_total
  from orbek_nfe.item_nota i
 where i.id_nota_fiscal = :id_nota_fiscal::double precision
 order by i.numero_item, i.id_item_nota)SQL";
    return s;
}

LayoutNota layoutDaNota(db::Database& Banco, double Id) {
    const db::Result r = Banco.execute(
        "select coalesce(case when n.tipo_documento = 'E' then null else cp.id_layout_nota_fiscal end, 0),"
        "       coalesce(l.descricao, ''), coalesce(cp.descricao, '')"
        "  from orbek_nfe.nota_fiscal n"
        "  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = n.categoria"
        "  left join orbek_fis.layout_nota_fiscal l on l.id_layout_nota_fiscal = cp.id_layout_nota_fiscal"
        " where n.id_nota_fiscal = $1",
        {Id});
    LayoutNota l;
    if (PQntuples(r.get()) == 0) return l;
    l.id = db::toNumber(textoFormulario(r, 0, 0));
    l.descricao = textoFormulario(r, 0, 1);
    l.categoria = AparaTexto(textoFormulario(r, 0, 2));
    return l;
}

std::string mensagemLayoutNaoCadastrado(const std::string& Categoria) {
    return "Layout não cadastrado na Categoria " + Categoria + "! Por favor, verifique!";
}

void MarcarNotaImpressa(db::Database& Banco, double Id) {
    try {
        // The move issues the note from typed only ("A nota não está mais em digitação." else).
        db::EmTransacao(Banco, "marcar_nota_impressa",
                        [&] { Banco.execute("select orbek_nfe.marcar_nota_impressa($1)", {Id}); });
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(kMsgProblemaNotaImpressa) + "\n" + TraduzMensagemErro(e.what()));
    }
}

ResultadoImpressaoFormulario imprimirNotasFormulario(db::Database& Banco, const std::vector<double>& Notas,
                                                     const QString& Impressora) {
    ResultadoImpressaoFormulario r;
    const report::TemplateColumns colunas{"orbek_fis.layout_nota_fiscal", "DESCRICAO", "LAYOUT"};
    for (const double id : Notas) {
        const LayoutNota layout = layoutDaNota(Banco, id);
        if (layout.id <= 0) {
            r.erro = mensagemLayoutNaoCadastrado(layout.categoria);
            return r;
        }
        try {
            // The layout is read by its id's description; a layout id the table does not hold is
            // refused by the reader as "no such template".
            if (layout.descricao.empty()) throw std::runtime_error(mensagemLayoutNaoCadastrado(layout.categoria));
            const QByteArray modelo = report::readStoredTemplate(Banco, colunas, QString::fromStdString(layout.descricao));
            db::Query Q_NotaFiscal(Banco), Q_ItemNota(Banco);
            Q_NotaFiscal.SQL().Add(sqlNotaFiscalFormulario());
            Q_NotaFiscal.ParamByName("id_nota_fiscal").setAsFloat(id);
            Q_ItemNota.SQL().Add(sqlItemNotaFormulario());
            Q_ItemNota.ParamByName("id_nota_fiscal").setAsFloat(id);
            Q_NotaFiscal.Open();
            Q_ItemNota.Open();
            report::DataSetRows nota(Q_NotaFiscal), itens(Q_ItemNota);
            report::TemplatePipelines pipelines;
            pipelines.add(QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("RBpp_NotaFiscal"), nota);
            pipelines.add(QStringLiteral("RBpp_ItemNota"), QStringLiteral("RBpp_ItemNota"), itens);
            const std::unique_ptr<report::TemplateReport> relatorio = report::loadTemplate(modelo, pipelines);
            const std::shared_ptr<report::Document> documento = relatorio->generate();
            // Only a job the printer accepted marks the note printed.
            report::printTo(*documento, Impressora);
        } catch (const std::exception& e) {
            r.erro = e.what();
            return r;
        }
        try {
            MarcarNotaImpressa(Banco, id);
        } catch (const std::exception& e) {
            r.erro = e.what();
            return r;
        }
        r.impressas.push_back(id);
    }
    return r;
}

void cancelarNotaImpressa(double Id, double CodigoPais, const std::function<void(const std::string&)>& Erro) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    const db::Result r = banco.execute(
        "select coalesce(situacao, ''), to_char(coalesce(data_cancelamento, localtimestamp(0)), 'YYYY-MM-DD HH24:MI:SS')"
        "  from orbek_nfe.nota_fiscal where id_nota_fiscal = $1",
        {Id});
    if (PQntuples(r.get()) == 0 || AparaTexto(textoFormulario(r, 0, 0)) != "A") throw AvisoCancelamento(kMsgCancelarSomenteImpressa);
    const db::DateTime data = db::DateTime::parse(textoFormulario(r, 0, 1)).value_or(db::DateTime::now());
    DadosCancelamentoEDoc& dados = dadosCancelamentoEDoc();
    dados.ultimoRetornoNFe.clear();
    if (!dados.cancelamento_nota) return;
    try {
        db::EmTransacao(banco, "cancelar_nota_impressa", [&] {
            cancelarNFeSistema(Id, data);
            // A printed note has no authority to confirm it: the database cancellation ends it.
            banco.execute("select orbek_nfe.cancelar_edoc('NFE', $1, 'A', null, null, null, null, false)", {Id});
        });
    } catch (const std::exception&) {
        if (CodigoPais != kPaisSemDialogoCancelamento && Erro) Erro(kMsgErroCancelamentoImpressa);
        throw;
    }
}

} // namespace orbek
