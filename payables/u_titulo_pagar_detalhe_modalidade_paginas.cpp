// The payment-instruction dialog fitted to the row's paying bank and payment type: the inner tab
// sets, field groups and choices of the fixed-list bank pages (built from the page tables), the
// fixed payment-type lists with their writes, the page set-up applied from the same tables, the
// payee defaults, and the paying-bank field with its look-up.
#include "payables/u_titulo_pagar_detalhe_modalidade.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/u_banco.h"
#include "payables/u_titulo_pagar.h"
#include "payables/titulo_pagar_modalidade_listas.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "forms/u_pesquisa_global.h"
#include "platform/db/errors.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace orbek {

namespace {

// Shown by DBEdit2Exit both when the typed bank has no row in the bank query and when the row
// found has a blank leiaute_pagfor.
const char* const kBancoNaoLocalizadoModalidade = "Banco não Localizado! Por favor, verifique!";
const QColor kCorJanelaPaginas(Qt::white);
// Grey background that aplicaPagina gives an edit it makes read-only; kCorJanelaPaginas restores
// white when the field opens again.
const QColor kCorMenuPaginas(240, 240, 240);

// Each kind has one case in the switch of criaPaginasFixas, so a new kind needs a case there,
// otherwise its widget stays null when it is inserted in the layout.
enum class TipoControlePaginas { Painel, Escolha, Caixa, Edicao, Texto, Memo, Botao };

// The remaining controls of the fixed-list pages: parent (a tab, a page or another of these),
// name, kind, bound column, caption and the choice's items.
struct ControlePaginas {
    // Looked up by object name when the row is built. A row whose parent is not found is skipped
    // without a message.
    const char* Pai;
    const char* Nome;
    TipoControlePaginas Tipo;
    // Empty for panels, texts and buttons, which bind to no column.
    const char* Campo;
    const char* Legenda;
    // Read for the Escolha kind alone; the other kinds pass an empty list.
    ListaCodigosModalidade Itens;
};

// Built once, on the first call, and kept for the life of the program. Row order matters: a panel
// such as pnlTipoServPagBB must stand before the controls that name it as parent, because the
// builder resolves parents as it goes.
const std::vector<ControlePaginas>& controlesPaginas() {
    using K = TipoControlePaginas;
    static const std::vector<ControlePaginas> t = {
        // Banco do Brasil
        {"TabCreditoCCBB", "pnlTipoServPagBB", K::Painel, "", "", {}},
        {"pnlTipoServPagBB", "rgFinalidadeBB", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço", FinalidadesDocModalidade("BrasilConta")},
        {"TabDupBancariaBB", "rgFinalidadeBoletoBB", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("BoletoTributo")},
        {"TabBrasil", "ckPagFGTSBB", K::Caixa, "PAGAMENTO_FGTS", "Pagamento de FGTS", {}},
        // Santander
        {"TabCreditoCCSantander", "rgTipoContaSantander", K::Escolha, "TIPO_CONTA", "Tipo de Conta",
         TiposContaModalidade("SantanderConta")},
        {"TabCreditoCCSantander", "rgCompensacaoSantander", K::Escolha, "CODIGO_COMPENSACAO", "Câmara de Compensação",
         CompensacoesModalidade(33)},
        {"TabCreditoCCSantander", "rgFinalidadeSantander", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("SantanderConta")},
        {"TabCreditoCCSantander", "pnlFgtsSantander", K::Painel, "", "", {}},
        {"pnlFgtsSantander", "edtFgtsSantander", K::Edicao, "ID_FGTS", "Identificador FGTS", {}},
        // Itaú
        {"TabCreditoCCItau", "rgFinalidadeItau", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço", FinalidadesDocModalidade("ItauConta")},
        {"TabDupBancariaItau", "rgFinalidadeBoletoItau", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("BoletoItauBradesco240")},
        {"tbPIX", "cxTipoChave", K::Escolha, "TIPO_CHAVE", "Tipo da Chave", TiposChavePixModalidade(false)},
        {"tbPIX", "memoChave", K::Memo, "CHAVE_PIX", "Chave PIX", {}},
        {"tbPIX", "memoQRCode", K::Memo, "PIX_QRCODE", "QR-Code", {}},
        {"tbPIX", "rgTipoConta", K::Escolha, "TIPO_CONTA", "Tipo de Conta", TiposContaModalidade("ItauConta")},
        {"tbPIX", "cxDBRG_itau_pix", K::Escolha, "FINALIDADE_DOC", "Finalidade", FinalidadesDocModalidade("ItauConta")},
        // Banco Real
        {"TabCreditoCCReal", "rgFinalidadeReal", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço", FinalidadesDocModalidade("RealConta")},
        {"TabDupBancariaReal", "rgFinalidadeBoletoReal", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("BoletoTributo")},
        {"TabReal", "ckPagFGTSReal", K::Caixa, "PAGAMENTO_FGTS", "Pagamento de FGTS", {}},
        // Unibanco
        {"TabCreditoCCUnb", "rgCompensacaoUnb", K::Escolha, "CODIGO_COMPENSACAO", "Câmara de Compensação", CompensacoesModalidade(409)},
        {"TabCreditoCCUnb", "rgFinalidadeUnb", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço", FinalidadesDocModalidade("UnibancoConta")},
        {"TabTributoUnb", "psqTipoDocUnb", K::Botao, "", "A pesquisa do código de pagamento GPS", {}},
        // Citibank
        {"TabCreditoCCCtb", "pnlFilialCtb", K::Painel, "", "", {}},
        {"pnlFilialCtb", "dbeFilialCitiBank", K::Edicao, "CODIGO_FILIAL", "Filial", {}},
        {"pnlFilialCtb", "lblFilialCitiBank", K::Texto, "", "", {}},
        // Bradesco CNAB 240
        {"TabCreditoCCBradesco", "rgFinalidadeBradesco", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("Bradesco240Conta")},
        {"TabDupBancariaBradesco", "rgFinalidadeBoletoBradesco", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço",
         FinalidadesDocModalidade("BoletoItauBradesco240")},
        {"TabPix", "cxDBRG_tipo_chave_pix", K::Escolha, "TIPO_CHAVE", "Tipo da Chave", TiposChavePixModalidade(false)},
        {"TabPix", "DBM_chave_pix", K::Memo, "CHAVE_PIX", "Chave PIX", {}},
        {"TabPix", "DBM_pix_qrcode", K::Memo, "PIX_QRCODE", "QR-Code", {}},
        {"TabPix", "cxDBRG_tipo_conta", K::Escolha, "TIPO_CONTA", "Tipo de Conta", TiposContaModalidade("ItauConta")},
        {"TabPix", "cxDBRG_tipo_do_pagamento", K::Escolha, "FINALIDADE_DOC", "Finalidade",
         FinalidadesDocModalidade("Bradesco240Conta")},
        // Bradesco, older layout
        {"TabSheet_cc", "pnlTipoDocumentoBradesco", K::Painel, "", "", {}},
        {"pnlTipoDocumentoBradesco", "rgTipoDocumentoBradesco", K::Escolha, "TIPO_DOCUMENTO", "Tipo de Documento",
         TiposDocumentoModalidade("BradescoAntigoConta")},
        {"TabSheet_cc", "edtInstrucaoBradesco", K::Edicao, "INSTRUCAO", "Instrução", {}},
        {"TabSheet_cc", "pnlHoraSaldoCC", K::Painel, "", "", {}},
        {"pnlHoraSaldoCC", "edtHoraSaldoCC", K::Edicao, "HORA_CONSULTA_SALDO", "Hora Consulta Saldo", {}},
        {"TabSheet_doc", "RedivaRadioGroup2", K::Escolha, "CAMPO_LIVRE", "Tipo DOC/TED",
         {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}}},
        {"TabSheet_doc", "RedivaRadioGroup3", K::Escolha, "FINALIDADE_DOC", "Finalidade",
         FinalidadesDocModalidade("BradescoAntigoDocTed")},
        {"TabSheet_doc", "RedivaRadioGroup4", K::Escolha, "FINALIDADE_DOC", "Finalidade",
         {{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}}},
        {"TabSheet_doc", "pnlHoraSaldoDoc", K::Painel, "", "", {}},
        {"pnlHoraSaldoDoc", "edtHoraSaldoDoc", K::Edicao, "HORA_CONSULTA_SALDO", "Hora Consulta Saldo", {}},
        {"TabDDA", "Panel14", K::Painel, "", "", {}},
        {"Panel14", "edtMoedaDDA", K::Edicao, "MOEDA", "Moeda", {}},
        {"Panel14", "edtCampoLivreDDA", K::Edicao, "CAMPO_LIVRE", "Campo Livre", {}},
        {"Panel14", "edtDigitoDDA", K::Edicao, "DIGITO_CODIGO_BARRA", "Dígito Código Barra", {}},
        {"Panel14", "edtReconhecimentoDDA", K::Edicao, "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida", {}},
        {"Panel14", "edtMotivoDDA", K::Edicao, "CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação", {}},
        // HSBC
        {"TabSheet1", "RedivaDBRadioGroup12", K::Escolha, "FINALIDADE_DOC", "Tipo de Serviço", FinalidadesDocModalidade("HsbcConta")},
        {"TabSheet1", "pnlInssHSBC", K::Painel, "", "", {}},
        {"pnlInssHSBC", "DBEdit11", K::Edicao, "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento INSS", {}},
        {"pnlInssHSBC", "SpeedButton9", K::Botao, "", "A pesquisa do código de pagamento INSS", {}},
    };
    return t;
}

// Captions of the tax-tab field groups.
const char* rotuloGrupoPaginas(const std::string& g) {
    // Matches the group names handed out by GruposTributoModalidade. A group with no line here
    // falls through to the last caption, which is the one meant for FINALIDADE_DOC, so a new group
    // needs its own line.
    if (g == "EXERCICIO") return "Exercício";
    if (g == "NUMERO_PARCELA_NOTIFICACAO") return "Nº Parcela / Notificação";
    if (g == "VALOR_RECEITA_BRUTA_ACUMULADA") return "Receita Bruta Acumulada";
    if (g == "VALOR_OUTRAS_ENTIDADES") return "Valor Outras Entidades";
    if (g == "INSCRICAO_ESTADUAL") return "Inscrição Estadual";
    if (g == "CODIGO_DIVIDA_ATIVA") return "Dívida Ativa / Nº Etiqueta";
    if (g == "VALOR_HONORARIO") return "Valor Honorário";
    if (g == "CODIGO_PARAMETRO_PAG_INSS") return "Código Pagamento";
    if (g == "NUMERO_REFERENCIA_TRIBUTO") return "Número Referência";
    if (g == "ID_FGTS") return "Identificador FGTS";
    if (g == "TIPO_DOCUMENTO") return "Tipo de Documento";
    return "Tipo de Serviço";
}

// The states in which a field may be written without calling Edit() first. Callers test this so
// that a row being inserted is left in Insert, which later code relies on to recognise a new row.
bool emEdicaoPaginas(const db::DataSet& q) {
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

bool contem(const std::vector<std::string>& l, const std::string& c) { return std::find(l.begin(), l.end(), c) != l.end(); }

// The payee panel and document of a page (the older Bradesco and HSBC pages are their own).
std::pair<std::string, std::string> favorecidoDaPagina(const std::string& pagina) {
    // Left is the page; right is the pair of panel names, first the one that holds the payee's
    // name and then the one that holds the document.
    static const std::pair<const char*, std::pair<const char*, const char*>> t[] = {
        {"TabBrasil", {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"}},
        {"TabReal", {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"}},
        {"TabUnibanco", {"pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"}},
        {"TabCitibank", {"pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"}},
        {"TabItau", {"pnlFavorecidoItau", "pnlDadosFavorecidoItau"}},
        {"TabSantander", {"pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"}},
        {"TabBradescoCNAB240", {"pnlDadosFavorecidoBradesco", "pnlDocFavorecidoBradesco"}},
        {"TbSSicoob", {"PnlFavorecidoCPF_CNPJSicoob", "PnlDocFavorecidoSicoob"}},
        {"tabSofisa", {"pnlSofisaFavorecido", "pnlSofisaDocFavorecido"}},
        {"tabBanrisul", {"PnlBanrisulFavorecido", "PnlBanrisulDocFavorecido"}},
        {"tabSafra", {"PnlSafraFavorecido", "PnlSafraDocFavorecido"}},
    };
    for (const auto& [p, n] : t)
        if (pagina == p) return {n.first, n.second};
    // Pages outside the table follow a naming pattern: a page called "TabX" gives
    // "TabX_pnlFavorecido" and "TabX_pnlDocFavorecido". The names are not checked here; Componente
    // returns null if no such panel was built.
    return {pagina + "_pnlFavorecido", pagina + "_pnlDocFavorecido"};
}

} // namespace

// Texts and codes are filled in step, so position i in one list belongs to position i in the
// other. aplicaPagina depends on this when it finds a code in values() and enables the radio item
// at the same index.
void ItensEscolhaModalidade(ui::DBRadioGroup* r, const ListaCodigosModalidade& itens) {
    QStringList textos, valores;
    for (const ItemCodigoModalidade& i : itens) {
        textos << ui::qs(i.Texto);
        valores << QString::fromStdString(i.Codigo);
    }
    r->setItems(textos);
    r->setValues(valores);
}

std::pair<std::string, std::string> PaineisFavorecidoModalidade(const std::string& Pagina) { return favorecidoDaPagina(Pagina); }

// ---- Building ----

void TF_Titulo_Pagar_Detalhe_Modalidade::criaListasFixas(QWidget* Pai, QHBoxLayout* Layout) {
    // Lists that also have a member variable. The table stores the address of each member, so the
    // loop below can fill it by name; the remaining lists are reached through ControleListaFixa.
    const std::pair<const char*, ui::DBComboBox**> nomeadas[] = {
        {"DBComboBox2", &DBComboBox2},
        {"dbFormaLancamento", &dbFormaLancamento},
        {"dbFormaLancamentoReal", &dbFormaLancamentoReal},
        {"dbFormaLancamentoUnb", &dbFormaLancamentoUnb},
        {"dbFormaLancamentoCtb", &dbFormaLancamentoCtb},
        {"dbFormaLancamentoItau", &dbFormaLancamentoItau},
        {"dbFormaLancamentoSantander", &dbFormaLancamentoSantander},
        {"DBCBFormaLancamentoBradesco", &DBCBFormaLancamentoBradesco}};
    for (const ListaFixaModalidade& l : ListasFixasModalidade()) {
        ui::DBComboBox* c = nullptr;
        // DBComboBox1 already exists when this runs. It is reused as it is, without a new data
        // field, position or OnChange handler.
        if (l.Controle == "DBComboBox1") {
            c = DBComboBox1;
        } else {
            c = new ui::DBComboBox(Pai, QString::fromStdString(l.Controle));
            c->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
            // Each new list goes directly to the right of DBComboBox1, so a later one pushes the
            // earlier ones along: after A and then B the row reads DBComboBox1, B, A. They start
            // hidden and share that space.
            Layout->insertWidget(Layout->indexOf(DBComboBox1) + 1, c, 1);
            c->setVisible(false);
        }
        for (const auto& [nome, membro] : nomeadas)
            if (l.Controle == nome) *membro = c;
        // The handler keeps this pointer for as long as the combo lives, so the container returned
        // by ListasFixasModalidade must stay in place and must not be rebuilt.
        const ListaFixaModalidade* pl = &l;
        if (c != DBComboBox1) c->OnChange = [this, pl, c](QObject*) { EscolheItemLista(*pl, c->ItemIndex()); };
        if (l.DigitacaoBloqueada) {
            // Both handlers overwrite the key through its reference, for every key they receive,
            // so the text cannot be typed over and the value comes from the list.
            c->OnKeyDown = [](QObject*, int& tecla, Qt::KeyboardModifiers) { tecla = 0; };
            c->OnKeyPress = [](QObject*, QChar& k) { k = QChar(); };
        }
    }
}

// Works in three passes whose order is needed: the inner tabs with their tax groups, then the
// table's other controls, which look up those tabs by name, and last the name index that
// Componente reads. A control created after the index is filled would not be found by the page
// set-up.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginasFixas() {
    using K = TipoControlePaginas;
    for (const PaginaSetupModalidade& p : PaginasSetupModalidade()) {
        auto* pagina = findChild<ui::TabSheet*>(QString::fromStdString(p.Pagina));
        // Without the bank page none of its inner tabs are made, and the rows of controlesPaginas
        // that name those tabs then find no parent either.
        if (!pagina) continue;
        auto* abas = new ui::PageControl(pagina, QString::fromStdString(p.Abas));
        pagina->layout()->addWidget(abas);
        for (const auto& [nome, legenda] : p.AbasNomes) {
            ui::TabSheet* aba = abas->addPage(QString::fromStdString(nome), ui::qs(legenda));
            auto* v = new QVBoxLayout(aba);
            // The stretch stays last in the tab and keeps the contents at the top. Later
            // insertions are placed before it.
            v->addStretch();
        }
        // The field groups of the tax tab and the instalment of the vehicle-tax tab.
        auto grupo = [&](const std::string& aba, const std::string& g) {
            // The tab must be one of those just created from AbasNomes, because its layout is used
            // directly further down. The panel name comes from GrupoModalidade, the same function
            // aplicaPagina uses to show or hide the group.
            auto* a = abas->findChild<ui::TabSheet*>(QString::fromStdString(aba));
            auto* painel = new ui::Panel(a, QString::fromStdString(GrupoModalidade(aba, g)));
            auto* h = new QHBoxLayout(painel);
            h->setContentsMargins(0, 0, 0, 0);
            // The label for the year is the one label given a name, since aplicaPagina changes its
            // caption according to the payment code.
            auto* rotulo = new ui::Label(painel, g == "EXERCICIO" ? QString::fromStdString(RotuloExercicioModalidade(aba)) : QString(),
                                         ui::u(rotuloGrupoPaginas(g)));
            h->addWidget(rotulo);
            if (g == "FINALIDADE_DOC") {
                auto* r = new ui::DBRadioGroup(painel, QString::fromStdString(aba + "_rgFinalidade"));
                // Banks 341 and 237 take their own list of service types for taxes; every other
                // bank with a tax tab shares the "BoletoTributo" list.
                ItensEscolhaModalidade(r, FinalidadesDocModalidade(p.Banco == 341 || p.Banco == 237 ? "TributoItauBradesco240" : "BoletoTributo"));
                r->setDataField(QStringLiteral("FINALIDADE_DOC"));
                h->addWidget(r, 1);
            } else {
                // The FGTS group needs three columns side by side, while any other group is a
                // single edit bound to the column that gives the group its name.
                const std::vector<std::string> campos =
                    g == "ID_FGTS" ? std::vector<std::string>{"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}
                                   : std::vector<std::string>{g};
                for (const std::string& c : campos) {
                    // The tab name is put in front of the column name because the same column
                    // appears on the tax tabs of several banks and names must stay distinct in the
                    // index.
                    auto* e = new ui::DBEdit(painel, QString::fromStdString(aba + "_" + c));
                    e->setDataField(QString::fromStdString(c));
                    e->setFixedWidth(c == "DIGITO_LACRE_CONECT_SOCIAL" ? 30 : 120);
                    h->addWidget(e);
                }
            }
            h->addStretch();
            auto* v = static_cast<QVBoxLayout*>(a->layout());
            // Inserts before the closing stretch. With only the stretch present count() is 1 and
            // the panel goes to 0; the next one sees 2 and goes to 1, so the groups keep the order
            // of the table.
            v->insertWidget(v->count() - 1, painel);
        };
        // All groups are created for each tax tab, whatever the bank uses. aplicaPagina later
        // shows those that the payment code asks for.
        if (!p.AbaTributo.empty())
            for (const std::string& g : GruposTributoModalidade()) grupo(p.AbaTributo, g);
        if (!p.AbaIpva.empty()) grupo(p.AbaIpva, "NUMERO_PARCELA_NOTIFICACAO");
    }
    // The remaining controls, in table order (a parent before its children).
    for (const ControlePaginas& c : controlesPaginas()) {
        // The search goes through all levels below the dialog, so it also finds panels created by
        // earlier rows of the same table.
        QWidget* pai = findChild<QWidget*>(QString::fromLatin1(c.Pai));
        if (!pai) continue;
        // Gives a layout to a parent that has none. A parent that already has one, such as an
        // inner tab, keeps it.
        if (!pai->layout()) new QVBoxLayout(pai);
        QWidget* w = nullptr;
        QWidget* rotulo = nullptr;
        const QString nome = QString::fromLatin1(c.Nome);
        switch (c.Tipo) {
        case K::Painel: {
            auto* p = new ui::Panel(pai, nome);
            new QVBoxLayout(p);
            w = p;
            break;
        }
        case K::Escolha: {
            auto* r = new ui::DBRadioGroup(pai, nome, ui::u(c.Legenda));
            ItensEscolhaModalidade(r, c.Itens);
            r->setDataField(QString::fromLatin1(c.Campo));
            w = r;
            break;
        }
        case K::Caixa: {
            auto* x = new ui::DBCheckBox(pai, nome, ui::u(c.Legenda));
            // The column holds 1 or 0 as a number. aplicaPagina compares it with 1 and the
            // FgtsZero writes test it against 0, so other values here would break both.
            x->ValueChecked = db::Value(1.0);
            x->ValueUnchecked = db::Value(0.0);
            x->setDataField(QString::fromLatin1(c.Campo));
            // The FGTS flag decides whether the tax tab and its FGTS group are shown, so a click
            // runs the set-up again. It counts as a user's choice, which lets the writes reach a
            // row that is not new.
            x->OnClick = [this](QObject*) { configuraPagina(true); };
            w = x;
            break;
        }
        case K::Edicao: {
            rotulo = new ui::Label(pai, {}, ui::u(c.Legenda));
            auto* e = new ui::DBEdit(pai, nome);
            e->setDataField(QString::fromLatin1(c.Campo));
            e->setFixedWidth(120);
            w = e;
            break;
        }
        case K::Texto:
            w = new ui::Label(pai, nome, {});
            break;
        case K::Memo: {
            rotulo = new ui::Label(pai, {}, ui::u(c.Legenda));
            auto* m = new ui::DBMemo(pai, nome);
            m->setDataField(QString::fromLatin1(c.Campo));
            m->setFixedHeight(48);
            w = m;
            break;
        }
        case K::Botao: {
            auto* b = new ui::SpeedButton(pai, nome, QStringLiteral("..."), ui::u(c.Legenda));
            // The caption completes the refusal message for a look-up that is not available. It is
            // copied into the handler, which then does not depend on the table row.
            const std::string oque = c.Legenda;
            b->OnClick = [oque](QObject*) { RecusaIndisponivelDetalhe(oque); };
            w = b;
            break;
        }
        }
        auto* v = qobject_cast<QBoxLayout*>(pai->layout());
        // A parent whose layout is not a box cannot take the insertion below. The control has been
        // created by then and still enters the index.
        if (!v) continue;
        // Finds the end of the visible contents. In a tab with two controls and the stretch,
        // count() is 3 and the position is 2, before the stretch; in a panel with two controls and
        // no stretch it is 2, the very end.
        const int fim = v->count() > 0 && v->itemAt(v->count() - 1)->spacerItem() ? v->count() - 1 : v->count();
        if (rotulo) {
            auto* linha = new QHBoxLayout;
            linha->addWidget(rotulo);
            linha->addWidget(w);
            linha->addStretch();
            v->insertLayout(fim, linha);
        } else {
            v->insertWidget(fim, w);
        }
    }
    // Every named component of the tables, found once.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) componentes_.emplace(w->objectName().toStdString(), w);
}

QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::Componente(const std::string& Nome) const {
    // An unknown name gives null rather than an error, because the tables may mention a component
    // that was not built. Callers have to test the result.
    const auto i = componentes_.find(Nome);
    return i == componentes_.end() ? nullptr : i->second;
}

// ---- Lists ----

const ListaFixaModalidade* TF_Titulo_Pagar_Detalhe_Modalidade::ListaFixaDaLinha() const {
    // No list applies while there is no open row or while the paying bank is null, so callers must
    // accept a null result.
    if (!MainTable || !MainTable->Active() || (*MainTable)["CODIGO_BANCO_MODALIDADE"].isNull()) return nullptr;
    return ListaFixaDoBanco((*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
}

ui::DBComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::ControleListaFixa(const ListaFixaModalidade& Lista) const {
    // Null both when the name is not in the index and when the component is not a combo, since
    // qobject_cast accepts a null pointer.
    return qobject_cast<ui::DBComboBox*>(Componente(Lista.Controle));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaEscritas(const EscritasModalidade& Escritas, bool EscolhaDoUsuario) {
    db::Query& q = *MainTable;
    const bool insercao = q.State() == db::DataSetState::Insert;
    // Automatic set-up writes to new rows alone. Opening or paging through an existing instruction
    // therefore does not alter it, while a choice by the user applies in any state.
    if (!EscolhaDoUsuario && !insercao) return;
    for (const EscritaModalidade& e : Escritas) {
        // insercao was read before the loop and stays right throughout: the Edit() below is
        // skipped when the row is already in Insert.
        if (e.Quando == QuandoEscritaModalidade::Insercao && !insercao) continue;
        // The flag is read again for each entry, so a write to PAGAMENTO_FGTS earlier in the same
        // list affects the ones after it.
        if (e.Quando == QuandoEscritaModalidade::FgtsZero && q["PAGAMENTO_FGTS"].asFloat() != 0) continue;
        db::Field* f = q.FindField(e.Campo);
        // A column that the dataset does not have is passed over, so one table of writes can serve
        // datasets with different columns.
        if (!f) continue;
        // Edit mode is entered only once an entry has passed all its conditions. A list whose
        // entries are all skipped leaves the row untouched and with nothing to save.
        if (!emEdicaoPaginas(q)) q.Edit();
        switch (e.Tipo) {
        case TipoEscritaModalidade::Texto: f->setAsString(e.Valor); break;
        case TipoEscritaModalidade::Numero: f->setAsFloat(db::leadingNumber(e.Valor).value()); break;
        case TipoEscritaModalidade::Nulo: f->clear(); break;
        }
    }
}

namespace {

// The supplier bank of an instruction: its stored value, the title's supplier's, or the bank of
// the supplier entity's first active account; no row when the title is unknown.
std::optional<db::Value> bancoFornecedorDerivado(db::Database& d, const db::Value& titulo, const db::Value& modalidade) {
    db::Query q(d);
    // coalesce takes the first bank that is not null. With no bank stored on the instruction, none
    // on the supplier and 237 on the account, the result is 237; a bank on the supplier would hide
    // the account's.
    q.SQL().Add("select /*PRG #6018 */ coalesce((select m.codigo_banco_fornecedor from orbek_fin.titulo_pagar_modalidade m");
    q.SQL().Add("                 where m.id_titulo_pagar_modalidade::text = :titulo_modalidade limit 1),");
    q.SQL().Add("                f.codigo_banco, cce.codigo_banco) as codigo_banco");
    q.SQL().Add("  from orbek_fin.titulo_pagar t");
    // Left joins keep the title's row even if the supplier or the account is missing. An empty
    // result thus means an unknown title, and a row with a null bank means that no source had one.
    q.SQL().Add("  left join orbek_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor");
    q.SQL().Add("  left join lateral (select c.codigo_banco from orbek_fin.conta_corrente_entidade c");
    q.SQL().Add("                      where c.id_entidade = f.id_entidade and c.ativa = 1");
    // The lowest id decides between several active accounts, so repeated runs give the same bank.
    q.SQL().Add("                      order by c.id_conta_corrente_entidade limit 1) cce on true");
    q.SQL().Add(" where t.sequencial_titulo_pagar::text = :titulo");
    // Ids are compared as text. Format 'f' with no decimals turns 1234567 into "1234567", where
    // the default format would give "1.23457e+06" and match nothing. A null id becomes an empty
    // text, which equals no id, so an instruction not yet saved simply skips the first source.
    auto texto = [](const db::Value& v) { return v.isNull() ? std::string() : QString::number(v.toDouble(), 'f', 0).toStdString(); };
    q.ParamByName("titulo").setAsString(texto(titulo));
    q.ParamByName("titulo_modalidade").setAsString(texto(modalidade));
    q.Open();
    // Callers must tell this apart from a null value: no result means leave the field alone, while
    // a null value is a real answer saying that no bank is known.
    if (q.IsEmpty()) return std::nullopt;
    return q["codigo_banco"].value();
}

std::string nomeBancoPaginas(const db::Value& codigo) {
    // Without a code the name is empty and no query is run.
    if (codigo.isNullOrEmpty()) return {};
    return BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", codigo).toString();
}

} // namespace

// Carries out one named action of the list tables. It writes to the row without entering edit
// mode, so the caller must have done that; EscolheItemLista calls Edit() before the first action.
void TF_Titulo_Pagar_Detalhe_Modalidade::acaoItem(AcaoModalidade Acao, int Item) {
    db::Query& q = *MainTable;
    db::Query* t = tituloDaLista();
    switch (Acao) {
    case AcaoModalidade::PixDoFornecedor: {
        if (!t || !t->Active()) return;
        const db::Value fornecedor = (*t)["CODIGO_FORNECEDOR"].value();
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
            // The two columns are judged separately, and blanks count as empty. A key already
            // typed stays, and only the missing column is fetched from the supplier, whose column
            // has the same name in lower case.
            if (!QString::fromStdString(q[c].asString()).trimmed().isEmpty()) continue;
            const db::Value v = BuscaCampo("orbek_mat.fornecedor", QString::fromLatin1(c).toLower().toStdString(),
                                           "codigo_fornecedor", "", fornecedor);
            if (!v.isNullOrEmpty()) q[c].setValue(v);
        }
        return;
    }
    case AcaoModalidade::ContaSantander:
        // The user is told first and then the supplier bank is set to 33 regardless of what it
        // held. With 33 already there, nothing is shown or written.
        if (q["CODIGO_BANCO_FORNECEDOR"].asFloat() != 33) {
            ui::information(ui::u("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                  "efetuar o pagamento!!"),
                            ui::u(".:: Somente Transferência Bancária ::."));
            q["CODIGO_BANCO_FORNECEDOR"].setAsFloat(33);
        }
        return;
    case AcaoModalidade::DerivaBancoFornecedor: {
        // The first item of the list is excluded, and the action has effect only when the paying
        // bank is 33.
        if (Item == 0 || q["CODIGO_BANCO_MODALIDADE"].asFloat() != 33) return;
        const std::optional<db::Value> v =
            bancoFornecedorDerivado(*q.database(), q["SEQUENCIAL_TITULO_PAGAR"].value(), q["ID_TITULO_PAGAR_MODALIDADE"].value());
        // An unknown title leaves both fields as they are. A known title without a bank goes on
        // and writes a null code with an empty name, replacing what was there.
        if (!v) return;
        q["CODIGO_BANCO_FORNECEDOR"].setValue(*v);
        q["BANCO_CREDITO"].setAsString(nomeBancoPaginas(*v));
        return;
    }
    case AcaoModalidade::Retira399:
        // Removes the code 399 and no other, so a bank that came from the supplier or the user is
        // kept.
        if (q["CODIGO_BANCO_FORNECEDOR"].asFloat() == 399) q["CODIGO_BANCO_FORNECEDOR"].clear();
        return;
    case AcaoModalidade::Padrao399:
        // Fills a null bank and leaves any other value, including one the user typed. It is the
        // counterpart of Retira399.
        if (q["CODIGO_BANCO_FORNECEDOR"].isNull()) q["CODIGO_BANCO_FORNECEDOR"].setAsFloat(399);
        // The collection tab's bank ("30") runs its own exit (name, default barcode type, grid);
        // the account tab's fills the bank's name.
        if (q["MODALIDADE_PAGAMENTO"].asString() == "30") {
            if (BoletoModalidade* b = BoletoDaLinha()) SaidaBancoBoleto(*b);
        } else {
            SaidaBancoCreditoAntigo("DBEdit6");
        }
        return;
    case AcaoModalidade::SaidaBancoBoleto:
        // The exit routine is run only for a supplier bank above zero and a line that has a
        // collection tab.
        if (q["CODIGO_BANCO_FORNECEDOR"].asFloat() > 0)
            if (BoletoModalidade* b = BoletoDaLinha()) SaidaBancoBoleto(*b);
        return;
    case AcaoModalidade::EsvaziaFavorecido:
        // Clears the name and the person type but leaves the document number. On a new row the
        // emptied name can be filled again by padroesFavorecido when the page set-up follows.
        q["RAZAO_SOCIAL_FAVORECIDO"].clear();
        q["TIPO_PESSOA_FAVORECIDO"].clear();
        return;
    case AcaoModalidade::PixFinalidadeItau:
        q["FINALIDADE_DOC"].setAsString("20");
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheItemLista(const ListaFixaModalidade& Lista, int Item) {
    // An index of -1, meaning nothing selected, or one past the end is ignored.
    if (!MainTable || !MainTable->Active() || Item < 0 || Item >= static_cast<int>(Lista.Itens.size())) return;
    db::Query& q = *MainTable;
    const ItemListaModalidade& item = Lista.Itens[static_cast<std::size_t>(Item)];
    // An entry without a code is not a payment type. Leaving here, before Edit(), means that
    // selecting it does not change the row.
    if (item.Codigo.empty()) return;
    // Must come before the actions, which write to the fields directly and do not check the state.
    if (!emEdicaoPaginas(q)) q.Edit();
    // Before the item
    aplicaEscritas(Lista.Antes, true);
    // Runs while the row still carries the previous payment code and description, which are
    // replaced just below.
    for (AcaoModalidade a : Lista.AcoesAntes) acaoItem(a, Item);
    // The item: its text (as the list binding writes it) and its code
    q["DESCRICAO_MODALIDADE"].setAsString(item.Texto);
    q["MODALIDADE_PAGAMENTO"].setAsString(item.Codigo);
    // Follows the shared writes, so an item can override a value set for the whole list. Its
    // actions come after and have the last word.
    aplicaEscritas(item.Escritas, true);
    for (AcaoModalidade a : item.Acoes) acaoItem(a, Item);
    // After the item
    if (Lista.InssSoDarfNormal && item.Codigo != "16")
        for (const char* c : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}) q[c].clear();
    // This is a warning and nothing more: the choice has already been written and stays. A closed
    // title list or a missing column gives no field and therefore no message.
    if (Lista.AvisaObservacao && !item.ObservacaoPermitida) {
        db::Query* t = tituloDaLista();
        db::Field* obs = t && t->Active() ? t->FindField("OBSERVACAO_PAGFOR") : nullptr;
        if (obs && !QString::fromStdString(obs->asString()).trimmed().isEmpty())
            ui::warning(ui::u("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                              "envio.\nPor Favor verificar."));
    }
    // Pages marked NaSaida are set up here, when an item is chosen, because configuraPagina passes
    // over them. The return means that configuraPagina, and with it the payee defaults, does not
    // run on this path.
    if (const PaginaSetupModalidade* p = PaginaSetupDoBanco(Lista.Banco, leiaute_pagfor); p && p->NaSaida) {
        aplicaPagina(*p, true);
        return;
    }
    if (Lista.ConfiguraPagina) configuraPagina(true);
}

// Applies the current selection of the bank 1 list again. Other paying banks are left alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaModalidadeBB() {
    if (!MainTable || !MainTable->Active() || (*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat() != 1) return;
    const ListaFixaModalidade* l = ListaFixaDoBanco(1, {});
    if (!l) return;
    const int item = dbFormaLancamento->ItemIndex();
    if (item < 0) {
        // No item chosen: only the writes before the item.
        if (!emEdicaoPaginas(*MainTable)) MainTable->Edit();
        // Passed as a user's choice, so these writes also reach a row that is being edited and not
        // inserted.
        aplicaEscritas(l->Antes, true);
        return;
    }
    EscolheItemLista(*l, item);
}

// ---- Page set-up ----

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTabModalidade() { configuraPagina(false); }

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraPagina(bool EscolhaDoUsuario) {
    // The set-up changes controls whose handlers can call back into this method, as the FGTS check
    // box does. configurando_ makes such a nested call return at once.
    if (!MainTable || !MainTable->Active() || configurando_) return;
    configurando_ = true;
    const bool escolhaAntes = escolhaUsuario_;
    escolhaUsuario_ = EscolhaDoUsuario;
    // Resets both flags on any way out, including an exception. A configurando_ left at true would
    // block every later set-up. escolhaUsuario_ goes back to its earlier value and not to false,
    // so an outer routine keeps its own setting.
    struct Fim {
        bool& f;
        bool& escolha;
        bool antes;
        ~Fim() {
            f = false;
            escolha = antes;
        }
    } fim{configurando_, escolhaUsuario_, escolhaAntes};
    // The tab is hidden on each pass and comes back only if the code's configuration selects it,
    // so it cannot linger from the previous row.
    if (auto* pc = qobject_cast<ui::PageControl*>(Componente("pgFormaLancBradesco")))
        if (auto* pix = qobject_cast<ui::TabSheet*>(Componente("TabPix"))) pc->setPageVisible(pix, false);
    pnlObservacao->setVisible(false);
    db::Query& q = *MainTable;
    if (!q["CODIGO_BANCO_MODALIDADE"].isNull()) {
        const double banco = q["CODIGO_BANCO_MODALIDADE"].asFloat();
        // Pages with NaSaida wait for EscolheItemLista and are not touched here.
        if (const PaginaSetupModalidade* p = PaginaSetupDoBanco(banco, leiaute_pagfor); p && !p->NaSaida)
            aplicaPagina(*p, EscolhaDoUsuario);
        // Banks 41, 422, 637 and 756: their page routine, then their defaults of a new row.
        if (GruposDoBancoLista(banco)) configuraPaginaLista(banco);
        if (banco == 745) dbeFilialCitiBankExit();
    }
    // Has to come last: the defaults depend on which payee groups are visible, and the page set-up
    // has just decided that. It also runs when the row has no bank yet.
    padroesFavorecido(EscolhaDoUsuario);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaPagina(const PaginaSetupModalidade& P, bool EscolhaDoUsuario) {
    db::Query& q = *MainTable;
    // The code and the FGTS flag are read once, before any write. The rules at the end therefore
    // use the values the page was set up with, even if a write in between changes those columns.
    const std::string codigo = q["MODALIDADE_PAGAMENTO"].asString();
    const bool fgts = q["PAGAMENTO_FGTS"].asFloat() == 1;
    auto* abas = qobject_cast<ui::PageControl*>(Componente(P.Abas));
    auto mostra = [&](const std::string& nome, bool v) {
        if (QWidget* w = Componente(nome)) w->setVisible(v);
    };
    auto aplicaEstado = [&](const std::string& nome, PropriedadeModalidade prop, bool valor) {
        // A name with a colon addresses a single item of a radio group by its value. "rgGrupo:12"
        // has the colon at 7, giving the group "rgGrupo" and the value "12"; without a colon the
        // state applies to the whole component.
        const std::size_t dois = nome.find(':');
        if (dois != std::string::npos) {
            auto* r = qobject_cast<ui::DBRadioGroup*>(Componente(nome.substr(0, dois)));
            if (!r) return;
            const int i = r->values().indexOf(QString::fromStdString(nome.substr(dois + 1)));
            // Single items can be enabled or disabled only. A value that is not in the group gives
            // -1 and is ignored, as are the other properties.
            if (i >= 0 && prop == PropriedadeModalidade::Habilitado) r->setItemEnabled(i, valor);
            return;
        }
        QWidget* w = Componente(nome);
        if (!w) return;
        switch (prop) {
        case PropriedadeModalidade::Visivel: w->setVisible(valor); break;
        case PropriedadeModalidade::Habilitado: w->setEnabled(valor); break;
        case PropriedadeModalidade::SomenteLeitura:
            ui::setDataReadOnly(w, valor);
            if (auto* e = qobject_cast<ui::DBEdit*>(w)) e->setColor(valor ? kCorMenuPaginas : kCorJanelaPaginas);
            break;
        }
    };
    // A code without a configuration leaves tabs, panels and captions as they stand; the rules at
    // the end of the method still run.
    if (const ConfigCodigoModalidade* c = ConfigDoCodigo(P, codigo)) {
        if (!c->Aba.empty() && abas) {
            for (const auto& [nome, legenda] : P.AbasNomes) {
                auto* aba = qobject_cast<ui::TabSheet*>(Componente(nome));
                // Leaves the tab of the code visible, plus the tax tab when the code allows FGTS
                // and the row has the flag at 1. All the other inner tabs are hidden.
                if (aba) abas->setPageVisible(aba, nome == c->Aba || (c->Fgts && fgts && nome == P.AbaTributo));
            }
            auto* aba = qobject_cast<ui::TabSheet*>(Componente(c->Aba));
            if (aba) {
                abas->setActivePage(aba);
                if (!c->Legenda.empty()) {
                    std::string legenda = c->Legenda;
                    // The mark is replaced by the name of the payment type. "Conta - {nome}" with
                    // "TED" selected has the mark at 8, and its 6 characters give way to "Conta -
                    // TED".
                    const std::size_t n = legenda.find("{nome}");
                    if (n != std::string::npos) {
                        const ListaFixaModalidade* l = ListaFixaDoBanco(P.Banco, leiaute_pagfor);
                        ui::DBComboBox* lista = l ? ControleListaFixa(*l) : nullptr;
                        std::string nome = lista && lista->ItemIndex() >= 0 ? lista->Text().toStdString() : std::string();
                        // With no item selected, the description stored in the row stands in for
                        // the name.
                        if (nome.empty()) nome = q["DESCRICAO_MODALIDADE"].asString();
                        legenda.replace(n, 6, nome);
                    }
                    abas->setTabText(abas->indexOf(aba), ui::qs(legenda));
                }
            }
        }
        // Inalterado keeps whatever visibility the previous set-up left, so it is not the same as
        // hiding.
        if (c->Favorecido != ExibeModalidade::Inalterado) mostra(P.PnlFavorecido, c->Favorecido == ExibeModalidade::Mostra);
        if (c->Documento != ExibeModalidade::Inalterado) mostra(P.PnlDocumento, c->Documento == ExibeModalidade::Mostra);
        if (!P.AbaTributo.empty() && (c->Aba == P.AbaTributo || c->Fgts)) {
            for (const std::string& g : GruposTributoModalidade()) {
                // The FGTS group is shown if the code lists it, or if the code allows FGTS and the
                // flag is on. Groups not wanted are hidden explicitly, which removes those of the
                // previous code.
                mostra(GrupoModalidade(P.AbaTributo, g), contem(c->Grupos, g) || (g == "ID_FGTS" && c->Fgts && fgts));
                // Undoes any disabling left by another code. The states applied further down can
                // disable the group again, which is why they come after this.
                if (QWidget* w = Componente(GrupoModalidade(P.AbaTributo, g))) w->setEnabled(true);
            }
            // The default caption is written back when the code has none, otherwise the special
            // caption of an earlier code would remain.
            if (auto* r = qobject_cast<QLabel*>(Componente(RotuloExercicioModalidade(P.AbaTributo))))
                r->setText(ui::qs(c->Exercicio.empty() ? std::string("Exercício") : c->Exercicio));
        }
        for (const EstadoComponenteModalidade& e : c->Estados) aplicaEstado(e.Componente, e.Propriedade, e.Valor);
        aplicaEscritas(c->Escritas, EscolhaDoUsuario);
        if (c->LeiauteBarra) AjustaLayoutContaTributo("B");
        if (c->Grade) MontaGridCampoBoleto();
    }
    db::Query* t = tituloDaLista();
    // Zero stands for no designated payee, and is also the result when the title list is closed or
    // lacks the column.
    const double favorecido = t && t->Active() && t->FindField("CODIGO_FAVORECIDO") ? (*t)["CODIGO_FAVORECIDO"].asFloat() : 0;
    for (const RegraCodigoModalidade& r : P.Regras) {
        // Em tells whether the code must be in the list or outside it. With codes {"01"}, Em false
        // and code "30", contem gives false, false equals false, and the rule holds.
        bool v = contem(r.Codigos, codigo) == r.Em;
        if (r.Condicao == CondicaoModalidade::SemFavorecido) v = v && favorecido == 0;
        if (r.Condicao == CondicaoModalidade::BancoFornecedorNao237)
            v = v && !q["CODIGO_BANCO_FORNECEDOR"].isNull() && q["CODIGO_BANCO_FORNECEDOR"].asFloat() != 237;
        // Applied for true and for false, so a rule that does not hold actively switches its
        // property off. Rules come after the states of the code and prevail where both name the
        // same component.
        aplicaEstado(r.Componente, r.Propriedade, v);
    }
}

// Whether a payee group shows: its page is the shown bank page and the group is not hidden.
bool TF_Titulo_Pagar_Detalhe_Modalidade::GrupoVisivel(const std::string& Nome) const {
    QWidget* w = Componente(Nome);
    if (!w) return false;
    for (const PaginaModalidade& p : Paginas) {
        if (p.Pagina != w && !p.Pagina->isAncestorOf(w)) continue;
        // isVisibleTo asks whether the group would show if its page did. isVisible would answer
        // false while the dialog itself is still hidden, and the defaults would then be lost.
        return PaginaVisivel(p.Pagina) && (p.Pagina == w || w->isVisibleTo(p.Pagina));
    }
    // A component outside all the bank pages is judged by its own hidden flag.
    return !w->isHidden();
}

// The order of the steps matters. The payee's name and document are filled before they are copied
// to the drawer, the designated payee then replaces them, and the hidden groups are cleared at the
// end so that no earlier step can leave values in them.
void TF_Titulo_Pagar_Detalhe_Modalidade::padroesFavorecido(bool EscolhaDoUsuario) {
    db::Query& q = *MainTable;
    db::Query* t = tituloDaLista();
    if (!t || !t->Active()) return;
    const bool insercao = q.State() == db::DataSetState::Insert;
    // Blanks count as empty here, so a column holding only spaces is filled like a null one.
    auto vazio = [&](const char* c) { return QString::fromStdString(q[c].asString()).trimmed().isEmpty(); };
    // A column that the title list does not have gives a null value instead of an error.
    auto titulo = [&](const char* c) { return t->FindField(c) ? (*t)[c].value() : db::Value(); };
    auto algum = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (GrupoVisivel(n)) return true;
        return false;
    };
    const bool itau = GrupoVisivel("pnlFavorecidoItau");
    // 1: the supplier's name
    if (insercao && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        algum({"pnlDadosFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander", "pnlFavorecidoUnb",
               "pnlFavorecidoCtb", "PnlFavorecidoCPF_CNPJSicoob", "TabBradesco", "TabBradescoCNAB240", "TabHSBC"}))
        q["RAZAO_SOCIAL_FAVORECIDO"].setValue(titulo("RAZAO_SOCIAL_FORNECEDOR"));
    // 2: the Itaú drawer and the paying company (only filled where empty)
    if (itau && (insercao || EscolhaDoUsuario)) {
        // Copies the name only if the drawer has none and the payee has one, so a drawer typed by
        // hand is kept.
        if (vazio("RAZAO_SOCIAL_SACADOR") && !vazio("RAZAO_SOCIAL_FAVORECIDO"))
            q["RAZAO_SOCIAL_SACADOR"].setValue(q["RAZAO_SOCIAL_FAVORECIDO"].value());
        db::Query e(*q.database());
        e.SQL().Add("select /*PRG #4044*/ razao_social, tipo_pessoa, cgc from orbek_fis.empresa where codigo_empresa = :empresa");
        e.ParamByName("empresa").setValue(titulo("CODIGO_EMPRESA_LOCAL"));
        e.Open();
        // The name alone decides for all three columns, so that name, person type and document
        // come from the same company. A payer name already present keeps the other two unchanged
        // as well.
        if (!e.IsEmpty() && vazio("RAZAO_SOCIAL_PAGADOR")) {
            q["RAZAO_SOCIAL_PAGADOR"].setValue(e["razao_social"].value());
            q["TIPO_PESSOA_PAGADOR"].setValue(e["tipo_pessoa"].value());
            q["CNPJ_CPF_PAGADOR"].setValue(e["cgc"].value());
        }
    }
    // 3: the supplier's document
    if (insercao && vazio("CNPJ_CPF_FAVORECIDO") &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
               "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlDadosFavorecidoBradesco", "PnlFavorecidoCPF_CNPJSicoob"})) {
        // Person type and document are written as a pair, decided by the document being empty,
        // because the type says how the number is to be read.
        q["TIPO_PESSOA_FAVORECIDO"].setValue(titulo("TIPO_PESSOA_FORNECEDOR"));
        q["CNPJ_CPF_FAVORECIDO"].setValue(titulo("CGC_FORNECEDOR"));
    }
    // 4: the Itaú drawer's document
    if (itau && (insercao || EscolhaDoUsuario) && vazio("CNPJ_CPF_SACADOR") && !vazio("CNPJ_CPF_FAVORECIDO")) {
        q["TIPO_PESSOA_SACADOR"].setValue(q["TIPO_PESSOA_FAVORECIDO"].value());
        q["CNPJ_CPF_SACADOR"].setValue(q["CNPJ_CPF_FAVORECIDO"].value());
    }
    // 5: a designated payee, with its own person type
    if (insercao && titulo("CODIGO_FAVORECIDO").toDouble() != 0) {
        const std::pair<const char*, const char*> campos[] = {{"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"},
                                                              {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                                                              {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                                                              {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
                                                              {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
                                                              {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
                                                              {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
                                                              {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}};
        // Copies without testing for empty fields, so it replaces what steps 1 and 3 filled in. A
        // null or missing title column also overwrites the row's value.
        for (const auto& [campo, coluna] : campos) q[campo].setValue(titulo(coluna));
    }
    // 6 and 7: a payee group hidden on the row's page takes its values away
    const PaginaBancoModalidade* pagina = q["CODIGO_BANCO_MODALIDADE"].isNull()
                                              ? nullptr
                                              : PaginaDoBancoModalidade(q["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
    // An existing row never loses its payee here, even if the groups are hidden; clearing is for
    // new rows on a known bank page.
    if (!insercao || !pagina) return;
    std::pair<std::string, std::string> grupos = PaineisFavorecidoModalidade(pagina->Pagina);
    // These two pages have no separate payee panels, so the visibility of the page itself decides
    // for both the name and the document.
    if (pagina->Pagina == "TabBradesco" || pagina->Pagina == "TabHSBC") grupos = {pagina->Pagina, pagina->Pagina};
    if (pagina->Pagina == "TabBradescoCNAB240" || pagina->Pagina == "TbSSicoob" || pagina->CodigoBanco == 41 ||
        pagina->CodigoBanco == 422 || pagina->CodigoBanco == 637)
        grupos.second = grupos.first;
    // This can also remove the values of a designated payee from step 5, since it depends only on
    // what is visible.
    if (!q["RAZAO_SOCIAL_FAVORECIDO"].isNull() && !GrupoVisivel(grupos.first)) q["RAZAO_SOCIAL_FAVORECIDO"].clear();
    if (!q["CNPJ_CPF_FAVORECIDO"].isNull() && !GrupoVisivel(grupos.second)) {
        q["TIPO_PESSOA_FAVORECIDO"].clear();
        q["CNPJ_CPF_FAVORECIDO"].clear();
    }
}

// ---- Paying bank ----

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Query& q = *MainTable;
    const db::Value banco = q["CODIGO_BANCO_MODALIDADE"].value();
    // A null, empty or zero bank skips the look-ups and goes straight to MostraTabBanco.
    if (!banco.isNullOrEmpty() && banco.toDouble() != 0) {
        if (emEdicaoPaginas(q)) {
            const std::optional<db::Value> v =
                bancoFornecedorDerivado(*q.database(), q["SEQUENCIAL_TITULO_PAGAR"].value(), q["ID_TITULO_PAGAR_MODALIDADE"].value());
            db::Field& f = q["CODIGO_BANCO_FORNECEDOR"];
            // Only an empty supplier bank is filled: a bank the user set stays, in edit as in insert.
            if (v && !f.readOnly() && f.isNull()) f.setValue(*v);
            // The name follows the field as it now stands, whether the code was just derived or
            // was there before, so code and name stay in agreement.
            q["BANCO_CREDITO"].setAsString(nomeBancoPaginas(f.value()));
        }
        db::Query b(*q.database());
        b.SQL().Add("select /*PRG #6018 */ nome_banco, leiaute_pagfor from orbek_fin.banco");
        // Banks without the electronic remittance setting are treated as not found.
        b.SQL().Add(" where codigo_banco = :banco and remessa_pagamento_eletronico is not null");
        b.ParamByName("banco").setValue(banco);
        b.Open();
        // In browse state the name is left alone, but the layout below is still loaded, because
        // the choice of page depends on it even when a row is only being viewed.
        if (emEdicaoPaginas(q)) {
            if (b.IsEmpty()) q["BANCO_MODALIDADE"].clear();
            else q["BANCO_MODALIDADE"].setValue(b["nome_banco"].value());
        }
        // Must be assigned before MostraTabBanco runs, since the look-ups of lists and pages take
        // the bank together with this layout.
        leiaute_pagfor = b.IsEmpty() ? std::string() : b["leiaute_pagfor"].asString();
        if (QString::fromStdString(leiaute_pagfor).trimmed().isEmpty()) {
            ui::error(ui::u(kBancoNaoLocalizadoModalidade));
            // Hides all bank pages so that those of the previous bank cannot be filled in for one
            // that was refused.
            for (const PaginaModalidade& p : Paginas) PageControl1->setPageVisible(p.Pagina, false);
            // Focus is moved only when the field can take it, as it may be hidden or disabled when
            // the exit is called from code.
            if (DBEdit2->isVisible() && DBEdit2->isEnabled()) DBEdit2->setFocus();
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoModalidade() {
    if (DBEdit2->isVisible() && DBEdit2->isEnabled()) DBEdit2->setFocus();
    TF_PesquisaGlobal& p = PesquisaGlobalBanco("SELECT /*PRG #6018 */ Nome_Banco \"Nome\", Codigo_Banco \"Código\"\n"
                                               "  FROM Orbek_Fin.Banco\n"
                                               " WHERE REMESSA_PAGAMENTO_ELETRONICO is not null and upper(Nome_Banco) like :WordSearch ",
                                               2, true);
    const db::Value v = p.Open();
    // A search closed without a selection leaves the row as it was and does not enter edit mode.
    if (v.isNullOrEmpty() || !MainTable) return;
    if (!emEdicaoPaginas(*MainTable)) MainTable->Edit();
    (*MainTable)["CODIGO_BANCO_MODALIDADE"].setValue(v);
    // The exit routine is called directly so that the name, the layout and the page follow the
    // bank just picked without waiting for the user to leave the field.
    DBEdit2Exit(DBEdit2);
}

// Changing the page is not a choice of payment type, so an existing row is shown without being
// rewritten. Changes that happen during a set-up are stopped by configurando_.
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(QObject*) { ConfiguraTabModalidade(); }

} // namespace orbek
