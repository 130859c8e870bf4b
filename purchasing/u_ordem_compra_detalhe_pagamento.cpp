// Payment terms of the order on the detail screen (tab "Forma de Pagamento"): the instalments
// with their payment form, title species, due date, percentage, value, the day's available cash
// and its status. Each instalment is written when posted and removed when deleted.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_pagamento_regras.h"
#include "purchasing/u_ordem_compra.h"

namespace orbek {

namespace {

using ui::u;


bool emEdicaoPagamento(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// Shows the message and then leaves through Abort(), so no call below is followed by a return.
// When a BeforePost check calls it, the post stops there and the later checks do not run.
void recusaPagamento(const std::string& mensagem) {
    ui::warning(u(mensagem));
    Abort();
}

// Keeps an empty field apart from a typed zero. AplicaFormaPagamento depends on this when it
// compares days: going from no days to 0 days counts as a change and sets the due date again.
std::optional<double> opcional(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asFloat();
}

// Sets a field only when the value differs, so the field's change event does not run for nothing.
void poe(db::Field& f, const db::Value& v) {
    if (f.value() == v) return;
    f.setValue(v);
}

} // namespace

// Prepares the queries, grid columns and handlers without opening anything. AbreFormaPagamento
// later supplies the parameters and binds the events of the fields, while the data set events and
// grid handlers are bound here.
void TF_OrdemCompraDetalhe::InicializaPagamento() {
    Q_Forma_Pagamento.setName("Q_Forma_Pagamento");
    auto& s = Q_Forma_Pagamento.SQL();
    s.Add("/*PRG# 3362*/");
    s.Add("select f.codigo_forma_pagamento as \"Código\", fp.descricao as \"Descrição\", f.data as \"Data\",");
    s.Add("       f.porcentagem as \"Percentual\", f.id_forma_pagamen_ordem_compra, f.id_ordem_compra_gado,");
    s.Add("       f.sequencial_especie_titulo, et.codigo_especie as especie_titulo, f.forma_pagamento, fp.dias,");
    s.Add("       case f.forma_pagamento when 'VI' then 'A Vista' when 'PR' then 'A Prazo' end");
    s.Add("         as descricao_forma_pagamento,");
    s.Add("       coalesce(f.valor_parcela, 0) as valor_parcela,");
    // The cash shown is looked up at each opening for the company and the day of the due date, and
    // is 0 where that day has no row. date_trunc drops the time of day, so the join matches dates
    // kept at midnight.
    s.Add("       coalesce((select a.caixa_disponivel from orbek_pec.alcada_compra_diaria a");
    s.Add("                  where a.codigo_empresa = :CODIGO_EMPRESA::double precision");
    s.Add("                    and a.data = date_trunc('day', f.data)), 0) as caixa_disponivel,");
    // Worked out from the two stored columns, both rounded to cents, with equality counting as OK.
    // A stored value of 100.004 against 100.00 gives OK, while 100.006 rounds to 100.01 and gives
    // Excedido.
    s.Add("       case when round(coalesce(f.valor_parcela, 0)::numeric, 2) <= round(coalesce(f.caixa_disponivel, 0)::numeric, 2)");
    s.Add("            then 'OK' else 'Excedido' end as status_cx");
    s.Add("  from orbek_pec.forma_pagamento_ordem_compra f");
    s.Add("  left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento");
    s.Add("  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = f.sequencial_especie_titulo");
    s.Add(" where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    s.Add(" order by f.data, f.id_forma_pagamen_ordem_compra");
    // Posted rows wait in the cache until ApplyUpdates sends them through the statements below.
    // The select joins other tables and computes columns, so the update object has to name what is
    // written.
    Q_Forma_Pagamento.setCachedUpdates(true);
    Q_Forma_Pagamento.setUpdateObject(&UpdForma_Pagamento);
    // Shared by the update statement. Description, days and status are absent because they come
    // from the joined register or are computed by the select, so changing them in the row shows on
    // screen but stores nothing by itself.
    const char* const colunas =
        "codigo_forma_pagamento = :\"Código\", porcentagem = :\"Percentual\","
        " id_forma_pagamen_ordem_compra = :ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
        " id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO, sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO,"
        " forma_pagamento = :FORMA_PAGAMENTO, data = :\"Data\", valor_parcela = :VALOR_PARCELA,"
        " caixa_disponivel = :CAIXA_DISPONIVEL";
    UpdForma_Pagamento.ModifySQL().Add(std::string("update orbek_pec.forma_pagamento_ordem_compra set ") + colunas);
    // The OLD_ parameter carries the key as it was read. The set list above also assigns the key,
    // so the row has to be found by its former value.
    UpdForma_Pagamento.ModifySQL().Add(" where id_forma_pagamen_ordem_compra = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    UpdForma_Pagamento.InsertSQL().Add(
        "insert into orbek_pec.forma_pagamento_ordem_compra (codigo_forma_pagamento, porcentagem,"
        " id_forma_pagamen_ordem_compra, id_ordem_compra_gado, sequencial_especie_titulo, forma_pagamento, data,"
        " valor_parcela, caixa_disponivel)");
    UpdForma_Pagamento.InsertSQL().Add(
        "values (:\"Código\", :\"Percentual\", :ID_FORMA_PAGAMEN_ORDEM_COMPRA, :ID_ORDEM_COMPRA_GADO,"
        " :SEQUENCIAL_ESPECIE_TITULO, :FORMA_PAGAMENTO, :\"Data\", :VALOR_PARCELA, :CAIXA_DISPONIVEL)");
    UpdForma_Pagamento.DeleteSQL().Add(
        "delete from orbek_pec.forma_pagamento_ordem_compra"
        " where id_forma_pagamen_ordem_compra = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    DS_Forma_Pagamento.setDataSet(&Q_Forma_Pagamento);

    Q_Porcentagem.setName("Q_Porcentagem");
    // A sum without grouping returns one row even when nothing matches, and coalesce turns its
    // null into 0. This is why BeforePost reads Total without testing for an empty result.
    Q_Porcentagem.SQL().Add("select coalesce(sum(porcentagem), 0) as \"Total\"");
    Q_Porcentagem.SQL().Add("  from orbek_pec.forma_pagamento_ordem_compra");
    Q_Porcentagem.SQL().Add(" where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO::double precision");
    Q_Porcentagem.SQL().Add("   and id_forma_pagamen_ordem_compra <> :ID_FORMA_PAGAMEN_ORDEM_COMPRA::double precision");

    Q_CaixaDisponivel.setName("Q_CaixaDisponivel");
    // This one can come back empty when the day has no authority row. Its callers therefore start
    // from a cash of 0 and replace it only if a row is found.
    Q_CaixaDisponivel.SQL().Add("select coalesce(caixa_disponivel, 0) as caixa_disponivel");
    Q_CaixaDisponivel.SQL().Add("  from orbek_pec.alcada_compra_diaria");
    Q_CaixaDisponivel.SQL().Add(" where codigo_empresa = :CODIGO_EMPRESA::double precision");
    Q_CaixaDisponivel.SQL().Add("   and data = date_trunc('day', :DATA::timestamp)");

    Q_DiaUtil.setName("Q_DiaUtil");
    Q_DiaUtil.SQL().Add("select pkg_financeiro.dia_util(:CODIGO_EMPRESA::double precision, :DATA::timestamp) as data");

    // Columns of the grid.
    auto* g = grd_FormaPagamento;
    // The object names given to the columns matter: the OnColExit handler below recognises the due
    // date, percentage and code columns by them, so renaming one silently disables its check or
    // recalculation.
    auto* codigo = g->addColumn(QStringLiteral("Código"), QStringLiteral("Código"), 60,
                                QStringLiteral("view_FormaPagamentoCodigo"));
    codigo->kind = ui::GridColumn::Kind::Button;
    codigo->OnButtonClick = ui::handler(this, &TF_OrdemCompraDetalhe::view_FormaPagamentoCodigoButtonClick);
    g->addColumn(QStringLiteral("Descrição"), QStringLiteral("Forma de Pagamento"), 160,
                 QStringLiteral("view_FormaPagamentoDescricao"))
        ->readOnly = true;
    auto* especie = g->addColumn(QStringLiteral("ESPECIE_TITULO"), QString::fromUtf8("Espécie"), 60,
                                 QStringLiteral("view_FormaPagamentoEspecie"));
    especie->kind = ui::GridColumn::Kind::Button;
    especie->OnButtonClick = ui::handler(this, &TF_OrdemCompraDetalhe::view_FormaPagamentoEspecieButtonClick);
    g->addColumn(QStringLiteral("ESPECIE_TITULO"), {}, 40, QStringLiteral("view_FormaPagamentoFormaPagamento"))
        ->setVisible(false);
    // The due date starts closed to typing. AplicaFormaPagamento sets this flag again when a code
    // is applied: open while the daily authority is off, closed while it is on, because the date
    // then comes from the business-day function.
    g->addColumn(QStringLiteral("Data"), QStringLiteral("Vencimento Previsto"), 90, QStringLiteral("view_FormaPagamentoData"))
        ->readOnly = true;
    g->addColumn(QStringLiteral("Percentual"), QStringLiteral("Percentual"), 70, QStringLiteral("view_FormaPagamentoPercentual"));
    g->addColumn(QStringLiteral("VALOR_PARCELA"), QStringLiteral("Valor da Parcela"), 100,
                 QStringLiteral("view_FormaPagamentoValorParcela"))
        ->readOnly = true;
    g->addColumn(QStringLiteral("CAIXA_DISPONIVEL"), QString::fromUtf8("Caixa Disponível"), 100,
                 QStringLiteral("view_FormaPagamentoCaixaDisponivel"))
        ->readOnly = true;
    g->addColumn(QStringLiteral("STATUS_CX"), QStringLiteral("Status Cx"), 70, QStringLiteral("view_FormaPagamentoStatusCx"))
        ->readOnly = true;
    g->OnColEnter = ui::handler(this, &TF_OrdemCompraDetalhe::view_FormaPagamentoFocusedItemChanged);
    g->OnColExit = [this](QObject* Sender) {
        // Leaving the due date, the percentage or the code recomputes the instalment.
        const ui::GridColumn* c = grd_FormaPagamento->SelectedColumn();
        const QString nome = c ? c->objectName() : QString();
        // The due date is only checked at this point; its recalculation comes from the field's
        // OnChange. Calendar days are compared, so a payment at 08:00 on the day of a slaughter at
        // 14:00 passes, and an empty date on either side skips the check.
        if (nome == QLatin1String("view_FormaPagamentoData") && emEdicaoPagamento(Q_Forma_Pagamento)) {
            const db::Field& data = Q_Forma_Pagamento["Data"];
            if (!data.isNull() && MainTable && !(*MainTable)["Data Abate"].isNull() &&
                data.asDateTime().date() < (*MainTable)["Data Abate"].asDateTime().date())
                recusaPagamento("A Data do Pagamento não pode ser menor do que a Data do Abate !");
        }
        // Walking through these columns without editing changes nothing, since AtualizaParcela
        // returns at once unless the row is in edit or insert.
        if (nome == QLatin1String("view_FormaPagamentoPercentual") || nome == QLatin1String("view_FormaPagamentoCodigo"))
            AtualizaParcela();
        (void)Sender;
    };

    SpeedButton15->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::SpeedButton15Click);
    SpeedButton16->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::SpeedButton16Click);
    // refazParcelasNaOrdem takes this handler and the next one off while it posts recalculated
    // rows. Otherwise each of those posts would be checked, written and followed by a new opening
    // in the middle of its loop.
    Q_Forma_Pagamento.BeforePost = [this](db::DataSet& ds) { Q_Forma_PagamentoBeforePost(ds); };
    Q_Forma_Pagamento.AfterPost = [this](db::DataSet& ds) { Q_Forma_PagamentoAfterPost(ds); };
    Q_Forma_Pagamento.AfterInsert = [this](db::DataSet& ds) { Q_Forma_PagamentoAfterInsert(ds); };
    // Before a row is added to an empty list, the list is read again.
    Q_Forma_Pagamento.BeforeInsert = [this](db::DataSet& ds) {
        if (ds.IsEmpty()) {
            ds.Close();
            ds.Open();
        }
    };
}

// Reads the instalments again for the order now on screen, and does nothing without an open order.
// It also runs after each post, so whatever must hold on the open list, such as formats and field
// events, is set here and not in the set-up.
void TF_OrdemCompraDetalhe::AbreFormaPagamento() {
    if (!MainTable || !MainTable->Active()) return;
    Q_Forma_Pagamento.Close();
    Q_Forma_Pagamento.ParamByName("CODIGO_EMPRESA").setAsFloat(valor("Empresa"));
    Q_Forma_Pagamento.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
    Q_Forma_Pagamento.Open();
    Q_Forma_Pagamento["Percentual"].setDisplayFormat("##,###,##0.00%");
    Q_Forma_Pagamento["Data"].setEditMask("##/##/####");
    Q_Forma_Pagamento["VALOR_PARCELA"].setDisplayFormat("##,###,##0.00");
    Q_Forma_Pagamento["CAIXA_DISPONIVEL"].setDisplayFormat("##,###,##0.00");
    // Field events bound after each opening: a change of the percentage or of the due date
    // recomputes the instalment, typing a code or a species reads its register.
    Q_Forma_Pagamento["Percentual"].OnChange = [this](db::Field&) {
        // v_aplicando_pagamento is up while the screen itself fills fields. Without this test the
        // writes made by AplicaFormaPagamento or AtualizaParcela would start these handlers again
        // from inside themselves.
        if (!v_aplicando_pagamento) AtualizaParcela();
    };
    Q_Forma_Pagamento["Data"].OnChange = [this](db::Field&) {
        if (!v_aplicando_pagamento) AtualizaParcela();
    };
    Q_Forma_Pagamento["Código"].OnChange = [this](db::Field& f) {
        // Clearing the code looks nothing up, so the description, days and due date already in the
        // row stay.
        if (!v_aplicando_pagamento && !f.isNull()) AplicaFormaPagamento(f.value());
    };
    Q_Forma_Pagamento["ESPECIE_TITULO"].OnChange = [this](db::Field& f) {
        if (!v_aplicando_pagamento && !f.isNull()) AplicaEspecie(f.asString());
    };
}

// The company the cash and business days are read for: the list's line, else the order's.
static double empresaCaixa(const TF_OrdemCompraDetalhe& tela, double empresaOrdem) {
    if (TF_OrdemCompra* l = tela.Lista())
        if (const double e = l->EmpresaLinha(); e != 0) return e;
    return empresaOrdem;
}

// Recalculates cash, value and status in the current row's buffer and writes nothing to the
// database; the post does that. It runs when the percentage or date changes, on leaving the
// percentage or code column, after a search and as the last step of BeforePost, so what is stored
// matches the order's current total.
void TF_OrdemCompraDetalhe::AtualizaParcela() {
    db::Query& q = Q_Forma_Pagamento;
    if (!q.Active() || !emEdicaoPagamento(q)) return;
    // Stays 0 when the row has no due date or the day has no authority row, so the instalment is
    // then compared with no cash at all.
    double caixa = 0;
    if (!q["Data"].isNull()) {
        Q_CaixaDisponivel.Close();
        Q_CaixaDisponivel.ParamByName("CODIGO_EMPRESA").setAsFloat(empresaCaixa(*this, valor("Empresa")));
        Q_CaixaDisponivel.ParamByName("DATA").setAsDateTime(q["Data"].asDateTime());
        Q_CaixaDisponivel.Open();
        if (!Q_CaixaDisponivel.IsEmpty()) caixa = Q_CaixaDisponivel["CAIXA_DISPONIVEL"].asFloat();
        Q_CaixaDisponivel.Close();
    }
    const double parcela = ValorParcela(valor("Valor Total"), q["Percentual"].isNull() ? 0 : q["Percentual"].asFloat());
    // The earlier value is kept and put back, rather than set to false, so a call made while the
    // flag is already up does not lower it for the caller. The catch restores it too; a flag left
    // up would make the field events ignore the user's typing.
    const bool antes = v_aplicando_pagamento;
    v_aplicando_pagamento = true;
    try {
        poe(q["CAIXA_DISPONIVEL"], caixa);
        poe(q["VALOR_PARCELA"], parcela);
        poe(q["STATUS_CX"], db::Value(StatusCaixa(parcela, caixa)));
    } catch (...) {
        v_aplicando_pagamento = antes;
        throw;
    }
    v_aplicando_pagamento = antes;
}

// Rewrites value and cash of all the order's instalments straight in the database, past the cache
// and the post events. With LeCaixaDisponivel the cash is looked up again for each due date;
// without it the cash already in the list is stored.
void TF_OrdemCompraDetalhe::AtualizaParcelas(bool LeCaixaDisponivel) {
    db::Query& q = Q_Forma_Pagamento;
    if (!q.Active()) return;
    const double empresa = empresaCaixa(*this, valor("Empresa"));
    const double ordem = valor("Número Ordem Compra");
    const double total = valor("Valor Total");
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            double caixa = q["CAIXA_DISPONIVEL"].isNull() ? 0 : q["CAIXA_DISPONIVEL"].asFloat();
            if (LeCaixaDisponivel) {
                // Reset before the lookup, so a row without a date, or a day without authority,
                // ends with 0 and does not keep its former cash.
                caixa = 0;
                if (!q["Data"].isNull()) {
                    Q_CaixaDisponivel.Close();
                    Q_CaixaDisponivel.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
                    Q_CaixaDisponivel.ParamByName("DATA").setAsDateTime(q["Data"].asDateTime());
                    Q_CaixaDisponivel.Open();
                    if (!Q_CaixaDisponivel.IsEmpty()) caixa = Q_CaixaDisponivel["CAIXA_DISPONIVEL"].asFloat();
                }
            }
            // The status is not part of this update because the list's select derives it from the
            // two columns written here.
            db::Query u;
            u.SQL().Add("update orbek_pec.forma_pagamento_ordem_compra");
            u.SQL().Add("   set valor_parcela = :VALOR_PARCELA, caixa_disponivel = :CAIXA_DISPONIVEL");
            u.SQL().Add(" where id_forma_pagamen_ordem_compra = :ID::double precision");
            u.SQL().Add("   and id_ordem_compra_gado = :ORDEM::double precision");
            u.ParamByName("VALOR_PARCELA").setAsFloat(
                ValorParcela(total, q["Percentual"].isNull() ? 0 : q["Percentual"].asFloat()));
            u.ParamByName("CAIXA_DISPONIVEL").setAsFloat(caixa);
            u.ParamByName("ID").setAsFloat(q["ID_FORMA_PAGAMEN_ORDEM_COMPRA"].asFloat());
            u.ParamByName("ORDEM").setAsFloat(ordem);
            u.ExecSQL();
        }
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
    // The updates bypassed the data set, so the list is opened again to show them. The parameters
    // set by AbreFormaPagamento are reused, and the refreshed status comes with the rows.
    q.Close();
    q.Open();
}

void TF_OrdemCompraDetalhe::SpeedButton15Click(QObject*) {
    grd_FormaPagamento->setReadOnly(false);
    if (TF_OrdemCompra* l = Lista())
        if (!l->VerificaSituacao(false)) return;
    // An instalment is written as soon as it is posted and carries the order's number, so a new
    // order is saved first. Grava ends the insert, Edit lets the user go on, and the list is then
    // opened for the saved order.
    if (MainTable && MainTable->State() == db::DataSetState::Insert) {
        Grava();
        MainTable->Edit();
        AbreFormaPagamento();
    }
    if (!Q_Forma_Pagamento.Active()) AbreFormaPagamento();
    // Append sets off BeforeInsert, which reloads an empty list, and then AfterInsert, which gives
    // the row its key and order number. The focus goes to the code because choosing it fills in
    // the description, kind, days and due date.
    Q_Forma_Pagamento.Append();
    grd_FormaPagamento->setFocus();
    if (const ui::GridColumn* c = grd_FormaPagamento->columnByField(QStringLiteral("Código")))
        grd_FormaPagamento->setSelectedIndex(c->index());
}

void TF_OrdemCompraDetalhe::SpeedButton16Click(QObject*) {
    if (TF_OrdemCompra* l = Lista())
        if (!l->VerificaSituacao(false)) return;
    if (!Q_Forma_Pagamento.Active() || Q_Forma_Pagamento.IsEmpty()) return;
    // The deletion is sent at once and does not wait for the order's save. If the database refuses
    // it, CancelUpdates brings the row back to the grid, and the error still reaches the caller.
    Q_Forma_Pagamento.Delete();
    try {
        Q_Forma_Pagamento.ApplyUpdates();
        Q_Forma_Pagamento.CommitUpdates();
    } catch (...) {
        Q_Forma_Pagamento.CancelUpdates();
        throw;
    }
}

// The key is taken when the row is created, not when it is posted, because the percentage check in
// BeforePost needs it to leave this row out of the sum. A row that is given up still uses up its
// sequence number.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterInsert(db::DataSet& ds) {
    const bool antes = v_aplicando_pagamento;
    v_aplicando_pagamento = true;
    ds["ID_FORMA_PAGAMEN_ORDEM_COMPRA"].setAsFloat(ProximaSequencia("orbek_pec.SQ_FORMA_PAGAMENTO_COMPRA"));
    ds["ID_ORDEM_COMPRA_GADO"].setAsFloat(valor("Número Ordem Compra"));
    ds["VALOR_PARCELA"].setAsFloat(0);
    ds["CAIXA_DISPONIVEL"].setAsFloat(0);
    v_aplicando_pagamento = antes;
}

