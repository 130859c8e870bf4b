// The remaining field handlers of the payment-instruction dialog: the supplier register update,
// the INSS payment code and the GPS code lists of the tax tabs, the FGTS boxes, the older Bradesco
// and HSBC transfer details, payee names, the older pages' supplier-bank edits, clear buttons,
// "Tipo Lay-Out" captions, clearing-house groups, the boleto field grid, the Citibank branch, and
// the serial barcode reader with its lights.
#include "payables/u_titulo_pagar_detalhe_modalidade.h"

#include "forms/c_entry_grid5.h"
#include "forms/u_pesquisa_global.h"
#include "frame/leitor_serial.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_modalidade_listas.h"
#include "payables/u_banco.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>
#include <variant>

namespace orbek {

namespace {

// Connects widgets of the payment-instruction dialog to the current row of MainTable. ligaCampos
// finds or creates them by object name and hangs lambdas on their events, which call the handlers
// further down. Object names are the joint between the parts: handlers look widgets up again by
// name when they run, so a renamed widget is reachable only under its new name. Several look-up
// buttons store the chosen code in the row and then run the same exit step as typing does, so both
// ways give the same name or description. The barcode reader's port is created on first need, and
// its packets go to the edit that fits the row's bank and payment method.
const char* const kFalhaAtualizaFornecedor = "Não foi possível atualizar os dados no cad. do forncedor!";

// A null dataset counts as not being edited, so MainTable can be passed unchecked. Exit handlers
// that test this leave a merely browsed row alone instead of starting an edit when the user tabs
// through.
bool emEdicaoCampos(const db::DataSet* d) {
    return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

// Edit is called only from another state. A row being inserted therefore stays in Insert, which
// FgtsMudou needs to tell a new instruction from a stored one.
void editaCampos(db::DataSet& d) {
    if (!emEdicaoCampos(&d)) d.Edit();
}

// An empty code gives an empty name without any query. SaidaBancoSicoob reads an empty name as
// "bank not found".
std::string nomeBancoCampos(const db::Value& codigo) {
    if (codigo.isNullOrEmpty()) return {};
    return BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", codigo).toString();
}

// Replaces the edit's key handler, so a second call for the same edit drops the first. The button
// is held by plain pointer and has to live as long as the edit takes keys. The condition is
// evaluated at each F3 press, not when the handler is set.
void f3Campos(ui::ControlBase* campo, QWidget* botao, std::function<bool()> condicao = {}) {
    if (!campo || !botao) return;
    campo->OnKeyDown = [botao, condicao](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_F3 || (condicao && !condicao())) return;
        // F3 goes through the button's own click, so OnClick may be assigned before or after this
        // wiring and both ways run the same code.
        if (auto* b = qobject_cast<ui::SpeedButton*>(botao)) b->Click();
    };
}

// The supplier-bank look-up of the older pages: the chosen code into the row, then the edit's exit.
void pesquisaBancoCampos(db::Query* m, const std::function<void()>& saida) {
    TF_PesquisaGlobal& p = PesquisaGlobalBanco("SELECT /*PRG #6018 */ NOME_BANCO \"Nome\", CODIGO_BANCO \"Código\" "
                                               "FROM ORBEK_FIN.BANCO WHERE upper(Nome_Banco) Like :WordSearch",
                                               2, true);
    const db::Value v = p.Open();
    // An empty search result ends here, before the row is put into edit state, so nothing looks
    // modified.
    if (v.isNullOrEmpty() || !m) return;
    editaCampos(*m);
    (*m)["CODIGO_BANCO_FORNECEDOR"].setValue(v);
    // The exit step comes last because it derives the bank name from the code that was just stored
    // in the row.
    saida();
}

// Places a widget after the last one of a box or panel layout.
void poeDepois(QWidget* referencia, QWidget* w) {
    // A reference without a parent has no layout to search, so the widget is then left unplaced.
    QWidget* pai = referencia ? referencia->parentWidget() : nullptr;
    if (!pai) return;
    if (auto* g = qobject_cast<QGridLayout*>(pai->layout())) {
        int linha = 0, coluna = 0, l2 = 0, c2 = 0;
        const int i = g->indexOf(referencia);
        if (i >= 0) g->getItemPosition(i, &linha, &coluna, &l2, &c2);
        // The new cell is the one just right of the reference's span. A reference in row 2, column
        // 1 that spans 3 columns puts the widget in row 2, column 4.
        g->addWidget(w, linha, coluna + c2);
        return;
    }
    // The search goes through nested layouts too, because an edit often sits in a row layout
    // inside the parent's main one. indexOf is not negative only for the layout that directly
    // holds the reference, and there the widget goes one place after it.
    for (QLayout* l : pai->findChildren<QLayout*>()) {
        auto* b = qobject_cast<QBoxLayout*>(l);
        if (!b) continue;
        const int i = b->indexOf(referencia);
        if (i >= 0) {
            b->insertWidget(i + 1, w);
            return;
        }
    }
    // Reached when no box layout holds the reference directly: the widget goes to the end of the
    // parent's own box layout.
    if (auto* b = qobject_cast<QBoxLayout*>(pai->layout())) b->addWidget(w);
}

// Showing a tab puts the listed groups back in the regular (not bold) font.
class FonteRegularAoMostrar : public QObject {
public:
    // The filter is a child of the tab and is deleted with it, so the creator keeps no pointer.
    // The groups are guarded pointers: one that was not found, or was destroyed since, reads as
    // null and is skipped.
    FonteRegularAoMostrar(QWidget* Aba, std::vector<QPointer<QWidget>> Grupos) : QObject(Aba), grupos_(std::move(Grupos)) {
        Aba->installEventFilter(this);
    }
    // Works on each Show event of the tab, so a group made bold in the meantime turns regular
    // again at the next display. It returns false so that the tab still handles the event itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            for (const QPointer<QWidget>& g : grupos_)
                if (g && g->font().bold()) {
                    // The font is copied and only its bold flag changed, which keeps the family
                    // and size the group already has.
                    QFont f = g->font();
                    f.setBold(false);
                    g->setFont(f);
                }
        return false;
    }

private:
    std::vector<QPointer<QWidget>> grupos_;
};

} // namespace

