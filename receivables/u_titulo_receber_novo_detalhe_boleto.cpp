// The tab "Boleto" of the title detail: the boleto list, its five buttons (single and batch mode),
// the check of the electronic note and the PEFIN boleto of the tab "Serasa/PEFIN".
#include "forms/u_notify.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/telas_boleto_receber.h"
#include "receivables/titulo_receber_lote_regras.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

namespace orbek {

namespace {

using ui::u;

// Both texts serve the single mode as information boxes and the batch as the text of a Refusal;
// complementaOuSubstitui also uses the first one when a replacement meets a receipt history.
const char* const kMsgHistoricoBoleto =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
const char* const kMsgValorModificadoBoleto =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou "
    "Complementar!";
const char* const kMsgSemBoletoGerado = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";

// Keys and numbers arrive as doubles; this drops the decimals for messages, so 4711.0 reads
// "4711". Null or empty gives an empty text instead of "0".
std::string inteiroTextoBoleto(const db::Value& v) {
    if (v.isNullOrEmpty()) return {};
    return db::fixedNumber(v.toDouble(), 0);
}

// The query is closed first so that Open runs it again with the new key. The parameter name must
// match the one in the SQL text, which differs between queries: sequencial, codigo_empresa or
// id_auto_texto.
void reabreBoleto(db::Query& q, const char* parametro, const db::Value& chave) {
    q.Close();
    q.ParamByName(parametro).setValue(chave);
    q.Open();
}

} // namespace

// Builds the queries, the grid and the buttons but opens no query. The SQL is appended line by
// line, so a second call would double every statement.
void TF_Titulo_Receber_Novo_Detalhe::criaBoleto() {
    qryTituloReceberBoleto.setName("qryTituloReceberBoleto");
    qryTituloReceberBoleto.SQL().Add("/*PRG# 4050*/");
    qryTituloReceberBoleto.SQL().Add("select b.id_titulo_receber_boleto, b.sequencial_titulo_receber, b.boleto_impresso, b.nome_arquivo,");
    qryTituloReceberBoleto.SQL().Add("       b.usuario_criacao, b.data_criacao, b.origem, b.valor_boleto, b.justificativa,");
    // Only origin 'A' reads "Faturamento"; any other value, null included, falls into "Manual".
    qryTituloReceberBoleto.SQL().Add("       case when b.origem = 'A' then 'Faturamento' else 'Manual' end::varchar as descricao_origem");
    qryTituloReceberBoleto.SQL().Add("  from orbek_fin.titulo_receber_boleto b");
    qryTituloReceberBoleto.SQL().Add(" where b.sequencial_titulo_receber = :sequencial::double precision");
    // Newest first is a rule other code relies on: btnEnviaClick moves to the first row and sends
    // that boleto. PostgreSQL puts nulls first in a descending sort, so "nulls last" keeps undated
    // boletos from taking that place, and the id settles equal dates.
    qryTituloReceberBoleto.SQL().Add(" order by b.data_criacao desc nulls last, b.id_titulo_receber_boleto desc");
    qryTituloReceberBoleto.AfterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.FindField("VALOR_BOLETO")) f->setDisplayFormat(",0.00");
    };
    dsTituloReceberBoleto.setDataSet(&qryTituloReceberBoleto);

    // Any row here means that the title's value was changed by an instruction after all filters,
    // and it blocks a new boleto. The exists clause leaves out titles that have no boleto at all.
    Q_InstrucaoValor.setName("Q_InstrucaoValor");
    Q_InstrucaoValor.SQL().Add("select it.codigo_instrucao_cobranca from orbek_fin.instrucao_titulo it");
    Q_InstrucaoValor.SQL().Add("  join orbek_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca");
    Q_InstrucaoValor.SQL().Add(" where it.sequencial_titulo_receber = :sequencial::double precision");
    Q_InstrucaoValor.SQL().Add("   and ic.campo_modificacao = 'V' and ic.tipo_complemento = 'N' and ic.atualiza_titulo = 1");
    Q_InstrucaoValor.SQL().Add("   and exists (select 1 from orbek_fin.titulo_receber_boleto b");
    Q_InstrucaoValor.SQL().Add("                where b.sequencial_titulo_receber = it.sequencial_titulo_receber)");
    // A row tells that this title is itself the result of a boleto conversion;
    // complementaOuSubstitui then refuses to convert it once more.
    Q_VerficaConversao.setName("Q_VerficaConversao");
    Q_VerficaConversao.SQL().Add("select i.sequencial_conversao from orbek_fin.item_conversao_receber i");
    Q_VerficaConversao.SQL().Add(" where i.sequencial_titulo_destino = :sequencial::double precision and i.origem = 'B'");
    // A select without a from clause gives one row, which is why its reader takes the field
    // without an IsEmpty test.
    Q_RetiradaBanco.setName("Q_RetiradaBanco");
    Q_RetiradaBanco.SQL().Add("select pkg_titulo_receber.possui_retirada_banco(:sequencial::double precision) as possui_retirada_banco");
    // Keyed by company, not by title, and opened in AbreBoletos; readers test Active() before they
    // use it.
    Q_ParametrosVenda.setName("Q_ParametrosVenda");
    Q_ParametrosVenda.SQL().Add("/*PRG# 4048*/");
    Q_ParametrosVenda.SQL().Add("select desconto_abatimento_boleto, codigo_instrucao_cancelamento from orbek_ven.parametros");
    Q_ParametrosVenda.SQL().Add(" where codigo_empresa = :codigo_empresa::double precision");
    // The title is matched through the document table, while the amounts and dates come from the
    // item and the closing data from the remittance. DATA_FECHAMENTO and USUARIO_FECHAMENTO decide
    // later whether the boleto may be shown.
    Q_BoletoSerasa.setName("Q_BoletoSerasa");
    Q_BoletoSerasa.SQL().Add("select i.codigo_empresa, i.data_emissao, i.data_vencimento, i.valor_boleto, i.id_especie_cobranca,");
    Q_BoletoSerasa.SQL().Add("       i.id_serasa_pefin_item, i.sequencial_titulo_gerado, i.numero_titulo, i.numero_titulo_banco,");
    Q_BoletoSerasa.SQL().Add("       i.data_base, s.data_fechamento, s.usuario_fechamento, s.numero_remessa");
    Q_BoletoSerasa.SQL().Add("  from orbek_fin.serasa_pefin_item i");
    Q_BoletoSerasa.SQL().Add("  join orbek_fin.serasa_pefin_item_documento d on d.id_serasa_pefin_item = i.id_serasa_pefin_item");
    Q_BoletoSerasa.SQL().Add("  join orbek_fin.serasa_pefin s on s.id_serasa_pefin = i.id_serasa_pefin");
    Q_BoletoSerasa.SQL().Add(" where d.sequencial_titulo_receber = :sequencial::double precision and d.tipo_aviso = 'B'");
    DS_BoletoSerasa.setDataSet(&Q_BoletoSerasa);
    Q_AutoTexto.setName("Q_AutoTexto");
    Q_AutoTexto.SQL().Add("select a.assunto, a.mensagem from orbek.auto_texto a");
    Q_AutoTexto.SQL().Add(" where a.id_auto_texto = :id_auto_texto::double precision and a.id_processo_notificacao = 1");

    QWidget* aba = Aba("Boleto");
    auto* l = new QVBoxLayout(aba);
    grdBoleto = new ui::DBGrid(aba, QStringLiteral("grdBoleto"));
    grdBoleto->setDataSource(&dsTituloReceberBoleto);
    grdBoleto->addColumn(QStringLiteral("DESCRICAO_ORIGEM"), u("Origem"), 90);
    grdBoleto->addColumn(QStringLiteral("DATA_CRIACAO"), u("Criação"), 140);
    grdBoleto->addColumn(QStringLiteral("USUARIO_CRIACAO"), u("Usuário"), 100);
    grdBoleto->addColumn(QStringLiteral("VALOR_BOLETO"), u("Valor Boleto"), 90);
    grdBoleto->addColumn(QStringLiteral("JUSTIFICATIVA"), u("Justificativa"), 250);
    grdBoleto->setReadOnly(true);
    l->addWidget(grdBoleto, 1);
    pnlBoletoBotao = new ui::Panel(aba, QStringLiteral("pnlBoletoBotao"));
    auto* b = new QHBoxLayout(pnlBoletoBotao);
    // The buttons appear in the order of the calls below. Being children of pnlBoletoBotao, they
    // can be switched off together through the panel, as AplicaRegraCartao does.
    const auto botao = [this, b](const char* nome, const char* texto) {
        auto* x = new ui::SpeedButton(pnlBoletoBotao, u(nome), u(texto));
        b->addWidget(x);
        return x;
    };
    btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza");
    btnEnvia = botao("btnEnvia", "Envia");
    btnNovoBoleto = botao("btnNovoBoleto", "Atualizar");
    btnComplementar = botao("btnComplementar", "Complementar");
    btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir");
    b->addStretch(1);
    l->addWidget(pnlBoletoBotao);
    QWidget* serasa = Aba("Serasa/PEFIN");
    btnVisualizaBoletoSerasa = new ui::SpeedButton(serasa, QStringLiteral("btnVisualizaBoletoSerasa"), u("Visualiza"));
    // Stays off until AbreBoletos finds a PEFIN row for the title.
    btnVisualizaBoletoSerasa->setEnabled(false);
    // A Qt widget accepts only one layout, so an existing one is reused and a new one is made only
    // when the tab has none.
    if (serasa->layout()) serasa->layout()->addWidget(btnVisualizaBoletoSerasa);
    else (new QVBoxLayout(serasa))->addWidget(btnVisualizaBoletoSerasa);

    using T = TF_Titulo_Receber_Novo_Detalhe;
    btnVisualizaBoleto->OnClick = ui::handler(this, &T::btnVisualizaBoletoClick);
    btnEnvia->OnClick = ui::handler(this, &T::btnEnviaClick);
    btnNovoBoleto->OnClick = ui::handler(this, &T::btnNovoBoletoClick);
    btnComplementar->OnClick = ui::handler(this, &T::btnComplementarClick);
    btnSubstituirBoleto->OnClick = ui::handler(this, &T::btnSubstituirBoletoClick);
    btnVisualizaBoletoSerasa->OnClick = ui::handler(this, &T::btnVisualizaBoletoSerasaClick);
}

