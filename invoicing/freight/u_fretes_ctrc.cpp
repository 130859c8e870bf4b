/*
 * Drives the list of road freight bills: filters it by company, situation and dates, then deletes,
 * prints, cancels, releases or reopens the bills ticked in it. FormShow loads the companies, then
 * the parameters of the chosen one, then the list; Botoes is recomputed from the current row
 * whenever the list opens or scrolls. Printing and releasing share one path: PreparaTitulosFrete
 * classifies the bills and collects the title answers into the form's fields, and GeraNotaTitulo
 * later reads them for each bill, so the first must run before the second. Writes to the bills run
 * inside transactions, and a Refusal thrown within one undoes what it had written.
 */
#include "invoicing/freight/u_fretes_ctrc.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "invoicing/freight/frete_ctrc_impressao.h"
#include "invoicing/freight/u_fretes_ctrc_titulo.h"
#include "invoicing/freight/u_manifesto_carga.h"
#include "invoicing/freight/u_manifesto_carga_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"

#include <algorithm>

namespace orbek {

namespace {

// The literals carry accented Portuguese text, so they are converted explicitly from UTF-8.
QString qs(const char* t) { return QString::fromUtf8(t); }

bool confirma(const char* Texto) { return ui::confirm(qs(Texto)) == ui::mrYes; }

// One bill's move in its own transaction: everything or nothing, committed before the next bill.
template <class F>
void porFrete(db::Database& Banco, F&& Passo) {
    db::EmTransacao(Banco, "frete_ctrc", std::forward<F>(Passo));
}

// Builds the readable list for a refusal message with one query per key. A key whose row no longer
// exists is shown as the key itself, so the user still sees every bill concerned.
std::string numerosCtrc(db::Database& Banco, const std::vector<double>& Ids) {
    std::string lista;
    for (double id : Ids) {
        db::Query q(Banco);
        AbreConsulta(q, "SELECT NUMERO_CTRC FROM ORBEK_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID::double precision",
                     {{"ID", id}});
        // Keys 10 and 11 with numbers 501 and 502 give "501, 502"; the separator is left out only
        // while the list is still empty.
        lista += (lista.empty() ? "" : ", ") + (q.IsEmpty() ? db::Value(id).toString() : q["NUMERO_CTRC"].asString());
    }
    return lista;
}

} // namespace

// Lists only companies the database's permission function accepts, labelled with a two-digit code:
// company 3 becomes "(03) " plus its name. The inner select is needed because PostgreSQL accepts
// an output alias in ORDER BY only as a bare name, and COLLATE turns it into an expression. The
// "C" collation sorts by bytes, whatever the server's locale.
std::string SqlEmpresasFrete() {
    return "SELECT X.* FROM (SELECT E.CODIGO_EMPRESA,"
           " ('(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM00') || ') ' || E.RAZAO_SOCIAL)::varchar AS DESCRICAO,"
           " E.UF, E.MUNICIPIO AS CIDADE, E.RAMO_ATIVIDADE"
           " FROM ORBEK_FIS.EMPRESA E WHERE ORBEK.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1) X"
           " ORDER BY X.DESCRICAO COLLATE \"C\"";
}

// Banco may be null; the queries then stay without a database, and one must be given to Q_Fretes
// before any method that goes through banco() runs.
TF_Fretes_CTRC::TF_Fretes_CTRC(db::Database* Banco) {
    if (Banco) {
        Q_Fretes.setDatabase(Banco);
        Q_Empresa.setDatabase(Banco);
    }
    Q_Fretes.setName("Q_Fretes");
    Q_Fretes.SQL().setText(SqlFretes());
    // With cached updates, edits and deletions on the list stay in memory until ApplyUpdates;
    // ExcluirFretes relies on this to delete several rows and still be able to restore them.
    Q_Fretes.setCachedUpdates(true);
    PreparaUpdFretes(upd_Fretes);
    Q_Fretes.setUpdateObject(&upd_Fretes);
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.SQL().setText(SqlEmpresasFrete());
    Q_Fretes.AfterOpen = [this](db::DataSet& d) {
        for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
            if (db::Field* f = d.FindField(c)) f->setDisplayFormat(",0.00");
    };
    // The previous Botoes goes in with the new row, so the button state is derived from both and
    // not rebuilt from nothing.
    Q_Fretes.AfterScroll = [this](db::DataSet& d) { Botoes = BotoesParaFrete(d, Parametros, Botoes); };
    Q_Fretes.AfterInsert = [](db::DataSet& d) { DefaultsAposInserirFrete(d); };
    editar_frete = false;
    ConfiguraImpressoraFrete(RDprint1);
    ConfiguraImpressoraManifesto(RDprint);
}

// The members are destroyed after this body ends. Handlers that capture this and touch Botoes and
// Parametros are detached first, so an event raised while Q_Fretes goes away cannot reach a
// half-destroyed form.
TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    Q_Fretes.AfterOpen = nullptr;
    Q_Fretes.AfterScroll = nullptr;
    Q_Fretes.AfterInsert = nullptr;
}