// ---- Building ----

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCampos() {
    // The pages must be built before this runs, since widgets are searched by name and a missing
    // one is mostly just skipped. Some edits are found under a page-made name and then renamed, so
    // a second run would no longer find them.
    auto achaEdit = [this](const QString& nome) { return findChild<ui::DBEdit*>(nome); };
    auto botao = [](QWidget* pai, const char* nome, const char* dica) {
        auto* b = new ui::SpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."), ui::u(dica));
        return b;
    };
    // Each of these texts is bound to the same row field. SaidaCodigoPagamentoInss only has to
    // write the field and needs no knowledge of which page is shown.
    auto descricao = [](QWidget* pai, const char* nome) {
        auto* t = new ui::DBText(pai, QString::fromLatin1(nome));
        t->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        return t;
    };

    // ---- INSS payment code of six pages ----
    struct Inss {
        QPointer<ui::DBEdit> Edit;
        QPointer<ui::SpeedButton> Botao;
        // Set for the one page where an unknown code clears the fields without a message and where
        // F3 works whatever the state of the button.
        bool Hsbc;
    };
    std::vector<Inss> inss;
    if (auto* e = achaEdit(QStringLiteral("DBEdit11"))) {
        auto* b = findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton9"));
        auto* d = descricao(e->parentWidget(), "DBText4");
        // The description goes after the search button if the page has one, otherwise directly
        // after the edit.
        poeDepois(b ? static_cast<QWidget*>(b) : e, d);
        inss.push_back({e, b, true});
    }
    // Each entry holds the panel, the edit's new name, the name of the button and the name of the
    // description text. These pages have only the edit so far; the other widgets are made in the
    // loop.
    const std::tuple<const char*, const char*, const char*, const char*> novos[] = {
        {"TabTributoItau_CODIGO_PARAMETRO_PAG_INSS", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "lblCodigoPagamentoItau"},
        {"TabTributoBradesco_CODIGO_PARAMETRO_PAG_INSS", "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", "DBText22"}};
    for (const auto& [painel, edit, psq, texto] : novos) {
        auto* p = findChild<ui::Panel*>(QString::fromLatin1(painel));
        // Takes the first edit inside the panel, so the panel is expected to hold just the one for
        // the payment code.
        ui::DBEdit* e = p ? p->findChild<ui::DBEdit*>() : nullptr;
        if (!e) continue;
        e->setObjectName(QString::fromLatin1(edit));
        auto* b = botao(p, psq, "Pesquisa Código Pagamento");
        // The button is placed after the edit and the description after the button, which gives
        // edit, button, description. The second call uses the first one's result as its reference,
        // so their order matters.
        poeDepois(e, b);
        auto* d = descricao(p, texto);
        poeDepois(b, d);
        inss.push_back({e, b, false});
    }
    // These pages already have both edit and button. An entry is taken only if both are found, and
    // no description text is added here.
    const std::pair<const char*, const char*> listados[] = {{"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"},
                                                           {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"},
                                                           {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"}};
    for (const auto& [nomeEdit, nomeBotao] : listados) {
        auto* e = achaEdit(QString::fromLatin1(nomeEdit));
        auto* b = findChild<ui::SpeedButton*>(QString::fromLatin1(nomeBotao));
        if (e && b) inss.push_back({e, b, false});
    }
    for (const Inss& i : inss) {
        // The flag and the pointers are copied into locals and captured by value, because the inss
        // list is gone when this method returns while the handlers live on.
        const bool hsbc = i.Hsbc;
        ui::DBEdit* e = i.Edit;
        i.Edit->OnExit = [this, hsbc](QObject*) { SaidaCodigoPagamentoInss(hsbc); };
        if (i.Botao) {
            ui::SpeedButton* b = i.Botao;
            b->OnClick = [this, e, hsbc](QObject*) { PesquisaCodigoPagamentoInss(e, hsbc); };
            // HSBC always; the other pages while the button is enabled and shown.
            f3Campos(e, b, hsbc ? std::function<bool()>() : [b] { return b->isEnabled() && b->isVisible(); });
        }
    }

    // ---- Unibanco GPS look-ups ----
    if (auto* tab = findChild<ui::TabSheet*>(QStringLiteral("TabTributoUnb"))) {
        auto* painel = new ui::Panel(tab, QStringLiteral("pnlCodReceitaUnb"));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(painel, {}, ui::u("Código Pagamento GPS")));
        auto* receita = new ui::DBEdit(painel, QStringLiteral("dbeCodReceitaUnb"));
        receita->setDataField(QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
        receita->setFixedWidth(80);
        h->addWidget(receita);
        auto* psq = botao(painel, "psqCodPagGPSUnb", "Pesquisa Código Pagamento GPS");
        h->addWidget(psq);
        h->addStretch();
        // The cast is not checked at run time: this tab's layout has to be a QVBoxLayout. Index 0
        // puts the new panel above everything else on the tab.
        auto* v = static_cast<QVBoxLayout*>(tab->layout());
        v->insertWidget(0, painel);
        // The flag picks the target of the shared search: false stores the payment code in
        // CODIGO_RECEITA_TRIBUTO, true, used for the second button below, stores the document
        // type.
        psq->OnClick = [this](QObject*) { PesquisaGpsUnb(false); };
        f3Campos(receita, psq, [psq] { return psq->isVisible(); });
        auto* tipo = findChild<ui::Panel*>(QStringLiteral("TabTributoUnb_TIPO_DOCUMENTO"));
        ui::DBEdit* doc = tipo ? tipo->findChild<ui::DBEdit*>() : nullptr;
        auto* psqTipo = findChild<ui::SpeedButton*>(QStringLiteral("psqTipoDocUnb"));
        if (doc && psqTipo) {
            // The new name is needed by PesquisaGpsUnb, which looks for dbeTipoDocUnb to give it
            // the focus.
            doc->setObjectName(QStringLiteral("dbeTipoDocUnb"));
            psqTipo->OnClick = [this](QObject*) { PesquisaGpsUnb(true); };
            f3Campos(doc, psqTipo, [psqTipo] { return psqTipo->isVisible(); });
        }
    }

    // ---- FGTS boxes ----
    for (const auto& [caixa, nome] : {std::pair{"TbSSicoob_Tributo", "CkBPgtoFGTSSicoob"}, std::pair{"tabSofisa_Tributo", "cxDBCheckBox1"},
                                      std::pair{"tabBanrisul_Tributo", "cxDBCheckBox2"}}) {
        auto* g = findChild<QGroupBox*>(QString::fromLatin1(caixa));
        auto* grade = g ? qobject_cast<QGridLayout*>(g->layout()) : nullptr;
        if (!grade) continue;
        auto* x = new ui::DBCheckBox(g, QString::fromLatin1(nome), QStringLiteral("Pagamento de FGTS"));
        // The box stores 1 or 0, and FgtsMudou compares the field with 1. Other values here would
        // need a change there as well.
        x->ValueChecked = db::Value(1.0);
        x->ValueUnchecked = db::Value(0.0);
        x->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
        // rowCount is the first row below the existing ones, so the box never lands on an occupied
        // cell. It covers columns 1 to 3.
        grade->addWidget(x, grade->rowCount(), 1, 1, 3);
    }
    // Two of these boxes are expected to exist already; the last three are those created just
    // above, which is why this loop has to follow that one.
    for (const char* n : {"ckPagFGTSBB", "ckPagFGTSReal", "CkBPgtoFGTSSicoob", "cxDBCheckBox1", "cxDBCheckBox2"})
        if (auto* c = findChild<ui::DBCheckBox*>(QString::fromLatin1(n))) c->OnClick = [this](QObject*) { FgtsMudou(); };

    // ---- Payee names, the HSBC purpose default ----
    const std::pair<const char*, const char*> nomes[] = {{"TabBradesco", "DBEdit32"},
                                                        {"tabSofisa", "edtSofisaFavorecido"},
                                                        {"tabBanrisul", "edtBanrisulFavorecido"},
                                                        {"tabSafra", "edtSafraFavorecido"},
                                                        {"TabHSBC", "DBEdit4"}};
    for (const auto& [pagina, nome] : nomes)
        if (auto* e = achaEdit(QString::fromLatin1(pagina) + QStringLiteral("_RAZAO_SOCIAL_FAVORECIDO"))) {
            // The edit is found as page name plus field, for instance
            // "TabHSBC_RAZAO_SOCIAL_FAVORECIDO", and is called "DBEdit4" from here on. Later
            // searches by the long name find nothing.
            e->setObjectName(QString::fromLatin1(nome));
            e->OnExit = [this](QObject*) { SaidaNomeFavorecido(); };
        }
    if (auto* e = achaEdit(QStringLiteral("TabHSBC_CNPJ_CPF_FAVORECIDO"))) {
        e->setObjectName(QStringLiteral("DBEdit5"));
        // Fills the purpose only when it is null and the row is being edited, so a purpose the
        // user chose is kept.
        e->OnExit = [this](QObject*) {
            if (MainTable && emEdicaoCampos(MainTable) && (*MainTable)["FINALIDADE_DOC"].isNull())
                (*MainTable)["FINALIDADE_DOC"].setAsString("20");
        };
    }

    // ---- Older Bradesco DOC/TED details ----
    if (auto* doc = findChild<ui::TabSheet*>(QStringLiteral("TabSheet_doc"))) {
        auto* conta = new ui::DBRadioGroup(doc, QStringLiteral("RedivaDBRadioGroup1"), QStringLiteral("Tipo de Conta"));
        ItensEscolhaModalidade(conta, TiposContaModalidade("BradescoAntigoDocTed"));
        conta->setDataField(QStringLiteral("TIPO_CONTA"));
        if (auto* v = qobject_cast<QBoxLayout*>(doc->layout())) v->insertWidget(0, conta);
    }
    if (auto* tipo = findChild<ui::DBRadioGroup*>(QStringLiteral("RedivaRadioGroup2"))) {
        // Item index 1 shows RedivaRadioGroup4 and hides RedivaRadioGroup3. Index 0, and also -1
        // for no choice, does the reverse, so exactly one of the two groups is meant to show at a
        // time.
        auto mostraFinalidade = [this, tipo] {
            const bool mesma = tipo->ItemIndex() == 1;
            if (auto* r3 = findChild<QWidget*>(QStringLiteral("RedivaRadioGroup3"))) r3->setVisible(!mesma);
            if (auto* r4 = findChild<QWidget*>(QStringLiteral("RedivaRadioGroup4"))) r4->setVisible(mesma);
        };
        tipo->OnClick = [mostraFinalidade](QObject*) { mostraFinalidade(); };
        tipo->OnExit = [this](QObject*) {
            if (!MainTable || !emEdicaoCampos(MainTable)) return;
            if ((*MainTable)["FINALIDADE_DOC"].isNull()) (*MainTable)["FINALIDADE_DOC"].setAsString("1");
            auto* r3 = findChild<QWidget*>(QStringLiteral("RedivaRadioGroup3"));
            auto* r4 = findChild<QWidget*>(QStringLiteral("RedivaRadioGroup4"));
            // isHidden looks only at the group's own flag, as set by mostraFinalidade, and picks
            // the right group even while a parent is not on screen. The isVisible test on the next
            // line then keeps the focus off a group that can't be seen.
            QWidget* foco = r3 && !r3->isHidden() ? r3 : r4;
            if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
        };
    }
    if (auto* finalidade = findChild<ui::DBRadioGroup*>(QStringLiteral("RedivaRadioGroup3")))
        finalidade->OnExit = [this](QObject*) {
            if (!MainTable || !emEdicaoCampos(MainTable)) return;
            db::Field& t = (*MainTable)["TIPO_CONTA"];
            // Null, "1" and "2" all become "01", and the focus goes to the account type so the
            // user can correct it. A value already in two digits, such as "02", stays and the
            // focus is not moved.
            if (t.isNull() || t.asString() == "1" || t.asString() == "2") {
                t.setAsString("01");
                if (auto* c = findChild<QWidget*>(QStringLiteral("RedivaDBRadioGroup1")); c && c->isVisible()) c->setFocus();
            }
        };
    if (auto* hora = achaEdit(QStringLiteral("edtHoraSaldoDoc"))) {
        hora->setObjectName(QStringLiteral("RedivaDBDateTimeEdit4"));
        hora->OnExit = [this](QObject*) {
            if (!MainTable || !emEdicaoCampos(MainTable)) return;
            const std::string c = (*MainTable)["CAMPO_LIVRE"].asString();
            // Only "C" and "D" are accepted. Empty or other content becomes "C" before the focus
            // moves on to the transfer type.
            if (c != "C" && c != "D") (*MainTable)["CAMPO_LIVRE"].setAsString("C");
            if (auto* t = findChild<QWidget*>(QStringLiteral("RedivaRadioGroup2")); t && t->isVisible()) t->setFocus();
        };
    }

    // ---- Older Bradesco DOC and DDA tabs: their supplier bank; the DDA account and document types ----
    auto bancoDaAba = [&](const char* aba, const char* nomeEdit, const char* nomeBotao) -> std::pair<ui::DBEdit*, ui::SpeedButton*> {
        auto* t = findChild<ui::TabSheet*>(QString::fromLatin1(aba));
        auto* v = t ? qobject_cast<QBoxLayout*>(t->layout()) : nullptr;
        // Without a box layout the pair of nulls comes back and nothing is created. The callers
        // test the edit and skip their wiring.
        if (!v) return {nullptr, nullptr};
        auto* painel = new ui::Panel(t, QString::fromLatin1(aba) + QStringLiteral("_pnlBancoFornecedor"));
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new ui::Label(painel, {}, ui::u("Banco Fornecedor")));
        auto* e = new ui::DBEdit(painel, QString::fromLatin1(nomeEdit));
        e->setDataField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        e->setFixedWidth(60);
        h->addWidget(e);
        auto* b = botao(painel, nomeBotao, "Pesquisa Banco");
        h->addWidget(b);
        h->addStretch();
        // Inserted at the top. On TabSheet_doc the account-type group was put at index 0 earlier,
        // so it moves to index 1 and the bank stands above it.
        v->insertWidget(0, painel);
        // A designated payee fixes these as every supplier-bank edit of the dialog.
        editsFavorecido_.push_back(e);
        lupasBancoAbas_.push_back(b);
        return {e, b};
    };
    if (auto [e, b] = bancoDaAba("TabSheet_doc", "DBEdit26", "SpeedButton3"); e) {
        // The DOC tab's edit has no exit of its own: its look-up refreshes the name through the
        // account tab's edit when that one shows a bank.
        b->OnClick = [this](QObject*) {
            pesquisaBancoCampos(MainTable, [this] {
                auto* conta = findChild<ui::DBEdit*>(QStringLiteral("DBEdit19"));
                if (conta && !conta->Text().trimmed().isEmpty()) SaidaBancoCreditoAntigo("DBEdit19");
            });
        };
        f3Campos(e, b);
    }
    if (auto [e, b] = bancoDaAba("TabDDA", "DBEdit115", "SpeedButton4"); e) {
        // Leaving the edit and choosing from the search both end in the same exit step. The name
        // passed is what makes it also switch Panel14.
        e->OnExit = [this](QObject*) { SaidaBancoCreditoAntigo("DBEdit115"); };
        b->OnClick = [this](QObject*) { pesquisaBancoCampos(MainTable, [this] { SaidaBancoCreditoAntigo("DBEdit115"); }); };
        f3Campos(e, b);
        auto* dda = findChild<ui::TabSheet*>(QStringLiteral("TabDDA"));
        // This cast holds because bancoDaAba returned an edit, which it does only after checking
        // that the tab has a box layout.
        auto* v = static_cast<QBoxLayout*>(dda->layout());
        // The position counts from the top of the tab: the bank panel is at 0, so the account type
        // goes to 1 and the document type to 2. Creating them in another order would change the
        // places.
        auto grupo = [&](const char* nome, const char* titulo, const char* campo, const ListaCodigosModalidade& itens, int posicao) {
            auto* r = new ui::DBRadioGroup(dda, QString::fromLatin1(nome), ui::u(titulo));
            ItensEscolhaModalidade(r, itens);
            r->setDataField(QString::fromLatin1(campo));
            v->insertWidget(posicao, r);
            return r;
        };
        auto* conta = grupo("cxDBRadioGroup10", "Tipo de Conta", "TIPO_CONTA", TiposContaModalidade("BradescoAntigoConta"), 1);
        grupo("cxDBRadioGroup18", "Tipo de Documento", "TIPO_DOCUMENTO", TiposDocumentoModalidade("BradescoAntigoConta"), 2);
        conta->OnExit = [this](QObject*) {
            QWidget* documento = Componente("cxDBRadioGroup18");
            // A document-type group that is explicitly hidden gets no default, so the row is not
            // given a type the user could not see.
            if (!documento || documento->isHidden() || !MainTable || !emEdicaoCampos(MainTable)) return;
            if ((*MainTable)["TIPO_DOCUMENTO"].isNull()) (*MainTable)["TIPO_DOCUMENTO"].setAsString("01");
            if (documento->isVisible() && documento->isEnabled()) documento->setFocus();
        };
    }

    // ---- Supplier-bank edits of the older pages and of the Sicoob account tab ----
    const std::tuple<const char*, const char*, const char*> bancos[] = {
        {"TabBradesco_CODIGO_BANCO_FORNECEDOR", "DBEdit19", "TabBradesco_BancoFornecedor"},
        {"TabHSBC_CODIGO_BANCO_FORNECEDOR", "DBEdit6", "TabHSBC_BancoFornecedor"}};
    for (const auto& [antigo, novo, lupa] : bancos) {
        auto* e = achaEdit(QString::fromLatin1(antigo));
        if (!e) continue;
        // From here on the edit is known by its short name. The DOC tab's search button looks for
        // "DBEdit19" when clicked, and SaidaBancoCreditoAntigo picks its special cases by the same
        // name.
        e->setObjectName(QString::fromLatin1(novo));
        // Copied into a string that the lambdas own, since they outlive the loop.
        const std::string nome = novo;
        e->OnExit = [this, nome](QObject*) { SaidaBancoCreditoAntigo(nome); };
        if (auto* b = findChild<ui::SpeedButton*>(QString::fromLatin1(lupa))) {
            b->setObjectName(nome == "DBEdit19" ? QStringLiteral("SpeedButton2") : QStringLiteral("SpeedButton8"));
            b->OnClick = [this, nome](QObject*) { pesquisaBancoCampos(MainTable, [this, nome] { SaidaBancoCreditoAntigo(nome); }); };
            f3Campos(e, b);
        }
    }
    // This edit has an exit of its own because, unlike the others, it refuses a code for which no
    // bank name is found.
    if (auto* e = achaEdit(QStringLiteral("DBEdit156"))) {
        e->OnExit = [this](QObject*) { SaidaBancoSicoob(); };
        if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton29"))) {
            b->OnClick = [this](QObject*) { pesquisaBancoCampos(MainTable, [this] { SaidaBancoSicoob(); }); };
            f3Campos(e, b);
        }
    }
    if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("btnCadastraBancoSafra"))) b->OnClick = [this](QObject*) { CadastroBancos(); };

    // ---- Clear buttons and "Tipo Lay-Out" captions ----
    const std::tuple<const char*, const char*, const char*> boletos[] = {
        {"TabBradesco", "SpeedButton1", "Label_ed_Codigo_Barra"}, {"TabHSBC", "SpeedButton12", "Label20"},
        {"TabBrasil", nullptr, "lblCodBarBB"},                   {"TabReal", "SpeedButton16", "lblCodBarReal"},
        {"TabUnibanco", "SpeedButton18", "lblCodBarUnb"},         {"TabCitibank", "SpeedButton20", "lblCodBarCtb"},
        {"TabItau", "SpeedButton22", "lblCodBarItau"},            {"TabSantander", "SpeedButton23", "lblCodBarSantander"},
        {"TabBradescoCNAB240", "SpeedButton26", "Label230"},      {"tabBanrisul", nullptr, "lblBanrisulCodBarras"},
        {"tabSafra", nullptr, "lblSafraCodBarras"},              {"tabSofisa", nullptr, "lblSofisaCodBarras"},
        {"TbSSicoob", nullptr, "Label296"}};
    for (BoletoModalidade& b : Boletos) {
        for (const auto& [pagina, limpa, rotulo] : boletos) {
            if (b.Descricao->Pagina != pagina) continue;
            if (limpa) b.Limpa->setObjectName(QString::fromLatin1(limpa));
            if (b.RotuloCodigo) b.RotuloCodigo->setObjectName(QString::fromLatin1(rotulo));
        }
        // The handler keeps the address of this element. Boletos must therefore not grow, shrink
        // or be rebuilt while the layout group can still be clicked.
        BoletoModalidade* pb = &b;
        // The older Bradesco page keeps its own layout step (the bank exit); both set the caption.
        auto anterior = b.Layout->OnClick;
        b.Layout->OnClick = [pb, anterior](QObject* s) {
            // The caption takes the text of the chosen item: index 0 shows the first item's text.
            // With nothing chosen the index is -1 and the caption stays as it was.
            if (pb->RotuloCodigo && pb->Layout->ItemIndex() >= 0) pb->RotuloCodigo->setText(pb->Layout->items().value(pb->Layout->ItemIndex()));
            if (anterior) anterior(s);
        };
    }
    const std::pair<const char*, const char*> limpaTributo[] = {{"TabBradescoCNAB240", "SpeedButton27"}, {"TabSantander", "SpeedButton24"},
                                                              {"tabSofisa", "btnCodBarraSofisaCtaTriComCodigoBarra"},
                                                              {"TbSSicoob", "SpeedButton30"}, {"tabBanrisul", "SpeedButton39"}};
    for (TributoModalidade& t : Tributos) {
        for (const auto& [pagina, nome] : limpaTributo) {
            if (t.Descricao->Pagina != pagina) continue;
            // The button goes into the box that holds the code edit, in row 0, column 6, so that
            // cell has to stay free in these boxes. If the box has no grid, the button is created
            // but not placed.
            auto* caixa = t.CodigoBarra->parentWidget();
            t.LimpaCodigo = new ui::SpeedButton(caixa, QString::fromLatin1(nome), QStringLiteral("X"));
            if (auto* g = qobject_cast<QGridLayout*>(caixa->layout())) g->addWidget(t.LimpaCodigo, 0, 6);
            // As with the boletos, the address of the element is captured, so Tributos must stay
            // in place after this.
            TributoModalidade* pt = &t;
            // The text is emptied in any case, but the field only while the row is being edited.
            // The focus returns to the edit so the next code can be typed or scanned at once.
            t.LimpaCodigo->OnClick = [this, pt](QObject*) {
                pt->CodigoBarra->setText({});
                if (MainTable && emEdicaoCampos(MainTable)) (*MainTable)["CODIGO_BARRA_BOLETO"].clear();
                if (pt->CodigoBarra->isVisible() && pt->CodigoBarra->isEnabled()) pt->CodigoBarra->setFocus();
            };
        }
    }

    // ---- Clearing-house groups ----
    for (const char* n : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        if (auto* r = findChild<ui::DBRadioGroup*>(QString::fromLatin1(n))) r->OnClick = [this](QObject*) { rgpBanrisulCamaraCompensacaoClick(); };

    // ---- Boleto field grid: the current row's value goes to the instruction on every move ----
    Q_Grid.BeforeScroll = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
    // Before the move the row being left is still current; here it is the row arrived at. Handling
    // both events passes on the value of each.
    Q_Grid.AfterScroll = [this](db::DataSet&) { SetaValorCampoBoleto(false); };

    // ---- Tab display: the person-type groups of Banco do Brasil and Real, Real's service type ----
    auto grupo = [this](const char* n) { return QPointer<QWidget>(findChild<QWidget*>(QString::fromLatin1(n))); };
    // A group that does not exist gives a null pointer, which the filter skips, so only the tab
    // has to be checked here.
    if (auto* t = findChild<QWidget*>(QStringLiteral("TabBrasil"))) new FonteRegularAoMostrar(t, {grupo("TabBrasil_TIPO_PESSOA_FAVORECIDO")});
    if (auto* t = findChild<QWidget*>(QStringLiteral("TabReal"))) new FonteRegularAoMostrar(t, {grupo("TabReal_TIPO_PESSOA_FAVORECIDO")});
    // Six tabs share the one group, so each gets its own filter and whichever is shown resets the
    // font.
    for (const char* aba : {"TabCreditoCCBB", "TabCreditoCCReal", "TabCreditoCCUnb", "TabCreditoCCItau", "TabCreditoCCSantander",
                            "TabCreditoCCBradesco"})
        if (auto* t = findChild<QWidget*>(QString::fromLatin1(aba))) new FonteRegularAoMostrar(t, {grupo("rgFinalidadeReal")});

    // ---- Citibank branch ----
    if (auto* e = achaEdit(QStringLiteral("dbeFilialCitiBank"))) {
        // The button must exist and be placed before the handlers are set. Choosing from the
        // search and leaving the edit both refresh the branch label.
        auto* b = botao(e->parentWidget(), "psqFilialCitiBank", "Pesquisa Filial");
        poeDepois(e, b);
        b->OnClick = [this](QObject*) { psqFilialCitiBankClick(); };
        e->OnExit = [this](QObject*) { dbeFilialCitiBankExit(); };
        f3Campos(e, b);
    }
}

