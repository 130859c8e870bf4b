// The manager screen's NFS-e page: the service notes of the stand-alone note list, their marks and
// selection, the send (the boleto step after it), the resolve, the e-mail and the service status
// (the city's service has no status query).
#include "edoc/nfse/nfse_rps.h"
#include "edoc/screens/u_edoc.h"
#include "edoc/screens/u_edoc_dialogos.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace orbek {

namespace {

using ui::u;

// The notes of a selection query (Q_NFeSelecionada's columns).
std::vector<NotaSelecionadaNFSe> notasNFSe(db::DataSet& q) {
    std::vector<NotaSelecionadaNFSe> n;
    for (q.First(); !q.Eof(); q.Next())
        n.push_back({q.FieldByName("ID_NOTA_FISCAL").asFloat(), q.FieldByName("NUMERO_DOCUMENTO").asFloat(),
                     q.FieldByName("SERIE").asString(), q.FieldByName("SITUACAO").asString()});
    q.First();
    return n;
}

std::vector<double> idsNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao) {
    std::vector<double> ids;
    for (const NotaSelecionadaNFSe& n : Selecao) ids.push_back(n.id_nota_fiscal);
    return ids;
}

} // namespace

void TF_eDoc::consultarStatusNFSe() {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    lblAmbiente->setText(ui::u("Produção"));
    {
        const QSignalBlocker bloqueio(comboModo);
        comboModo->setItemIndex(0);
    }
    comboModo->setEnabled(false);
    GroupBoxMotivoContingencia->setVisible(false);
    lblSefaz->setText(ui::u("-"));
    lblScan->setText(ui::u("-"));
    TimerAtualizaStatus->stop();
}

// ---- the page ----

