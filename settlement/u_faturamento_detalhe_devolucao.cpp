// The settlement record's devolution notes: the record's state handed to the rules of
// nota_devolucao_regras, and the notes grid read again after every change.
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/nota_devolucao_regras.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

namespace orbek {

namespace {

// An empty edit gives a default DateTime instead of the control's date; a filled one passes on
// only year, month and day.
db::DateTime dataDev(const ui::DateEdit* e) {
    if (e->isEmpty()) return {};
    const QDate d = e->Date();
    return db::DateTime::fromDate(d.year(), d.month(), d.day());
}

} // namespace

// Gathers the state from three places: this record, the settlement list and the items screen. Each
// source is tested before it is read, so when a screen is not there or a query is closed or empty,
// the matching fields keep the defaults of ContextoDevolucao. The methods below build it anew on
// every call, so a changed row or date is picked up the next time.
ContextoDevolucao TF_FaturamentoDetalhe::ContextoNotasDevolucao() {
    ContextoDevolucao c;
    if (Q_Acerto.Active() && !Q_Acerto.IsEmpty()) c.IdAcerto = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    if (TF_FaturamentoEntrada* l = F_FaturamentoEntrada) {
        c.Empresa = l->EmpresaEscolhida();
        if (l->Q_Empresa.Active() && !l->Q_Empresa.IsEmpty()) c.UFEmpresa = l->Q_Empresa.FieldByName("UF").asString();
        if (l->MainTable.Active() && !l->MainTable.IsEmpty()) c.TipoFrete = l->MainTable.FieldByName("TIPO_FRETE").value();
    }
    c.DataEmissao = dataDev(cxDateEdit1);
    c.DataEntrada = dataDev(cxDateEdit2);
    c.UtilizaNfe = utiliza_nfe;
    c.TipoAmbiente = tipo_ambiente;
    c.MetodoPisCofins = vMetodoPisCofins;
    if (TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe) {
        c.NumeroNotaProdutor = i->NotaPJ.Numero;
        c.SerieNotaProdutor = i->NotaPJ.Serie;
    }
    return c;
}

void TF_FaturamentoDetalhe::GeraDevolucao() {
    const ContextoDevolucao c = ContextoNotasDevolucao();
    // The qualifier is needed: the member of the same name hides the namespace function that does
    // the work.
    orbek::GeraDevolucao(c);
    Q_ExibeNF.Close();
    Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(c.IdAcerto);
    Q_ExibeNF.Open();
}

bool TF_FaturamentoDetalhe::SomarQuantidadeDevolvidaNotaEntrada() {
    const ContextoDevolucao c = ContextoNotasDevolucao();
    return orbek::SomarQuantidadeDevolvidaNotaEntrada(c.Empresa, Q_Acerto.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat());
}

namespace {

// Runs a removal; an issued note's refusal is shown and the caller stops silently.
template <class F>
void removeDev(TF_FaturamentoDetalhe& r, F&& Passo) {
    // The key is read once, before the removal, so the deletion and the reload of the grid name
    // the same settlement.
    const double id = r.Q_Acerto.FieldByName("ID_ACERTO").asFloat();
    try {
        // Only a Refusal is caught here. Any other exception passes to the caller, and in both
        // cases the grid keeps the rows it had.
        Passo(id);
    } catch (const Refusal& e) {
        ui::showRefusal(e);
        Abort();
    }
    r.Q_ExibeNF.Close();
    r.Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(id);
    r.Q_ExibeNF.Open();
}

} // namespace

void TF_FaturamentoDetalhe::ExcluiNotaDevolucao() { removeDev(*this, [](double id) { orbek::ExcluiNotaDevolucao(id); }); }

void TF_FaturamentoDetalhe::ExcluiNotaDevolucaoSaida() {
    removeDev(*this, [](double id) { orbek::ExcluiNotaDevolucaoSaida(id); });
}

void TF_FaturamentoDetalhe::ExcluiNotaDevolucaoEntrada() {
    removeDev(*this, [](double id) { orbek::ExcluiNotaDevolucaoEntrada(id); });
}

void TF_FaturamentoDetalhe::BuscaDadosTributacaoDevolucao(double id_acerto, DadosTributacaoDevolucao& Dados) {
    orbek::BuscaDadosTributacaoDevolucao(id_acerto, Dados);
}

double TF_FaturamentoDetalhe::ValorDevolucaoAcerto(double id_acerto) { return orbek::ValorDevolucaoAcerto(id_acerto); }

bool TF_FaturamentoDetalhe::GeraNotaEntradaDevolucao() {
    const ContextoDevolucao c = ContextoNotasDevolucao();
    // The return lines are read with the id held in the context, so header data and lines belong
    // to the same settlement. Q_ExibeNF is not reopened here, unlike in GeraNotaSaidaDevolucao.
    return orbek::GeraNotaEntradaDevolucao(c, LeLinhasDevolucao(c.IdAcerto));
}

void TF_FaturamentoDetalhe::GeraNotaSaidaDevolucao() {
    const ContextoDevolucao c = ContextoNotasDevolucao();
    orbek::GeraNotaSaidaDevolucao(c, LeLinhasDevolucao(c.IdAcerto), false);
    Q_ExibeNF.Close();
    Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(c.IdAcerto);
    Q_ExibeNF.Open();
}

NumeroNotaSaida TF_FaturamentoDetalhe::ProximoNumeroNFSaida(double SequencialNotaSaida) {
    return orbek::ProximoNumeroNFSaida(ContextoNotasDevolucao(), SequencialNotaSaida);
}

} // namespace orbek