// Fills the row from the register of payment forms, both for a typed code and for one chosen in
// the search. The flag is up throughout, so a new due date does not trigger the recalculation;
// that is left to the caller, to leaving the column or to the post.
void TF_OrdemCompraDetalhe::AplicaFormaPagamento(const db::Value& Codigo) {
    db::Query f;
    f.SQL().Add("select codigo_forma_pagamento, descricao, dias, tipo from orbek_mat.forma_pagamento");
    f.SQL().Add(" where codigo_forma_pagamento = :CODIGO::double precision");
    f.ParamByName("CODIGO").setValue(Codigo);
    f.Open();
    db::Query& q = Q_Forma_Pagamento;
    // The search button can be used on a row that is only being viewed, so the row is put in edit
    // before its fields are written.
    if (!emEdicaoPagamento(q)) q.Edit();
    // Has to be read before the register's days overwrite the field, otherwise the comparison
    // further down would find no change.
    const std::optional<double> diasAntes = opcional(q["DIAS"]);
    const bool antes = v_aplicando_pagamento;
    v_aplicando_pagamento = true;
    try {
        // A code not in the register leaves an empty form without days.
        const bool achou = !f.IsEmpty();
        poe(q["Código"], achou ? f["CODIGO_FORMA_PAGAMENTO"].value() : Codigo);
        poe(q["Descrição"], achou ? f["DESCRICAO"].value() : db::Value());
        const std::string tipo = achou ? f["TIPO"].asString() : std::string();
        poe(q["FORMA_PAGAMENTO"], tipo.empty() ? db::Value() : db::Value(tipo));
        poe(q["DIAS"], achou ? f["DIAS"].value() : db::Value());
        // A kind other than VI or PR leaves the description empty, and BeforePost then keeps
        // FORMA_PAGAMENTO as it was set here.
        poe(q["DESCRICAO_FORMA_PAGAMENTO"], tipo == "VI"   ? db::Value("A Vista")
                                            : tipo == "PR" ? db::Value("A Prazo")
                                                           : db::Value());
        const bool alcada = parametro("ATIVA_ALCADA_COMPRA") == 1;
        if (ui::GridColumn* c = grd_FormaPagamento->columnByField(QStringLiteral("Data"))) {
            c->readOnly = alcada;
            c->changed();
        }
        const std::optional<double> dias = opcional(q["DIAS"]);
        // The date is set again only if it is empty or the days changed, so a date typed by hand
        // survives a form with the same term. Going from 30 to 30 days keeps it; going from 30 to
        // 45, or to a code without days, replaces it.
        if (q["Data"].isNull() || dias != diasAntes) {
            const db::DateTime abate = MainTable ? (*MainTable)["Data Abate"].asDateTime() : db::DateTime();
            db::DateTime vencimento = VencimentoPrevisto(abate, dias.value_or(0));
            // With the authority on, the computed date goes through the business-day function of
            // the company whose cash is used. A null answer keeps the computed date.
            if (alcada) {
                Q_DiaUtil.Close();
                Q_DiaUtil.ParamByName("CODIGO_EMPRESA").setAsFloat(empresaCaixa(*this, valor("Empresa")));
                Q_DiaUtil.ParamByName("DATA").setAsDateTime(vencimento);
                Q_DiaUtil.Open();
                if (!Q_DiaUtil["DATA"].isNull()) vencimento = Q_DiaUtil["DATA"].asDateTime();
                Q_DiaUtil.Close();
            }
            q["Data"].setAsDateTime(vencimento);
        }
    } catch (...) {
        v_aplicando_pagamento = antes;
        throw;
    }
    v_aplicando_pagamento = antes;
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoCodigoButtonClick(QObject*) {
    // The filter applies only when both purchase parameters have these values and a positive term
    // was negotiated. Forms without days drop out too, because a null never satisfies the
    // comparison. BeforePost passes the same three values to VerificaPrazoNegociado, which covers
    // codes typed without the search.
    std::string sql =
        "select codigo_forma_pagamento \"Código\", descricao \"Descrição\", data \"Data\", dias \"Dias\", "
        "tipo \"Tipo\" from orbek_mat.forma_pagamento";
    ParametrosPesquisa parametros;
    if (parametroCompra("VALIDAR_COTA_OC") == 2 && parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 &&
        valor("DIAS_PRAZO_NEGOCIADO") > 0) {
        sql += " where dias >= :DIAS_PRAZO_NEGOCIADO::double precision";
        parametros.push_back({"DIAS_PRAZO_NEGOCIADO", db::Value(valor("DIAS_PRAZO_NEGOCIADO"))});
    }
    sql += " order by descricao";
    const db::Value escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, {}, parametros);
    if (escolhido.isNullOrEmpty()) return;
    AplicaFormaPagamento(escolhido);
    // Needed because AplicaFormaPagamento may just have moved the due date with the field events
    // held back, and the cash depends on that date.
    AtualizaParcela();
}

