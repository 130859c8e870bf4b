/*
 * Edits the favoured party's bank account for a purchase order directly on the row of the detail
 * screen's Q_AcertoContasBancarias, so dialog and detail screen share one pending record. The user
 * types the account or takes it from a lookup that merges registered accounts with the supplier
 * record's; both ways fill the same fields and refresh the bank's name through DBEdit3Exit. Saving
 * checks the account with the detail screen, then hands the row to GravaContaBancariaOrdem, while
 * closing cancels whatever is still in edit. The document's label and mask follow the person type.
 */
#include "purchasing/u_ordem_compra_conta_favorecido.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_adiantamento_regras.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QGridLayout>

namespace orbek {

namespace {

using ui::u;

// The lookup form is one global instance, created without an owner on first use and reused by
// later calls, so both searches here share it.
TF_PesquisaGlobal5& pesquisaContaFavorecido() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return *F_PesquisaGlobal5;
}

// The accounts lookup: the active registered accounts of the rancher, then the supplier record's
// account when the register lacks it (one line per active account of the rancher at that bank, or
// one without such an account), numbered in that order.
const char* const kSqlContasFavorecido =
    "select row_number() over (order by x.ordem, x.id_conta)::double precision as \"Seq\", x.\"Banco\", x.\"Descrição\","
    " x.\"Agência\", x.\"Dígito Agência\", x.\"Conta\", x.\"Dígito Conta\", x.\"Favorecido\", x.\"CNPJ/CPF\","
    " x.\"Código Favorecido\", x.\"Tipo Conta\", x.\"Tipo Pessoa\", x.\"ID Conta Corrente\""
    "  from (select 1 as ordem, c.id_conta_corrente_entidade as id_conta, c.codigo_banco as \"Banco\","
    "               b.nome_banco as \"Descrição\", c.agencia as \"Agência\", c.digito_agencia as \"Dígito Agência\","
    "               c.conta as \"Conta\", c.digito_conta as \"Dígito Conta\", c.nome as \"Favorecido\","
    "               c.cnpj_cpf_favorecido as \"CNPJ/CPF\", c.id_entidade as \"Código Favorecido\","
    "               c.tipo_conta as \"Tipo Conta\", c.tipo_pessoa_favorecido as \"Tipo Pessoa\","
    "               c.id_conta_corrente_entidade as \"ID Conta Corrente\""
    "          from orbek_fin.conta_corrente_entidade c"
    "          left join orbek_fin.banco b on b.codigo_banco = c.codigo_banco"
    "         where c.id_entidade = :ENTIDADE::double precision and coalesce(c.ativa, 1) = 1"
    "        union all"
    "        select 2, coalesce(c.id_conta_corrente_entidade, 0), f.codigo_banco, b.nome_banco, f.codigo_agencia,"
    "               f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, f.razao_social, f.cgc,"
    "               f.id_entidade, f.tipo_conta, 'J', c.id_conta_corrente_entidade"
    "          from orbek_mat.fornecedor f"
    "          left join orbek_fin.banco b on b.codigo_banco = f.codigo_banco"
    "          left join orbek_fin.conta_corrente_entidade c on c.id_entidade = f.id_entidade"
    "               and c.codigo_banco = f.codigo_banco and coalesce(c.ativa, 1) = 1"
    "         where f.id_entidade = :ENTIDADE::double precision and f.codigo_banco is not null"
    "           and not exists (select 1 from orbek_fin.conta_corrente_entidade r"
    "                            where r.id_entidade = f.id_entidade and r.codigo_banco = f.codigo_banco"
    "                              and r.agencia = f.codigo_agencia"
    "                              and coalesce(r.digito_agencia, '') = coalesce(f.digito_agencia, '')"
    "                              and r.conta = f.conta_corrente_fornecedor"
    "                              and coalesce(r.digito_conta, '') = coalesce(f.digito_conta_corrente, ''))) x";

std::string textoContaFavorecido(const db::DataSet& q, const char* campo) { return q[campo].asString(); }

} // namespace

