/*
 * Prints promissory notes for a settlement's payment lines in situation "R", through two modal
 * forms that share one base. An opener creates the form and shows it; FormShow then counts the
 * settlement's lines and sets the default issuer, and the print button loads the lines and hands
 * the finished document to Saida. The base owns this flow, while each derived form supplies the
 * SQL text of Q_AcertoFormaPagamento and says through Acerto() and EmpresaImpressao() what to
 * print. Both statements must therefore keep the parameter id_acerto, which the base fills in by
 * name.
 */
#include "settlement/impressoes_promissoria.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_rfaturamento_entrada.h"

namespace orbek {

// Each opener stores the form it has just created here and goes on working through this reference.
ui::FormRef<TF_RCalculoFaturamentoEntrada> F_RCalculoFaturamentoEntrada;
ui::FormRef<TF_RFaturamentoEntradaSituacao> F_RFaturamentoEntradaSituacao;

// Nothing here may call Acerto() or EmpresaImpressao(): they are pure virtual until the derived
// object exists, so the queries only get their texts in the constructors and their parameter
// values in FormShow or on the click.
TF_RPromissoriaAcertoBase::TF_RPromissoriaAcertoBase(QWidget* Owner) : TCF_RFaturamentoEntrada(Owner) {
    LimpaEmitenteInvalido = false;
    // The first option stays the chosen one, as the other two are disabled just below.
    RadioButton1->setChecked(true);
    RadioButton2->setEnabled(false);
    RadioButton3->setEnabled(false);
    formLayout()->addStretch(1);
    Q_ContaFormaPagamento.setName("Q_ContaFormaPagamento");
    // Counts the settlement's lines without looking at situacao_pagamento, so the figure can
    // exceed the notes printed: with five lines of which two are in "R", it gives 5 and the print
    // has two.
    Q_ContaFormaPagamento.SQL().setText(
        "select count(*) as quantidade from orbek_pec.acerto_forma_pagamento where id_acerto = :id_acerto::double precision");
}

void TF_RPromissoriaAcertoBase::FormShow(QObject* Sender) {
    TCF_RFaturamentoEntrada::FormShow(Sender);
    // Closed before the parameter changes, so that Open runs the count for the settlement of this
    // showing and not for an earlier one.
    Q_ContaFormaPagamento.Close();
    Q_ContaFormaPagamento.ParamByName("id_acerto").setAsFloat(Acerto());
    Q_ContaFormaPagamento.Open();
    AbreTipoEntidade();
    gbEmitente->setVisible(true);
    EmitenteDefault();
}

void TF_RPromissoriaAcertoBase::B_ImprimeClick(QObject* Sender) {
    // The issuer is obtained before the output is confirmed, and a false ConfirmaSaida ends the
    // click before the company and the lines are read.
    const EmitenteDocumento emitente = EmitenteConferido();
    if (!ConfirmaSaida(Sender)) return;
    const EmpresaDocumento empresa = EmpresaDoDocumento(EmpresaImpressao());
    // Read again on each click, so a second print picks up lines whose situation changed while the
    // form stayed open.
    Q_AcertoFormaPagamento.Close();
    Q_AcertoFormaPagamento.ParamByName("id_acerto").setAsFloat(Acerto());
    Q_AcertoFormaPagamento.Open();
    std::vector<LinhaDocumento> linhas;
    for (Q_AcertoFormaPagamento.First(); !Q_AcertoFormaPagamento.Eof(); Q_AcertoFormaPagamento.Next())
        linhas.push_back(LinhaDocumentoDaConsulta(Q_AcertoFormaPagamento, false));
    // The other settlement's layout prints no payee document.
    const bool comDocumento = dynamic_cast<TF_RCalculoFaturamentoEntrada*>(this) != nullptr;
    // The place is the city followed by a comma and a space, ready for what comes after it. A
    // settlement without "R" lines still gets here, with an empty list.
    Saida(Sender, PromissoriasAcerto(empresa, linhas, emitente, empresa.Cidade + ", ", comDocumento));
}

TF_RCalculoFaturamentoEntrada::TF_RCalculoFaturamentoEntrada(QWidget* Owner) : TF_RPromissoriaAcertoBase(Owner) {
    setObjectName(QStringLiteral("F_RCalculoFaturamentoEntrada"));
    // The lines of the settlement's note (its link not a complement note), issued today.
    Q_AcertoFormaPagamento.setName("Q_AcertoFormaPagamento");
    // kLinhasNotaAcerto stands between the select list and the where clause, so it has to provide
    // the aliases used on both sides of it: afp, a, e, pr and n. The payee's document is the
    // property's CNPJ, or the entity's cpf_cnpj when that CNPJ is null or empty.
    Q_AcertoFormaPagamento.SQL().setText(
        "select /*PRG# 3416*/ afp.id_acerto_forma_pagamento, afp.data as \"DATA_VENCIMENTO\",\n"
        "       to_char(afp.data, 'DD') as \"Dia\", afp.valor as \"VALOR\", afp.sequencial_titulo_pagar as \"SEQUENCIAL_TITULO_PAGAR\",\n"
        "       e.nome as \"NOME\", pr.rg_inscricao as \"RG_INSCRICAO\", pr.uf as \"UF\", pr.cidade as \"CIDADE\",\n"
        "       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as \"ENDERECO\",\n"
        "       coalesce(nullif(pr.cnpj_propriedade, ''), e.cpf_cnpj) as \"CPF_CNPJ\",\n"
        "       n.sequencial_nota_entrada as \"SEQUENCIAL_NOTA_ENTRADA\", n.nota_entrada as \"NOTA_ENTRADA\",\n"
        "       n.valor_total as \"VALOR NOTA ENTRADA\", n.data_emissao as \"EMISSAO NOTA ENTRADA\",\n"
        "       (select sum(ie.quantidade) from orbek_pec.item_especie_nota ie\n"
        "         where ie.sequencial_nota_entrada = n.sequencial_nota_entrada) as \"CABECAS\",\n"
        "       localtimestamp(0) as \"DATA_EMISSAO_TITULO\"\n" +
        std::string(kLinhasNotaAcerto) +
        " where afp.id_acerto = :id_acerto::double precision and afp.situacao_pagamento = 'R'\n"
        "   and exists (select 1 from orbek_pec.acerto_nota_fiscal anf where anf.id_acerto = a.id_acerto\n"
        "                  and anf.sequencial_nota_entrada = n.sequencial_nota_entrada and anf.tipo_nota <> 'C')\n"
        " order by afp.id_acerto_forma_pagamento desc");
}

// Looks at the detail screen at each call, so the count and the print both follow its current
// record. The tests go from the form to the open query to its rows, since each one relies on the
// one before; 0 stands for no settlement.
double TF_RCalculoFaturamentoEntrada::Acerto() const {
    if (!F_FaturamentoDetalhe || !F_FaturamentoDetalhe->Q_Acerto.Active() || F_FaturamentoDetalhe->Q_Acerto.IsEmpty())
        return 0;
    return F_FaturamentoDetalhe->Q_Acerto.FieldByName("ID_ACERTO").asFloat();
}

double TF_RCalculoFaturamentoEntrada::EmpresaImpressao() const { return EmpresaAtual().toDouble(); }

TF_RFaturamentoEntradaSituacao::TF_RFaturamentoEntradaSituacao(QWidget* Owner) : TF_RPromissoriaAcertoBase(Owner) {
    setObjectName(QStringLiteral("F_RFaturamentoEntradaSituacao"));
    // With the base's two disabled buttons this leaves all three fixed, the first one checked.
    RadioButton1->setEnabled(false);
    // The lines of the other settlement, for the order's owner; the heads are the carcass weighings
    // of the order's slaughter lots.
    Q_AcertoFormaPagamento.setName("Q_AcertoFormaPagamento");
    // Owner and property come through left joins, so a line is still printed when either is
    // missing, with those columns null. Unlike the other form's statement, UF and CPF_CNPJ are
    // taken from the entity and not from the property.
    Q_AcertoFormaPagamento.SQL().setText(
        "select /*PRG# 3424*/ o.id_ordem_compra_gado as \"ID_ORDEM_COMPRA_GADO\",\n"
        "       afp.id_acerto_forma_pagamento as \"ID_ACERTO_FORMA_PAGAMENTO\", afp.id_acerto as \"ID_ACERTO\",\n"
        "       to_char(afp.data, 'DD/MM/YYYY') as \"DATA\", afp.data as \"DATA_VENCIMENTO\", to_char(afp.data, 'DD') as \"Dia\",\n"
        "       afp.valor as \"VALOR\", afp.sequencial_titulo_pagar as \"SEQUENCIAL_TITULO_PAGAR\",\n"
        "       e.nome as \"NOME\", pr.rg_inscricao as \"RG_INSCRICAO\", e.uf as \"UF\", pr.cidade as \"CIDADE\",\n"
        "       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as \"ENDERECO\", e.cpf_cnpj as \"CPF_CNPJ\",\n"
        "       a.sequencial_nota_entrada as \"SEQUENCIAL_NOTA_ENTRADA\", a.valor_liquido as \"VALOR_LIQUIDO\",\n"
        "       localtimestamp(0) as \"DATA_EMISSAO_TITULO\",\n"
        "       (select count(*) from orbek_pec.carcaca_pesagem cp\n"
        "          join orbek_pec.lote_abate la on la.id_lote_abate = cp.id_lote_abate\n"
        "         where la.id_ordem_compra_gado = o.id_ordem_compra_gado) as \"CABECAS\"\n"
        "  from orbek_pec.acerto_forma_pagamento afp\n"
        "  join orbek_pec.acerto a on a.id_acerto = afp.id_acerto\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
        "  left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario\n"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
        " where afp.id_acerto = :id_acerto::double precision and afp.situacao_pagamento like 'R'\n"
        " order by afp.id_acerto_forma_pagamento desc");
}

// Asks the settlement list for its chosen company; without that screen the number is 0.
double TF_RFaturamentoEntradaSituacao::EmpresaImpressao() const {
    return F_FaturamentoEntrada ? F_FaturamentoEntrada->EmpresaEscolhida() : 0;
}

void AbreRCalculoFaturamentoEntrada(QWidget* Owner) {
    F_RCalculoFaturamentoEntrada = ui::create<TF_RCalculoFaturamentoEntrada>(Owner);
    MostraImpressaoModal(F_RCalculoFaturamentoEntrada);
}

void AbreRFaturamentoEntradaSituacao(QWidget* Owner, double IdAcerto) {
    F_RFaturamentoEntradaSituacao = ui::create<TF_RFaturamentoEntradaSituacao>(Owner);
    // Must be set before the form is shown, because FormShow already reads it through Acerto();
    // left at its initial 0, the count would run for settlement 0.
    F_RFaturamentoEntradaSituacao->IdAcerto = IdAcerto;
    MostraImpressaoModal(F_RFaturamentoEntradaSituacao);
}

} // namespace orbek
