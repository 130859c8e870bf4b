#include "purchasing/u_ordem_compra_fechamento.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_estados.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_justificativa.h"
#include "purchasing/u_ordem_compra_relatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace orbek {

namespace {

using ui::u;


PerguntaJustificativa& perguntaAtual() {
    static PerguntaJustificativa p;
    return p;
}

// The price-justification dialog, owned by the list while shown; the memo is read whichever
// button closed it.
std::string perguntaPadrao(QWidget* Owner) {
    auto* f = ui::create<TF_OrdemCompraJustificativaPreco>(Owner);
    std::string texto;
    try {
        f->ShowModal();
        texto = f->MemoJustificativa->Text().toStdString();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
    return texto;
}

std::string aparaFechamento(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

db::Database& bancoDados() { return db::databaseByAlias(db::kDataBaseAlias); }

struct Parametros {
    double aprovacaoOrdemCompra = 0;
    double validarCotaOc = 0;
    double aprovacaoPrecoAcimaWf = 0;
    double aceiteNegociacaoFutura = 0;
};

// The approval and price-table switches of a company (0 when not set).
Parametros parametrosEmpresa(double empresa) {
    db::Query q;
    q.SQL().Add("select coalesce((select aprovacao_ordem_compra from orbek_pec.parametros");
    q.SQL().Add("                  where codigo_empresa = :EMPRESA::double precision), 0) as aprovacao_ordem_compra,");
    q.SQL().Add("       coalesce(p.validar_cota_oc, 0) as validar_cota_oc,");
    q.SQL().Add("       coalesce(p.aprovacao_preco_acima_wf, 0) as aprovacao_preco_acima_wf,");
    q.SQL().Add("       coalesce(p.aceite_negociacao_futura, 0) as aceite_negociacao_futura");
    q.SQL().Add("  from (select 1) x");
    q.SQL().Add("  left join orbek_pec.parametro_ordem_compra_gado p on p.codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(empresa);
    q.Open();
    Parametros r;
    r.aprovacaoOrdemCompra = q["APROVACAO_ORDEM_COMPRA"].asFloat();
    r.validarCotaOc = q["VALIDAR_COTA_OC"].asFloat();
    r.aprovacaoPrecoAcimaWf = q["APROVACAO_PRECO_ACIMA_WF"].asFloat();
    r.aceiteNegociacaoFutura = q["ACEITE_NEGOCIACAO_FUTURA"].asFloat();
    return r;
}

double idAtual(TF_OrdemCompra& Lista) { return Lista.MainTable.FieldByName("Número Ordem Compra").asFloat(); }

// The company of the list's selected line; the order's own when the list was opened without a
// search (the settlement screens open its order query directly).
double empresaLista(TF_OrdemCompra& Lista) {
    if (const double e = Lista.EmpresaLinha(); e != 0) return e;
    db::Query& M = Lista.MainTable;
    return M.Active() && !M.IsEmpty() ? M.FieldByName("Empresa").asFloat() : 0;
}

// Posts the list's row, writes it and takes it back into edit (the list's order row is written at
// once by the close).
void gravaLinha(db::Query& M) {
    if (M.State() == db::DataSetState::Edit || M.State() == db::DataSetState::Insert) M.Post();
    M.ApplyUpdates();
    M.CommitUpdates();
    M.Edit();
}

// The row of an order the package closed: its situation and closing stamps as stored (the stamps
// are the package's to write).
void carimbaFechamento(db::Query& M) { CopiaSituacaoGravada(M); }

// The process's private temporary folder (documents written there are the user's alone).
QString pastaTemporaria() { return QString::fromStdString(PastaTemporariaPrivada()); }

QString numeroArquivo(double id) { return u(NumeroTexto(id)); }

db::Bytes leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DatabaseError("Não foi possível ler o arquivo " + caminho.toStdString() + ".");
    const QByteArray dados = f.readAll();
    return db::Bytes(dados.begin(), dados.end());
}

} // namespace

void RestauraOrdemGravada(db::Query& M) {
    try {
        if (M.State() == db::DataSetState::Edit || M.State() == db::DataSetState::Insert) M.Cancel();
        if (M.Active() && !M.IsEmpty() && M.UpdateStatus() != db::RecordStatus::Unmodified) M.RevertRecord();
        if (!M.Active() || M.IsEmpty()) return;
        db::Field& chave = M.FieldByName("Número Ordem Compra");
        const db::ProviderFlags antes = chave.providerFlags();
        chave.setProviderFlags(antes | db::pfInKey);
        try {
            M.RefreshRecord();
        } catch (...) {
            chave.setProviderFlags(antes);
            throw;
        }
        chave.setProviderFlags(antes);
    } catch (...) {
        // The original failure is what the user must see; the row is read again by the next search.
    }
}

void setPerguntaJustificativa(PerguntaJustificativa Pergunta) { perguntaAtual() = std::move(Pergunta); }

bool AlcadaCompraAtiva(double id_ordem_compra) {
    db::Query p;
    p.SQL().Add("select coalesce(p.ativa_alcada_compra, 0) as ativa_alcada_compra");
    p.SQL().Add("  from orbek_pec.ordem_compra_gado c");
    p.SQL().Add("  join orbek_pec.parametros p on p.codigo_empresa = c.codigo_empresa");
    p.SQL().Add(" where c.id_ordem_compra_gado = :ID::double precision");
    p.ParamByName("ID").setAsFloat(id_ordem_compra);
    p.Open();
    return !p.IsEmpty() && p["ATIVA_ALCADA_COMPRA"].asFloat() == 1;
}

std::vector<DiaCaixa> CaixaDisponivelPorDia(double id_ordem_compra, double& CodigoEmpresa) {
    return CaixaDisponivelPorDia(id_ordem_compra, CodigoEmpresa, std::nullopt);
}

std::vector<DiaCaixa> CaixaDisponivelPorDia(double id_ordem_compra, double& CodigoEmpresa,
                                            const std::optional<db::DateTime>& NovaDataAbate) {
    // The day's sums come from the authority's own rule (valores_dia), so a stale stored row does
    // not matter; the order's instalments that rule counted on that day (by their current dates)
    // are added back, since the order's instalments are the ones being checked. With a new
    // slaughter date each instalment counts on its new day (the business day of the new date plus
    // its payment form's days). Nothing is written.
    db::Query q;
    q.SQL().Add("/*PRG# 3362*/");
    q.SQL().Add("select c.codigo_empresa, d.dia, d.valor_parcelas,");
    q.SQL().Add("       case when a.id_alcada_compra_diaria is null then 0 else 1 end as tem_alcada,");
    q.SQL().Add("       case when a.id_alcada_compra_diaria is null then 0");
    q.SQL().Add("            else coalesce(a.caixa_previsto, 0)");
    q.SQL().Add("                 - (v.realizado + v.valor_comprado + v.valor_faturado)");
    q.SQL().Add("                 + case when c.situacao not in ('PE', 'CA')");
    q.SQL().Add("                         and not exists (select 1 from orbek_pec.acerto ac");
    q.SQL().Add("                                          where ac.id_ordem_compra_gado = c.id_ordem_compra_gado");
    q.SQL().Add("                                            and ac.encerrado = 1)");
    q.SQL().Add("                        then (select coalesce(sum(case when f2.valor_parcela > 0 then f2.valor_parcela");
    q.SQL().Add("                                                       else 0 end), 0)");
    q.SQL().Add("                                from orbek_pec.forma_pagamento_ordem_compra f2");
    q.SQL().Add("                               where f2.id_ordem_compra_gado = c.id_ordem_compra_gado");
    q.SQL().Add("                                 and date_trunc('day', f2.data) = d.dia)");
    q.SQL().Add("                        else 0 end");
    q.SQL().Add("       end as caixa_disponivel");
    q.SQL().Add("  from orbek_pec.ordem_compra_gado c");
    q.SQL().Add("  join (select f.id_ordem_compra_gado,");
    q.SQL().Add("               case when :NOVA_DATA_ABATE::timestamp is null then date_trunc('day', f.data)::timestamp(0)");
    q.SQL().Add("                    else pkg_financeiro.dia_util(o.codigo_empresa, :NOVA_DATA_ABATE::timestamp");
    q.SQL().Add("                                                 + coalesce(fp.dias, 0) * interval '1 day') end as dia,");
    q.SQL().Add("               sum(coalesce(f.valor_parcela, 0)) as valor_parcelas");
    q.SQL().Add("          from orbek_pec.forma_pagamento_ordem_compra f");
    q.SQL().Add("          join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = f.id_ordem_compra_gado");
    q.SQL().Add("          left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento");
    q.SQL().Add("         where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.SQL().Add("         group by 1, 2) d");
    q.SQL().Add("    on d.id_ordem_compra_gado = c.id_ordem_compra_gado");
    q.SQL().Add("  left join orbek_pec.alcada_compra_diaria a on a.codigo_empresa = c.codigo_empresa and a.data = d.dia");
    q.SQL().Add("  left join lateral pkg_alcada_compra_diaria.valores_dia(c.codigo_empresa, d.dia) v on true");
    q.SQL().Add(" where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.SQL().Add(" order by d.dia nulls first");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id_ordem_compra);
    if (NovaDataAbate) q.ParamByName("NOVA_DATA_ABATE").setAsDateTime(*NovaDataAbate);
    else q.ParamByName("NOVA_DATA_ABATE").clear();
    q.Open();
    std::vector<DiaCaixa> dias;
    for (; !q.Eof(); q.Next()) {
        CodigoEmpresa = q["CODIGO_EMPRESA"].asFloat();
        DiaCaixa d;
        if (!q["DIA"].isNull()) d.Data = q["DIA"].asDateTime();
        d.ValorParcelas = q["VALOR_PARCELAS"].asFloat();
        d.CaixaDisponivel = q["CAIXA_DISPONIVEL"].asFloat();
        d.TemAlcada = q["TEM_ALCADA"].asFloat() == 1;
        dias.push_back(d);
    }
    return dias;
}

void validaFormaPagamento(TF_OrdemCompra& Lista, double id_ordem_compra) {
    db::Query soma;
    soma.SQL().Add("/*PRG# 7173*/");
    soma.SQL().Add("select coalesce(sum(porcentagem), 0) as total from orbek_pec.forma_pagamento_ordem_compra");
    soma.SQL().Add(" where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    soma.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id_ordem_compra);
    soma.Open();
    if (const auto msg = VerificaPercentualFechamento(soma["TOTAL"].asFloat())) {
        ui::error(u(*msg));
        Abort();
    }

    double empresa = empresaLista(Lista);
    bool alcada = false;
    if (Lista.Q_Parametros.Active() && !Lista.Q_Parametros.IsEmpty()) {
        alcada = Lista.Q_Parametros.FieldByName("ATIVA_ALCADA_COMPRA").asFloat() == 1;
    } else {
        // The list was not searched: the switch of the order's company.
        alcada = AlcadaCompraAtiva(id_ordem_compra);
    }
    if (!alcada) return;
    const std::vector<DiaCaixa> dias = CaixaDisponivelPorDia(id_ordem_compra, empresa);
    if (const auto dia = PrimeiroDiaExcedido(dias)) {
        ui::warning(u(MensagemCaixaExcedido(*dia, empresa)));
        Abort();
    }
}

bool ValidaPlanejamentos(TF_OrdemCompra& Lista) {
    db::Query q;
    q.SQL().Add("/*PRG# 3356*/");
    q.SQL().Add("select count(*) as total from orbek_pec.transporte_animal");
    q.SQL().Add(" where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.SQL().Add("   and data_encerramento is not null");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idAtual(Lista));
    q.Open();
    if (q["TOTAL"].asFloat() > 0) {
        ui::warning(QString::fromUtf8(
            "ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte "
            "finalizado para a mesma.\nPara realizar essa operação será necessário desfazer a finalização "
            "do(s) planejamento(s) de transporte desta ordem de compra!"));
        return false;
    }
    return true;
}

bool validarParametrizacaoAprovacaoPrecoAcimaTabela(TF_OrdemCompra& Lista) {
    const Parametros p = parametrosEmpresa(empresaLista(Lista));
    if (p.aprovacaoPrecoAcimaWf == 1 && p.validarCotaOc == 2 && p.aprovacaoOrdemCompra == 0) {
        ui::warning(QString::fromUtf8(
            "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário "
            "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima"));
        return false;
    }
    return true;
}

void fecharOrdemCompraGado(TF_OrdemCompra& Lista) {
    db::Query& M = Lista.MainTable;
    const double id = idAtual(Lista);

    // Items priced above the margin, and negotiated species prices above table + tolerance (the
    // package counts them, as its automatic approval does).
    db::Query acima;
    acima.SQL().Add("select pkg_ordem_compra_gado.precos_acima_tolerancia(:ID::double precision) as total");
    acima.ParamByName("ID").setAsFloat(id);
    acima.Open();
    const bool justificar = acima["TOTAL"].asFloat() > 0;

    if (M.State() == db::DataSetState::Edit || M.State() == db::DataSetState::Insert) gravaLinha(M);

    if (justificar) {
        const PerguntaJustificativa& pergunta = perguntaAtual();
        const std::string texto = pergunta ? pergunta(&Lista) : perguntaPadrao(&Lista);
        if (aparaFechamento(texto).empty()) {
            ui::warning(QString::fromUtf8("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
            Abort();
        }
        if (M.State() == db::DataSetState::Browse) M.Edit();
        M["JUSTIFICATIVA_ACIMA_TABELA"].setAsString(texto);
        carimbaFechamento(M);
        gravaLinha(M);
        return;
    }
    const Parametros p = parametrosEmpresa(empresaLista(Lista));
    if (M.State() == db::DataSetState::Browse) M.Edit();
    if (p.validarCotaOc != 2 || p.aprovacaoPrecoAcimaWf != 1) {
        carimbaFechamento(M);
        gravaLinha(M);
        return;
    }
    // Prices within tolerance are approved at once, by the package's automatic approval (no approver
    // is stamped); the row shows it as stored.
    gravaLinha(M);
    ExecutaProcedimentoOrdemCompra(bancoDados(), "aprovar_dentro_tolerancia", id);
    CopiaSituacaoGravada(M);
    gravaLinha(M);
    InsereLog(id, "AP");
}

void gerarAnexoParaAprovacao(TF_OrdemCompra& Lista) {
    const double id = idAtual(Lista);
    TOrdemCompraDocumentos& docs = DocumentosOrdemCompra(Lista);
    docs.AbreConsultas(id);
    db::Query& rel = docs.Q_Relatorio;
    const bool aprova = !rel.IsEmpty() ? rel["APROVACAO_ORDEM_COMPRA"].asFloat() == 1
                                       : parametrosEmpresa(Lista.MainTable["Empresa"].asFloat()).aprovacaoOrdemCompra == 1;
    if (!aprova) return;
    const QString pasta = pastaTemporaria();
    const QString caminho = (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) +
                            QStringLiteral("OC_MATERIA_PRIMA") + numeroArquivo(id);
    const std::optional<QString> arquivo = docs.GravaPdf(docs.ppReportAnexo, caminho);
    if (!arquivo) return;
    const db::Bytes dados = leArquivo(*arquivo);

    db::UnidadeTransacao trabalho(bancoDados(), "ordem_compra");
    db::Query apaga;
    apaga.SQL().Add("delete from orbek_ger.workflow_anexo");
    apaga.SQL().Add(" where id_tabela_base = 8 and chave = :CHAVE::double precision");
    apaga.ParamByName("CHAVE").setAsFloat(id);
    apaga.ExecSQL();
    db::Query insere;
    insere.SQL().Add("insert into orbek_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, data_criacao,");
    insere.SQL().Add("                                      usuario_criacao, nome_anexo, anexo)");
    insere.SQL().Add("values (:ID_WORKFLOW_ANEXO, 8, :CHAVE, :DATA_CRIACAO, :USUARIO_CRIACAO, :NOME_ANEXO, :ANEXO)");
    insere.ParamByName("ID_WORKFLOW_ANEXO").setAsFloat(ProximaSequencia("orbek_ger.sq_workflow_anexo"));
    insere.ParamByName("CHAVE").setAsFloat(id);
    insere.ParamByName("DATA_CRIACAO").setAsDateTime(DataHoraServidor());
    insere.ParamByName("USUARIO_CRIACAO").setAsString(UsuarioBanco());
    insere.ParamByName("NOME_ANEXO").setAsString(QFileInfo(*arquivo).fileName().toStdString());
    insere.ParamByName("ANEXO").setAsBytes(dados);
    insere.ExecSQL();
    trabalho.Confirma();
}

void gravaPDFOrdemCompra(TF_OrdemCompra& Lista, double AIdOrdemCompraGado) {
    TOrdemCompraDocumentos& docs = DocumentosOrdemCompra(Lista);
    docs.AbreRelatorio(AIdOrdemCompraGado);
    const QString pasta = pastaTemporaria();
    const QString caminho = (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) +
                            QStringLiteral("OrdemCompraGado_") + numeroArquivo(AIdOrdemCompraGado) +
                            QStringLiteral(".pdf");
    std::optional<QString> arquivo;
    try {
        arquivo = docs.GravaPdf(docs.ppReport1, caminho);
    } catch (...) {
        docs.Q_Relatorio.Close();
        throw;
    }
    docs.Q_Relatorio.Close();
    if (!arquivo) return;
    db::Query q;
    q.SQL().Add("update orbek_pec.ordem_compra_gado set pdf_aceite_negociacao_m_futuro = :PDF");
    q.SQL().Add(" where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    q.ParamByName("PDF").setAsBytes(leArquivo(*arquivo));
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(AIdOrdemCompraGado);
    q.ExecSQL();
}

void InsereLog(double ordem_compra, const std::string& tipo) {
    db::Query q;
    q.SQL().Add("/*PRG# 3356*/");
    q.SQL().Add("insert into orbek_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)");
    q.SQL().Add("values (nextval('orbek_pec.sq_historico_aprovacao_compra'), :ID_ORDEM_COMPRA_GADO, :TIPO)");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem_compra);
    q.ParamByName("TIPO").setAsString(tipo);
    q.ExecSQL();
}

void FechaOrdemCompra(TF_OrdemCompra& Lista, const OperacoesFechamento& Operacoes) {
    db::Query& M = Lista.MainTable;
    if (!M.Active() || M.IsEmpty()) return;
    const double id = idAtual(Lista);
    const auto atualizando = [&](bool v) {
        if (Operacoes.AtualizandoSituacao) Operacoes.AtualizandoSituacao(v);
    };

    // Undoing a close is refused while transport planning is finished.
    if (M["Situação"].asString() == "FE" && !ValidaPlanejamentos(Lista)) return;
    validaFormaPagamento(Lista, id);

    // Everything from the package's move on is one unit: a refusal or an error puts the order back.
    db::UnidadeTransacao trabalho(*M.database(), "ordem_compra");
    try {
        if (Operacoes.Fechar(M)) {
            if (M["Situação"].asString() != "PE") {
                if (!validarParametrizacaoAprovacaoPrecoAcimaTabela(Lista)) {
                    trabalho.Desfaz();
                    RestauraOrdemGravada(M);
                    atualizando(false);
                    Lista.AtivaBotoes(M);
                    return;
                }
                atualizando(true);
                fecharOrdemCompraGado(Lista);
                gerarAnexoParaAprovacao(Lista);
                if (parametrosEmpresa(empresaLista(Lista)).aceiteNegociacaoFutura == 1 &&
                    M["NEGOCIACAO_MERCADO_FUTURO"].asFloat() == 1)
                    gravaPDFOrdemCompra(Lista, id);
            } else {
                if (parametrosEmpresa(empresaLista(Lista)).aceiteNegociacaoFutura == 1 &&
                    M["NEGOCIACAO_MERCADO_FUTURO"].asFloat() == 1) {
                    if (M.State() == db::DataSetState::Browse) M.Edit();
                    M["SITUACAO_NEGOCIACAO_M_FUTURO"].setAsString("P");
                    M["DESCR_SIT_NEGOCIACAO_M_FUTURO"].setAsString("Pendente");
                    M["RESPOSTA_NEGOCIACAO_M_FUTURO"].clear();
                    M["JUSTIFICA_RECUSA_NEGOCIACAO"].clear();
                }
                atualizando(true);
                // Kept in the list's pending changes, written with its next application.
                if (M.State() == db::DataSetState::Edit || M.State() == db::DataSetState::Insert) M.Post();
            }
        }
        trabalho.Confirma();
    } catch (...) {
        trabalho.Desfaz();
        RestauraOrdemGravada(M);
        atualizando(false);
        Lista.AtivaBotoes(M);
        throw;
    }
    // A row left in edit without changes goes back to browsing.
    if (M.State() == db::DataSetState::Edit && !M.Modified()) M.Cancel();
    atualizando(false);
    Lista.AtivaBotoes(M);
}

} // namespace orbek