// Only the exact codes "J" and "F" reach the database; any other type, a blank one included, gives
// an empty mask, as does a configuration table without rows.
std::string MascaraTipoPessoa(const std::string& TipoPessoa) {
    if (TipoPessoa != "J" && TipoPessoa != "F") return {};
    db::Query q;
    q.SQL().Add(TipoPessoa == "J" ? "select mascara_cnpj as mascara from orbek.config_orbek"
                                  : "select mascara_cpf as mascara from orbek.config_orbek");
    q.Open();
    return q.IsEmpty() ? std::string() : q["MASCARA"].asString();
}

// Seletor decides which column Chave is matched against: 0 takes it as codigo_entidade, any other
// value as id_entidade. An unknown entity yields an empty mask, the same result as an entity whose
// type is neither J nor F.
std::string MascaraEntidade(int Seletor, double Chave) {
    db::Query q;
    q.SQL().Add(Seletor != 0
                    ? "select tipo_entidade from orbek_ven.entidade where id_entidade = :CHAVE::double precision"
                    : "select tipo_entidade from orbek_ven.entidade where codigo_entidade = :CHAVE::double precision");
    q.ParamByName("CHAVE").setAsFloat(Chave);
    q.Open();
    if (q.IsEmpty()) return {};
    return MascaraTipoPessoa(q["TIPO_ENTIDADE"].asString());
}

void AplicaMascaraFavorecido(ui::RadioGroup* Tipo, ui::Label* Rotulo, ui::DBEdit* Documento) {
    // The index relies on the order in which the constructor lists the choices, J first and F
    // second. With neither selected, the label and mask already in place are kept.
    if (Tipo->ItemIndex() == 0) {
        Rotulo->setText(QStringLiteral("CNPJ"));
        Documento->setEditMask(QString::fromStdString(MascaraTipoPessoa("J")));
    } else if (Tipo->ItemIndex() == 1) {
        Rotulo->setText(QStringLiteral("CPF"));
        Documento->setEditMask(QString::fromStdString(MascaraTipoPessoa("F")));
    }
}

db::Value PesquisaBancoFavorecido() {
    return pesquisaContaFavorecido().Open("select codigo_banco \"Banco\", nome_banco \"Nome\" from orbek_fin.banco", 1,
                                          2, 3, pgWordSearch);
}

// Works in two passes: the lookup answers just the chosen "Seq", then the same SQL runs again,
// wrapped in a filter on that number, to fetch the whole row. With registered accounts 40 and 55
// and a supplier account at a third bank, the lines are numbered 1, 2 and 3, so answering 3 loads
// the supplier's. Both passes must use the same text and the same entity, or the number would
// point to another account.
ContaEscolhida PesquisaContaFavorecido(double Entidade) {
    ContaEscolhida c;
    const db::Value seq = pesquisaContaFavorecido().Open(kSqlContasFavorecido, 1, 2, 1, pgWordSearch, {},
                                                         {{"ENTIDADE", Entidade}});
    if (seq.isNullOrEmpty()) return c;
    db::Query q;
    q.SQL().Add(std::string("select * from (") + kSqlContasFavorecido + ") s where s.\"Seq\" = :SEQ::double precision");
    q.ParamByName("ENTIDADE").setAsFloat(Entidade);
    q.ParamByName("SEQ").setValue(seq);
    q.Open();
    // Accounts may change between the two passes; if the number no longer exists, the result is
    // the same as a cancelled lookup, with escolhida false.
    if (q.IsEmpty()) return c;
    c.escolhida = true;
    c.Banco = q["Banco"].value();
    c.IdContaCorrenteEntidade = q["ID Conta Corrente"].value();
    c.IdEntidade = q["Código Favorecido"].value();
    c.Agencia = textoContaFavorecido(q, "Agência");
    c.DigitoAgencia = textoContaFavorecido(q, "Dígito Agência");
    c.Conta = textoContaFavorecido(q, "Conta");
    c.DigitoConta = textoContaFavorecido(q, "Dígito Conta");
    c.Favorecido = textoContaFavorecido(q, "Favorecido");
    c.CnpjCpf = textoContaFavorecido(q, "CNPJ/CPF");
    c.TipoPessoa = textoContaFavorecido(q, "Tipo Pessoa");
    // An account registered without a type counts as 1, which the dialog stores as a current
    // account.
    c.TipoConta = q["Tipo Conta"].isNull() ? 1 : q["Tipo Conta"].asFloat();
    return c;
}