bool TF_eDoc::prepararNFSe(int Chave) {
    if (Q_NFSe.SQL().Text().empty()) {
        Q_NFSe.setName("Q_NFSe");
        Q_NFSe.SQL().Add("select case when nf.situacao in ('P', 'D') then 1 else 0 end as sel,");
        Q_NFSe.SQL().Add("       coalesce(m.codigo, mc.codigo) as modelo, nf.especie, nf.serie, nf.numero_documento,");
        Q_NFSe.SQL().Add("       left(orbek_nfe.descricao_situacao(nf.situacao, 'NF'), 100) as descricao_situacao,");
        Q_NFSe.SQL().Add("       left(orbek_nfe.descricao_forma_emissao(nf.forma_emissao), 100) as modo,");
        Q_NFSe.SQL().Add("       nf.categoria, nf.id_entidade_dest, d.codigo_entidade as codigo_dest, d.nome as nome_dest,");
        Q_NFSe.SQL().Add("       nf.data_emissao, nf.data_saida_entrada, nf.valor_total, nf.usuario_criacao, nf.data_criacao,");
        Q_NFSe.SQL().Add("       nf.id_nota_fiscal, nf.chave_acesso, nf.situacao, nf.codigo_empresa, nf.tipo_documento, nf.forma_emissao,");
        Q_NFSe.SQL().Add("       ns.sequencial_nota_saida, t.sequencial_titulo_receber, ''::varchar as linha_digitavel");
        Q_NFSe.SQL().Add("  from orbek_mat.nota_saida ns");
        Q_NFSe.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
        Q_NFSe.SQL().Add("  left join orbek_fis.modelo_documento_efd m on m.id_modelo_documento_efd = nf.id_modelo_documento_efd");
        Q_NFSe.SQL().Add("  left join orbek_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = ns.sequencial_categoria_pedido");
        Q_NFSe.SQL().Add("  left join orbek_fis.modelo_documento_efd mc on mc.id_modelo_documento_efd = cp.id_modelo_documento_efd");
        Q_NFSe.SQL().Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
        // One row per note: its first receivable title.
        Q_NFSe.SQL().Add("  left join lateral (select min(r.sequencial_titulo_receber) as sequencial_titulo_receber");
        Q_NFSe.SQL().Add("                       from orbek_fin.titulo_receber r where r.sequencial_nota_saida = ns.sequencial_nota_saida) t on true");
        Q_NFSe.SQL().Add(" where nf.id_nota_fiscal in (select c.numero from orbek.clausula_in c where c.chave = :CHAVE::double precision)");
        Q_NFSe.SQL().Add(" order by nf.especie, nf.serie, nf.numero_documento");
        Q_NFSe.AfterOpen = [](db::DataSet& ds) {
            if (ds.FindField("VALOR_TOTAL")) ds.FieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
        };
        auto [g, l] = montaGradeLista(TabSheetNFSe, "cxGridNFSeDBTb", Q_NFSe, DS_NFSe);
        cxGridNFSeDBTb = g;
        g->addColumn(QStringLiteral("SEL"), u("Sel."), 40);
        g->addColumn(QStringLiteral("MODELO"), u("Mod"), 40);
        g->addColumn(QStringLiteral("ESPECIE"), u("Esp"), 40);
        g->addColumn(QStringLiteral("SERIE"), u("Série"), 45);
        g->addColumn(QStringLiteral("NUMERO_DOCUMENTO"), u("Documento"), 80);
        g->addColumn(QStringLiteral("DESCRICAO_SITUACAO"), u("Situação"), 140);
        g->addColumn(QStringLiteral("MODO"), u("Modo"), 110);
        g->addColumn(QStringLiteral("CODIGO_DEST"), u("Destinatário"), 80);
        g->addColumn(QStringLiteral("NOME_DEST"), u("Razão Social"), 200);
        g->addColumn(QStringLiteral("DATA_EMISSAO"), u("Emissão"), 140);
        g->addColumn(QStringLiteral("VALOR_TOTAL"), u("Valor Total"), 100);
        g->addColumn(QStringLiteral("USUARIO_CRIACAO"), u("Usuário Criação"), 120);
        g->addColumn(QStringLiteral("CHAVE_ACESSO"), u("Chave Acesso"), 300);
    }
    for (ui::TabSheet* t : {TabSheetNFe, TabSheetCTe, TabSheetNFSe, TabSheetRomaneio, TabSheetOrdemCompra, TabSheetViagem,
                            TabSheetMDFe, TabSheetDFe})
        PageControl1->setPageVisible(t, t == TabSheetNFSe);
    PageControl1->setActivePage(TabSheetNFSe);
    btnExcelRomaneio->setVisible(false);
    btnComprovante->setVisible(false);
    Panel4->setVisible(true);
    vChaveNFSe = Chave;
    Q_NFSe.Close();
    Q_NFSe.ParamByName("CHAVE").setAsFloat(Chave);
    Q_NFSe.Open();
    if (Q_NFSe.IsEmpty()) {
        ui::warning(u("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        return false;
    }
    configuraManager();  // the list's company (its first row)
    VerificaVencimentoCertificado("nfse");
    carregarMotivosContingencia();
    // The electronic-document panel by the company of the list.
    db::Query p;
    p.SQL().Add("select coalesce(max(utiliza_nfe), 0) as utiliza_nfe from orbek_ven.parametros");
    p.SQL().Add(" where codigo_empresa = :EMPRESA::double precision");
    p.ParamByName("EMPRESA").setAsFloat(Q_NFSe.FieldByName("CODIGO_EMPRESA").asFloat());
    p.Open();
    utilizaNFe_ = p.FieldByName("UTILIZA_NFE").asFloat() == 1;
    Panel1->setVisible(utilizaNFe_);
    Pnl_Impressao->setVisible(!utilizaNFe_);
    if (utilizaNFe_) {
        resize(width(), 600);
    } else {
        resize(width(), 607 - Pnl_Impressao->height());
        BtnCancelaFormulario->setEnabled(false);
    }
    // A service note has no contingency: the mode box holds "Normal" alone.
    const QSignalBlocker bloqueio(comboModo);
    comboModo->setItems({u("Normal")});
    comboModo->setItemIndex(0);
    return true;
}

void TF_eDoc::gerenciarNFSe(int Chave) {
    if (prepararNFSe(Chave)) ShowModal();
}

db::Query& TF_eDoc::selecionarNFSe() {
    LimpaClausulaIn(1);
    std::vector<db::Value> ids;
    if (Q_NFSe.Active()) {
        for (Q_NFSe.First(); !Q_NFSe.Eof(); Q_NFSe.Next())
            if (Q_NFSe.FieldByName("SEL").asFloat() == 1) ids.emplace_back(Q_NFSe.FieldByName("ID_NOTA_FISCAL").asFloat());
        Q_NFSe.First();
    }
    if (!ids.empty()) InsereClausulaIn(1, ids);
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return Q_NFeSelecionada;
}

std::vector<NotaSelecionadaNFSe> TF_eDoc::notasSelecionadasNFSe() { return notasNFSe(selecionarNFSe()); }

void TF_eDoc::marcarNFSe(AcaoSelecao Acao) {
    if (!Q_NFSe.Active()) return;
    for (Q_NFSe.First(); !Q_NFSe.Eof(); Q_NFSe.Next()) {
        const double atual = Q_NFSe.FieldByName("SEL").asFloat();
        const double nova = Acao == AcaoSelecao::SelecionarTodos ? 1 : Acao == AcaoSelecao::DesmarcarTodos ? 0 : (atual == 1 ? 0 : 1);
        if (nova == atual) continue;
        Q_NFSe.Edit();
        Q_NFSe.FieldByName("SEL").setAsFloat(nova);
        Q_NFSe.Post();
    }
    Q_NFSe.First();
}

// The list read again (the situations the operation left), with exactly these notes marked. The
// page's key is written again first: the boleto step after a send empties the keys it used.
void TF_eDoc::remarcarNFSe(const std::vector<double>& Ids) {
    if (!Q_NFSe.Active()) return;
    std::vector<db::Value> pagina;
    for (Q_NFSe.First(); !Q_NFSe.Eof(); Q_NFSe.Next()) pagina.emplace_back(Q_NFSe.FieldByName("ID_NOTA_FISCAL").asFloat());
    LimpaClausulaIn(vChaveNFSe);
    if (!pagina.empty()) InsereClausulaIn(vChaveNFSe, pagina);
    Q_NFSe.Close();
    Q_NFSe.Open();
    for (Q_NFSe.First(); !Q_NFSe.Eof(); Q_NFSe.Next()) {
        const bool marcada = std::find(Ids.begin(), Ids.end(), Q_NFSe.FieldByName("ID_NOTA_FISCAL").asFloat()) != Ids.end();
        if ((Q_NFSe.FieldByName("SEL").asFloat() == 1) == marcada) continue;
        Q_NFSe.Edit();
        Q_NFSe.FieldByName("SEL").setAsFloat(marcada ? 1 : 0);
        Q_NFSe.Post();
    }
    Q_NFSe.First();
}

TransmissaoNFSe TF_eDoc::transmissaoNFSe() {
    if (!parametros_) configuraManager();
    const ParametrosEDoc p = parametros_.value_or(ParametrosEDoc{});
    ContextoRPS contexto{p.cidade, static_cast<int>(p.identificacao_ambiente_nfe), std::nullopt};
    if (const std::string impressora = ImpressoraEdocSelecionada(); !impressora.empty()) contexto.impressora = impressora;
    TransmissaoNFSe::Compositor compor = compositorNFSe;
    if (!compor) compor = [contexto](double id) { return gerarNFSe(id, lerDadosRPS(id, contexto)); };
    TransmissaoNFSe::PedidoChave chave = pedidoChaveNFSeTela;
    if (!chave) chave = pedidoChaveNFSe(this);
    return TransmissaoNFSe(*cliente_, logTela(), std::move(compor), std::move(chave), p.cidade, p.cnpj);
}

// ---- operations ----

void TF_eDoc::enviarNFSe() {
    db::Query& selecao = selecionarNFSe();
    const std::vector<NotaSelecionadaNFSe> notas = notasNFSe(selecao);
    if (const auto aviso = validarSelecaoEnvio(lerSelecaoNFe(selecao), 'E', formaEmissaoSelecionada(), motivoContingencia())) {
        ui::warning(u(*aviso));
        return;
    }
    const std::vector<double> ids = idsNFSe(notas);
    try {
        consultarStatusNFSe();
        RichProgresso->clear();
        transmissaoNFSe().transmitirLoteNFSe(notas);
        exibirLog("", CorLog::Preto);
        boletosPosEnvio(ids);
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    remarcarNFSe(ids);
}

void TF_eDoc::resolverNFSeFacade() {
    db::Query& selecao = selecionarNFSe();
    const std::vector<NotaSelecionadaNFSe> notas = notasNFSe(selecao);
    if (const auto aviso = validarSelecaoEnvio(lerSelecaoNFe(selecao), 'R', formaEmissaoSelecionada(), motivoContingencia())) {
        ui::warning(u(*aviso));
        return;
    }
    try {
        consultarStatusNFSe();
        RichProgresso->clear();
        transmissaoNFSe().resolverNFSe(notas);
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    remarcarNFSe(idsNFSe(notas));
}

void TF_eDoc::gerenciaReenvioemailsNFSe() {
    const std::vector<NotaSelecionadaNFSe> selecao = notasSelecionadasNFSe();
    if (const auto aviso = verificaSelecaoReenviarEmailNFSe(selecao)) {
        ui::warning(u(*aviso));
        return;
    }
    if (ui::confirm(u("Deseja reenviar o email da NFS-e?")) != ui::mrYes) return;
    gerenciaEnvioemailsNFSe(selecao);
}

void TF_eDoc::gerenciaEnvioemailsNFSe(const std::vector<NotaSelecionadaNFSe>& Selecao) {
    RichProgresso->clear();
    habilitarBotoes(false, false);
    try {
        TransmissaoNFSe t = transmissaoNFSe();
        for (const NotaSelecionadaNFSe& n : Selecao) {
            db::Query q;
            q.SQL().Add("select nf.id_entidade_dest, d.nome from orbek_nfe.nota_fiscal nf");
            q.SQL().Add("  left join orbek_ven.entidade d on d.id_entidade = nf.id_entidade_dest");
            q.SQL().Add(" where nf.id_nota_fiscal = :ID::double precision");
            q.ParamByName("ID").setAsFloat(n.id_nota_fiscal);
            q.Open();
            // A failed note keeps the observation, documents and receipts buttons enabled.
            if (!t.enviarEmailNFSe(n.id_nota_fiscal, q.FieldByName("NOME").asString(), numeroDocumentoTexto(n.numero_documento),
                                   q.FieldByName("ID_ENTIDADE_DEST").asFloat()))
                habilitarBotoes(true, true);
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), CorLog::Vermelho);
    }
    habilitarBotoes(true, true);
}

} // namespace orbek