// Dereferences the query's database pointer, so Q_Fretes must already have one.
db::Database& TF_Fretes_CTRC::banco() { return *Q_Fretes.database(); }

void TF_Fretes_CTRC::FormShow() {
    Q_Empresa.Close();
    Q_Empresa.Open();
    // When editar_frete is set, the company and dates the caller assigned beforehand are kept.
    // Otherwise the list starts on the current company, 0 when there is none, and on the server's
    // current day for both limits, so a wrong workstation clock has no influence.
    if (!editar_frete) {
        const db::Value atual = EmpresaAtual(&banco());
        Empresa = atual.isNull() ? 0 : atual.toDouble();
        const db::DateTime hoje = DataHoraServidor(&banco()).date();
        DataInicial = hoje;
        DataFinal = hoje;
    }
    // Parameters come before the list, because FiltrarTipo derives the buttons from Parametros.
    AbreParametros();
    FiltrarTipo();
}

// Must run again after Empresa changes: it moves the company query to that row, which the print
// later reads the city from, and reloads the parameters the buttons and saves depend on.
void TF_Fretes_CTRC::AbreParametros() {
    if (Q_Empresa.Active()) Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(Empresa));
    Parametros = LeParametrosFrete(banco(), Empresa);
    Botoes.LiberarEmissaoVisivel = Parametros.UtilizaCte == 1;
}

// Closes the query before binding, so that opening it runs the SQL again with the current filter
// values. The buttons are computed explicitly at the end, which also covers a list that comes back
// empty.
void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes.Close();
    ParametrosFiltroFretes(Q_Fretes, Empresa, Situacoes, DataInicial, DataFinal);
    Q_Fretes.Open();
    Botoes = BotoesParaFrete(Q_Fretes, Parametros, Botoes);
}

// Adds the extra condition to the SQL once, guarded by romaneio_; a second call only changes the
// bound value, since appending again would repeat the condition. The restriction lasts for the
// life of the form. Nothing is reopened here, so the caller follows with FiltrarTipo.
void TF_Fretes_CTRC::RestringeRomaneio(double SequencialRomaneio) {
    if (!romaneio_) {
        Q_Fretes.Close();
        Q_Fretes.SQL().setText(Q_Fretes.SQL().Text() + kCondicaoRomaneioFretes);
        romaneio_ = true;
    }
    Q_Fretes.ParamByName("SEQUENCIAL_ROMANEIO").setAsFloat(SequencialRomaneio);
}

// Selection wins over situation: a selected 'P' bill is white, an unselected one blue, 'I' is
// black and everything else, an empty situation included, is red.
QColor TF_Fretes_CTRC::CorFrete(const std::string& Situacao, bool Selecionada) {
    if (Selecionada) return QColor(Qt::white);
    if (Situacao == "P") return QColor(Qt::blue);
    if (Situacao == "I") return QColor(Qt::black);
    return QColor(Qt::red);
}