// Owner has to be the order's detail screen: the handlers reach the row, the main table and the
// account check through Detalhe, which the cast leaves null for any other widget.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraContaFavorecido"));
    setCaption(u("Contas Bancárias do Favorecido"));
    setPosition(ui::FormPosition::ScreenCenter);
    KeyPreview = true;
    resize(560, 300);
    Detalhe = qobject_cast<TF_OrdemCompraDetalhe*>(Owner);

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"));
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"), u("&Grava"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), u("&Sair"));
    formLayout()->addWidget(ToolBar1);

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), u(" Favorecido "));
    auto* g = new QGridLayout(GroupBox1);
    // A width of 0 means no fixed width, leaving the edit to stretch with its grid cells, as the
    // name field does.
    auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(GroupBox1, QString::fromLatin1(nome));
        e->setDataField(QString::fromLatin1(campo));
        if (largura) e->setFixedWidth(largura);
        return e;
    };
    DBEdit2 = edit("DBEdit2", "favorecido", 0);
    Label14 = new ui::Label(GroupBox1, QStringLiteral("Label14"), QStringLiteral("CNPJ"));
    edtCnpjCpf = edit("edtCnpjCpf", "cnpj_cpf_favorecido", 160);
    rdgTipoFavorecido = new ui::DBRadioGroup(GroupBox1, QStringLiteral("rdgTipoFavorecido"), u("Tipo Favorecido"));
    rdgTipoFavorecido->setItems({u("Pessoa Jurídica"), u("Pessoa Física")});
    // Values pair with the items by position, so reordering one list requires reordering the other
    // and the index tests in AplicaMascaraFavorecido.
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setDataField(QStringLiteral("tipo_pessoa_favorecido"));
    DBEdit3 = edit("DBEdit3", "codigo_banco", 60);
    SpeedButton12 = new ui::SpeedButton(GroupBox1, QStringLiteral("SpeedButton12"), QStringLiteral("..."), u("Pesquisa Bancos"));
    DBText2 = new ui::DBText(GroupBox1, QStringLiteral("DBText2"));
    DBText2->setDataField(QStringLiteral("descricao"));
    SpeedButton3 = new ui::SpeedButton(GroupBox1, QStringLiteral("SpeedButton3"), u("Contas"), u("Contas do Favorecido"));
    DBEdit4 = edit("DBEdit4", "agencia", 80);
    DBEdit8 = edit("DBEdit8", "digito_agencia", 30);
    DBEdit5 = edit("DBEdit5", "conta", 120);
    DBEdit9 = edit("DBEdit9", "digito_conta", 30);
    DBRadioGroup1 = new ui::DBRadioGroup(GroupBox1, QStringLiteral("DBRadioGroup1"), u("Tipo"));
    DBRadioGroup1->setItems({u("Conta Corrente"), u("Conta Poupança")});
    DBRadioGroup1->setValues({QStringLiteral("1"), QStringLiteral("2")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataField(QStringLiteral("tipo_conta"));
    g->addWidget(new ui::Label(GroupBox1, {}, u("Nome")), 0, 0);
    g->addWidget(DBEdit2, 0, 1, 1, 5);
    g->addWidget(Label14, 1, 0);
    g->addWidget(edtCnpjCpf, 1, 1, 1, 2);
    g->addWidget(rdgTipoFavorecido, 1, 3, 1, 3);
    g->addWidget(new ui::Label(GroupBox1, {}, u("Banco")), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(SpeedButton12, 2, 2);
    g->addWidget(DBText2, 2, 3, 1, 2);
    g->addWidget(SpeedButton3, 2, 5);
    g->addWidget(new ui::Label(GroupBox1, {}, u("Agência")), 3, 0);
    g->addWidget(DBEdit4, 3, 1);
    g->addWidget(new ui::Label(GroupBox1, {}, u("Dígito")), 3, 2);
    g->addWidget(DBEdit8, 3, 3);
    g->addWidget(new ui::Label(GroupBox1, {}, u("Conta Corrente")), 4, 0);
    g->addWidget(DBEdit5, 4, 1);
    g->addWidget(new ui::Label(GroupBox1, {}, u("Dígito")), 4, 2);
    g->addWidget(DBEdit9, 4, 3);
    g->addWidget(DBRadioGroup1, 5, 0, 1, 6);
    g->setColumnStretch(4, 1);
    formLayout()->addWidget(GroupBox1, 1);
    // Every bound control gets the same data source, so a field changed from code, such as by a
    // lookup, and one typed by the user belong to the same row. A new data control must be added
    // to this list to show anything.
    if (Detalhe)
        for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{DBEdit2, edtCnpjCpf, rdgTipoFavorecido, DBEdit3, DBText2,
                                                                      DBEdit4, DBEdit8, DBEdit5, DBEdit9, DBRadioGroup1})
            c->setDataSource(&Detalhe->DS_AcertoContasBancarias);
    setActiveControl(DBEdit2);

    using T = TF_OrdemCompraContaFavorecido;
    OnShow = ui::handler(this, &T::FormShow);
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject*, QChar& k) { ui::enterAsTab(*this, k, ui::EnterAsTab::Grid); };
    B_Grava->OnClick = ui::handler(this, &T::B_GravaClick);
    B_Sair->OnClick = ui::handler(this, &T::B_SairClick);
    DBEdit3->OnExit = ui::handler(this, &T::DBEdit3Exit);
    DBEdit3->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Clearing the key, which is passed by reference, marks F3 as used; the click then
            // takes the same path as the bank search button.
            key = 0;
            SpeedButton12->Click();
        }
    };
    SpeedButton12->OnClick = ui::handler(this, &T::SpeedButton12Click);
    SpeedButton3->OnClick = ui::handler(this, &T::SpeedButton3Click);
    rdgTipoFavorecido->OnClick = ui::handler(this, &T::rdgTipoFavorecidoClick);
}