// Turns a species code into the sequence number that is stored. An unknown code sets the number to
// 0 and clears the code before the refusal, so the rejected text does not remain in the row and
// BeforePost still finds the species missing.
void TF_OrdemCompraDetalhe::AplicaEspecie(const std::string& CodigoEspecie) {
    db::Query& q = Q_Forma_Pagamento;
    db::Query e;
    e.SQL().Add("select sequencial_especie_titulo, codigo_especie from orbek_fin.especie_titulo");
    e.SQL().Add(" where codigo_especie = :CODIGO_ESPECIE::varchar");
    e.ParamByName("CODIGO_ESPECIE").setAsString(CodigoEspecie);
    e.Open();
    if (!emEdicaoPagamento(q)) q.Edit();
    const bool antes = v_aplicando_pagamento;
    v_aplicando_pagamento = true;
    try {
        if (!e.IsEmpty()) {
            poe(q["SEQUENCIAL_ESPECIE_TITULO"], e["SEQUENCIAL_ESPECIE_TITULO"].value());
            poe(q["ESPECIE_TITULO"], e["CODIGO_ESPECIE"].value());
        } else {
            poe(q["SEQUENCIAL_ESPECIE_TITULO"], db::Value(0.0));
            q["ESPECIE_TITULO"].clear();
        }
    } catch (...) {
        v_aplicando_pagamento = antes;
        throw;
    }
    v_aplicando_pagamento = antes;
    // Tested after the flag is back to its earlier value, since the refusal leaves by Abort(). It
    // also catches a register row whose own number is null or 0.
    if (q["SEQUENCIAL_ESPECIE_TITULO"].isNull() || q["SEQUENCIAL_ESPECIE_TITULO"].asFloat() == 0)
        recusaPagamento("Atenção, Espécie é um campo necessário");
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoEspecieButtonClick(QObject*) {
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select sequencial_especie_titulo \"Sequência\", codigo_especie \"Código\", descricao \"Descrição\" "
        "from orbek_fin.especie_titulo order by codigo_especie",
        2, 1, 1, pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    // AplicaEspecie searches by codigo_especie, so the value handed over must be the code and not
    // the sequence number.
    AplicaEspecie(escolhido.toString());
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoFocusedItemChanged(QObject*) {
    if (Q_Forma_Pagamento.Active() && !Q_Forma_Pagamento.IsEmpty())
        v_percentual_anterior = Q_Forma_Pagamento["Percentual"].isNull() ? 0 : Q_Forma_Pagamento["Percentual"].asFloat();
}

// The checks run in a fixed order and the first failure stops the post. Most refusals leave the
// row in edit for correction; the billed batch also cancels the edit. The recalculation comes
// last, once dates and percentage are accepted.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost(db::DataSet& ds) {
    // 1. The screen's own write of the order's situation passes unchecked.
    if (v_atualizando_situacao) return;
    // 2. A billed batch locks the terms.
    if (id_lote_abate != 0) {
        Q_Consulta_Acerto.Close();
        Q_Consulta_Acerto.ParamByName("ID_LOTE_ABATE").setAsFloat(id_lote_abate);
        Q_Consulta_Acerto.Open();
        const bool faturada = !Q_Consulta_Acerto.IsEmpty();
        Q_Consulta_Acerto.Close();
        if (faturada) {
            ui::warning(QString::fromUtf8("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
            ds.Cancel();
            Abort();
        }
    }
    // A row with neither code nor percentage is dropped after the post: nothing to check.
    if (ds["Código"].isNull() && ds["Percentual"].isNull()) return;
    // 3. Percentages: the order's other stored instalments plus this one reach at most 100 (the
    // row's own stored percentage is left out by its key, whatever the grid's focus did).
    if (!ds["Código"].isNull()) {
        // The sum is read from the database, which works because an instalment is stored when it
        // is posted. With stored rows of 60 and 40, changing the 40 to 35 gives 60 for the others,
        // so 95 is what counts against the limit. A row with a percentage but no code skips this
        // step.
        Q_Porcentagem.Close();
        Q_Porcentagem.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(valor("Número Ordem Compra"));
        Q_Porcentagem.ParamByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").setAsFloat(ds["ID_FORMA_PAGAMEN_ORDEM_COMPRA"].asFloat());
        Q_Porcentagem.Open();
        const double outros = Q_Porcentagem["Total"].asFloat();
        Q_Porcentagem.Close();
        if (const auto msg = VerificaPercentual(opcional(ds["Percentual"]), outros, 0, true)) recusaPagamento(*msg);
    }
    // 4. The kind from its description.
    const std::string descricao = ds["DESCRICAO_FORMA_PAGAMENTO"].asString();
    // Must come before step 7, which chooses the accounting code by FORMA_PAGAMENTO. Another
    // description leaves the field untouched.
    if (descricao == "A Vista") ds["FORMA_PAGAMENTO"].setAsString("VI");
    else if (descricao == "A Prazo") ds["FORMA_PAGAMENTO"].setAsString("PR");
    // 5. Not before the slaughter.
    if (!ds["Data"].isNull() && MainTable && !(*MainTable)["Data Abate"].isNull() &&
        ds["Data"].asDateTime().date() < (*MainTable)["Data Abate"].asDateTime().date())
        recusaPagamento("A Data do Pagamento não pode ser menor do que a Data do Abate !");
    // 6. A species.
    if (ds["ESPECIE_TITULO"].isNull()) recusaPagamento("Informe a espécie corretamente !");
    // 7. Minimum days of the instalment's accounting code.
    const double dias = ds["DIAS"].isNull() ? 0 : ds["DIAS"].asFloat();
    // While this stays empty the minimum-days check is skipped. That happens for a transfer when
    // the parameters query is closed, empty or lacks the field, and for other purchases when the
    // setting has no value.
    db::Value conta;
    if (valor("COMPRA_TRANSFERENCIA") == 1) {
        if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
            if (db::Field* f = Q_Parametros.FindField("EMPENHO_TRANSFERENCIA")) conta = f->value();
    } else {
        // Anything other than VI, including an empty kind, uses the setting for payment on term.
        conta = LeConfiguracao(ds["FORMA_PAGAMENTO"].asString() == "VI" ? "EMPENHO_A_VISTA" : "EMPENHO_A_PRAZO");
    }
    if (!conta.isNullOrEmpty()) {
        db::Query q;
        // Two scalar subqueries, so one row comes back even when neither setting exists. The
        // missing ones are null, and opcional passes them on as absent, not as a minimum of 0
        // days.
        q.SQL().Add("select (select dias_minimo_vencimento from orbek_fin.parametros");
        q.SQL().Add("         where codigo_empresa = :EMPRESA::double precision) as dias_padrao,");
        q.SQL().Add("       (select dias_minimo_vencimento from orbek_fin.parametros_empenho");
        q.SQL().Add("         where codigo_empresa = :EMPRESA::double precision");
        q.SQL().Add("           and codigo_empenho = :CONTA::varchar) as dias_conta");
        q.SQL().Add("  from dual");
        q.ParamByName("EMPRESA").setAsFloat(valor("Empresa"));
        q.ParamByName("CONTA").setAsString(conta.toString());
        q.Open();
        if (const auto msg = VerificaDiasMinimos(opcional(q["DIAS_PADRAO"]), opcional(q["DIAS_CONTA"]),
                                                 conta.toString(), dias)) {
            ui::error(u(*msg), Caption());
            Abort();
        }
    }
    // 8. The negotiated minimum term.
    if (const auto msg = VerificaPrazoNegociado(parametroCompra("VALIDAR_COTA_OC"),
                                                parametroCompra("INFORMAR_PRECO_TABELA_OC"),
                                                valor("DIAS_PRAZO_NEGOCIADO"), dias))
        recusaPagamento(*msg);
    // 9. Value, cash and status as stored.
    AtualizaParcela();
}

// Stores the row just checked by BeforePost, or drops it when it has neither code nor percentage.
// The final opening brings back the order by due date and the columns the select computes.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost(db::DataSet& ds) {
    db::Query& q = Q_Forma_Pagamento;
    if (ds["Código"].isNull() && ds["Percentual"].isNull()) {
        // A row without code and percentage is dropped (every other row was written when posted).
        q.CancelUpdates();
    } else {
        try {
            // ApplyUpdates sends the change and CommitUpdates then clears it from the cache, so it
            // is not sent a second time with the next post.
            q.ApplyUpdates();
            q.CommitUpdates();
        } catch (...) {
            // The database keeps the stored rows; the grid shows them again.
            q.CancelUpdates();
            AbreFormaPagamento();
            throw;
        }
    }
    AbreFormaPagamento();
}

} // namespace orbek