// Loads the boleto data for the current title and has to run again when the title changes. The
// check for the boleto screens comes last because it must win over the enabling of the Serasa
// button just before it.
void TF_Titulo_Receber_Novo_Detalhe::AbreBoletos() {
    db::Query& t = titulos();
    reabreBoleto(qryTituloReceberBoleto, "sequencial", t["CHAVE"].value());
    reabreBoleto(Q_ParametrosVenda, "codigo_empresa", t["CODIGO_EMPRESA"].value());
    reabreBoleto(Q_BoletoSerasa, "sequencial", t["CHAVE"].value());
    btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa.IsEmpty());
    desabilitaSemTelasBoleto();
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
    db::Query& t = titulos();
    const std::string tipo =
        BuscaCampo("orbek_fin.especie_cobranca", "tipo", "id_especie_cobranca", "", t["ID_ESPECIE_COBRANCA"].value()).toString();
    // Enabled when the type is "CO" or the origin is "F". Type "CO" with another origin passes,
    // another type with origin "F" passes too, and only a title that misses both is blocked.
    bool habilita = !(tipo != "CO" && t["ORIGEM"].asString() != "F");
    // This exception only ever enables: a title with a collection species but no outgoing note
    // gets its buttons under METODO_A, whatever the rule above said.
    if (!t["ID_ESPECIE_COBRANCA"].isNull() && t["SEQUENCIAL_NOTA_SAIDA"].isNull() &&
        LeConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_A")
        habilita = true;
    for (ui::SpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnComplementar, btnSubstituirBoleto})
        b->setEnabled(habilita);
    // The order matters, as each step overrides the one before: general rule, then the card rule,
    // then the check for the boleto screens, which can only disable.
    AplicaRegraCartao();
    desabilitaSemTelasBoleto();
}