// Answers a reference to the detail screen's own query rather than a copy, so edits and cancels
// made here act on that screen's current row.
db::Query& TF_OrdemCompraContaFavorecido::entradas() const { return Detalhe->Q_AcertoContasBancarias; }

void TF_OrdemCompraContaFavorecido::FormShow(QObject*) {
    OrganizaBotoesBarra(ToolBar1);
    if (DBEdit2->isEnabled()) setActiveControl(DBEdit2);
    // The row shown may hold either person type, so the label and mask are set again at each
    // showing instead of once in the constructor.
    AplicaMascaraFavorecido(rdgTipoFavorecido, Label14, edtCnpjCpf);
}

// Leaving by B_Sair drops a pending edit or a newly inserted row. B_GravaClick also ends in Close,
// so the row must have left Edit and Insert by then for the saved values to survive.
void TF_OrdemCompraContaFavorecido::FormClose(QObject*, ui::CloseAction&) {
    db::Query& q = entradas();
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) q.Cancel();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick(QObject*) {
    db::Query& q = entradas();
    setActiveControl(nullptr);  // the focused edit's text reaches its field
    const double entidade = Detalhe->MainTable ? (*Detalhe->MainTable)["ID_ENTIDADE_PROPRIETARIO"].asFloat() : 0;
    // The check runs before anything is changed or saved. A refusal keeps the dialog open with the
    // typed values still pending and puts the focus on the bank, so the user can correct the
    // account or leave.
    if (!Detalhe->ValidaContaFavorecido(q["agencia"].asString(), q["conta"].asString(), q["codigo_banco"].asFloat(),
                                        entidade)) {
        ui::warning(u("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser "
                      "utilizada, por favor verifique."),
                    u("Atenção"));
        setActiveControl(DBEdit3);
        return;
    }
    // The favoured name is kept in capitals.
    if (!q["favorecido"].isNull())
        q["favorecido"].setAsString(QString::fromStdString(q["favorecido"].asString()).toUpper().toStdString());
    // The person type is passed separately, as the radio group's stored value "J" or "F" rather
    // than its caption.
    GravaContaBancariaOrdem(q, entidade, rdgTipoFavorecido->Value().toStdString());
    Close();
}