// ---- Supplier register ----

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    if (ui::messageDlg(ui::u("Confirma a atualização dos dados referente \n a banco, agência e conta-corrente no cadastro do fornecedor?"),
                       ui::MsgType::Information, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query& m = *MainTable;
    // The supplier comes from the title list, not from the instruction row. If the list is absent
    // or closed the value stays empty and is refused below.
    db::Query* t = tituloDaLista();
    const db::Value fornecedor = t && t->Active() ? (*t)["CODIGO_FORNECEDOR"].value() : db::Value();
    db::Database& base = *m.database();
    const double banco = m["CODIGO_BANCO_MODALIDADE"].asFloat();
    const std::string modalidade = m["MODALIDADE_PAGAMENTO"].asString();
    // Decides which data is written. Bank 237 with method "45" updates the PIX key, while bank 1
    // with "45", or bank 237 with any method other than "45" and "47", updates the account.
    const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) && (modalidade == "45" || modalidade == "47");
    // Read once, before any statement runs, so that creating, releasing and rolling back the
    // savepoint all follow the same answer.
    const bool transacao = base.InTransaction();
    try {
        bool semDireito = false, nu = false, nd = false;
        // Fills three flags, of which only the middle argument is used here. The order of the
        // arguments counts, and it differs from the order in which they are declared.
        LeDireitos(nu, semDireito, nd);
        // The checks throw inside the try so that their text ends up under the dialog's general
        // message, in the same way as a database error.
        if (semDireito) throw Refusal("Usuário sem permissão para alterar o cadastro do fornecedor!", Refusal::Kind::Warning);
        if (fornecedor.isNullOrEmpty()) throw Refusal("O título não tem fornecedor.", Refusal::Kind::Warning);
        // A key that fails the check leaves through the SilentAbort branch below, which shows the
        // general message without a reason.
        if (pix && !VerificaChavePix()) Abort();
        // Inside a caller's transaction (return mode) a refused statement must not spoil it.
        if (transacao) base.execute("SAVEPOINT atualiza_fornecedor");
        try {
            if (!pix) {
                // The values are bound by position: supplier, bank, branch, branch digit, account,
                // account digit. They have to match the procedure's parameter order.
                base.execute("CALL /*PRG #6018 */ pkg_fornecedor_conta.atualiza_conta($1, $2, $3, $4, $5, $6)",
                             {fornecedor, m["CODIGO_BANCO_FORNECEDOR"].value(), m["CODIGO_AGENCIA_FORNECEDOR"].value(),
                              m["DIGITO_AGENCIA_FORNECEDOR"].value(), m["CONTA_CORRENTE_FORNECEDOR"].value(),
                              m["DIGITO_CONTA_FORNECEDOR"].value()});
            } else {
                base.execute("CALL /*PRG #6018 */ pkg_fornecedor_conta.atualiza_chave_pix($1, $2, $3)",
                             {fornecedor, m["TIPO_CHAVE"].value(), m["CHAVE_PIX"].value()});
            }
        } catch (...) {
            // Undoes only this call and leaves the caller's earlier work in the transaction. The
            // exception is thrown on so the outer handler can show the reason.
            if (transacao) base.execute("ROLLBACK TO SAVEPOINT atualiza_fornecedor");
            throw;
        }
        if (transacao) base.execute("RELEASE SAVEPOINT atualiza_fornecedor");
    } catch (const SilentAbort&) {
        ui::warning(ui::u(kFalhaAtualizaFornecedor));
        Abort();
    } catch (const std::exception& e) {
        // The reason (no right, empty account or key) goes under the dialog's own text.
        std::string motivo = e.what();
        // Database errors are translated first; other exceptions already carry text meant for the
        // user.
        if (const auto* d = dynamic_cast<const db::DatabaseError*>(&e)) motivo = TraduzMensagemErro(d->what());
        ui::warning(ui::u(kFalhaAtualizaFornecedor) + QStringLiteral("\n") + ui::qs(motivo));
        // Leaving by exception keeps the success message below from being shown after a failure.
        Abort();
    }
    // Only the account update is confirmed here; the PIX branch ends without a message.
    if (!pix) ui::warning(QStringLiteral("Dados atualizados!"));
}

