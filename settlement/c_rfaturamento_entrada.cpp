/*
 * Builds the dialog that checks an issuer code and sends a generated document to the preview or
 * the printer. A code reaches NumEdit1Exit from typing, from the search or from the configured
 * default; that method alone sets emitenteOk_ to true and leaves the matching row open in
 * Q_Entidade. EmitenteConferido later reads that same open row, so the flag and the query must
 * stay in step. ConfirmaSaida has to come before Saida when printing, because Saida takes the
 * printer from the dialog that ConfirmaSaida runs.
 */
#include "settlement/c_rfaturamento_entrada.h"

#include "forms/u_pesquisa_global5.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

using ui::u;

TCF_RFaturamentoEntrada::TCF_RFaturamentoEntrada(QWidget* Owner) : TF_Print_Form5(Owner) {
    setCaption(QStringLiteral("Imprime Documentos Financeiros"));
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Documento"));
    auto* radios = new QVBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(QStringLiteral("Nota Promissória"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Nota Promissória Rural"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Recibo"), GroupBox1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) {
        radios->addWidget(b);
        // Qt emits clicked for a user's click but not for setChecked, so the initial choice above
        // never runs HabilitaBotao.
        connect(b, &QRadioButton::clicked, this, [this, b] { HabilitaBotao(b); });
    }
    gbEmitente = new ui::GroupBox(this, QStringLiteral("gbEmitente"), QStringLiteral("Emitente"));
    auto* linha = new QHBoxLayout(gbEmitente);
    NumEdit1 = new ui::NumberEdit(gbEmitente, QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    SpeedButton2 = new ui::SpeedButton(gbEmitente, QStringLiteral("SpeedButton2"), QStringLiteral("..."),
                                       QStringLiteral("Pesquisa Emitente"));
    Label2 = new ui::Label(gbEmitente, QStringLiteral("Label2"));
    linha->addWidget(NumEdit1);
    linha->addWidget(SpeedButton2);
    linha->addWidget(Label2, 1);
    formLayout()->addWidget(GroupBox1);
    formLayout()->addWidget(gbEmitente);
    NumEdit1->OnExit = ui::handler(this, &TCF_RFaturamentoEntrada::NumEdit1Exit);
    NumEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton2Click(SpeedButton2);
    };
    // An edit voids the earlier check: until NumEdit1Exit runs again, the row still open in
    // Q_Entidade may belong to the previous code.
    NumEdit1->OnChange = [this](QObject*) { emitenteOk_ = false; };
    SpeedButton2->OnClick = ui::handler(this, &TCF_RFaturamentoEntrada::SpeedButton2Click);

    Q_Tipo_Entidade.setName("Q_Tipo_Entidade");
    Q_Tipo_Entidade.SQL().Add("select /*PRG# 3416*/ id_tipo_entidade, codigo_tipo_entidade, descricao");
    Q_Tipo_Entidade.SQL().Add("  from orbek_ven.tipo_entidade where codigo_tipo_entidade = :codigo::double precision");
    Q_Entidade.setName("Q_Entidade");
    Q_Entidade.SQL().Add("select /*PRG# 3416*/ e.id_entidade, e.nome, e.cpf_cnpj,");
    Q_Entidade.SQL().Add("       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as endereco, e.tipo_entidade");
    Q_Entidade.SQL().Add("  from orbek_ven.entidade e where e.codigo_entidade = :codigo_entidade::double precision");
}

TCF_RFaturamentoEntrada::~TCF_RFaturamentoEntrada() = default;

// Preview shares the print path; ConfirmaSaida and Saida tell the two apart by comparing the
// sender with B_Visualiza.
void TCF_RFaturamentoEntrada::B_VisualizaClick(QObject*) { B_ImprimeClick(B_Visualiza); }

// Does nothing here; a derived form overrides it to react to the chosen document.
void TCF_RFaturamentoEntrada::HabilitaBotao(QObject*) {}

void TCF_RFaturamentoEntrada::AbreTipoEntidade() {
    Q_Tipo_Entidade.Close();
    Q_Tipo_Entidade.ParamByName("codigo").setAsFloat(7);
    Q_Tipo_Entidade.Open();
}

