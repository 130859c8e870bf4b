// The lots tab of the items screen: adding a slaughtered lot to the settlement (and the
// recalculation after a removal), removing one, and the early-slaughter incentive. Each addition and
// each removal runs in one transaction (a savepoint when the caller holds one): a failure leaves
// the settlement, its lots, its entry note and its titles as they were.
#include "settlement/u_item_faturamento_detalhe.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/calculo_acerto.h"
#include "settlement/consulta_acerto.h"
#include "settlement/faturamento_detalhe_regras.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/transacao_acerto.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_entrada_atalhos.h"

#include <exception>
#include <string>

namespace orbek {

namespace {

using ui::u;

// Prefix only: the text of the caught exception is appended when SpeedButton4Click turns an
// unexpected failure into a Refusal.
const char* const kMsgErroGerarAcerto =
    "Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: ";
const char* const kMsgAdiantamentosLancados =
    "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.";
const char* const kMsgDevolucoesLancadas =
    "Operação não Permitida!\rPara Prosseguir Exclua as Devoluções Lançadas neste Acerto.";
const char* const kMsgNotasPJ =
    "Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas relacionadas no grupo NF PJ / NFe.";

// A query that is not open counts as having no rows, so callers can test it before they read a
// field.
bool linhasLotes(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

// Rethrowing is the way to reach the text of a captured exception. One that does not derive from
// std::exception has no what(), so it gets the fixed text.
std::string mensagemErro(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "erro desconhecido";
    }
}

} // namespace

// Clears the totals held in memory, not the header fields. calculaLote assigns every one of them
// again, so the zeros last only when no calculation completes afterwards.
void TF_ItemFaturamentoDetalhe::zeraTotais() {
    despesas_acessorias = subtotal = desconto = adiantamento = subtotal_nota = total_liquido = valor_bruto =
        aliquota_funrural = bonus_fidelidade = bonus_qualidade = perc_bonus_fidelidade = perc_bonus_qualidade = 0;
}

// True means the lot change must stop. The notes are reopened only when the list is closed or
// empty, so an empty list loaded earlier is read once more before the change is let through.
bool TF_ItemFaturamentoDetalhe::recusaNotasPessoaJuridica() {
    if (acerto().FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() != 1) return false;
    if (!linhasLotes(Q_AcertoNotaFiscal)) ReabreNotas(db::Value());
    if (!linhasLotes(Q_AcertoNotaFiscal)) return false;
    ui::warning(u(kMsgNotasPJ), u("Atenção"));
    return true;
}

// Reads the advances again on each call, so the answer does not rest on what the tab last showed.
// It only warns and returns true; the callers do the Abort.
bool TF_ItemFaturamentoDetalhe::recusaAdiantamentos(const db::Value& NotaEntrada) {
    reabre(Q_AdiantamentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", NotaEntrada);
    if (Q_AdiantamentosNotaEntrada.IsEmpty()) return false;
    PageControl1->setActivePage(TabSheet2);
    ui::warning(u(kMsgAdiantamentosLancados), u("Atenção"));
    return true;
}

// Returns the lot to add, or 0 when there is none. While inserting, if the order has exactly one
// available lot for the property and CheckBox1 is clear, that lot is taken without opening the
// search; with two available lots the user has to choose.
double TF_ItemFaturamentoDetalhe::escolheLote() {
    TF_FaturamentoDetalhe* r = Registro();
    db::Query& a = acerto();
    const double propriedade = a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    if (inserindo() && LotesDisponiveis(ordem(), propriedade).size() == 1 && !(r && r->CheckBox1->isChecked()))
        return LotesDisponiveis(ordem(), propriedade).front();
    if (NotaPJ.Complemento) {
        // The first missing item wins, in the order number, species, series: with the number
        // filled and the other two empty, only the species is reported. Abort ends the whole
        // click, unlike the return of 0 further down.
        const char* falta = NotaPJ.NumeroComplemento.empty()    ? "O número da nota fiscal de complemento precisa ser informado!"
                            : NotaPJ.EspecieComplemento.empty() ? "A espécie da nota fiscal de complemento precisa ser informada!"
                            : NotaPJ.SerieComplemento.empty()   ? "A série da nota fiscal de complemento precisa ser informada!"
                                                                : nullptr;
        if (falta) {
            ui::information(u(falta));
            Abort();
        }
    }
    // An empty look-up says nothing by itself: the reason is told instead.
    if (const std::string motivo = MotivoSemLoteAcerto(ordem()); !motivo.empty()) {
        ui::information(u(motivo));
        return 0;
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    ParametrosPesquisa parametros{{"ORDEM", db::Value(ordem())}};
    // A lot is offered when it is released for billing, has at least one weighed carcass and
    // belongs to no settlement that is still valid. A null cancelado reads as 0, so it blocks the
    // lot, while a lot whose settlements were all cancelled can be chosen again.
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select l.id_lote_abate as \"Lote\", l.data as \"Data Abate\","
        " substr(pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, r.id_propriedade_rural, l.id_lote_abate), 1, 20)"
        "   as \"Especie\","
        " sum(sum(i.quantidade)) over () as \"Quantidade\""
        "  from orbek_pec.lote_abate l"
        "  join orbek_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate"
        "  join orbek_pec.item_recebimento_gado i on i.id_item_recebimento_gado = c.id_item_recebimento_gado"
        "  join orbek_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado"
        "   and r.id_ordem_compra_gado = l.id_ordem_compra_gado"
        " where l.id_ordem_compra_gado = :ORDEM::double precision and l.data_liberacao_fat is not null"
        "   and exists (select 1 from orbek_pec.carcaca_pesagem cp where cp.id_lote_abate = l.id_lote_abate)"
        "   and not exists (select 1 from orbek_pec.acerto_lote al join orbek_pec.acerto ac on ac.id_acerto = al.id_acerto"
        "                    where al.id_lote_abate = l.id_lote_abate and nvl(ac.cancelado, 0) = 0)"
        " group by l.id_lote_abate, l.data, l.id_ordem_compra_gado, r.id_propriedade_rural",
        1, 1, 4, pgWordSearch, {}, parametros);
    // Leaving the search without a choice gives 0, which SpeedButton4Click takes as nothing to
    // add.
    return escolhido.isNullOrEmpty() ? 0 : escolhido.toDouble();
}

// Runs inside the transaction opened by SpeedButton4Click and writes to several tables, so it
// should not be called outside one. After a removal, Lote is a lot that remains, or 0 when none
// does; with 0 the header is still recalculated and saved, but the lot steps are skipped.
void TF_ItemFaturamentoDetalhe::calculaLote(double Lote, bool Exclusao) {
    TF_FaturamentoDetalhe* r = Registro();
    db::Query& a = acerto();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    r->NumeroLote = Lote;

    // The Funrural rate of this run.
    leEntidade();
    // Gathers everything AliquotaFunruralAcerto needs to decide. situacao_acerto must still hold
    // the state from before this run, because it is set to "A" only after the header is saved.
    EscolhaAliquotaFunrural e;
    e.UtilizaAliquotaDesconto = db::NumeroOuZero(r->Q_Parametros, "UTILIZA_ALIQUOTA_DESCONTO");
    // The company rate is looked up only when the parameter asks for it; otherwise it goes in as
    // 0.
    e.AliquotaEmpresa = e.UtilizaAliquotaDesconto != 0 ? r->BuscaAliquotaFunrural() : 0;
    e.TipoEntidade = Q_Entidade.IsEmpty() ? std::string() : Q_Entidade.FieldByName("TIPO_ENTIDADE").asString();
    e.SituacaoAcerto = r->situacao_acerto;
    e.AliquotaGravada = a.FieldByName("ALIQUOTA_FUNRURAL").asFloat();
    e.Utiliza23 = F_FaturamentoEntradaAtalhos && F_FaturamentoEntradaAtalhos->CheckBox1->isChecked();
    e.AliquotaConfigurada = AliquotaFunruralConfigurada(empresa());
    e.FunruralLivre = NumeroConsultaAcerto("select nvl(funrural_livre, 0) from orbek_pec.ordem_compra_gado"
                                           " where id_ordem_compra_gado = :ORDEM::double precision",
                                           {{"ORDEM", db::Value(ordem())}});
    r->ValorCalculado = AliquotaFunruralAcerto(e);

    // The lot's incentive joins the settlement's when the lot is added; a recalculation after a
    // removal keeps the settlement's (its lots' incentives are in it already).
    if (!Exclusao) incentivo_ = QuatroCasas(incentivo_ + BuscaValorIncentivoPrecoce(empresa(), Lote, idAcerto));

    ParametrosCalculoAcerto p;
    p.IdLoteAbate = Lote;
    p.IdAcerto = idAcerto;
    p.IdOrdemCompraGado = ordem();
    p.CodigoEmpresa = empresa();
    p.AliquotaFunrural = r->ValorCalculado;
    // Situacao is 1 only when the stored integral is 1; null, 0 and the absence of a lot all give
    // 0. It is read before the update of integral further down, so the calculation sees the value
    // stored earlier.
    p.Situacao = Lote != 0 && NumeroConsultaAcerto("select nvl(integral, 0) from orbek_pec.lote_abate"
                                                   " where id_lote_abate = :LOTE::double precision",
                                                   {{"LOTE", db::Value(Lote)}}) == 1
                     ? 1
                     : 0;
    p.Despesa = r->desconto_pf;
    UFEstado = EstadoPropriedade(a.FieldByName("ID_PROPRIEDADE_RURAL").asFloat());
    p.UF = UFEstado;
    p.Adiantamento = r->adiantamento;
    p.AdiantamentoCompra = r->adiantamento_compra;
    // This is the running total of the settlement, not the lot's own share: with 10.50 in the
    // header and a lot worth 2.25, an addition passes 12.75 and a recalculation passes the
    // header's amount alone.
    p.ValorIncentivo = incentivo_;
    p.ProgramaBonus = db::NumeroOuZero(r->Q_Parametro, "PROGRAMA_BONUS") == 1;
    p.PessoaJuridica = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1;
    p.DeduzAdiantamento = deduz_adiantamento != 0;
    const ResultadoCalculoAcerto c = CalculaAcerto(p);

    // The results are kept in the form's members as well as copied to the header below, and they
    // replace whatever zeraTotais cleared.
    AliquotaIcmsCalculo = c.AliquotaIcms;
    valor_bruto = c.ValorBruto;
    subtotal_nota = c.SubtotalNota;
    subtotal = c.Subtotal;
    aliquota_funrural = c.AliquotaFunrural;
    desconto = c.Desconto;
    adiantamento = c.Adiantamento;
    despesas_acessorias = c.DespesasAcessorias;
    total_liquido = c.TotalLiquido;
    bonus_fidelidade = c.BonusFidelidade;
    bonus_qualidade = c.BonusQualidade;
    perc_bonus_fidelidade = c.PercBonusFidelidade;
    perc_bonus_qualidade = c.PercBonusQualidade;

    // A pending occurrence row is saved first: its saving reloads the header, so the calculation is
    // copied into the header afterwards and the header's after-post step never reloads it mid-run.
    if (Q_OcorrenciaAcerto.Active() &&
        (Q_OcorrenciaAcerto.State() == db::DataSetState::Insert || Q_OcorrenciaAcerto.State() == db::DataSetState::Edit))
        Q_OcorrenciaAcerto.Post();
    // Edit is called only from Browse, so a header already being inserted or edited keeps its
    // pending values.
    if (a.State() == db::DataSetState::Browse) a.Edit();
    // Left without a value when the deduction is switched off, which keeps "no FUNDEPEC" distinct
    // from a rate of 0.
    std::optional<double> fundepec;
    if (db::NumeroOuZero(r->Q_Parametros, "DESCONTAR_FUNDEPEC") == 1)
        fundepec = db::NumeroOuZero(r->Q_Parametros, "ALIQUOTA_FUNDEPEC");
    CopiaCalculoAcerto(a, c, r->desconto_pf, r->adiantamento_compra, fundepec);
    r->conta_lotes += 1;

    // The header is saved (its after-post step follows), then the category, the lot's situation,
    // the lot row and the incentive item.
    r->gerando_acerto = true;
    // The order matters: Post closes the row being edited, ApplyUpdates sends it to the database
    // and CommitUpdates then clears the cached changes. The lot row inserted below refers to this
    // settlement, so the header goes first.
    a.Post();
    a.ApplyUpdates();
    a.CommitUpdates();
    r->ProcessaNotaEntradaAcerto();
    r->situacao_acerto = "A";
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // Written straight to the table once the header is saved; an empty category box stores null.
    banco.execute("update orbek_pec.acerto set sequencial_categoria_entrada = $1 where id_acerto = $2",
                  {r->edtCategoriaEntrada->Value() ? db::Value(*r->edtCategoriaEntrada->Value()) : db::Value(),
                   db::Value(idAcerto)});
    if (Lote != 0) {
        banco.execute("update orbek_pec.lote_abate set integral = $1 where id_lote_abate = $2",
                      {db::Value(LoteIntegral(Lote)), db::Value(Lote)});
        // After a removal the lot passed in is already linked to the settlement, so inserting here
        // would link it twice.
        if (!Exclusao) {
            banco.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                          " values (nextval('orbek_pec.sq_acerto_lote'), $1, $2)",
                          {db::Value(idAcerto), db::Value(Lote)});
            if (!r->CheckBox1->isChecked())
                // The note the after-post step wrote or found (the header row in memory may not know it yet).
                GeraItemPrecoce(empresa(), 0,
                                r->nota_entrada > 0 ? r->nota_entrada : a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(),
                                Lote, idAcerto);
        }
    }
    // Both sets of queries are reloaded because the statements above bypassed them. The reload can
    // move the cursor, so the settlement is located again by its key and put back in edit for the
    // steps that follow.
    AtivaQuery();
    r->AtivaQueryAcerto();
    r->Q_Acerto.Locate("ID_ACERTO", db::Value(idAcerto));
    if (!r->Q_Acerto.IsEmpty()) r->Q_Acerto.Edit();
}

// The transaction undoes the database side; this brings the datasets back in line with it. Pending
// edits are dropped before the reload so that none of the failed run's values can be posted later.
// An id of 0 skips the search for the row.
void TF_ItemFaturamentoDetalhe::desfazFalhaLotes(double IdAcerto) {
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    db::Query& a = r->Q_Acerto;
    if (a.Active() && a.State() != db::DataSetState::Browse) a.Cancel();
    if (a.Active()) a.CancelUpdates();
    r->AtivaQueryAcerto();
    if (IdAcerto != 0) a.Locate("ID_ACERTO", db::Value(IdAcerto));
    AtivaQuery();
}

// Serves two paths, told apart by r->exclusao. At 0 the user is adding a lot, chosen through
// escolheLote. At 1 SpeedButton6Click has just deleted a lot and calls this to recalculate what is
// left. The flag is put back to 0 on completion and on a failed calculation, so the next click
// adds.
void TF_ItemFaturamentoDetalhe::SpeedButton4Click(QObject*) {
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    if (AcertoJaEncerrado()) return;
    db::Query& a = acerto();
    const bool exclusao = r->exclusao == 1;
    const bool pj = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1;

    // Before refusing, it tries to link the producer's notes itself and reads the list again; only
    // a list still empty after that stops the addition. A recalculation after a removal does not
    // ask for notes.
    if (!pj && !exclusao) {
        reabre(Q_NotaFiscalProdutor, "ID_ACERTO", a.FieldByName("ID_ACERTO").value());
        if (Q_NotaFiscalProdutor.IsEmpty()) {
            VinculaNotasProdutor();
            reabre(Q_NotaFiscalProdutor, "ID_ACERTO", a.FieldByName("ID_ACERTO").value());
        }
        if (Q_NotaFiscalProdutor.IsEmpty()) {
            PageControl2->setActivePage(TabSheet6);
            ui::warning(u("Operação não permitida! \rInforme as notas ficais do produtor"), u("Atenção"));
            Abort();
        }
    }

    // An entry note written meanwhile by another session: the record is reloaded first.
    if (a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull() && a.State() != db::DataSetState::Insert) {
        const double gravada = NumeroConsultaAcerto(
            "select sequencial_nota_entrada from orbek_pec.acerto where id_acerto = :ID_ACERTO::double precision",
            {{"ID_ACERTO", a.FieldByName("ID_ACERTO").value()}});
        if (gravada != 0) {
            // The key is kept before Cancel and the reload, since the current row may be another
            // one afterwards.
            const db::Value chave = a.FieldByName("ID_ACERTO").value();
            a.Cancel();
            r->AtivaQueryAcerto();
            a.Locate("ID_ACERTO", chave);
            a.Edit();
        }
    }
    // Still null after the reload check means no entry note exists yet. The "N" feeds the choice
    // of the Funrural rate in calculaLote.
    if (a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) r->situacao_acerto = "N";

    if (a.State() == db::DataSetState::Browse) a.Edit();
    // Restarted from the header on every click, so amounts from an earlier click never pile up. On
    // a removal, RetiraIncentivoPrecoce has already lowered the header. Null or negative counts as
    // 0.
    incentivo_ = a.FieldByName("VALOR_INCENTIVO").asFloat() > 0 ? QuatroCasas(a.FieldByName("VALOR_INCENTIVO").asFloat()) : 0;

    if (recusaNotasPessoaJuridica()) return;
    if (recusaAdiantamentos(a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value())) Abort();

    DBGrid1->setFocus();
    double lote = 0;
    if (exclusao) {
        // The lots were reloaded after the deletion, so the current row is one that remains. With
        // no rows the lot is 0, and the calculation below still runs because exclusao is set.
        lote = linhasLotes(Q_LotesAbatidos) ? Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat() : 0;
        zeraTotais();
    } else {
        if (!pj) {
            reabre(Q_NotaFiscalProdutor, "ID_ACERTO", a.FieldByName("ID_ACERTO").value());
            if (Q_NotaFiscalProdutor.IsEmpty()) {
                PageControl2->setActivePage(TabSheet6);
                ui::warning(u("Operação não permitida! \r Nota Fiscal do produtor não informada!"), u("Atenção"));
                Abort();
            }
        }
        r->gerando_acerto = true;
        lote = escolheLote();
    }
    // asFloat reads null as 0, so the isNull test keeps a lot whose integral was never filled in
    // from clearing the totals.
    if (linhasLotes(Q_LotesAbatidos) && Q_LotesAbatidos.FieldByName("INTEGRAL").asFloat() == 0 &&
        !Q_LotesAbatidos.FieldByName("INTEGRAL").isNull())
        zeraTotais();

    if (lote != 0 || exclusao) {
        const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
        // Refusal and SilentAbort go on unchanged, keeping their own message or their silence;
        // anything else becomes a Refusal carrying the original text. All three handlers reset the
        // flag and restore the datasets before leaving.
        try {
            EmTransacaoAcerto("adiciona_lote", [&] {
                calculaLote(lote, exclusao);
                // The funds share the transaction of an added lot, so a failure in them undoes the
                // lot too. On a removal, SpeedButton6Click undoes the funds itself.
                if (!exclusao) calculaFundosLotes();
            });
        } catch (const Refusal&) {
            r->exclusao = 0;
            desfazFalhaLotes(idAcerto);
            throw;
        } catch (const SilentAbort&) {
            r->exclusao = 0;
            desfazFalhaLotes(idAcerto);
            throw;
        } catch (...) {
            // The text is taken before desfazFalhaLotes runs its own queries.
            const std::string msg = mensagemErro(std::current_exception());
            r->exclusao = 0;
            desfazFalhaLotes(idAcerto);
            throw Refusal(kMsgErroGerarAcerto + msg);
        }
    }

    r->exclusao = 0;
    ReabreNotas(db::Value());
    B_CalcularTFSA->setEnabled(linhasLotes(Q_LotesAbatidos));
    // Nothing was chosen, so the block above did not run; the funds are still worked out for the
    // lots already in the settlement.
    if (!exclusao && lote == 0) calculaFundosLotes();
    // Fills in the default only where the field is null, so a choice already made stays. Without
    // the entry form, its open parameters or a default value, the field remains null. The change
    // is left in the edited row and is not posted here.
    if (acerto().Active() && !acerto().IsEmpty() && acerto().FieldByName("DEVOLUCAO_FINANCEIRA").isNull()) {
        TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
        const db::Value padrao = l && l->Q_ParametrosMateriais.Active() && !l->Q_ParametrosMateriais.IsEmpty()
                                     ? l->Q_ParametrosMateriais.FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT").value()
                                     : db::Value();
        if (!padrao.isNullOrEmpty()) {
            if (acerto().State() == db::DataSetState::Browse) acerto().Edit();
            acerto().FieldByName("DEVOLUCAO_FINANCEIRA").setValue(padrao);
        }
    }
    habilitaTxtTotais();
}

// The state funds of a settlement with lots whose "NF de Terceiros" box is clear.
void TF_ItemFaturamentoDetalhe::calculaFundosLotes() {
    // FUNDEPEC and FUNDEINFRA each need their parameter to be 1, whereas CalculaFundesa is called
    // without a parameter test at this level.
    TF_FaturamentoDetalhe* r = Registro();
    if (!r || r->CheckBox1->isChecked() || !linhasLotes(Q_LotesAbatidos)) return;
    if (db::NumeroOuZero(r->Q_Parametros, "DESCONTAR_FUNDEPEC") == 1) CalculaFundepec();
    if (db::NumeroOuZero(r->Q_Parametros, "DESCONTAR_FUNDEINFRA") == 1) CalculaFundeinfra();
    CalculaFundesa();
}

void TF_ItemFaturamentoDetalhe::AdicionaLote() { SpeedButton4Click(SpeedButton4); }

// All refusals come before the first write. The removal then sets exclusao to 1 and reuses
// SpeedButton4Click for the recalculation. That call opens its own EmTransacaoAcerto inside this
// one, so a failure there also undoes the deletion.
void TF_ItemFaturamentoDetalhe::SpeedButton6Click(QObject*) {
    TF_FaturamentoDetalhe* r = Registro();
    if (!r) return;
    if (AcertoJaEncerrado()) return;
    db::Query& a = acerto();
    if (recusaNotasPessoaJuridica()) return;
    if (recusaAdiantamentos(a.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value())) Abort();
    reabre(Q_Devolucao, "ID_ACERTO", a.FieldByName("ID_ACERTO").value());
    if (!Q_Devolucao.IsEmpty()) {
        PageControl1->setActivePage(TabSheet4);
        ui::warning(u(kMsgDevolucoesLancadas), u("Atenção"));
        Abort();
    }
    if (!linhasLotes(Q_LotesAbatidos)) return;
    HabilitaNotaPessoaJuridica(r->CheckBox1->isChecked());
    // Both keys are copied now because the reloads inside the transaction change the current rows.
    const double lote = Q_LotesAbatidos.FieldByName("ID_LOTE_ABATE").asFloat();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    r->gerando_acerto = true;
    r->exclusao = 1;
    try {
        EmTransacaoAcerto("exclui_lote", [&] {
            db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
            // Only a stored 0 is turned back to 1; null reads as 1 here and is left alone.
            banco.execute("update orbek_pec.lote_abate set integral = 1 where id_lote_abate = $1 and nvl(integral, 1) = 0",
                          {db::Value(lote)});
            // Must come before the recalculation, which takes its incentive from the header amount
            // lowered here.
            RetiraIncentivoPrecoce(lote);
            banco.execute("delete from orbek_pec.acerto_lote where id_acerto = $1 and id_lote_abate = $2",
                          {db::Value(idAcerto), db::Value(lote)});
            // Without this reload the removed lot could still be the current row, and
            // SpeedButton4Click would recalculate with it.
            AtivaQuery();
            SpeedButton4Click(SpeedButton4);
            // Occurrences go only with the last lot; while others remain they are kept. The query
            // is reopened next so that the screen matches the table.
            if (!linhasLotes(Q_LotesAbatidos))
                banco.execute("delete from orbek_pec.ocorrencia_acerto where id_acerto = $1", {db::Value(idAcerto)});
            reabre(Q_OcorrenciaAcerto, "ID_ACERTO", db::Value(idAcerto));
            DesfazFundepec();
            DesfazFundeinfra();
            DesfazFundesa();
        });
    } catch (...) {
        // The datasets are restored once more after the outer rollback, because the inner restore
        // ran while the deletion was still in place. The exception already has its wording and
        // goes on as it is.
        r->exclusao = 0;
        desfazFalhaLotes(idAcerto);
        throw;
    }
    const db::Query& ac = acerto();
    if (ac.Active() && !ac.IsEmpty()) {
        // What the notes issued so far leave uncovered, never below 0. A gross value of 1000 with
        // notes of 700 and returns of 50 gives 350; with notes of 1200 it would be -150, so 0 is
        // shown.
        const double complemento = ac.FieldByName("VALOR_BRUTO").asFloat() - r->TotalNotasPessoaJuridica(idAcerto) +
                                   r->ValorDevolucaoAcerto(idAcerto);
        NotaPJ.ValorComplemento = db::formatFloat(complemento < 0 ? 0 : complemento);
    }
    habilitaTxtTotais();
}

// ---- Early-slaughter incentive ----

double TF_ItemFaturamentoDetalhe::BuscaValorIncentivoPrecoce(double Empresa, double Lote, double Acerto) {
    // The orbek:: qualifier is essential: without it the name resolves to this method and the call
    // recurses endlessly.
    return orbek::BuscaValorIncentivoPrecoce(Empresa, Lote, Acerto);
}

void TF_ItemFaturamentoDetalhe::GeraItemPrecoce(double Empresa, int Complemento, double NotaEntrada, double Lote,
                                                double Acerto) {
    // Any missing key, including an entry note that does not exist yet, makes this a silent no-op,
    // as does a Complemento of 1.
    if (Empresa == 0 || Acerto == 0 || Lote == 0 || NotaEntrada == 0 || Complemento == 1) return;
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    // The item is created before the note's taxation is generated, so the second call runs with
    // the item in place.
    banco.execute("call pkg_acerto.gera_item_precoce($1, $2, $3, $4)",
                  {db::Value(Empresa), db::Value(Acerto), db::Value(NotaEntrada), db::Value(Lote)});
    banco.execute("call pkg_tributacao_entrada.gera_tributacao_faturamento($1, $2, 1)",
                  {db::Value(NotaEntrada), db::Value(Empresa)});
}

void TF_ItemFaturamentoDetalhe::RetiraIncentivoPrecoce(double Lote) {
    // The amount is read before incentivo_utilizado is reset, so it is the one in force until now.
    const double v = IncentivoLote(Lote);
    db::databaseByAlias(db::kDataBaseAlias)
        .execute("update orbek_pec.lote_abate set incentivo_utilizado = 0 where id_lote_abate = $1", {db::Value(Lote)});
    db::Query& a = acerto();
    // The lot's flag is cleared in any case; the header changes only when it is loaded and both
    // the lot's amount and its own are above zero.
    if (!a.Active() || a.IsEmpty() || v <= 0) return;
    const double atual = a.FieldByName("VALOR_INCENTIVO").asFloat();
    if (!(atual > 0)) return;
    if (a.State() == db::DataSetState::Browse) a.Edit();
    // Left unposted: the recalculation that follows in the removal reads this value and saves the
    // header.
    a.FieldByName("VALOR_INCENTIVO").setAsFloat(IncentivoRestante(atual, v));
}

} // namespace orbek