// Append fires AfterInsert, which sets the first defaults; DefaultsNovoFrete then fills in those
// that depend on company and parameters. The list has to be open for Append, hence the filter
// first. The numbering it returns waits in numeracao_ until Grava.
void TF_Fretes_CTRC::NovoRegistro() {
    if (!Q_Fretes.Active()) FiltrarTipo();
    Q_Fretes.Append();
    numeracao_ = DefaultsNovoFrete(Q_Fretes, banco(), Empresa, Parametros);
}

void TF_Fretes_CTRC::DefaultsNovoRegistro() {
    numeracao_ = DefaultsNovoFrete(Q_Fretes, banco(), Empresa, Parametros);
}

// Passes the kept numbering only while the row is being inserted; an edited bill gets nullopt. If
// GravaFrete throws, the reset is skipped and numeracao_ survives for another attempt at the same
// new row.
void TF_Fretes_CTRC::Grava(const PerguntaFrete& Pergunta) {
    GravaFrete(Q_Fretes, Empresa, Parametros,
               Q_Fretes.State() == db::DataSetState::Insert ? numeracao_ : std::nullopt, Pergunta);
    numeracao_.reset();
    Botoes = BotoesParaFrete(Q_Fretes, Parametros, Botoes);
}

// ---- Hooks of later screens ----

void TF_Fretes_CTRC::B_NovoClick() {
    throw Refusal("A tela Detalhes Fretes ainda não está disponível nesta versão.", Refusal::Kind::Information);
}

void TF_Fretes_CTRC::B_AlteraClick() {
    throw Refusal("A tela Detalhes Fretes ainda não está disponível nesta versão.", Refusal::Kind::Information);
}

void TF_Fretes_CTRC::SpeedButton1Click() {
    if (Selecionados.empty()) throw Refusal("É necessário selecionar o(s) fretes !", Refusal::Kind::Information);
    // The manifest list, not shown, on this list's company: frete 1 and its "&Novo" open the new
    // manifest of the bill under the cursor; the list goes when the detail closes.
    auto* lista = ui::create<TF_ManifestoCarga>(Janela, &banco());
    // Frees the hidden list on every way out of this method, including an exception from
    // B_NovoClick.
    struct Libera {
        TF_ManifestoCarga* l;
        ~Libera() { l->Free(); }
    } libera{lista};
    lista->Empresa = Empresa;
    lista->Atualizar();
    lista->frete = 1;
    // The bill comes from the cursor, not from the ticks; 0 stands for no current row. All these
    // fields must be set before B_NovoClick, which runs on them.
    lista->NumeroCtrc = Q_Fretes.Active() && !Q_Fretes.IsEmpty() ? Q_Fretes.FieldByName("NUMERO_CTRC").asFloat() : 0;
    lista->DialogoDetalhe = DialogoManifesto;
    lista->B_NovoClick();
}

// The values are given by position, so their order must follow the fields of TitulosFrete. A field
// added there needs a place here and in GuardaTitulos, or its answer is lost between the dialog
// and the generation.
TitulosFrete TF_Fretes_CTRC::Titulos() const {
    return TitulosFrete{objeto_custo,        observacao,         empenho_pagar,    objeto_custo_receber,
                        especie_cobranca_receber, observacao_receber, empenho_receber, vencimento_pagar,
                        vencimento_receber};
}

void TF_Fretes_CTRC::GuardaTitulos(const TitulosFrete& T) {
    objeto_custo = T.objeto_custo;
    observacao = T.observacao;
    empenho_pagar = T.empenho_pagar;
    objeto_custo_receber = T.objeto_custo_receber;
    especie_cobranca_receber = T.especie_cobranca_receber;
    observacao_receber = T.observacao_receber;
    empenho_receber = T.empenho_receber;
    vencimento_pagar = T.vencimento_pagar;
    vencimento_receber = T.vencimento_receber;
}

