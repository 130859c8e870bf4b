// Monitoring requests of the order detail screen (switched on by UTILIZA_INTEGRACAO_NICEPLANET):
// the controls by the switch, the request list of the order and of its properties, the request
// buttons (main property, receiving property, new request) that ask the monitoring platform for a
// new request or query the property's open one, the query of the current request, and the
// close-time check of the monitoring number. Which request a button follows and the copy of the
// platform's answer are in ordem_compra_monitoramento_regras.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "integrations/monitoringplatform/u_nice_planet_api.h"
#include "integrations/monitoringplatform/u_ordem_compra_detalhe_prioridade_monitoramento.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_monitoramento_regras.h"
#include "purchasing/u_ordem_compra.h"

#include <cmath>
#include <vector>

namespace orbek {

namespace {

using ui::u;

// Inactive dataset, empty dataset, missing column and null all come back as an empty string, so
// callers test only for empty and cannot tell these cases apart.
std::string textoMonitDetalhe(const db::DataSet& q, const char* nome) {
    if (!q.Active() || q.IsEmpty()) return {};
    const db::Field* f = q.FindField(nome);
    return f && !f->isNull() ? f->asString() : std::string();
}

// A whole number as the order's text fields keep it ("900", not "900.0").
std::string inteiroMonitDetalhe(double v) {
    // The 1e15 limit keeps the cast to long long within range and sends infinities to the other
    // branch. 900.0 gives "900", while 900.5 fails the floor test and gets the text db::Value
    // makes of it.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return db::Value(v).toString();
}

// The rows of the request list as the rules see them, newest first, without moving its cursor.
std::vector<SolicitacaoListada> solicitacoesMonitDetalhe(db::Query& q) {
    // The position in this vector is the row's position in the open list, which lets the caller
    // turn a chosen index back into a record number. It holds only until the list is reopened. A
    // closed list gives an empty vector.
    std::vector<SolicitacaoListada> v;
    if (!q.Active()) return v;
    const int propriedade = q.FieldByName("ID_PROPRIEDADE_RURAL").index();
    const int situacao = q.FieldByName("SITUACAO_SOLICITACAO").index();
    const int monitoramento = q.FieldByName("ID_MONITORAMENTO").index();
    for (int r = 0; r < q.RecordCount(); ++r) {
        const db::Value p = q.valueAt(r, propriedade);
        const db::Value s = q.valueAt(r, situacao);
        // A null property becomes 0 and a null state an empty string. The last member only tells
        // whether the row already has a monitoring number, not which one.
        v.push_back({p.isNull() ? 0.0 : p.toDouble(), s.isNull() ? std::string() : s.toString(),
                     !q.valueAt(r, monitoramento).isNull()});
    }
    return v;
}

// The CAR number of a property; warns and stops when the property has none.
std::string carMonitDetalhe(double propriedade) {
    const db::Value car = BuscaCampo("orbek_pec.propriedade_rural", "numero_car", "id_propriedade_rural", {},
                                     db::Value(propriedade));
    const std::string texto = car.isNull() ? std::string() : car.toString();
    // Trimming serves the test only: a number made of blanks counts as missing, but a valid one is
    // returned exactly as stored. Abort leaves the calling handler through its catch block, so
    // nothing is sent to the platform.
    if (QString::fromStdString(texto).trimmed().isEmpty()) {
        ui::warning(u("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"));
        Abort();
    }
    return texto;
}

} // namespace

// Only prepares SQL, events and data sources; no query is opened here. The column list is shared
// by both queries, so each must give the monitoring table the alias m.
void TF_OrdemCompraDetalhe::InicializaMonitoramento() {
    // Requests of the order and the property-only requests of its properties (IN-list 25).
    const char* colunas =
        "       m.id_ordem_compra_monitoramento, m.id_ordem_compra_gado, m.id_propriedade_rural, m.id_solicitacao,"
        " m.data_solicitacao, m.usuario_solicitacao, m.situacao_solicitacao,"
        " case m.situacao_solicitacao when '0' then 'Em Aberto' when '1' then 'Em Análise' when '2' then 'Respondida'"
        " when '3' then 'Dados Insuficientes' end as descricao_solicitacao, m.data_conclusao, m.id_monitoramento,"
        " m.situacao_monitoramento,"
        " case m.situacao_monitoramento when '0' then 'Em Aberto' when '1' then 'Liberado' when '2' then 'Alerta'"
        " when '3' then 'Bloqueado' end as descricao_monitoramento, m.mensagem, m.bioma, m.latitude, m.longitude,"
        " m.coordenadas_alteradas, m.parecer, m.tipo_monitoramento, m.data_monitoramento, m.anotacoes, m.status,"
        " m.latitude_decimal, m.longitude_decimal, m.id_smba, m.comercializacao, m.data_cadastro_partida,"
        " m.usuario_alteracao_pertida, m.blockchainhash, m.analise_cartografica_compl,"
        " m.analise_cartografica_parecer, m.link_pdf_resultado";
    Q_OrdemCompraMonitoramento.setName("Q_OrdemCompraMonitoramento");
    Q_OrdemCompraMonitoramento.SQL().Add("/*PRG# 3362*/ select x.* from (");
    Q_OrdemCompraMonitoramento.SQL().Add(std::string("select") + colunas + ",");
    Q_OrdemCompraMonitoramento.SQL().Add("       p.descricao as propriedade_rural, e.nome as pecuarista,");
    // Both flags are worked out by the select against the order's current properties and are not
    // stored. If the main and the receiving property are the same, both are 1, and the code that
    // reads them tests the main one first.
    Q_OrdemCompraMonitoramento.SQL().Add("       case when m.id_propriedade_rural = :PRINCIPAL::double precision then 1 else 0 end as propriedade_principal,");
    Q_OrdemCompraMonitoramento.SQL().Add("       case when m.id_propriedade_rural = :RECEBIMENTO::double precision then 1 else 0 end as propriedade_recebimento");
    Q_OrdemCompraMonitoramento.SQL().Add("  from orbek_pec.ordem_compra_monitoramento m");
    Q_OrdemCompraMonitoramento.SQL().Add("  left join orbek_pec.propriedade_rural p on p.id_propriedade_rural = m.id_propriedade_rural");
    Q_OrdemCompraMonitoramento.SQL().Add("  left join orbek_ven.entidade e on e.id_entidade = p.id_entidade");
    Q_OrdemCompraMonitoramento.SQL().Add(" where m.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    // Requests that belong to no order show up only through the property ids stored under key 25,
    // so that list has to be filled before this query is opened.
    Q_OrdemCompraMonitoramento.SQL().Add("    or (m.id_ordem_compra_gado is null");
    Q_OrdemCompraMonitoramento.SQL().Add("        and m.id_propriedade_rural in (select numero from orbek.clausula_in where chave = 25))) x");
    Q_OrdemCompraMonitoramento.SQL().Add(" order by x.id_ordem_compra_monitoramento desc");
    // With cached updates a Post stays in memory until ApplyUpdates runs, which the AfterPost
    // handler does. The select is a join with computed columns, so the statements of the update
    // object, which name only columns of the table, do the writing.
    Q_OrdemCompraMonitoramento.setCachedUpdates(true);
    Q_OrdemCompraMonitoramento.setUpdateObject(&UPD_OrdemCompraMonitoramento);

    // Every column of the table by the old key; insert of every column; delete by key.
    static const char* const colunasTabela[] = {
        "id_ordem_compra_gado", "id_propriedade_rural", "id_solicitacao", "data_solicitacao", "usuario_solicitacao",
        "situacao_solicitacao", "data_conclusao", "id_monitoramento", "situacao_monitoramento", "mensagem", "bioma",
        "latitude", "longitude", "coordenadas_alteradas", "parecer", "tipo_monitoramento", "data_monitoramento",
        "anotacoes", "status", "latitude_decimal", "longitude_decimal", "id_smba", "comercializacao",
        "data_cadastro_partida", "usuario_alteracao_pertida", "blockchainhash", "analise_cartografica_compl",
        "analise_cartografica_parecer", "link_pdf_resultado"};
    std::string atribuicoes, nomes = "id_ordem_compra_monitoramento", valores = ":ID_ORDEM_COMPRA_MONITORAMENTO";
    // Builds the three lists from one array so that they cannot drift apart. For id_smba the
    // update gets "id_smba = :ID_SMBA", the insert names get "id_smba" and the values get
    // ":ID_SMBA". Names and values already start with the key, so there the comma is
    // unconditional; only the update list must skip it for its first column.
    for (const char* c : colunasTabela) {
        std::string param = c;
        // The cast to unsigned char is required because toupper is undefined for negative char
        // values.
        for (char& ch : param) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        atribuicoes += std::string(atribuicoes.empty() ? "" : ", ") + c + " = :" + param;
        nomes += std::string(", ") + c;
        valores += ", :" + param;
    }
    UPD_OrdemCompraMonitoramento.ModifySQL().Add("update orbek_pec.ordem_compra_monitoramento set " + atribuicoes);
    // The key is matched by its value from before the edit, and it is left out of the assignments
    // above, so an update never changes it.
    UPD_OrdemCompraMonitoramento.ModifySQL().Add(" where id_ordem_compra_monitoramento = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO");
    UPD_OrdemCompraMonitoramento.InsertSQL().Add("insert into orbek_pec.ordem_compra_monitoramento (" + nomes + ")");
    UPD_OrdemCompraMonitoramento.InsertSQL().Add(" values (" + valores + ")");
    UPD_OrdemCompraMonitoramento.DeleteSQL().Add("delete from orbek_pec.ordem_compra_monitoramento");
    UPD_OrdemCompraMonitoramento.DeleteSQL().Add(" where id_ordem_compra_monitoramento = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO");

    Q_OrdemCompraMonitoramento.AfterInsert = [this](db::DataSet& ds) { Q_OrdemCompraMonitoramentoAfterInsert(ds); };
    Q_OrdemCompraMonitoramento.AfterPost = [this](db::DataSet& ds) { Q_OrdemCompraMonitoramentoAfterPost(ds); };
    Q_OrdemCompraMonitoramento.AfterScroll = [this](db::DataSet& ds) { Q_OrdemCompraMonitoramentoAfterScroll(ds); };
    DS_OrdemCompraMonitoramento.setDataSet(&Q_OrdemCompraMonitoramento);

    Q_Monitoramento.setName("Q_Monitoramento");
    Q_Monitoramento.SQL().Add(std::string("/*PRG# 3362*/ select") + colunas);
    Q_Monitoramento.SQL().Add("  from orbek_pec.ordem_compra_monitoramento m");
    // Looks up by monitoring number alone, without the order, so a row stored under another order
    // with the same number is found too.
    Q_Monitoramento.SQL().Add(" where m.id_monitoramento = :ID_MONITORAMENTO::double precision");
    DS_Monitoramento.setDataSet(&Q_Monitoramento);
}

// Runs inside Append, before the caller fills the row, so whatever the caller sets later overrides
// these defaults. The key is drawn from the sequence at this point; cancelling the insert leaves
// that number unused.
void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterInsert(db::DataSet& ds) {
    ds["ID_ORDEM_COMPRA_MONITORAMENTO"].setAsFloat(ProximaSequencia("orbek_pec.sq_ordem_compra_monitoramento"));
    ds["ID_ORDEM_COMPRA_GADO"].setValue(db::Value(valor("Número Ordem Compra")));
    ds["USUARIO_SOLICITACAO"].setAsString(UsuarioBanco());
}

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterPost(db::DataSet& ds) {
    // ApplyUpdates writes the cached row to the table and CommitUpdates then clears the cache. If
    // the write throws, the second call is not reached and the change is not marked as done.
    ds.ApplyUpdates();
    ds.CommitUpdates();
}

// Keeps the detail query on the monitoring number of the selected request. It must be closed and
// opened again to take the new parameter. A row without a number passes 0.
void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterScroll(db::DataSet&) {
    Q_Monitoramento.Close();
    Q_Monitoramento.ParamByName("ID_MONITORAMENTO").setValue(
        db::Value(db::NumeroOuZero(Q_OrdemCompraMonitoramento, "ID_MONITORAMENTO")));
    Q_Monitoramento.Open();
}

void TF_OrdemCompraDetalhe::preencheClausulaMonitoramento() {
    const double recebimento = valor("ID_PROPRIEDADE_RURAL_RECEB");
    // Old ids are cleared first, since leftovers would bring in requests of properties the order
    // no longer uses. With main property 120 and no receiving one (0) the list is 120; with
    // receiving property 345 it is 120 and 345.
    LimpaClausulaIn(25);
    std::vector<db::Value> propriedades{db::Value(valor("ID_PROPRIEDADE_RURAL"))};
    if (recebimento != 0) propriedades.emplace_back(recebimento);
    InsereClausulaIn(25, propriedades);
}

// Reads the header's current values into the parameters and runs the query again. The selected row
// is lost, so a caller that needs it must keep its key and locate it afterwards. Key 25 is not
// refilled here.
void TF_OrdemCompraDetalhe::reabreSolicitacoes() {
    Q_OrdemCompraMonitoramento.Close();
    Q_OrdemCompraMonitoramento.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(valor("Número Ordem Compra")));
    Q_OrdemCompraMonitoramento.ParamByName("PRINCIPAL").setValue(db::Value(valor("ID_PROPRIEDADE_RURAL")));
    Q_OrdemCompraMonitoramento.ParamByName("RECEBIMENTO").setValue(db::Value(valor("ID_PROPRIEDADE_RURAL_RECEB")));
    Q_OrdemCompraMonitoramento.Open();
}

void TF_OrdemCompraDetalhe::ConfiguraMonitoramento() {
    const bool ligado = parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    pnlNumeroMonitoramentoTac->setVisible(ligado);
    PageControl1->setPageVisible(tbPropriedadeRecebimento, ligado);
    // The two number fields can be edited only while the order's state is "PE". This is set before
    // the switch is tested, so it applies with the integration off as well.
    const bool pendente = textoCampo("Situação") == "PE";
    DBEdtNumeroTAC->setEnabled(pendente);
    edtMonitTacReceb->setEnabled(pendente);
    // Leaving here means the request list is never opened by this method, which is why the other
    // methods check Active before they read it.
    if (!ligado) {
        PageControl2->setPageVisible(tabMonitoramento, false);
        return;
    }
    // The property list must be in place before the requests are opened, because the query reads
    // it.
    preencheClausulaMonitoramento();
    PageControl2->setPageVisible(tabMonitoramento, true);
    reabreSolicitacoes();
}

// Blocks only when both parameters are 1 and the main property's number is blank; spaces alone
// count as blank. The receiving property's number is not checked. The caller gets false after the
// warning and decides what to stop.
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramento() {
    if (parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") == 1 && parametroCompra("OBRIGAT_NUMERO_MONITORAMENTO") == 1 &&
        DBEdtNumeroTAC->Text().trimmed().isEmpty()) {
        ui::warning(u("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
        return false;
    }
    return true;
}

// Works from the selected row alone and changes at most one button; the other keeps its caption.
// With a closed or empty list both captions stay as they were.
void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento() {
    if (!Q_OrdemCompraMonitoramento.Active() || Q_OrdemCompraMonitoramento.IsEmpty()) return;
    // The caption depends on whether the row has a monitoring number, not on the state of the
    // request: no number means there is something to query, a number means a new request can be
    // asked for.
    const bool semNumero = Q_OrdemCompraMonitoramento.FieldByName("ID_MONITORAMENTO").isNull();
    const QString titulo = semNumero ? u("Consultar Monitoramento") : u("Solicitar Monitoramento");
    if (db::NumeroOuZero(Q_OrdemCompraMonitoramento, "PROPRIEDADE_PRINCIPAL") == 1)
        btnIntegracaoNicePlanet->setText(titulo);
    else if (db::NumeroOuZero(Q_OrdemCompraMonitoramento, "PROPRIEDADE_RECEBIMENTO") == 1)
        btnSolicitacaoReceb->setText(titulo);
}

// One handler serves three buttons and tells them apart by Sender; any sender other than the two
// tested counts as the main property's button.
void TF_OrdemCompraDetalhe::btnIntegracaoNicePlanetClick(QObject* Sender) {
    const BotaoMonitoramento botao = Sender == bNovaSolicitacao      ? BotaoMonitoramento::Nova
                                     : Sender == btnSolicitacaoReceb ? BotaoMonitoramento::Recebimento
                                                                     : BotaoMonitoramento::Principal;
    // Posting moves what the user has typed into the record before the properties and priority are
    // read from it; Edit then puts the screen back in edit mode.
    if (emEdicao()) {
        MainTable->Post();
        MainTable->Edit();
    }
    preencheClausulaMonitoramento();
    // Whatever happens below (also a stop or an abort), the list is read again and the captions
    // follow it.
    auto finaliza = [this] {
        // A stop between Edit or Append and Post leaves a half-filled row. It is cancelled so that
        // reopening the list starts from a clean browse state.
        if (Q_OrdemCompraMonitoramento.Active() && Q_OrdemCompraMonitoramento.State() != db::DataSetState::Browse)
            Q_OrdemCompraMonitoramento.Cancel();
        reabreSolicitacoes();
        AtualizaBotoesMonitoramento();
    };
    // Every exit goes through finaliza once: the catch block calls it and rethrows, so an Abort or
    // error still reaches the caller, and the normal path calls it after the block.
    try {
        tNicePlanetAPI cliente(db::databaseByAlias(db::kDataBaseAlias));
        // The list is read again before the decision, so that it rests on the requests now in the
        // table rather than on those loaded when the screen was set up.
        reabreSolicitacoes();

        const double principal = valor("ID_PROPRIEDADE_RURAL");
        const double recebimento = valor("ID_PROPRIEDADE_RURAL_RECEB");
        double propriedade = 0;
        // Key 26 is rewritten on each click, before the dialog can open. The new-request button
        // puts in both properties and leaves propriedade at 0 until the dialog gives the choice;
        // the other two put in just their own.
        LimpaClausulaIn(26);
        if (botao == BotaoMonitoramento::Nova) {
            std::vector<db::Value> oferecidas{db::Value(principal)};
            if (recebimento != 0) oferecidas.emplace_back(recebimento);
            InsereClausulaIn(26, oferecidas);
        } else {
            propriedade = botao == BotaoMonitoramento::Principal ? principal : recebimento;
            InsereClausulaIn(26, db::Value(propriedade));
        }

        TF_OrdemCompra* lista = Lista();
        // The unit code comes from the parameters of the order list screen. Without that screen,
        // or with the code unset, an empty unit is passed on.
        const std::string unidade =
            lista ? textoMonitDetalhe(lista->Q_Parametro_Compra, "NICEPLANET_CODIGO_UNIDADE") : std::string();
        const double ordem = valor("Número Ordem Compra");
        const std::vector<SolicitacaoListada> solicitacoes = solicitacoesMonitDetalhe(Q_OrdemCompraMonitoramento);

        if (const std::optional<int> aberta = SolicitacaoAConsultar(solicitacoes, botao, propriedade)) {
            // Query path: the property's newest request is still open.
            Q_OrdemCompraMonitoramento.setRecNo(*aberta + 1);
            const std::string car = carMonitDetalhe(propriedade);
            const std::string prioridade = valor("PRIORIDADE_SOLICITACAO") == 1 ? "1" : "0";
            // Passing the stored request id asks about that request; the new-request path passes
            // an empty id instead.
            const TMonitoramento m = cliente.obterMonitoramento(
                car, unidade, ordem, textoMonitDetalhe(Q_OrdemCompraMonitoramento, "ID_SOLICITACAO"), true, prioridade,
                " ", propriedade);
            // An answer without a request id changes nothing, neither the request row nor the
            // order.
            if (!m.idSolicitacao.empty()) {
                if (!emEdicao()) MainTable->Edit();
                Q_OrdemCompraMonitoramento.Edit();
                CopiaSolicitacao(m, Q_OrdemCompraMonitoramento);
                // A request made for the property alone is taken over by this order here. One that
                // already carries an order number keeps it.
                if (Q_OrdemCompraMonitoramento.FieldByName("ID_ORDEM_COMPRA_GADO").isNull())
                    Q_OrdemCompraMonitoramento["ID_ORDEM_COMPRA_GADO"].setValue(db::Value(ordem));
                // State "2" is the answered one (Respondida in the list's select). Only then are
                // the conclusion and the monitoring data copied; in other states just the
                // request's own data is refreshed.
                const bool respondida = m.status_solicitacao == "2";
                const bool principalDaLinha =
                    db::NumeroOuZero(Q_OrdemCompraMonitoramento, "PROPRIEDADE_PRINCIPAL") == 1;
                if (respondida) {
                    CopiaConclusao(m, Q_OrdemCompraMonitoramento);
                    CopiaMonitoramento(m, Q_OrdemCompraMonitoramento);
                }
                // The platform's answer is recorded first, then the order takes the number.
                Q_OrdemCompraMonitoramento.Post();
                // The number goes to the main property's field or the receiving one's, according
                // to the flag read from the row before it was posted. An answered request without
                // a number leaves the order as it is.
                if (respondida && !m.monitoramento.empty()) {
                    (*MainTable)[principalDaLinha ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB"].setAsString(
                        m.monitoramento);
                    Grava();
                    // Grava saves the order; Edit follows so that the user can go on editing.
                    MainTable->Edit();
                }
            }
        } else {
            // New-request path.
            // Created at the first request and kept for the screen's life (its creation lets
            // pending events run, which must not happen while this screen is being created).
            if (!F_PrioridadeMonitoramento) {
                F_PrioridadeMonitoramento = ui::create<TF_OrdemCompraDetalhePrioridadeMonitoramento>(this);
                F_OrdemCompraDetalhePrioridadeMonitoramento = F_PrioridadeMonitoramento;
            }
            TF_OrdemCompraDetalhePrioridadeMonitoramento* dialogo = F_PrioridadeMonitoramento;
            dialogo->setPrioridade(valor("PRIORIDADE_SOLICITACAO") == 1 ? 1 : 0);
            dialogo->ShowModal();
            // Closing the dialog without confirming ends the click here, before the order's
            // priority is touched or the platform is called.
            if (!dialogo->vConfirmaSolicitacao) Abort();
            const std::string prioridade = dialogo->Prioridade().toStdString();
            if (!emEdicao()) MainTable->Edit();
            (*MainTable)["PRIORIDADE_SOLICITACAO"].setAsString(prioridade);
            const std::string observacao = dialogo->edtObservacao->Text().toStdString();
            // The dialog's selected property replaces the one derived from the button, and from
            // here on the CAR number, the pending check and the recorded row all follow it.
            propriedade = db::NumeroOuZero(dialogo->Q_Propriedade, "ID_PROPRIEDADE_RURAL");
            const std::string car = carMonitDetalhe(propriedade);
            // Checked only now because with the new-request button the property is not known
            // earlier. It uses the rows read before the dialog opened, and it stops before a
            // second request is sent.
            if (HaSolicitacaoPendente(solicitacoes, propriedade)) {
                ui::warning(u("Operação não permitida! Já existe uma Solicitação Pendente"));
                Abort();
            }
            const TMonitoramento m =
                cliente.obterMonitoramento(car, unidade, ordem, "", true, prioridade, observacao, propriedade);
            // A refused or failed request comes back in state "3" with an empty id and is
            // recorded as well, with the failure text as its message.
            if (!m.status_solicitacao.empty() && m.idSolicitacao != "0") {
                // Append fires AfterInsert, which supplies the key, the order number and the user;
                // the lines below add the rest, and Post writes the row to the table through
                // AfterPost.
                Q_OrdemCompraMonitoramento.Append();
                CopiaSolicitacao(m, Q_OrdemCompraMonitoramento);
                // Set after the copy so that the database server's time stands as the request
                // date, whatever the copy put there.
                Q_OrdemCompraMonitoramento["DATA_SOLICITACAO"].setAsDateTime(DataHoraServidor());
                CopiaMonitoramento(m, Q_OrdemCompraMonitoramento);
                Q_OrdemCompraMonitoramento["ID_PROPRIEDADE_RURAL"].setValue(db::Value(propriedade));
                Q_OrdemCompraMonitoramento.Post();
            }
        }
    } catch (...) {
        finaliza();
        throw;
    }
    finaliza();
}

// Queries the request of the selected row, whatever its state or property, and returns the cursor
// to that row at the end. It can also fill in the order's number from rows already stored.
void TF_OrdemCompraDetalhe::btnAtualizaSolicitacaoClick(QObject*) {
    db::Value chaveAtual;
    auto finaliza = [this, &chaveAtual] {
        if (Q_OrdemCompraMonitoramento.Active() && Q_OrdemCompraMonitoramento.State() != db::DataSetState::Browse)
            Q_OrdemCompraMonitoramento.Cancel();
        // The key is taken after the cancel and before the reopening, the last moment at which the
        // row is still selected. An empty list leaves it null and the Locate is skipped.
        if (Q_OrdemCompraMonitoramento.Active() && !Q_OrdemCompraMonitoramento.IsEmpty())
            chaveAtual = Q_OrdemCompraMonitoramento.FieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").value();
        reabreSolicitacoes();
        // The captions are set before the Locate, so they follow the row on which the reopened
        // list starts, not the one the user had selected.
        AtualizaBotoesMonitoramento();
        if (!chaveAtual.isNull())
            Q_OrdemCompraMonitoramento.Locate("ID_ORDEM_COMPRA_MONITORAMENTO", chaveAtual);
    };
    try {
        tNicePlanetAPI cliente(db::databaseByAlias(db::kDataBaseAlias));
        const std::string idSolicitacao = textoMonitDetalhe(Q_OrdemCompraMonitoramento, "ID_SOLICITACAO");
        // A row recorded without a request id, such as a refused request, has nothing to ask
        // about; only the reopening takes place.
        if (!idSolicitacao.empty()) {
            TF_OrdemCompra* lista = Lista();
            const std::string unidade =
                lista ? textoMonitDetalhe(lista->Q_Parametro_Compra, "NICEPLANET_CODIGO_UNIDADE") : std::string();
            const double ordem = valor("Número Ordem Compra");
            const TMonitoramento m = cliente.obterMonitoramento(textoCampo("NUMERO_CAR"), unidade, ordem, idSolicitacao,
                                                                true, valor("PRIORIDADE_SOLICITACAO") == 1 ? "1" : "0",
                                                                " ", 0);
            if (!m.idSolicitacao.empty()) {
                if (!emEdicao()) MainTable->Edit();
                Q_OrdemCompraMonitoramento.Edit();
                CopiaSolicitacao(m, Q_OrdemCompraMonitoramento);
                if (m.status_solicitacao == "2") CopiaConclusao(m, Q_OrdemCompraMonitoramento);
                // Must come before the query below: AfterPost writes the row to the table, and the
                // maximum is read from the table, not from the list.
                Q_OrdemCompraMonitoramento.Post();
            }
            // The greatest monitoring number recorded for the order and this request goes into the
            // order: the receiving property's number unless the row is of the main property.
            db::Query maior;
            maior.SQL().Add("/*PRG# 3362*/ select max(id_monitoramento) as id_monitoramento");
            maior.SQL().Add("  from orbek_pec.ordem_compra_monitoramento");
            maior.SQL().Add(" where id_ordem_compra_gado = :ORDEM::double precision");
            maior.SQL().Add("   and id_solicitacao = :SOLICITACAO::varchar");
            maior.ParamByName("ORDEM").setValue(db::Value(ordem));
            maior.ParamByName("SOLICITACAO").setAsString(idSolicitacao);
            maior.Open();
            // An aggregate without grouping returns one row even when nothing matches, so having
            // no number shows up as a null value and not as an empty result. This step runs even
            // if the platform's answer had no request id.
            const db::Value numero = maior.FieldByName("ID_MONITORAMENTO").value();
            if (!numero.isNull()) {
                if (!emEdicao()) MainTable->Edit();
                // The order is saved once with its pending changes and once more after the number
                // is set. Each Grava is followed by Edit, because the next field assignment, or
                // the user, needs the record in edit mode.
                Grava();
                MainTable->Edit();
                const bool principalDaLinha =
                    db::NumeroOuZero(Q_OrdemCompraMonitoramento, "PROPRIEDADE_PRINCIPAL") == 1;
                (*MainTable)[principalDaLinha ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB"].setAsString(
                    inteiroMonitDetalhe(numero.toDouble()));
                Grava();
                MainTable->Edit();
            }
        }
    } catch (...) {
        finaliza();
        throw;
    }
    finaliza();
}

} // namespace orbek