void TCF_RFaturamentoEntrada::NumEdit1Exit(QObject*) {
    // Cleared first, so each early return and a failing query leave the issuer unchecked.
    emitenteOk_ = false;
    const double codigo = NumEdit1->asFloat();
    // An empty or zero code just blanks the name, without a message. Q_Entidade may stay open, but
    // the cleared flag keeps its row from being used.
    if (codigo == 0) {
        Label2->setText({});
        return;
    }
    // The type row is loaded once and reused while the query stays active.
    if (!Q_Tipo_Entidade.Active()) AbreTipoEntidade();
    Q_Entidade.Close();
    Q_Entidade.ParamByName("codigo_entidade").setAsFloat(codigo);
    Q_Entidade.Open();
    bool valido = false;
    // Both rows are needed, since the relation is looked up by the id of each.
    if (!Q_Entidade.IsEmpty() && !Q_Tipo_Entidade.IsEmpty()) {
        db::Query r;
        r.SQL().Add("select 1 from orbek_ven.relacionamento_entidade");
        r.SQL().Add(" where id_entidade = :id_entidade::double precision and id_tipo_entidade = :id_tipo::double precision");
        r.ParamByName("id_entidade").setAsFloat(Q_Entidade["ID_ENTIDADE"].asFloat());
        r.ParamByName("id_tipo").setAsFloat(Q_Tipo_Entidade["ID_TIPO_ENTIDADE"].asFloat());
        r.Open();
        valido = !r.IsEmpty();
    }
    if (valido) {
        Label2->setText(u(Q_Entidade["NOME"].asString()));
        // Q_Entidade stays open on purpose: EmitenteConferido reads the name, tax number and
        // address from it.
        emitenteOk_ = true;
        return;
    }
    Q_Entidade.Close();
    ui::information(u("O Código selecionado não é um funcionário válido! "));
    if (LimpaEmitenteInvalido) NumEdit1->setValue(std::nullopt);
    NumEdit1->setFocus();
    Label2->setText({});
}

void TCF_RFaturamentoEntrada::SpeedButton2Click(QObject*) {
    if (!Q_Tipo_Entidade.Active()) AbreTipoEntidade();
    const db::Value tipo = Q_Tipo_Entidade.IsEmpty() ? db::Value() : Q_Tipo_Entidade["ID_TIPO_ENTIDADE"].value();
    // The search form is created on first use and kept in the global pointer for later searches.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select distinct e.codigo_entidade as \"Entidade\", e.nome as \"Nome\", e.cpf_cnpj as \"CPF_CNPJ\""
        "  from orbek_ven.entidade e join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
        " where r.id_tipo_entidade = :TIPO::double precision /* Clausula WHERE */ /* Clausula ORDER BY */",
        1, 2, 3, pgWordSearch, {}, {{"TIPO", tipo}});
    // A search that returns nothing leaves the current code and its check as they were.
    if (v.isNullOrEmpty()) return;
    NumEdit1->setValue(v.toDouble());
    // Setting the value is not leaving the field, so the check is called directly.
    NumEdit1Exit(NumEdit1);
}

void TCF_RFaturamentoEntrada::EmitenteDefault() {
    const db::Value padrao = LeConfiguracao("emitente_default");
    if (padrao.isNullOrEmpty() || padrao.toDouble() == 0) return;
    NumEdit1->setValue(padrao.toDouble());
    NumEdit1Exit(NumEdit1);
}

// Throws an informative refusal unless the last check succeeded and its row is still open.
EmitenteDocumento TCF_RFaturamentoEntrada::EmitenteConferido() const {
    if (!emitenteOk_ || !Q_Entidade.Active() || Q_Entidade.IsEmpty())
        throw Refusal("Informe o Emitente da Nota Promissória: um funcionário válido, pelo código ou pela pesquisa.",
                      Refusal::Kind::Information, "Atenção");
    EmitenteDocumento e;
    e.Nome = Q_Entidade["NOME"].asString();
    e.CpfCnpj = Q_Entidade["CPF_CNPJ"].asString();
    e.Endereco = Q_Entidade["ENDERECO"].asString();
    return e;
}

bool TCF_RFaturamentoEntrada::ConfirmaSaida(QObject* Sender) {
    // The short circuit keeps the print dialog from opening for a preview.
    return Sender == B_Visualiza || PrintDialog1->Execute();
}

void TCF_RFaturamentoEntrada::Saida(QObject* Sender, std::shared_ptr<const report::Document> Documento) {
    // Stored before any output, so the document can still be inspected if showing or printing it
    // fails.
    UltimoDocumento = Documento;
    if (Sender == B_Visualiza) {
        MostraPreview(this, Documento);
        return;
    }
    report::print(*Documento, PrintDialog1->printer());
}

// Takes over the form: it is freed on both paths, so the caller must not use the pointer
// afterwards. An error is rethrown unchanged after the release.
void MostraImpressaoModal(TCF_RFaturamentoEntrada* Impressao) {
    try {
        Impressao->ShowModal();
    } catch (...) {
        Impressao->Free();
        throw;
    }
    Impressao->Free();
}

} // namespace orbek