// Leaves classe_, gerarTitulo_ and the title fields ready for GeraNotaTitulo. It either returns
// true or throws: a cancelled dialog is a Refusal, so callers never go on to generate after one.
bool TF_Fretes_CTRC::PreparaTitulosFrete() {
    db::Database& b = banco();
    const std::vector<double> fretes = selecaoOuCursor();
    if (fretes.empty()) throw Refusal(kSelecioneFretes, Refusal::Kind::Information);
    // Each bill is classified on its own: the answers of one dialog apply to every selected bill,
    // so they must all be of one kind.
    classe_ = ClassificaSelecaoFretes(b, fretes, Empresa);
    gerarTitulo_ = LeConfiguracao("GERAR_TITULO_FRETE_CTRC").toDouble();
    // When the classification and the configuration call for no questions, the title fields are
    // used as they stand.
    if (!PedeTitulosFrete(classe_, gerarTitulo_)) return true;
    // The dialog opens on the current bill, or on the first selected one when the list has no row.
    const double cursor = Q_Fretes.Active() && !Q_Fretes.IsEmpty() ? Q_Fretes.FieldByName("ID_FRETE_CTRC").asFloat()
                                                                    : fretes.front();
    TF_Fretes_CTRC_Titulo dialogo(b, Empresa, cursor, classe_, gerarTitulo_, Titulos());
    dialogo.FormShow();
    // DialogoTitulo, when set, answers in place of the modal window.
    const bool ok = DialogoTitulo ? DialogoTitulo(dialogo) : MostraDialogoTitulo(dialogo);
    if (!ok)
        throw Refusal(std::string("Processo Cancelado!") + "\r" + kFreteNaoImpresso, Refusal::Kind::Information);
    // The answers are stored before they are checked. If the check refuses, they remain in the
    // fields and a new release attempt offers them again, while B_PrintClick starts by clearing
    // them.
    GuardaTitulos(dialogo.OK());
    ChecaTitulosFrete(classe_, gerarTitulo_, dialogo.Inclui_Titulo_Pagar, Titulos());
    return true;
}

// Expects classe_ and gerarTitulo_ from PreparaTitulosFrete and an open transaction, so that a
// refusal also undoes the note. With Liberacao true the situation is left alone and the caller
// marks the bill itself.
void TF_Fretes_CTRC::GeraNotaTitulo(double IdFreteCtrc, bool Liberacao) {
    db::Database& b = banco();
    ChecaFornecedorTituloFrete(b, Empresa);
    ExecutaGeraNota(b, ParametrosGeraNotaFrete(IdFreteCtrc, classe_, gerarTitulo_, Titulos(), DataHoraServidor(&b)));
    if (!Liberacao) {
        // Printed only from pending: a bill another session printed meanwhile refuses the print.
        db::Query q(b);
        // The condition on 'P' and the RETURNING clause make test and change one statement: no row
        // back means the bill was no longer pending. Printing bills 10 and 11 when 11 is already
        // 'I' generates and marks 10, gets nothing for 11, throws, and the batch's transaction
        // rolls both back.
        q.SQL().setText("update orbek_pec.frete_ctrc set situacao = 'I' where id_frete_ctrc = :frete"
                        " and situacao = 'P' returning numero_ctrc");
        q.ParamByName("frete").setAsFloat(IdFreteCtrc);
        q.Open();
        if (q.IsEmpty())
            throw Refusal("O CTRC não está mais pendente e não foi impresso. Nenhum CTRC foi impresso.",
                          Refusal::Kind::Information);
    }
}