// ---- INSS payment code and GPS codes ----

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoPagamentoInss(bool Hsbc) {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    const db::Field& codigoCampo = m["CODIGO_PARAMETRO_PAG_INSS"];
    // A null or zero code leaves the stored reference and description untouched. The cast cuts
    // decimals first, so 0.4 also counts as zero and 2100.7 is looked up as 2100.
    if (codigoCampo.isNull() || static_cast<long long>(codigoCampo.asFloat()) == 0) return;
    const long long codigo = static_cast<long long>(codigoCampo.asFloat());
    bool achou = false;
    // Results are copied out of the query so that the row is changed after the try block. Errors
    // from editing the row are therefore not swallowed together with look-up errors.
    db::Value id, descricao;
    try {
        db::Query q(*m.database());
        q.SQL().Add("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM ORBEK_RH.PARAMETRO_PAGAMENTO_INSS  WHERE "
                    "CODIGO = :CODIGO_PARAMETRO_PAG_INSS");
        q.ParamByName("CODIGO_PARAMETRO_PAG_INSS").setAsFloat(static_cast<double>(codigo));
        q.Open();
        achou = !q.IsEmpty();
        if (achou) {
            id = q["ID_PARAMETRO_PAGAMENTO_INSS"].value();
            descricao = q["DESCRICAO"].value();
        }
    } catch (const db::DatabaseError&) {
        // A failed look-up leaves the row as it was.
        return;
    }
    // The edit begins only once the look-up has given an answer, found or not; a failed query has
    // returned before this.
    editaCampos(m);
    if (achou) {
        m["ID_PARAMETRO_PAGAMENTO_INSS"].setValue(id);
        m["DESCRICAO_PARAMETRO_PAG_INSS"].setValue(descricao);
        return;
    }
    // Not found: no stale reference stays behind (HSBC without a message).
    m["ID_PARAMETRO_PAGAMENTO_INSS"].clear();
    m["DESCRICAO_PARAMETRO_PAG_INSS"].clear();
    // The message comes after both fields are cleared, so the row is already consistent while it
    // is open. The typed code itself stays in the row for correction.
    if (!Hsbc) ui::error(ui::u("Atenção! \r\nCódigo de Pagamento não localizado!"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss(QWidget* Edit, bool Hsbc) {
    // The focus call is made only if the edit is visible and enabled, so the search also works
    // when started from a page state where it is not.
    if (Edit && Edit->isVisible() && Edit->isEnabled()) Edit->setFocus();
    TF_PesquisaGlobal& p = PesquisaGlobalBanco("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\"  \n"
                                               "FROM ORBEK_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                                               "upper(descricao) Like :WordSearch",
                                               1, true);
    const db::Value v = p.Open();
    if (v.isNullOrEmpty() || !MainTable) return;
    editaCampos(*MainTable);
    (*MainTable)["CODIGO_PARAMETRO_PAG_INSS"].setValue(v);
    // Setting the field fills neither the reference nor the description, so the exit step is
    // called directly to look both up.
    SaidaCodigoPagamentoInss(Hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaGpsUnb(bool TipoDocumento) {
    // The same query serves both buttons; the flag decides which edit gets the focus, which column
    // number is asked for and which field receives the result.
    if (QWidget* e = Componente(TipoDocumento ? "dbeTipoDocUnb" : "dbeCodReceitaUnb"); e && e->isVisible() && e->isEnabled())
        e->setFocus();
    TF_PesquisaGlobal& p = PesquisaGlobalBanco(SQL_TipoDocUnb, TipoDocumento ? 3 : 1, false);
    const db::Value v = p.Open();
    if (v.isNullOrEmpty() || !MainTable) return;
    editaCampos(*MainTable);
    // The target is a text field, so a number is written without decimals or exponent: 2100.0
    // becomes "2100". A value that is already text is kept as it is, so "0123" does not lose its
    // leading zero.
    const bool numero = std::holds_alternative<double>(v.variant()) || std::holds_alternative<std::int64_t>(v.variant());
    const std::string texto = numero ? QString::number(v.toDouble(), 'f', 0).toStdString() : v.toString();
    (*MainTable)[TipoDocumento ? "TIPO_DOCUMENTO" : "CODIGO_RECEITA_TRIBUTO"].setAsString(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FgtsMudou() {
    if (!MainTable || !emEdicaoCampos(MainTable)) return;
    db::Query& m = *MainTable;
    // The contributor becomes the company's CNPJ, whose code differs by page: "1" in the
    // contributor-type lists of Banco do Brasil and Real, "2" in those of the other pages.
    if (m.State() == db::DataSetState::Insert && m["PAGAMENTO_FGTS"].asFloat() == 1) {
        // Only a row being inserted is changed, so the contributor type of a stored instruction
        // survives a change of the box. Bank 356 gets 1 and bank 237 gets 2. Unticking does not
        // bring back the earlier type.
        const double banco = m["CODIGO_BANCO_MODALIDADE"].asFloat();
        m["TIPO_CONTRIBUINTE"].setAsFloat(banco == 1 || banco == 356 ? 1 : 2);
    }
    // Runs for ticking and unticking alike, and last, so the page is set up from the contributor
    // type just written.
    configuraPagina(true);
}

// ---- Payee and supplier bank ----

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaNomeFavorecido() {
    // Blanks count as empty in both tests: a name of spaces sets nothing, while a real name with a
    // person type of spaces gets "F".
    if (!MainTable || !emEdicaoCampos(MainTable)) return;
    db::Query& m = *MainTable;
    // A legal entity's "J" stays: only an empty person type becomes "F".
    if (!QString::fromStdString(m["RAZAO_SOCIAL_FAVORECIDO"].asString()).trimmed().isEmpty() &&
        QString::fromStdString(m["TIPO_PESSOA_FAVORECIDO"].asString()).trimmed().isEmpty())
        m["TIPO_PESSOA_FAVORECIDO"].setAsString("F");
}

// The code is read from the row, not from the edit. The edit's name only selects the special
// cases, so a search button can call this after storing the code.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoCreditoAntigo(const std::string& Edit) {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    const db::Value codigo = m["CODIGO_BANCO_FORNECEDOR"].value();
    // For this edit an empty or zero code keeps the present bank name. For the others an empty
    // code goes on and gives an empty name, which clears BANCO_CREDITO.
    if (Edit == "DBEdit6" && (codigo.isNullOrEmpty() || codigo.toDouble() == 0)) return;
    // The DDA data of another bank's title shows only for a supplier bank other than Bradesco.
    if (Edit == "DBEdit115")
        if (QWidget* p = Componente("Panel14")) p->setVisible(!codigo.isNullOrEmpty() && codigo.toDouble() != 237);
    try {
        const std::string nome = nomeBancoCampos(codigo);
        // The comparison keeps a browsed row out of edit state when the name is already right, so
        // just leaving the field does not mark the row as changed.
        if (m["BANCO_CREDITO"].asString() != nome) {
            editaCampos(m);
            m["BANCO_CREDITO"].setAsString(nome);
        }
    } catch (const std::exception&) {
        // The name stays as it was.
    }
}

// Passes the exit on to the boleto step of each entry whose bank code is 399; with no such entry
// nothing happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoHsbcCobranca() {
    for (BoletoModalidade& b : Boletos)
        if (b.Descricao->CodigoBanco == 399) SaidaBancoBoleto(b);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoSicoob() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    QWidget* edit = Componente("DBEdit156");
    auto* e = qobject_cast<ui::DBEdit*>(edit);
    // The typed text is preferred, because it shows what the user sees. Without the edit, the
    // row's value stands in for it.
    const QString texto = e ? e->Text().trimmed() : QString::fromStdString(m["CODIGO_BANCO_FORNECEDOR"].asString());
    // Leaves quietly only if the text is empty and the field is null. A text without a stored code
    // goes on, gets no name and is refused below.
    if (texto.isEmpty() && m["CODIGO_BANCO_FORNECEDOR"].isNull()) return;
    const std::string nome = nomeBancoCampos(m["CODIGO_BANCO_FORNECEDOR"].value());
    // Both outcomes write BANCO_CREDITO, so the edit starts before the branch.
    editaCampos(m);
    if (nome.empty()) {
        // The old name is removed before the message, so it never stands next to a code it does
        // not belong to. The focus then goes back to the edit, and Abort stops whatever would
        // follow the exit.
        m["BANCO_CREDITO"].clear();
        ui::error(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"));
        if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus();
        Abort();
    }
    m["BANCO_CREDITO"].setAsString(nome);
}

// ---- Clearing-house groups ----

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick() {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    auto* banrisul = qobject_cast<ui::DBRadioGroup*>(Componente("rgpBanrisulCamaraCompensacao"));
    // The Banrisul group's third item ("PIX", bound to the row's clearing channel).
    const bool pixEscolhido = m["CODIGO_BANCO_MODALIDADE"].asFloat() == 41 && m["CODIGO_COMPENSACAO"].asString() == "009";
    // A disabled group leaves the state of the PIX fields alone; otherwise they are enabled for
    // channel "009" and disabled for any other.
    if (banrisul && banrisul->isEnabled()) {
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget* w = Componente(n)) w->setEnabled(pixEscolhido);
        HabilitaComponente(Componente("edt_Banrisul_chave_pix"), pixEscolhido);
    }
    const std::string modalidade = m["MODALIDADE_PAGAMENTO"].asString();
    // Key and key type belong to method "45" only, so they are emptied for other methods, but
    // never in a row that is just being browsed.
    if (modalidade != "45" && emEdicaoCampos(&m)) {
        m["CHAVE_PIX"].clear();
        m["TIPO_CHAVE"].clear();
    }
    // Thrown last, after the fields are switched and the key data cleared. Bank 41 with channel
    // "009" passes with method "45" and is refused with "41".
    if (pixEscolhido && modalidade != "45")
        throw Refusal("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
                      Refusal::Kind::Information, ".:: Opção Não Disponível ::.");
}

// ---- Citibank branch ----

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    auto* rotulo = qobject_cast<QLabel*>(Componente("lblFilialCitiBank"));
    if (!rotulo) return;
    const std::string codigo = MainTable && MainTable->Active() ? (*MainTable)["CODIGO_FILIAL"].asString() : std::string();
    // The label is emptied so that no earlier branch name remains. A code that is not empty also
    // proves that MainTable is open, which is why it is used below without another test.
    if (codigo.empty() || SQL_FilialCitiBank.empty()) {
        rotulo->setText({});
        return;
    }
    db::Query q(*MainTable->database());
    // The configured query is wrapped as a subquery, so it must return columns named exactly
    // "Código" and "Filial". The code itself is bound as a parameter and not joined into the text.
    q.SQL().Add("select /*PRG #6018 */ * from (" + SQL_FilialCitiBank + ") filiais where \"Código\" = :codigo_filial");
    q.ParamByName("codigo_filial").setAsString(codigo);
    q.Open();
    rotulo->setText(q.IsEmpty() ? QString() : ui::qs(q["Filial"].asString()));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick() {
    if (QWidget* e = Componente("dbeFilialCitiBank"); e && e->isVisible() && e->isEnabled()) e->setFocus();
    TF_PesquisaGlobal& p = PesquisaGlobalBanco(SQL_FilialCitiBank, 1, false);
    const db::Value v = p.Open();
    if (v.isNullOrEmpty() || !MainTable) return;
    editaCampos(*MainTable);
    (*MainTable)["CODIGO_FILIAL"].setAsString(v.toString());
    // Setting the field does not refresh the label, so the exit step is run by hand.
    dbeFilialCitiBankExit();
}

// ---- Serial barcode reader ----

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    // The handlers are removed before the port is destroyed. If closing it reported a change of
    // state, OnAbertura would otherwise run on a dialog that is already being taken down.
    if (!ComPortLeitor) return;
    ComPortLeitor->OnAbertura = nullptr;
    ComPortLeitor->OnPacket = nullptr;
    ComPortLeitor.reset();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaLuzesLeitor() {
    // Page of the boleto box (or of the collection box, "*"), light and label.
    const std::tuple<const char*, const char*, const char*> luzes[] = {
        {"TabBradesco", "ComLed1", "lblCodBarBrd"},       {"TabHSBC", "ComLed2", "lblCodBarHSBC"},
        {"TabBrasil", "ComLed3", "lblCodBarBrasil"},      {"TabReal", "ComLed4", "lblCodBarraReal"},
        {"TabUnibanco", "ComLed5", "lblCodBarraUnb"},     {"TabCitibank", "ComLed6", "lblCodBarraCtb"},
        {"TabItau", "ComLed7", "lblCodBarraItau"},        {"TabSantander", "ComLed8", "lblCodBarraSantander"},
        {"TabBradescoCNAB240", "ComLed9", "Label235"},    {"*TabBradescoCNAB240", "ComLed10", "Label263"},
        {"*TabSantander", "ComLed11", "Label269"},        {"tabSofisa", "ComLed12", "lblSofisaLeitorCodBarraDesativado"},
        {"tabBanrisul", "ComLed13", "lblBanrisulLeitorCodBarraDesativado"},
        {"tabSafra", "ComLed14", "lblSafraLeitorCodBarraDesativado"},
        {"TbSSicoob", "ComLedSicoob", "LblCodBarSicoob"}, {"*TbSSicoob", "ComLedCtoSicoob", "LblCodBarCtoSicoob"}};
    for (const auto& [onde, luz, rotulo] : luzes) {
        // A leading star selects the collection box: "*TabSantander" becomes
        // "TabSantander_Tributo", and "TabSantander" becomes "TabSantander_Boleto". The pointer
        // step of one skips the star.
        const bool tributo = onde[0] == '*';
        const QString caixa = QString::fromLatin1(tributo ? onde + 1 : onde) + (tributo ? QStringLiteral("_Tributo") : QStringLiteral("_Boleto"));
        auto* g = findChild<QGroupBox*>(caixa);
        auto* grade = g ? qobject_cast<QGridLayout*>(g->layout()) : nullptr;
        if (!grade) continue;
        auto* l = new ui::Label(g, QString::fromLatin1(luz), QStringLiteral("●"));
        auto* r = new ui::Label(g, QString::fromLatin1(rotulo),
                                ui::u(std::string(rotulo) == "lblCodBarBrd" ? "Leitor CodBar desativado" : "Leitor CodBar"));
        // Read once before adding anything, because the first addWidget increases the row count
        // and the label would land one row below its light.
        const int linha = grade->rowCount();
        grade->addWidget(l, linha, 0);
        grade->addWidget(r, linha, 1, 1, 3);
        LuzesLeitor.push_back({l, r});
    }
    // Must come before the loop: it sets the dark colour but also writes "desativado" on each
    // label, and the loop then restores the plain caption on all but lblCodBarBrd.
    AcendeLuzesLeitor(false);
    // The dialog's first captions stay until the port opens or closes.
    for (const LuzLeitor& x : LuzesLeitor)
        if (x.Rotulo && x.Rotulo->objectName() != QLatin1String("lblCodBarBrd")) x.Rotulo->setText(QStringLiteral("Leitor CodBar"));
}

// Runs whenever the port reports opening or closing, and changes the lights of all pages together,
// since they share the one port.
void TF_Titulo_Pagar_Detalhe_Modalidade::AcendeLuzesLeitor(bool Aceso) {
    for (const LuzLeitor& x : LuzesLeitor) {
        if (x.Luz) {
            // The state is also kept as a property, so it can be read without examining the colour
            // in the style sheet.
            x.Luz->setProperty("aceso", Aceso);
            x.Luz->setStyleSheet(Aceso ? QStringLiteral("color: #00b000;") : QStringLiteral("color: #305030;"));
        }
        if (x.Rotulo) x.Rotulo->setText(ui::u(Aceso ? "Leitor CodBar ativado" : "Leitor CodBar desativado"));
    }
}

namespace {

// The barcode reader's settings as designed: COM2, 9600 baud, 8 data bits, one stop bit, no parity,
// hardware (CTS/RTS) flow control, DTR off; packets end with CR LF.
serial::Configuracao leitorCodBarPadrao() {
    serial::Configuracao c;
    c.Porta = QStringLiteral("COM2");
    c.Velocidade = 9600;
    c.BitsDados = 8;
    c.BitsParada = serial::Parada::Um;
    c.ParidadeBits = serial::Paridade::Nenhuma;
    c.Controle = serial::Fluxo::Hardware;
    c.Dtr = false;
    c.Rts = true;
    // No start mark is set, so a packet is delimited by its ending alone.
    c.Inicio.clear();
    c.Fim = QByteArray("\r\n");
    return c;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    try {
        // The port is closed before new settings are applied. If there is then no parameter row,
        // the method ends with the reader closed.
        if (ComPortLeitor && ComPortLeitor->Aberto()) ComPortLeitor->Fecha();
        db::Query q;
        AbreParametroLeitor(q);
        if (q.IsEmpty()) return;
        serial::Configuracao c = ParametroLeitorSerial(q, leitorCodBarPadrao());
        // The framing is set again after the parameter row is read, so that row can change port
        // and speed but not how packets are cut.
        c.Inicio.clear();
        c.Fim = QByteArray("\r\n");
        // Only a serial device name is taken from the parameter row.
        if (!serial::NomePortaSistema(c.Porta)) throw std::runtime_error("porta do leitor não reconhecida");
        // The reader is created once and reused at later calls. Its handlers are set before Abre,
        // so that the first opening already switches the lights.
        if (!ComPortLeitor) {
            ComPortLeitor = serial::Fabrica()(this);
            ComPortLeitor->OnPacket = [this](const QByteArray& p) { ComDataPacketLeitorPacket(QString::fromLatin1(p)); };
            ComPortLeitor->OnAbertura = [this](bool aberto) { AcendeLuzesLeitor(aberto); };
        }
        ComPortLeitor->Configura(c);
        ComPortLeitor->Abre();
    } catch (const std::exception&) {
        // Every failure above, including an unrecognised port name, ends in this one message, and
        // the dialog goes on without the reader.
        ui::error(ui::u(kMensagemLeitorCodBar));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(QObject*) {
    try {
        // Default settings apply only to a reader created here. One that exists keeps the settings
        // it has, whether from the parameter row or from an earlier click.
        if (!ComPortLeitor) {
            ComPortLeitor = serial::Fabrica()(this);
            ComPortLeitor->Configura(leitorCodBarPadrao());
            ComPortLeitor->OnPacket = [this](const QByteArray& p) { ComDataPacketLeitorPacket(QString::fromLatin1(p)); };
            ComPortLeitor->OnAbertura = [this](bool aberto) { AcendeLuzesLeitor(aberto); };
        }
        // The port is closed while the user changes its settings, and the settings are edited in a
        // copy, so cancelling leaves the present ones in force.
        if (ComPortLeitor->Aberto()) ComPortLeitor->Fecha();
        serial::Configuracao c = ComPortLeitor->configuracao();
        // What the user sets here lasts until the next showing of the dialog.
        if (serial::Dialogo()(c, this)) {
            c.Inicio.clear();
            c.Fim = QByteArray("\r\n");
            ComPortLeitor->Configura(c);
        }
        // The port is opened again whether the settings were accepted or cancelled, so the button
        // also serves to restart the reader.
        if (!ComPortLeitor->Aberto()) ComPortLeitor->Abre();
    } catch (...) {
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& Pacote) {
    // Removes blanks and line ends around the code, so the edit receives only the characters of
    // the barcode.
    const QString texto = Pacote.trimmed();
    if (!MainTable || !MainTable->Active()) return;
    db::Query& m = *MainTable;
    // The target depends on bank, payment method and layout together. A null bank gives an empty
    // name, which leads to the message asking for the bank.
    const std::string campo =
        m["CODIGO_BANCO_MODALIDADE"].isNull()
            ? std::string()
            : CampoLeitorCodBar(m["CODIGO_BANCO_MODALIDADE"].asFloat(), m["MODALIDADE_PAGAMENTO"].asString(), leiaute_pagfor);
    // The cast also gives null if no widget has that name or if it is not a line edit, so these
    // cases end in the same message.
    auto* alvo = campo.empty() ? nullptr : qobject_cast<QLineEdit*>(Componente(campo));
    if (!alvo) {
        ui::error(ui::u("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"));
        return;
    }
    // The field's own checks run when the user presses Enter or leaves it.
    alvo->setText(texto);
}

} // namespace orbek