void TF_OrdemCompraContaFavorecido::B_SairClick(QObject*) { Close(); }

// Brings the bank's name into line with the code on the row. It runs when the user leaves the
// field and is also called directly by both lookups, since setting the field from code does not
// pass through the edit. A null code and 0 both count as no bank and leave descricao untouched.
void TF_OrdemCompraContaFavorecido::DBEdit3Exit(QObject*) {
    db::Query& q = entradas();
    if (q["codigo_banco"].isNull() || q["codigo_banco"].asFloat() == 0) {
        ui::error(u("Este Banco não existe!"));
        return;
    }
    const db::Value nome = BuscaCampo("orbek_fin.banco", "NOME_BANCO", "CODIGO_BANCO", {}, q["codigo_banco"].value());
    // A row that is only being browsed is put into edit before the write; one already in Edit or
    // Insert is left alone, so earlier changes are kept.
    if (q.State() == db::DataSetState::Browse) q.Edit();
    q["descricao"].setValue(nome);
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click(QObject*) {
    setActiveControl(DBEdit3);
    const db::Value banco = PesquisaBancoFavorecido();
    // A cancelled search returns before Edit, so the row is neither changed nor left pending.
    if (banco.isNullOrEmpty()) return;
    db::Query& q = entradas();
    if (q.State() == db::DataSetState::Browse) q.Edit();
    q["codigo_banco"].setValue(banco);
    DBEdit3Exit(DBEdit3);
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click(QObject*) {
    // A guard whose destructor applies the label and mask again on every way out: after a choice,
    // a cancelled lookup or an exception. It swallows its own errors because an exception escaping
    // a destructor would end the program.
    struct Reaplica {
        TF_OrdemCompraContaFavorecido* f;
        ~Reaplica() {
            try {
                AplicaMascaraFavorecido(f->rdgTipoFavorecido, f->Label14, f->edtCnpjCpf);
            } catch (...) {
            }
        }
    } reaplica{this};
    const double entidade = Detalhe->MainTable ? (*Detalhe->MainTable)["ID_ENTIDADE_PROPRIETARIO"].asFloat() : 0;
    const ContaEscolhida c = PesquisaContaFavorecido(entidade);
    if (!c.escolhida) return;
    db::Query& q = entradas();
    if (q.State() == db::DataSetState::Browse) q.Edit();
    q["favorecido"].setAsString(c.Favorecido);
    q["cnpj_cpf_favorecido"].setAsString(c.CnpjCpf);
    q["codigo_banco"].setValue(c.Banco);
    // Reads codigo_banco back from the row to fill descricao, so it has to follow the assignment
    // above.
    DBEdit3Exit(DBEdit3);
    // Null for an account that comes from the supplier record when the rancher has no active
    // registered account at that bank; the 0 in the lookup's SQL serves the ordering alone.
    q["id_conta_corrente_entidade"].setValue(c.IdContaCorrenteEntidade);
    q["agencia"].setAsString(c.Agencia);
    q["digito_agencia"].setAsString(c.DigitoAgencia);
    q["conta"].setAsString(c.Conta);
    q["digito_conta"].setAsString(c.DigitoConta);
    // Just 2 is stored as savings; any other number becomes "1", so the radio group always finds a
    // matching value.
    q["tipo_conta"].setAsString(c.TipoConta == 2 ? "2" : "1");
    // This mask comes from the entity's own type, not the account's. The guard runs later, so it
    // replaces this mask whenever the radio group shows J or F by then.
    if (!c.IdEntidade.isNullOrEmpty())
        edtCnpjCpf->setEditMask(QString::fromStdString(MascaraEntidade(1, c.IdEntidade.toDouble())));
    q["tipo_pessoa_favorecido"].setAsString(c.TipoPessoa);
}

// Changing the person type swaps the label and mask at once, without waiting for the row to be
// saved.
void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick(QObject*) {
    AplicaMascaraFavorecido(rdgTipoFavorecido, Label14, edtCnpjCpf);
}

} // namespace orbek