void TF_Fretes_CTRC::B_PrintClick(bool Imprime) {
    db::Database& b = banco();
    // Answers from an earlier print must not leak into this one, so the fields are blanked and
    // both due dates start at the server's time.
    GuardaTitulos(TitulosFrete{});
    vencimento_pagar = vencimento_receber = DataHoraServidor(&b);
    Imprimir = Imprime;
    if (Selecionados.empty()) throw Refusal(kSelecioneFretes, Refusal::Kind::Information);
    // Works on a copy, so composing, generating and printing all go through the same bills in the
    // same order.
    const std::vector<double> fretes = Selecionados;
    const std::string rotina = AparaTexto(LeConfiguracao("IMPRIME_CTRC").toString());
    // A configured routine the library does not have stops here, before anything is generated.
    if (!rotina.empty() && !ExisteRotinaImpressaoNota(rotina))
        throw Refusal("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!",
                      Refusal::Kind::Error);
    if (Imprime) PreparaTitulosFrete();
    RDprint1.setPreview(!Imprime);
    const auto geraTodos = [&] {
        for (double id : fretes)
            GeraNotaTitulo(id, false);
    };
    if (!rotina.empty()) {
        // The configured routine prints; the bills are generated and marked first, in one commit.
        if (Imprime) db::EmTransacao(b, "frete_ctrc", geraTodos);
        try {
            // Only a failure to load the library is reworded for the user; other errors pass
            // through unchanged.
            ExecutaRotinaImpressaoNota(rotina, Janela, fretes.front());
        } catch (const ErroCarregandoDll&) {
            throw Refusal(
                "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!",
                Refusal::Kind::Error);
        }
        return;
    }
    // The built-in layout: the bills are composed from what was read and the printer dialog is
    // answered before anything is written or locked; then every bill is generated and marked and
    // the job sent in one transaction, committed only once the job reached the printer, so a
    // cancelled set-up or a failed spool leaves every bill pending without note or titles.
    const std::string cidade = Q_Empresa.Active() && Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(Empresa))
                                   ? Q_Empresa.FieldByName("CIDADE").asString()
                                   : std::string();
    const auto compoe = [&] {
        RDprint1.Abrir();
        bool primeira = true;
        for (double id : fretes) {
            // Locate moves the list's cursor, because ImprimeFreteCTRC reads the bill from the
            // current row. The page break comes before each bill but the first one found, so three
            // located bills make two breaks and no blank page at the end.
            if (!Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(id))) continue;
            if (!primeira) RDprint1.Novapagina();
            primeira = false;
            ImprimeFreteCTRC(RDprint1, Q_Fretes, b, cidade);
        }
    };
    try {
        if (Imprime) {
            // What can refuse the generation is asked before the dialog.
            ChecaFornecedorTituloFrete(b, Empresa);
            compoe();
            // A cancelled set-up ends quietly with nothing written.
            if (!RDprint1.Escolhe(Janela)) throw SilentAbort();
            // The job is sent last inside the transaction: if Envia throws, the notes, titles and
            // 'I' marks of geraTodos roll back with it.
            db::EmTransacao(b, "frete_ctrc", [&] {
                geraTodos();
                RDprint1.Envia();
            });
        } else {
            compoe();
            textprint::showPreview(RDprint1.document(), Janela);
        }
    } catch (...) {
        // Failure and cancel take the same way out: the printer is closed, the list is reread
        // because composing moved its cursor, and the exception continues to the caller.
        RDprint1.Fechar();
        FiltrarTipo();
        throw;
    }
    RDprint1.Fechar();
    FiltrarTipo();
}

bool TF_Fretes_CTRC::MostraDialogoTitulo(TF_Fretes_CTRC_Titulo& Dialogo) {
    TF_Fretes_CTRC_Titulo_Janela janela(Dialogo, Janela);
    return janela.exec() == QDialog::Accepted;
}