void TF_Titulo_Receber_Novo_Detalhe::desabilitaSemTelasBoleto() {
    // With the screens present nothing is enabled here; the states set by the caller stand.
    if (TelasBoletoDisponiveis()) return;
    // Every one of these ends in the boleto screens, which this installation does not have yet.
    for (ui::SpeedButton* b : {btnVisualizaBoleto, btnNovoBoleto, btnComplementar, btnSubstituirBoleto, btnVisualizaBoletoSerasa}) {
        b->setEnabled(false);
        b->setHint(u(kDicaBoletoIndisponivel));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegraCartao() {
    db::Field* cartao = titulos().FindField("SUPPLIER_CODIGO_AUTORIZACAO");
    // The column is looked up with FindField because not every title query has to carry it; a
    // missing column is treated like a null one.
    if (!cartao || cartao->isNull()) return;
    // The whole panel goes off first and two buttons come back, so a title with an authorisation
    // code can view and send but not update, complement or replace. Those two are switched on even
    // if the general rule had switched them off.
    HabilitaControles(pnlBoletoBotao, false);
    btnVisualizaBoleto->setEnabled(true);
    btnEnvia->setEnabled(true);
}

// Lets the caller go on when the title has no note or its note has situation "A". With several
// notes only the one with the lowest sequencial_nota_saida is judged. Otherwise control does not
// come back normally, so callers need no result to test.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double SequencialTitulo) {
    db::Query q;
    q.SQL().Add("select nf.situacao, nf.numero_documento");
    q.SQL().Add("  from orbek_fin.relacionamento_titulo_receber r");
    q.SQL().Add("  join orbek_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida");
    q.SQL().Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal");
    q.SQL().Add(" where r.sequencial_titulo_receber = :sequencial::double precision");
    q.SQL().Add(" order by ns.sequencial_nota_saida limit 1");
    q.ParamByName("sequencial").setAsFloat(SequencialTitulo);
    q.Open();
    if (q.IsEmpty() || q["SITUACAO"].asString() == "A") return;
    const std::string texto = "Só é possível visualizar o boleto se a Nota Fiscal " +
                              inteiroTextoBoleto(q["NUMERO_DOCUMENTO"].value()) + " estiver Autorizada!";
    // In batch mode the text travels as an exception, so that boletoLote can record it against the
    // title and go on without a message box for each one.
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Refusal(texto);
    ui::error(u(texto + " Por favor, verifique!"));
    Abort();
}

// Any row counts as history. Q_Baixa is shared and stays open on this title afterwards, so code
// that reads it later sees the rows of the last key checked.
bool TF_Titulo_Receber_Novo_Detalhe::possuiHistoricoRecebimento(const db::Value& Chave) {
    Q_Baixa.Close();
    Q_Baixa.ParamByName("sequencial").setValue(Chave);
    Q_Baixa.Open();
    return !Q_Baixa.IsEmpty();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(QObject*) {
    // Leaving batch mode first matters twice: VerificaSituacaoNota then shows its message on
    // screen, and the click on btnNovoBoleto below takes the single path instead of boletoLote.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    db::Query& t = titulos();
    if (!qryTituloReceberBoleto.Active() || qryTituloReceberBoleto.IsEmpty()) {
        // Going through the button keeps all checks of a new boleto in one place. The handler ends
        // afterwards, so viewing the new boleto takes another click.
        if (ui::messageDlg(u(kMsgSemBoletoGerado), ui::MsgType::Warning, ui::mbYesNo) == ui::mrYes) btnNovoBoleto->Click();
        return;
    }
    VerificaSituacaoNota(t["CHAVE"].asFloat());
    TelasBoleto().ImprimeBoletoGerado(this, false, t["CODIGO_EMPRESA"].asFloat(), t["CHAVE"].asFloat(), true);
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(QObject*) {
    db::Query& t = titulos();
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        boletoLote();
        return;
    }
    if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) {
        // The edits are stored first because the checks and the dialog look the title up by its
        // key. That key is read only after this save, and the dataset goes back to editing for the
        // user.
        Grava();
        t.Edit();
    }
    const db::Value chave = t["CHAVE"].value();
    VerificaSituacaoNota(chave.toDouble());
    // The checks run from note to history to changed value to homologation, and the first one that
    // fails ends the action before any dialog is created.
    if (possuiHistoricoRecebimento(chave)) {
        ui::information(u(kMsgHistoricoBoleto));
        return;
    }
    reabreBoleto(Q_InstrucaoValor, "sequencial", chave);
    if (!Q_InstrucaoValor.IsEmpty()) {
        ui::information(u(kMsgValorModificadoBoleto));
        return;
    }
    // The correspondent account wins when it is filled: with current account 12 and correspondent
    // 30 the check uses 30, and with a null correspondent it uses 12.
    const double conta =
        t["SEQ_CONTA_CORRESPONDENTE"].isNull() ? t["SEQUENCIAL_CONTA_CORRENTE"].asFloat() : t["SEQ_CONTA_CORRESPONDENTE"].asFloat();
    // A refusal ends here without a text from this method. The batch passes false as second
    // argument and records its own message.
    if (!BoletoHomologado(t["NUMERO_CONTA"].asString(), true, t["ID_ESPECIE_COBRANCA"].asFloat(), conta)) return;
    std::unique_ptr<DialogoBoletoReceber> dlg = TelasBoleto().CriaDialogoBoleto(this);
    dlg->setSequencialTitulo(chave.toDouble());
    dlg->habilitaOpcaoValorDocumento(Q_ParametrosVenda.Active() && Q_ParametrosVenda["DESCONTO_ABATIMENTO_BOLETO"].asFloat() == 1);
    dlg->ShowModal();
    // The list is read again only if the dialog produced a boleto; closing it without one leaves
    // the grid and its position alone.
    if (dlg->getNovoBoletoGerado()) reabreBoleto(qryTituloReceberBoleto, "sequencial", chave);
}

// Walks all rows of the title dataset and issues boletos for the ticked ones. Most problems are
// stored as inconsistencies of the title, so that one bad title does not stop the rest.
void TF_Titulo_Receber_Novo_Detalhe::boletoLote() {
    db::Query& t = titulos();
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    std::unique_ptr<DialogoBoletoReceber> dlg;
    // The show handler may have put the list's row in edit: nothing of it is to be saved here.
    if (t.State() != db::DataSetState::Browse) t.Cancel();
    // Keeps bound controls from following the cursor through every row of the loop.
    t.DisableControls();
    // The destructor restores the controls on every way out, also when an exception leaves the
    // loop. It holds dlg by reference because the dialog is created later, and it destroys the
    // dialog before the controls are switched on again.
    struct Religa {
        db::Query& t;
        std::unique_ptr<DialogoBoletoReceber>& d;
        ~Religa() {
            d.reset();
            t.EnableControls();
        }
    } religa{t, dlg};
    for (t.First(); !t.Eof(); t.Next()) {
        // Ticked titles that already have a boleto are passed over without a message: check 1 with
        // QTDE_BOLETOS 2 is skipped, check 1 with 0 is processed.
        if (t["check"].asFloat() != 1 || t["QTDE_BOLETOS"].asFloat() != 0) continue;
        const db::Value chave = t["CHAVE"].value();
        const double seq = chave.toDouble();
        // Messages of an earlier run go first, so what remains for this title afterwards comes
        // from this run.
        LimpaInconsistenciasReceber(seq);
        if (t["TIPO_COBRANCA"].asString() != "CO") {
            InsereInconsistenciaReceber(seq, "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
            continue;
        }
        if (!t["DATA_BAIXA"].isNull()) {
            InsereInconsistenciaReceber(seq, "Não é permitido gerar boleto de títulos liquidados!");
            continue;
        }
        bool falhou = false;
        try {
            VerificaSituacaoNota(seq);
        } catch (const std::exception& e) {
            // The title is only marked as failed here, not skipped, so the account checks below
            // can add their own message and the user sees both problems at once.
            InsereInconsistenciaReceber(seq, e.what());
            falhou = true;
        }
        if (possuiHistoricoRecebimento(chave)) throw Refusal(kMsgHistoricoBoleto);
        reabreBoleto(Q_InstrucaoValor, "sequencial", chave);
        if (!Q_InstrucaoValor.IsEmpty()) throw Refusal(kMsgValorModificadoBoleto);
        const double conta = t["SEQ_CONTA_CORRESPONDENTE"].isNull() ? t["SEQUENCIAL_CONTA_CORRENTE"].asFloat()
                                                                     : t["SEQ_CONTA_CORRESPONDENTE"].asFloat();
        if (!(t["SEQUENCIAL_CONTA_CORRENTE"].asFloat() > 0)) {
            // A title without account keeps the homologation failure of an earlier title.
            falhou = true;
            InsereInconsistenciaReceber(seq, "Não foi informado a Conta Corrente no Título a Receber!");
        } else if (!BoletoHomologado(t["NUMERO_CONTA"].asString(), false, t["ID_ESPECIE_COBRANCA"].asFloat(), conta)) {
            falhou = true;
            vErroHomologacao = true;
            // Looks up the number of the account actually checked, which may be the correspondent
            // one.
            const db::Value numero =
                BuscaCampo("orbek_fin.conta_corrente", "numero_conta", "sequencial_conta_corrente", "", db::Value(conta));
            std::string especie = db::fixedNumber(t["ID_ESPECIE_COBRANCA"].asFloat(), 0);
            // Pads the species to five digits, so 12 becomes "00012"; a code of five or more
            // digits stays as it is.
            if (especie.size() < 5) especie.insert(0, 5 - especie.size(), '0');
            InsereInconsistenciaReceber(seq, "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " +
                                                 numero.toString() + " \", espécie de cobrança " + especie +
                                                 " e não será possível a emissão do boleto, por favor, contacte o "
                                                 "administrador do sistema!");
        }
        if (falhou) continue;
        try {
            // The dialog is created at the first title that passes the checks and then reused, so
            // a run in which every title fails never creates one.
            if (!dlg) dlg = TelasBoleto().CriaDialogoBoleto(this);
            dlg->setImpressaoBoletoPelaTelaTituloReceber(true);
            dlg->setSequencialTitulo(seq);
            // The first title shows the dialog. Later ones take date base, justification and value
            // option from the list form and print or view without asking again. Without a list
            // form there is nowhere to read the choices from, so the dialog is shown for each
            // title.
            if (vMostrouTelaImpressaoBoleto && lista) {
                dlg->DefineEscolhas(lista->ImpressaoBoletoDataBase, lista->ImpressaoBoletoJustificativa,
                                    lista->ImpressaoBoletoValorDocumento);
                if (lista->ImprimeVisualiza == "V") dlg->Visualiza();
                else dlg->Imprime();
                dlg->Sair();
            } else {
                // Set before ShowModal, so the next title takes the path without questions even if
                // this dialog ends in an exception.
                vMostrouTelaImpressaoBoleto = true;
                if (lista && lista->BoletosNovos > 0) dlg->HabilitaDesabilitaComponentes(true);
                dlg->ShowModal();
            }
        } catch (const std::exception& e) {
            InsereInconsistenciaReceber(seq, e.what());
            // The dialog is dropped after an error, so the next title starts with a new one
            // instead of a half-used state.
            dlg.reset();
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(QObject*) { complementaOuSubstitui(false); }

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(QObject*) { complementaOuSubstitui(true); }

// Both actions share the same checks and differ in the receipt history: a complement requires one,
// a replacement must not have one. A title with a partial receipt can therefore only be
// complemented.
void TF_Titulo_Receber_Novo_Detalhe::complementaOuSubstitui(bool Substitui) {
    db::Query& t = titulos();
    const db::Value chave = t["CHAVE"].value();
    if (!qryTituloReceberBoleto.Active() || qryTituloReceberBoleto.IsEmpty()) {
        ui::information(u("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
        return;
    }
    VerificaSituacaoNota(chave.toDouble());
    reabreBoleto(Q_VerficaConversao, "sequencial", chave);
    if (!Q_VerficaConversao.IsEmpty()) {
        ui::error(u(std::string("Não é permitido gerar um Boleto ") + (Substitui ? "Substituto" : "Complementar") +
                    " de um Título que foi originado de um Boleto Substituto ou Complementar! "));
        Abort();
    }
    const bool historico = possuiHistoricoRecebimento(chave);
    if (!Substitui && !historico) {
        ui::information(u("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a "
                          "opção Substituir!"));
        return;
    }
    if (Substitui && historico) {
        ui::information(u(kMsgHistoricoBoleto));
        return;
    }
    reabreBoleto(Q_RetiradaBanco, "sequencial", chave);
    const double retirada = Q_RetiradaBanco["POSSUI_RETIRADA_BANCO"].asFloat();
    const double atualizado = t["VALOR_ATUALIZADO"].asFloat();
    // Used only in the refusal texts below; without open parameters it is empty and the brackets
    // in the message stay blank.
    const std::string instrucao = inteiroTextoBoleto(Q_ParametrosVenda.Active() && !Q_ParametrosVenda.IsEmpty()
                                                         ? Q_ParametrosVenda["CODIGO_INSTRUCAO_CANCELAMENTO"].value()
                                                         : db::Value());
    // Both conditions are needed: the withdrawal from the bank must be on record and there must
    // still be an updated value. With 1 and 150.00 the screen opens; with 1 and 0 or with 0 and
    // 150.00 control falls to the messages at the end.
    if (retirada == 1 && atualizado > 0) {
        // Brings the title back in line after the boleto screen: the open value is computed again
        // by the database, and FormShow is called directly to rebuild the form. The field
        // assignment needs an editing state, hence the test at the start.
        const auto atualiza = [this, &t, &chave] {
            if (t.State() != db::DataSetState::Edit && t.State() != db::DataSetState::Insert) t.Edit();
            db::Query aberto;
            aberto.SQL().Add("select pkg_titulo_receber.valor_aberto(:sequencial::double precision) as valor_aberto");
            aberto.ParamByName("sequencial").setValue(chave);
            aberto.Open();
            t["VALOR_ABERTO"].setValue(aberto["VALOR_ABERTO"].value());
            FormShow(this);
        };
        if (!Substitui) {
            TelasBoleto().BoletoComplementar(this, "C");
            atualiza();
            return;
        }
        try {
            TelasBoleto().BoletoComplementar(this, "S");
        } catch (...) {
            // A replacement refreshes the screen even when it ends in an exception, which then
            // goes on to the caller; a complement refreshes only after a normal return.
            atualiza();
            throw;
        }
        atualiza();
        return;
    }
    // A complement gets one text for both causes, while a replacement tells them apart: withdrawal
    // 1 with value 0 reports a settled title, withdrawal 0 reports the missing instruction.
    if (!Substitui)
        ui::information(u("Operação não permitida! O título não possui a instrução (" + instrucao +
                          ") de retirada do banco, ou já está baixado. Por favor verifique!"));
    else if (retirada != 0 && atualizado == 0)
        ui::information(u("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    else if (retirada == 0)
        ui::information(u("Operação não permitida! O título não possui a instrução (" + instrucao +
                          ") de retirada do banco. Por favor verifique!"));
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(QObject*) {
    db::Query& t = titulos();
    if (!qryTituloReceberBoleto.Active() || qryTituloReceberBoleto.IsEmpty()) {
        if (ui::messageDlg(u(kMsgSemBoletoGerado), ui::MsgType::Warning, ui::mbYesNo) == ui::mrYes) btnNovoBoleto->Click();
        return;
    }
    if (ui::confirm(u("Deseja Gerar Notificação para o Título Selecionado?")) != ui::mrYes) return;
    // With the newest-first order of the query this selects the latest boleto, whatever row the
    // user had marked in the grid.
    qryTituloReceberBoleto.First();
    // The stored PDF goes to a private temporary folder under its cleaned bare name and is removed
    // when the composer is done, also after an error.
    ArquivoTemporarioReceber arquivo(QString::fromStdString(qryTituloReceberBoleto["NOME_ARQUIVO"].asString()).trimmed().toStdString());
    const db::Bytes pdf = qryTituloReceberBoleto["BOLETO_IMPRESSO"].asBytes();
    // Building the string from the byte range keeps zero bytes inside the PDF, which a conversion
    // from a C string would cut off.
    arquivo.Grava(std::string(pdf.begin(), pdf.end()));

    auto entidade = std::make_shared<TEntidade>(t["ID_ENTIDADE"].asFloat());
    const std::pair<const char*, const char*> tags[] = {
        {"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},       {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
        {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"}, {"<EMPRESA_CEP>", "EMPRESA_CEP"},
        {"<EMPRESA_UF>", "EMPRESA_UF"},           {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"}};
    // A column absent from the title query gives an empty text, so the tag is still registered and
    // no missing field stops the sending.
    const auto campo = [&t](const char* c) {
        const db::Field* f = t.FindField(c);
        return f ? f->asString() : std::string();
    };
    for (const auto& [tag, c] : tags) entidade->adicionarTag(tag, campo(c));
    entidade->adicionarTag("<LISTA_ANEXO>", arquivo.Nome());
    entidade->adicionarTag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ"));
    entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE"));
    entidade->adicionarTag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE"));
    entidade->adicionarTag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA"));
    entidade->adicionarTag("<TITULO_DATA_VENCIMENTO>", t["DATA_VENCIMENTO"].isNull() ? std::string() : t["DATA_VENCIMENTO"].asString());
    // These tags are registered with an empty value because this handler works on a single title
    // and gathers no customer totals or remittance data.
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
                              "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(vazia, "");

    TF_Notify* notify = ui::create<TF_Notify>(this);
    // Frees the composer on every exit. Being declared after the temporary file, it is destroyed
    // first, so the composer is gone before the attachment it points to.
    struct Libera {
        TF_Notify* n;
        ~Libera() { n->Free(); }
    } libera{notify};
    notify->gerenciarNotificacoes(1, "ORBEK_VEN.ENTIDADE", {entidade}, t["CODIGO_EMPRESA"].asFloat(), true);
    TAnexo anexo;
    anexo.caminhoArquivo = arquivo.Caminho();
    anexo.nomeArquivo = arquivo.Nome();
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(arquivo.Caminho());
    notify->adicionarAnexo(anexo, 0);
    Q_Parametro.Close();
    Q_Parametro.ParamByName("codigo_empresa").setValue(t["CODIGO_EMPRESA"].value());
    Q_Parametro.Open();
    // With the parameter at 1 the stored text replaces the subject, while the message is appended
    // to what the composer already holds.
    if (!Q_Parametro.IsEmpty() && Q_Parametro["ENVIAR_EMAIL_BOLETO"].asFloat() == 1) {
        reabreBoleto(Q_AutoTexto, "id_auto_texto", Q_Parametro["ID_AUTO_TEXTO"].value());
        notify->edtAssunto->setText(u(Q_AutoTexto["ASSUNTO"].asString()));
        notify->meMensagens->appendPlainText(u(Q_AutoTexto["MENSAGEM"].asString()));
    }
    notify->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(QObject*) {
    if (!Q_BoletoSerasa.Active() || Q_BoletoSerasa.IsEmpty()) return;
    db::Query& t = titulos();
    // Only a remittance with neither closing date nor closing user counts as open; one of the two
    // is enough to let the boleto through.
    if (Q_BoletoSerasa["DATA_FECHAMENTO"].isNull() && Q_BoletoSerasa["USUARIO_FECHAMENTO"].isNull()) {
        ui::error(u("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                    inteiroTextoBoleto(Q_BoletoSerasa["NUMERO_REMESSA"].value()) +
                    " ainda não foi fechada. Por favor, verifique!"));
        Abort();
    }
    // Both values are taken out before the transaction, so the work inside it does not depend on
    // the row of Q_BoletoSerasa.
    const db::Value item = Q_BoletoSerasa["ID_SERASA_PEFIN_ITEM"].value();
    const db::Value dataBase = Q_BoletoSerasa["DATA_BASE"].value();
    // One transaction: the generated title, its boleto and its removal; the package's own commit
    // waits for the end of the run.
    db::EmTransacao(*Q_BoletoSerasa.database(), "titulo_receber", [&] {
        db::Query gera;
        gera.SQL().Add("select pkg_serasa_pefin_item.gera_boleto_pefin(:p_id_serasa_pefin_item::double precision) as chave");
        gera.ParamByName("p_id_serasa_pefin_item").setValue(item);
        gera.Open();
        const db::Value gerado = gera["CHAVE"].value();
        // List 10 is emptied before the new key goes in, so it holds only the title generated in
        // this run when the boleto is produced.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado);
        BoletoPefinReceber p;
        p.PelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
        p.IdSerasaPefinItem = item.toDouble();
        p.Empresa = t["CODIGO_EMPRESA"].asFloat();
        // A missing base date is passed on as a default DateTime instead of being converted.
        p.DataBase = dataBase.isNullOrEmpty() ? db::DateTime() : dataBase.toDateTime();
        TelasBoleto().GeraBoletoPefin(this, p);
        db::Query limpa;
        // The generated title exists only to produce the boleto, so the removal must come after
        // GeraBoletoPefin. The item's link is cleared next, in the same transaction, so it does
        // not keep pointing to a deleted title.
        limpa.SQL().Add("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = :gerado::double precision;");
        limpa.ParamByName("gerado").setValue(gerado);
        limpa.ExecSQL();
        db::Query item2;
        item2.SQL().Add("update orbek_fin.serasa_pefin_item set sequencial_titulo_gerado = null");
        item2.SQL().Add(" where id_serasa_pefin_item = :item::double precision");
        item2.ParamByName("item").setValue(item);
        item2.ExecSQL();
    });
    // Read again after the transaction so that the tab shows the item as stored, with its
    // generated title cleared.
    reabreBoleto(Q_BoletoSerasa, "sequencial", t["CHAVE"].value());
}

} // namespace orbek