void TF_Fretes_CTRC::SpeedButton2Click() {
    // A tick is required, but the manifests printed are those of the bill under the cursor.
    if (Selecionados.empty() || !Q_Fretes.Active() || Q_Fretes.IsEmpty())
        throw Refusal("É necessário selecionar o frete !", Refusal::Kind::Information);
    db::Database& b = banco();
    const double frete = Q_Fretes.FieldByName("ID_FRETE_CTRC").asFloat();
    const std::string cidade = Q_Empresa.Active() && Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(Empresa))
                                   ? Q_Empresa.FieldByName("CIDADE").asString()
                                   : std::string();
    try {
        RDprint.Abrir();
        db::Query relatorio(b);
        AbreConsulta(relatorio, SqlRelatorioManifesto(), {{"ID_FRETE_CTRC", frete}});
        ImprimeManifestosFrete(RDprint, relatorio, cidade, DataHoraServidor(&b));
        // The manifests become printed only once their job reached the printer.
        if (RDprint.Setup(Janela))
            db::EmTransacao(b, "manifesto_carga", [&] {
                b.execute("update orbek_pec.manifesto_carga set situacao = 'I' where id_frete_ctrc = $1",
                          {db::Value(frete)});
            });
    } catch (...) {
        RDprint.Fechar();
        throw;
    }
    RDprint.Fechar();
}

// ---- Actions ----

std::vector<double> TF_Fretes_CTRC::selecaoOuCursor() {
    // Ticked bills take precedence over the cursor; with neither, the result is empty and the
    // caller decides whether that is an error.
    if (!Selecionados.empty()) return Selecionados;
    if (Q_Fretes.Active() && !Q_Fretes.IsEmpty()) return {Q_Fretes.FieldByName("ID_FRETE_CTRC").asFloat()};
    return {};
}

void TF_Fretes_CTRC::ExcluirFretes() {
    const std::vector<double> fretes = selecaoOuCursor();
    if (fretes.empty()) return;
    if (!confirma("Deseja excluir registro?")) return;
    db::Database& b = banco();
    // Joins a transaction already open, and then leaves commit and rollback to whoever started it;
    // only its own is ended here.
    const bool propria = !b.InTransaction();
    if (propria) b.StartTransaction();
    try {
        // Only pending bills are deleted: a printed or cancelled one keeps its fiscal history. The
        // situations are read under the rows' lock, so none changes before the delete is written.
        std::vector<double> outros;
        // All situations are read before anything is deleted, so the refusal can name every bill
        // that blocks it. A row already gone from the table is not counted as a blocker.
        for (double id : fretes) {
            db::Query q(b);
            AbreConsulta(q,
                         "SELECT SITUACAO FROM ORBEK_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID::double precision FOR UPDATE",
                         {{"ID", id}});
            if (!q.IsEmpty() && q["SITUACAO"].asString() != "P") outros.push_back(id);
        }
        if (!outros.empty())
            throw Refusal("Somente CTRC pendente pode ser excluído. Não estão pendentes: CTRC " + numerosCtrc(b, outros) +
                              ". Nenhum CTRC foi excluído.",
                          Refusal::Kind::Error);
        // Delete only marks rows in the cache; ApplyUpdates sends them. With bills 10 and 11 where
        // 11 is printed, this point is not reached and 10 stays too.
        for (double id : fretes)
            if (Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(id))) Q_Fretes.Delete();
        Q_Fretes.ApplyUpdates();
        if (propria) b.Commit();
    } catch (...) {
        if (propria && b.InTransaction()) b.Rollback();
        // Puts the rows marked as deleted back into the list, which would otherwise disagree with
        // the rolled-back table.
        Q_Fretes.CancelUpdates();
        throw;
    }
    // The cache is settled only after the commit succeeded; done earlier, a failed commit would
    // leave nothing for CancelUpdates to restore.
    Q_Fretes.CommitUpdates();
    Selecionados.clear();
    Botoes = BotoesParaFrete(Q_Fretes, Parametros, Botoes);
}

void TF_Fretes_CTRC::B_CancelaClick() {
    if (!confirma("Deseja Realmente Cancelar o CTRC ???")) return;
    if (Selecionados.empty()) throw Refusal(kSelecioneFretes, Refusal::Kind::Information);
    db::Database& b = banco();
    // Each bill commits on its own: if the third fails, the first two stay cancelled.
    for (double id : Selecionados)
        porFrete(b, [&] { b.execute("select pkg_frete_ctrc.cancela_frete($1)", {db::Value(id)}); });
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberaClick() {
    if (Selecionados.empty()) throw Refusal(kSelecioneFretes, Refusal::Kind::Information);
    if (!confirma("Deseja Voltar o Frete para a Situação Pendente ???")) return;
    db::Database& b = banco();
    for (double id : Selecionados)
        porFrete(b, [&] {
            // The note is undone before the bill goes back to pending, both in one transaction, so
            // a failure in the second step also restores the note.
            b.execute("call pkg_frete_ctrc.desfazer_nota($1)", {db::Value(id)});
            // Q_LiberaCTRC, the database's move
            b.execute("select pkg_frete_ctrc.voltar_pendente($1, false)", {db::Value(id)});
        });
    FiltrarTipo();
}

// One button serves two actions; ParaAlteracao, kept up to date with the current row, picks which.
void TF_Fretes_CTRC::b_liberar_emissaoClick() {
    if (Botoes.ParaAlteracao) liberaAlteracao();
    else liberaEmissao();
}

void TF_Fretes_CTRC::liberaEmissao() {
    db::Database& b = banco();
    if (!Q_Fretes.Active() || Q_Fretes.IsEmpty()) return;
    const double cursor = Q_Fretes.FieldByName("ID_FRETE_CTRC").asFloat();
    {
        db::Query q(b);
        AbreConsulta(q, "SELECT MODELO_NF FROM ORBEK_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID::double precision",
                     {{"ID", cursor}});
        if (q.IsEmpty())
            throw Refusal("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!",
                          Refusal::Kind::Error);
    }
    // Questions are asked before any transaction opens, so no lock is held while the user answers;
    // a cancel throws and the loop is never entered.
    if (PreparaTitulosFrete()) {
        // Every bill generated is marked with its own generation, in the same commit: a bill is
        // never left generated and unreleased, nor released without its note and titles.
        for (double id : selecaoOuCursor())
            porFrete(b, [&] {
                // True skips the 'P' to 'I' change: a released bill gets its own marks in the next
                // statement.
                GeraNotaTitulo(id, true);
                b.execute("update orbek_pec.frete_ctrc set liberado = 1, situacao_cte = 'D' where id_frete_ctrc = $1",
                          {db::Value(id)});
            });
    }
    // Reopens with the parameters already bound, so filter values changed since the last
    // FiltrarTipo do not take effect here.
    Q_Fretes.Close();
    Q_Fretes.Open();
}

void TF_Fretes_CTRC::liberaAlteracao() {
    if (Selecionados.empty()) throw Refusal(kSelecioneFretes, Refusal::Kind::Information);
    if (!confirma("Deseja Liberar o Frete para alteração ???")) return;
    db::Database& b = banco();
    for (double id : Selecionados) {
        porFrete(b, [&] {
            db::Query q(b);
            // The row lock keeps the situation from changing between this test and the two calls
            // below. 'A' refuses that bill and stops the loop; bills handled before it are already
            // committed.
            AbreConsulta(q,
                         "SELECT SITUACAO_CTE FROM ORBEK_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID::double precision FOR UPDATE",
                         {{"ID", id}});
            if (!q.IsEmpty() && q["SITUACAO_CTE"].asString() == "A")
                throw Refusal("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", Refusal::Kind::Error);
            b.execute("call pkg_frete_ctrc.desfazer_nota($1)", {db::Value(id)});
            // Same sequence as B_LiberaClick, but with true as the second argument, which is what
            // sets this move apart from the plain return to pending.
            b.execute("select pkg_frete_ctrc.voltar_pendente($1, true)", {db::Value(id)});
        });
    }
    FiltrarTipo();
}

} // namespace orbek
