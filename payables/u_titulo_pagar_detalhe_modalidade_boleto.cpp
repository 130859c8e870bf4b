// The boleto entry of the payment-instruction dialog: on each bank page the boleto sub-page (typed
// barcode or digitable line, its "Tipo Lay-Out", supplier bank, barcode type and the field grid
// the code is cut into) and, on five banks, the collection-barcode sub-page of utility bills and
// tax guides; the account-credit supplier-bank exits and the bank register buttons.
#include "payables/u_titulo_pagar_detalhe_modalidade.h"

#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek.h"
#include "payables/banco_regras.h"
#include "payables/boleto_codigo_barras.h"
#include "payables/u_banco.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <libpq-fe.h>

namespace orbek {

namespace {

const char* const kCaixaAdvertenciaBoleto = ".:: Advertência ::.";
const char* const kSemBancoBoleto = "Informe o banco do fornecedor/pagamento para continuar!";

// A null dataset counts as not being edited, so callers can pass MainTable without testing it
// first.
bool emEdicaoBoleto(const db::DataSet* q) {
    return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// Edit is called only from a browsing state. A new row already in Insert, or one already in Edit,
// keeps its state and its pending values, so methods may call this before each write.
void editaBoleto(db::DataSet& q) {
    if (!emEdicaoBoleto(&q)) q.Edit();
}

QString nomeQ(const std::string& n) { return QString::fromStdString(n); }

TF_PesquisaGlobal& pesquisaBoleto(const std::string& sql) { return PesquisaGlobalBanco(sql, 2, true); }

// A bank's name, empty when it is not registered.
std::string nomeBancoBoleto(const db::Value& codigo) {
    // A null or empty code returns an empty name without a query. Callers therefore can't tell "no
    // code" from "code not registered" by the name alone, and test the field as well where the
    // difference matters.
    if (codigo.isNullOrEmpty()) return {};
    return BuscaCampo("orbek_fin.banco", "nome_banco", "codigo_banco", "", codigo).toString();
}

// Does not return: the focus is moved first because Abort leaves by exception. Callers rely on
// that and use the supplier bank afterwards without testing it again. A disabled edit is not
// focused, but the operation still stops.
[[noreturn]] void semBancoBoleto(QWidget* foco) {
    ui::warning(ui::u(kSemBancoBoleto), ui::u(kCaixaAdvertenciaBoleto));
    if (foco && foco->isEnabled()) foco->setFocus();
    Abort();
}

// The order of the two items is data, not just display: the index goes as it stands into the
// "tipo" parameter of SQL_Boleto, into LeLayoutBoleto and into ChecaCodigoBoleto. Swapping the
// items would cut and check codes by the wrong layout. Index 0, the barcode, is the starting
// choice.
ui::RadioGroup* layoutBoleto(QWidget* pai, const std::string& nome) {
    auto* r = new ui::RadioGroup(pai, nomeQ(nome), QStringLiteral(" Tipo Lay-Out "));
    r->setItems({ui::u("Código de Barra"), ui::u("Linha Digitável")});
    r->setItemIndex(0);
    return r;
}

} // namespace

// ---- Building ----

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBoleto(PaginaModalidade& p) {
    const BoletoPaginaModalidade& d = p.Descricao->Boleto;
    auto* caixa = new QGroupBox(ui::u(p.Descricao->CodigoBanco == 399 ? "Liquidação de Títulos em Carteira de Cobrança no HSBC"
                                      : p.Descricao->Pagina == "TabBradesco" ? "Título de Terceiro"
                                                                             : "Liquidação de Títulos em Carteira de Cobrança"),
                                p.Pagina);
    caixa->setObjectName(p.Pagina->objectName() + QStringLiteral("_Boleto"));
    auto* g = new QGridLayout(caixa);
    BoletoModalidade b{};
    b.Descricao = p.Descricao;
    b.Layout = layoutBoleto(caixa, d.Layout);
    g->addWidget(b.Layout, 0, 0, 2, 1);
    b.RotuloCodigo = new ui::Label(caixa, {}, ui::u("Código de Barra"));
    g->addWidget(b.RotuloCodigo, 0, 1);
    b.Codigo = new ui::Edit(caixa, nomeQ(d.Codigo));
    // One entry serves both layouts, so the limit has to fit the longer one: 47 digits for a
    // digitable line against 44 for a barcode.
    b.Codigo->setMaxLength(47);
    g->addWidget(b.Codigo, 0, 2, 1, 3);
    b.Limpa = new ui::SpeedButton(caixa, nomeQ(d.Codigo) + QStringLiteral("_Limpa"), QStringLiteral("X"));
    g->addWidget(b.Limpa, 0, 5);
    g->addWidget(new ui::Label(caixa, {}, ui::u("Banco Fornecedor")), 1, 1);
    b.BancoFornecedor = new ui::DBEdit(caixa, nomeQ(d.BancoFornecedor));
    b.BancoFornecedor->setDataField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    b.BancoFornecedor->setFixedWidth(60);
    g->addWidget(b.BancoFornecedor, 1, 2);
    b.PesquisaBanco = new ui::SpeedButton(caixa, nomeQ(d.PesquisaBanco), QStringLiteral("..."));
    g->addWidget(b.PesquisaBanco, 1, 3);
    b.NomeBanco = new ui::Label(caixa, nomeQ(d.NomeBanco));
    g->addWidget(b.NomeBanco, 1, 4);
    // Stays null on pages whose description has no bank register button, so ligaBoleto tests it
    // before binding a handler.
    b.CadastroBanco = nullptr;
    if (d.CadastroBanco) {
        b.CadastroBanco = new ui::SpeedButton(caixa, nomeQ(d.PesquisaBanco) + QStringLiteral("_Cadastro"), QStringLiteral("+"));
        b.CadastroBanco->setToolTip(QStringLiteral("Cadastrar Bancos"));
        g->addWidget(b.CadastroBanco, 1, 5);
    }
    g->addWidget(new ui::Label(caixa, {}, ui::u("Tipo Cód. Barra")), 2, 1);
    b.TipoCodBar = new ui::DBEdit(caixa, nomeQ(d.TipoCodBar));
    b.TipoCodBar->setDataField(QStringLiteral("ID_TIPO_CODBAR"));
    b.TipoCodBar->setFixedWidth(60);
    g->addWidget(b.TipoCodBar, 2, 2);
    b.PesquisaTipo = new ui::SpeedButton(caixa, nomeQ(d.PesquisaTipo), QStringLiteral("..."));
    g->addWidget(b.PesquisaTipo, 2, 3);
    b.NomeTipo = new ui::Label(caixa, nomeQ(d.NomeTipo));
    g->addWidget(b.NomeTipo, 2, 4);
    b.Grade = new ui::DBGrid(caixa, p.Pagina->objectName() + QStringLiteral("_GradeBoleto"));
    // The label column is fixed; the user can edit only VALOR_CAMPO. Posting such an edit is what
    // carries the value into the instruction, through AfterPost of Q_Grid.
    b.Grade->addColumn(QStringLiteral("DESCRICAO_CAMPO"), ui::u("Campo"), 200)->readOnly = true;
    b.Grade->addColumn(QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"), 220);
    b.Grade->setDataSource(&DS_Grid);
    g->addWidget(b.Grade, 3, 0, 1, 6);
    // Inserting at count() - 1 puts the box before the last item of the page's layout, which stays
    // last. The cast requires that each page was built with a QVBoxLayout.
    static_cast<QVBoxLayout*>(p.Pagina->layout())->insertWidget(p.Pagina->layout()->count() - 1, caixa);
    Boletos.push_back(b);
}

// Call only for a page whose description has a Tributo part, because the pointer is dereferenced
// at once; ligaBoleto makes that test.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaTributo(PaginaModalidade& p) {
    const TributoPaginaModalidade& d = *p.Descricao->Tributo;
    auto* caixa = new QGroupBox(ui::u("Contas e Tributos com Código de Barras"), p.Pagina);
    caixa->setObjectName(p.Pagina->objectName() + QStringLiteral("_Tributo"));
    auto* g = new QGridLayout(caixa);
    TributoModalidade t{};
    t.Descricao = p.Descricao;
    t.Layout = layoutBoleto(caixa, d.Layout);
    g->addWidget(t.Layout, 0, 0, 3, 1);
    auto edit = [&](const QString& nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(caixa, nome);
        e->setDataField(QString::fromLatin1(campo));
        e->setFixedWidth(largura);
        return e;
    };
    g->addWidget(new ui::Label(caixa, {}, ui::u("Código de Barra")), 0, 1);
    t.CodigoBarra = edit(nomeQ(d.CodigoBarra), "CODIGO_BARRA_BOLETO", 320);
    t.CodigoBarra->setMaxLength(44);
    g->addWidget(t.CodigoBarra, 0, 2, 1, 4);
    g->addWidget(new ui::Label(caixa, {}, ui::u("Linha Digitável")), 1, 1);
    const QString base = nomeQ(d.Bloco1);
    for (int i = 0; i < 4; ++i) {
        QString nome = base;
        // The description names only the first block's edit and the others are derived from it:
        // with i = 2, "LinDig1" in the name becomes "LinDig3" and the edit is bound to
        // LINHA_DIGITAVEL_BLOCO3. A base name without "LinDig1" would give all four edits the same
        // name.
        nome.replace(QStringLiteral("LinDig1"), QStringLiteral("LinDig") + QString::number(i + 1));
        const std::string campo = "LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1);
        t.Blocos[i] = edit(nome, campo.c_str(), 100);
        // A collection line has four blocks of 12 digits, each made of 11 barcode digits and a
        // check digit, so 4 x 11 gives the 44 digits of the barcode.
        t.Blocos[i]->setMaxLength(12);
        // The blocks start locked to match the layout's starting index 0, the barcode.
        // AjustaLayoutContaTributo unlocks them when the line is chosen.
        t.Blocos[i]->setReadOnly(true);
        g->addWidget(t.Blocos[i], 1, 2 + i);
    }
    // Null when the description names no such button; ligaBoleto checks for it.
    t.LimpaLinha = nullptr;
    if (!d.LimpaLinha.empty()) {
        t.LimpaLinha = new ui::SpeedButton(caixa, nomeQ(d.LimpaLinha), QStringLiteral("X"));
        g->addWidget(t.LimpaLinha, 1, 6);
    }
    g->addWidget(new ui::Label(caixa, {}, QStringLiteral("Vencimento")), 2, 1);
    t.Vencimento = edit(nomeQ(d.Vencimento), "DATA_VENCIMENTO_BOLETO", 100);
    g->addWidget(t.Vencimento, 2, 2);
    g->addWidget(new ui::Label(caixa, {}, QStringLiteral("Valor")), 2, 3);
    t.Valor = edit(nomeQ(d.CodigoBarra) + QStringLiteral("_Valor"), "VALOR", 100);
    t.Valor->setReadOnly(true);
    g->addWidget(t.Valor, 2, 4);
    static_cast<QVBoxLayout*>(p.Pagina->layout())->insertWidget(p.Pagina->layout()->count() - 1, caixa);
    Tributos.push_back(t);
}

// Builds the sub-pages and binds their handlers (called once the pages exist).
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoleto() {
    // The grid's rows: the layout's distinct labels and columns of a barcode type and layout kind.
    SQL_Boleto = "select /*PRG #6018 */ descricao, nome_campo from orbek_fin.v_config_boleto"
                 " where coalesce(id_tipo_codbar, 0) = $1 and tipo = $2"
                 " group by descricao, nome_campo order by min(ordem)";
    Q_Grid.addField("DESCRICAO_CAMPO", db::FieldType::String, 100);
    Q_Grid.addField("VALOR_CAMPO", db::FieldType::String, 100);
    Q_Grid.addField("NOME_CAMPO", db::FieldType::String, 30);
    DS_Grid.setDataSet(&Q_Grid);
    // The grid lists the layout's columns: no row can be added to it.
    Q_Grid.BeforeInsert = [](db::DataSet&) { Abort(); };
    // A value posted in the grid goes straight to the instruction, the current grid row only.
    // MontaGridCampoBoleto has to switch this handler off while it fills the grid.
    Q_Grid.AfterPost = [this](db::DataSet&) { SetaValorCampoBoleto(false); };
    for (PaginaModalidade& p : Paginas) {
        criaBoleto(p);
        if (p.Descricao->Tributo) criaTributo(p);
    }
    // The handlers keep pointers to elements of Boletos, as the loops below do with Tributos and
    // Paginas. The three vectors must be complete by now: a later push_back could move the
    // elements and leave the handlers with dangling pointers.
    for (BoletoModalidade& b : Boletos) {
        BoletoModalidade* pb = &b;
        b.Codigo->OnExit = [this, pb](QObject*) { SaidaCodigoBoleto(*pb); };
        b.Codigo->OnKeyDown = [this, pb](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) EnterCodigoBoleto(*pb);
        };
        // Empties only the typed text; fields already cut into the row keep their values. Leaving
        // the empty entry afterwards does nothing, since SaidaCodigoBoleto returns on an empty
        // code.
        b.Limpa->OnClick = [pb](QObject*) {
            pb->Codigo->setText({});
            pb->Codigo->setFocus();
        };
        // Another layout rebuilds the grid for that kind but does not cut the typed code again;
        // that waits for Enter or for leaving the entry.
        b.Layout->OnClick = [this, pb](QObject*) {
            // The older Bradesco page names its code by the layout and runs its bank exit when a
            // supplier bank is there.
            if (pb->Descricao->Pagina == "TabBradesco" && MainTable && !(*MainTable)["CODIGO_BANCO_FORNECEDOR"].isNull())
                SaidaBancoBoleto(*pb);
            else
                MontaGridCampoBoleto();
        };
        b.BancoFornecedor->OnExit = [this, pb](QObject*) { SaidaBancoBoleto(*pb); };
        b.TipoCodBar->OnExit = [this, pb](QObject*) { SaidaTipoBoleto(*pb); };
        b.PesquisaBanco->OnClick = [this, pb](QObject*) { PesquisaBancoBoleto(*pb); };
        b.PesquisaTipo->OnClick = [this, pb](QObject*) { PesquisaTipoBoleto(*pb); };
        // F3 in either edit presses the look-up button beside it, so keyboard and mouse share one
        // path. The init capture copies the button pointer, because the loop's structured binding
        // is gone once the loop has ended.
        for (auto [campo, botao] : {std::pair{b.BancoFornecedor, b.PesquisaBanco}, std::pair{b.TipoCodBar, b.PesquisaTipo}})
            campo->OnKeyDown = [botao = botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
                if (tecla == Qt::Key_F3) botao->Click();
            };
        if (b.CadastroBanco) b.CadastroBanco->OnClick = [this](QObject*) { CadastroBancos(); };
    }
    for (TributoModalidade& t : Tributos) {
        TributoModalidade* pt = &t;
        t.CodigoBarra->OnExit = [this, pt](QObject*) { SaidaCodBarTributo(*pt); };
        // The block index is captured by value; a reference to i would be dangling by the time the
        // edit is left.
        for (int i = 0; i < 4; ++i) t.Blocos[i]->OnExit = [this, pt, i](QObject*) { SaidaBlocoTributo(*pt, i); };
        t.Layout->OnClick = [this, pt](QObject*) { AjustaLayoutContaTributo(pt->Layout->ItemIndex() == 0 ? "B" : "L"); };
        if (t.LimpaLinha) t.LimpaLinha->OnClick = [this, pt](QObject*) { LimpaLinhaTributo(*pt); };
    }
    for (PaginaModalidade& p : Paginas) {
        PaginaModalidade* pp = &p;
        p.BancoFornecedor->OnClick = [this, pp](QObject*) { PesquisaBancoConta(*pp); };
        for (ui::DBEdit* e : editsFavorecido_) {
            // editsFavorecido_ holds payee edits of all pages, so each page picks out its own
            // supplier-bank edits by field and by ancestry. The list must be filled before
            // ligaBoleto runs, or these edits get no exit and no F3.
            if (e->dataField() != QLatin1String("CODIGO_BANCO_FORNECEDOR") || !pp->Pagina->isAncestorOf(e)) continue;
            e->OnExit = [this, pp](QObject*) { SaidaBancoConta(*pp); };
            e->OnKeyDown = [pp](QObject*, int& tecla, Qt::KeyboardModifiers) {
                if (tecla == Qt::Key_F3) pp->BancoFornecedor->Click();
            };
        }
    }
    B_CadastroBanco->OnClick = [this](QObject*) { CadastroBancos(); };
}

// ---- Which sub-page ----

TF_Titulo_Pagar_Detalhe_Modalidade::BoletoModalidade* TF_Titulo_Pagar_Detalhe_Modalidade::BoletoDaLinha() {
    // The null tests come first because the paying bank is read from the row. A non-null result
    // therefore also proves that MainTable exists and is active, which callers use to skip their
    // own test.
    if (!MainTable || !MainTable->Active() || (*MainTable)["CODIGO_BANCO_MODALIDADE"].isNull()) return nullptr;
    const PaginaBancoModalidade* p = PaginaDoBancoModalidade((*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
    // Matching is by address, so PaginaDoBancoModalidade and Descricao must point at the same
    // description entries; a copy of a description would never match.
    for (BoletoModalidade& b : Boletos)
        if (b.Descricao == p) return &b;
    return nullptr;
}

TF_Titulo_Pagar_Detalhe_Modalidade::TributoModalidade* TF_Titulo_Pagar_Detalhe_Modalidade::TributoDaLinha() {
    if (!MainTable || !MainTable->Active() || (*MainTable)["CODIGO_BANCO_MODALIDADE"].isNull()) return nullptr;
    const PaginaBancoModalidade* p = PaginaDoBancoModalidade((*MainTable)["CODIGO_BANCO_MODALIDADE"].asFloat(), leiaute_pagfor);
    // Pages without a collection barcode have no entry in Tributos, so the search ends in null for
    // them even when the bank has a page.
    for (TributoModalidade& t : Tributos)
        if (t.Descricao == p) return &t;
    return nullptr;
}

// ---- Boleto code, grid ----

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    BoletoModalidade* b = BoletoDaLinha();
    if (!b) return;
    std::string codigo = b->Codigo->Text().toStdString();
    // Trimming depends on the page. Where AparaCodigo is off, blanks typed around the code reach
    // the check and the cutting as they are.
    if (b->Descricao->Boleto.AparaCodigo) codigo = QString::fromStdString(codigo).trimmed().toStdString();
    if (codigo.empty() || codigo == "!") return;
    db::Query& q = *MainTable;
    try {
        const std::vector<PecaLayoutBoleto> layout =
            LeLayoutBoleto(*q.database(), q["ID_TIPO_CODBAR"].asFloat(), b->Layout->ItemIndex());
        // With no layout registered for this barcode type and kind, the row is neither put into
        // edit nor changed, and only the grid is rebuilt.
        if (!layout.empty()) {
            editaBoleto(q);
            AplicaLayoutBoleto(layout, codigo, q);
        }
    } catch (...) {
        // A failure while cutting can come after some fields were written. The grid is rebuilt
        // from the row before the error goes on, so it shows what the row really holds.
        MontaGridCampoBoleto();
        throw;
    }
    MontaGridCampoBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto() {
    BoletoModalidade* b = BoletoDaLinha();
    // The order of the tests matters: MainTable may be dereferenced only once BoletoDaLinha has
    // returned a sub-page.
    if (!b || (*MainTable)["ID_TIPO_CODBAR"].isNull()) return;
    db::Query& q = *MainTable;
    db::Result r = q.database()->execute(SQL_Boleto, {db::Value(q["ID_TIPO_CODBAR"].asFloat()), db::Value(b->Layout->ItemIndex())});
    // The query runs before the grid is closed, so a failing query leaves the old rows in place.
    // Closing before the row count is tested makes a barcode type without configured columns show
    // an empty grid instead of the previous type's rows.
    Q_Grid.Close();
    if (PQntuples(r.get()) == 0) return;
    Q_Grid.CreateDataSet();
    // Building the rows copies nothing back into the instruction.
    const auto insere = std::move(Q_Grid.BeforeInsert);
    // The handlers are set aside for the filling: BeforeInsert aborts every insertion, so with it
    // in place the first Append below would fail.
    const auto posta = std::move(Q_Grid.AfterPost);
    const auto antes = std::move(Q_Grid.BeforeScroll);
    const auto depois = std::move(Q_Grid.AfterScroll);
    // Moving from a handler leaves it in an unspecified state, so each one is also set to null
    // explicitly.
    Q_Grid.BeforeInsert = nullptr;
    Q_Grid.AfterPost = nullptr;
    Q_Grid.BeforeScroll = nullptr;
    Q_Grid.AfterScroll = nullptr;
    // Has to run on both the normal and the failing way out. Without it the grid would accept new
    // rows and edits would no longer reach the instruction.
    auto restaura = [&] {
        Q_Grid.BeforeInsert = insere;
        Q_Grid.AfterPost = posta;
        Q_Grid.BeforeScroll = antes;
        Q_Grid.AfterScroll = depois;
    };
    try {
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            // The configured column name is normalised before use, so " valor " is looked up and
            // stored as "VALOR". SetaValorCampoBoleto later uses this stored name to find the
            // field to write.
            const std::string nome = QString::fromUtf8(PQgetvalue(r.get(), i, 1)).trimmed().toUpper().toStdString();
            Q_Grid.Append();
            Q_Grid["DESCRICAO_CAMPO"].setAsString(PQgetvalue(r.get(), i, 0));
            Q_Grid["NOME_CAMPO"].setAsString(nome);
            const db::Field* f = q.FindField(nome);
            // A configured column that the query does not have shows a blank instead of stopping
            // the whole grid.
            Q_Grid["VALOR_CAMPO"].setAsString(f ? ValorCampoGradeBoleto(*f) : " ");
            Q_Grid.Post();
        }
        Q_Grid.First();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool TodosCampos) {
    // Unlike the other writers here, this one does not put the instruction into edit: while the
    // row is only being browsed, nothing is copied.
    if (!MainTable || !emEdicaoBoleto(MainTable) || !Q_Grid.Active() || Q_Grid.IsEmpty()) return;
    db::Query& q = *MainTable;
    auto grava = [&] {
        const std::string nome = Q_Grid["NOME_CAMPO"].asString();
        if (!nome.empty()) GravaCampoGradeBoleto(q[nome], Q_Grid["VALOR_CAMPO"].asString());
    };
    if (!TodosCampos) {
        grava();
        return;
    }
    // Walking all rows moves the grid's cursor, so the bound controls are held still meanwhile.
    // EnableControls must run on the error path too, or the grid would stay frozen.
    Q_Grid.DisableControls();
    try {
        for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next()) grava();
    } catch (...) {
        Q_Grid.EnableControls();
        throw;
    }
    Q_Grid.EnableControls();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoBoleto(BoletoModalidade& B) {
    const BoletoPaginaModalidade& d = B.Descricao->Boleto;
    // The supplier bank is demanded only when a code was typed, so the user can pass through an
    // empty entry freely.
    if (d.ExigeBancoFornecedor && B.BancoFornecedor->Text().trimmed().isEmpty() && !B.Codigo->Text().trimmed().isEmpty())
        semBancoBoleto(B.BancoFornecedor);
    std::string codigo = B.Codigo->Text().toStdString();
    if (d.AparaCodigo) codigo = QString::fromStdString(codigo).trimmed().toStdString();
    if (codigo.empty() || codigo == "!") return;
    // Every code is checked before anything is taken from it, whatever the payment type.
    ChecaCodigoBoleto(codigo, B.Layout->ItemIndex());
    // CODIGO_BARRA_BOLETO receives a barcode whichever layout was typed: a digitable line is
    // converted, a barcode goes in as it is. This comes after the check, so a refused code is not
    // stored.
    if (B.Descricao->CodigoBanco == 33) {
        editaBoleto(*MainTable);
        (*MainTable)["CODIGO_BARRA_BOLETO"].setAsString(
            B.Layout->ItemIndex() == LayoutLinhaDigitavel ? LinhaDigitavelParaCodBarra(codigo) : codigo);
    }
    // A typed barcode is only checked on leaving and is cut when Enter is pressed.
    // SetarCodBarraBoleto reads the entry of the row's own bank page again instead of receiving
    // the code from here.
    if (B.Layout->ItemIndex() == LayoutLinhaDigitavel) SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EnterCodigoBoleto(BoletoModalidade& B) {
    std::string codigo = B.Codigo->Text().toStdString();
    if (B.Descricao->Boleto.AparaCodigo) codigo = QString::fromStdString(codigo).trimmed().toStdString();
    if (codigo.empty() || codigo == "!") return;
    ChecaCodigoBoleto(codigo, B.Layout->ItemIndex());
    // Enter cuts both layouts, unlike leaving the entry, which cuts only a digitable line.
    SetarCodBarraBoleto();
}

// ---- Supplier bank and barcode type ----

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoBoleto(BoletoModalidade& B) {
    db::Query& q = *MainTable;
    const bool lista = B.Descricao->Familia == FamiliaModalidade::ListaBanco;
    try {
        B.NomeBanco->setText(ui::qs(nomeBancoBoleto(q["CODIGO_BANCO_FORNECEDOR"].value())));
    } catch (const std::exception&) {
        // On the database-listed banks a failed name look-up stops the exit. On the other pages it
        // is swallowed, the label keeps its old text and the barcode type is still worked out.
        if (lista) throw;
    }
    // The message does not end the method: the barcode type is still derived and SaidaTipoBoleto
    // still runs.
    if (B.Descricao->Pagina == "TabBradescoCNAB240" && B.NomeBanco->text().isEmpty() && !q["CODIGO_BANCO_FORNECEDOR"].isNull()) {
        ui::error(QStringLiteral("Banco não encontrado. Verifique!"));
        B.BancoFornecedor->setFocus();
    }
    const bool temTipo = !q["ID_TIPO_CODBAR"].isNull();
    const double tipo = TipoCodBarAposBanco(*q.database(), q["CODIGO_BANCO_FORNECEDOR"].asFloat(),
                                            !B.BancoFornecedor->Text().trimmed().isEmpty(), NovoCodBanco,
                                            q["ID_TIPO_CODBAR"].asFloat(), temTipo);
    // The row is touched only for a positive type that differs from the stored one. With type 7
    // stored, a result of 7 or 0 writes nothing, so merely passing through the edit does not put
    // the row into edit.
    if (tipo > 0 && (!temTipo || tipo != q["ID_TIPO_CODBAR"].asFloat())) {
        editaBoleto(q);
        q["ID_TIPO_CODBAR"].setAsFloat(tipo);
    }
    // Continues with the type's exit to refresh its description and the grid. That step refuses a
    // missing supplier bank, so leaving an emptied bank edit ends in the warning.
    SaidaTipoBoleto(B);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoBoleto(BoletoModalidade& B) {
    db::Query& q = *MainTable;
    // The barcode type is described within its supplier bank, so the bank must be present before
    // anything is looked up.
    if (q["CODIGO_BANCO_FORNECEDOR"].isNull()) semBancoBoleto(B.BancoFornecedor);
    try {
        B.NomeTipo->setText(ui::qs(DescricaoTipoCodBar(*q.database(), q["ID_TIPO_CODBAR"].asFloat(),
                                                        q["CODIGO_BANCO_FORNECEDOR"].asFloat())));
    } catch (const std::exception&) {
        if (B.Descricao->Familia == FamiliaModalidade::ListaBanco) throw;
    }
    MontaGridCampoBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoBoleto(BoletoModalidade& B) {
    if (B.BancoFornecedor->isEnabled()) B.BancoFornecedor->setFocus();
    const db::Value v = pesquisaBoleto("select /*PRG #6018 */ nome_banco as \"Nome\", codigo_banco as \"Código\""
                                       "  from orbek_fin.banco where upper(nome_banco) like :WordSearch order by nome_banco")
                            .Open();
    // A search closed without a choice leaves the row as it was and does not put it into edit.
    if (v.isNullOrEmpty()) return;
    editaBoleto(*MainTable);
    (*MainTable)["CODIGO_BANCO_FORNECEDOR"].setValue(v);
    // A chosen bank takes the same path as a typed one, so the name, the barcode type and the grid
    // follow.
    SaidaBancoBoleto(B);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoBoleto(BoletoModalidade& B) {
    db::Query& q = *MainTable;
    // The page of bank 1 stops here without a message when no supplier bank is set. On the other
    // pages the search opens anyway, and SaidaTipoBoleto gives the warning after a type has been
    // chosen and written.
    if (B.Descricao->CodigoBanco == 1 && q["CODIGO_BANCO_FORNECEDOR"].isNull()) {
        B.BancoFornecedor->setFocus();
        Abort();
    }
    if (B.TipoCodBar->isEnabled()) B.TipoCodBar->setFocus();
    TF_PesquisaGlobal& p = pesquisaBoleto("select /*PRG #6018 */ descricao as \"Descrição\", id_tipo_codbar as \"Código\""
                                          "  from orbek_fin.tipo_codbar where codigo_banco = :banco"
                                          "   and upper(descricao) like :WordSearch order by descricao");
    // Limits the search to the types of the row's supplier bank; the parameter must be set before
    // Open runs the query.
    p.Query.ParamByName("banco").setAsFloat(q["CODIGO_BANCO_FORNECEDOR"].asFloat());
    const db::Value v = p.Open();
    if (v.isNullOrEmpty()) return;
    editaBoleto(q);
    q["ID_TIPO_CODBAR"].setValue(v);
    SaidaTipoBoleto(B);
}

// Keeps the bank name in BANCO_CREDITO in step with the supplier bank code. What happens to a
// missing or unknown code depends on the paying bank's page, so each branch below has its own
// rule.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoConta(PaginaModalidade& P) {
    db::Query& q = *MainTable;
    const int banco = P.Descricao->CodigoBanco;
    const db::Value fornecedor = q["CODIGO_BANCO_FORNECEDOR"].value();
    if (banco == 1) {
        if (fornecedor.isNull()) return;
        editaBoleto(q);
        q["BANCO_CREDITO"].setAsString(nomeBancoBoleto(fornecedor));
        // When payer and payee are both at bank 1, the clearing-house code is emptied; for another
        // supplier bank, such as 341, it is kept.
        if (q["CODIGO_BANCO_FORNECEDOR"].asFloat() == 1) q["CODIGO_COMPENSACAO"].clear();
        return;
    }
    if (P.Descricao->Familia == FamiliaModalidade::ListaBanco) {
        // Bank 756 is left out of this rule, and an empty code leaves the stored name as it is.
        if (banco == 756 || fornecedor.isNullOrEmpty()) return;
        const std::string nome = nomeBancoBoleto(fornecedor);
        editaBoleto(q);
        if (nome.empty()) {
            // Cleared before the refusal is thrown, so the name of the previous bank does not stay
            // beside a code that was not found.
            q["BANCO_CREDITO"].clear();
            throw Refusal("Banco do Fornecedor não Localizado! Por favor, verifique!");
        }
        q["BANCO_CREDITO"].setAsString(nome);
        return;
    }
    const bool cnab240 = P.Descricao->Pagina == "TabBradescoCNAB240";
    // Pages outside this list, such as that of bank 399, write nothing on this exit.
    if (!cnab240 && banco != 356 && banco != 409 && banco != 745 && banco != 341 && banco != 33) return;
    editaBoleto(q);
    // On these pages an emptied code also empties the name, whereas bank 1 and the database-listed
    // banks keep it.
    if (fornecedor.isNull()) {
        q["BANCO_CREDITO"].clear();
        return;
    }
    const std::string nome = nomeBancoBoleto(fornecedor);
    // An unregistered code stores an empty name. Only the CNAB 240 page tells the user, and the
    // exit is not stopped.
    q["BANCO_CREDITO"].setAsString(nome);
    if (cnab240 && nome.empty()) ui::error(QStringLiteral("Banco não encontrado. Verifique!"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoConta(PaginaModalidade& P) {
    const db::Value v = pesquisaBoleto("select /*PRG #6018 */ nome_banco as \"Nome\", codigo_banco as \"Código\""
                                       "  from orbek_fin.banco where upper(nome_banco) like :WordSearch order by nome_banco")
                            .Open();
    if (v.isNullOrEmpty()) return;
    editaBoleto(*MainTable);
    (*MainTable)["CODIGO_BANCO_FORNECEDOR"].setValue(v);
    SaidaBancoConta(P);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastroBancos() {
    F_Banco = ui::create<TF_Banco>(nullptr);
    try {
        F_Banco->ShowModal();
    } catch (...) {
        // The form is freed and the global reference reset on both ways out, so F_Banco does not
        // keep pointing at a freed form after an error.
        if (F_Banco) F_Banco->Free();
        F_Banco = nullptr;
        throw;
    }
    if (F_Banco) F_Banco->Free();
    F_Banco = nullptr;
}

// The quiet counterpart of SaidaBancoBoleto and SaidaTipoBoleto, for showing a stored row: it
// derives no barcode type and gives no warning for a missing supplier bank. A failed look-up is
// swallowed and leaves the labels as they were; an error while building the grid still goes out.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedor() {
    BoletoModalidade* b = BoletoDaLinha();
    if (!b) return;
    db::Query& q = *MainTable;
    try {
        b->NomeBanco->setText(ui::qs(nomeBancoBoleto(q["CODIGO_BANCO_FORNECEDOR"].value())));
        b->NomeTipo->setText(ui::qs(DescricaoTipoCodBar(*q.database(), q["ID_TIPO_CODBAR"].asFloat(),
                                                         q["CODIGO_BANCO_FORNECEDOR"].asFloat())));
    } catch (const std::exception&) {
    }
    MontaGridCampoBoleto();
}

// ---- Collection barcodes ----

double TF_Titulo_Pagar_Detalhe_Modalidade::emissaoTituloBoleto() const {
    // The issue date is looked for in the title screen's list, or in the global payable list when
    // there is no title screen, and then in the title's own table. A result of 0 means that no
    // open source or no such column was found. The barcode routines receive this date as their
    // reference.
    TF_Titulo_Pagar_Detalhe* t = titulo();
    TF_Titulo_Pagar* l = t ? t->Lista() : F_Titulo_Pagar.get();
    db::Query* q = l ? &l->Q_TituloPagar : (t ? t->MainTable : nullptr);
    if (!q || !q->Active()) return 0;
    db::Field* f = q->FindField("DATA_EMISSAO");
    return f ? f->asDateTime().serial() : 0;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLayoutContaTributo(const std::string& Modo) {
    TributoModalidade* t = TributoDaLinha();
    if (!t) return;
    const bool barra = Modo == "B";
    // Exactly one entry takes input: "B" opens the barcode and locks the four blocks, any other
    // mode does the reverse.
    t->CodigoBarra->setReadOnly(!barra);
    for (ui::DBEdit* b : t->Blocos) b->setReadOnly(barra);
    // The due date is locked when the barcode stored in the row already carries one. The test
    // reads the field, not text still being typed.
    t->Vencimento->setReadOnly(
        CodBarFEBRABANComVencimento((*MainTable)["CODIGO_BARRA_BOLETO"].asString(), db::DateTime(emissaoTituloBoleto())));
    t->Valor->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodBarTributo(TributoModalidade& T) {
    const std::string codigo = T.CodigoBarra->Text().toStdString();
    if (codigo.empty()) return;
    // The barcode is taken apart before the row goes into edit, so an error raised here leaves the
    // instruction unchanged.
    const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(codigo, db::DateTime(emissaoTituloBoleto()));
    editaBoleto(*MainTable);
    GravaCodBarFEBRABAN(r, *MainTable, T.Descricao->CodigoBanco == 33);
    // A date found in the barcode locks the due date; with none, the edit stays open for the user
    // to type it.
    T.Vencimento->setReadOnly(r.DataVencimento.serial() > 0);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBlocoTributo(TributoModalidade& T, int Bloco) {
    // In barcode mode the blocks are read-only, so leaving one must neither check it nor rebuild
    // the barcode.
    if (T.Layout->ItemIndex() != LayoutLinhaDigitavel) return;
    const std::string bloco = T.Blocos[Bloco]->Text().toStdString();
    try {
        ChecaBlocoFEBRABAN(bloco, T.Blocos[0]->Text().toStdString());
    } catch (const RecusaBlocoFEBRABAN& r) {
        // The focus returns to the block just left unless the page sets FocoPorErro. Then a
        // first-block error goes to the barcode edit and a check-digit error goes to the first
        // block.
        QWidget* foco = T.Blocos[Bloco];
        if (T.Descricao->Tributo->FocoPorErro && r.Erro == ErroBlocoFEBRABAN::Bloco1) foco = T.CodigoBarra;
        if (T.Descricao->Tributo->FocoPorErro && r.Erro == ErroBlocoFEBRABAN::Digito) foco = T.Blocos[0];
        ui::showRefusal(r);
        if (foco->isEnabled()) foco->setFocus();
        // The refusal has already been shown, so Abort stops the exit without carrying the refusal
        // further.
        Abort();
    }
    if (bloco.empty()) return;
    const std::string barra = CodBarDosBlocosFEBRABAN(T.Blocos[0]->Text().toStdString(), T.Blocos[1]->Text().toStdString(),
                                                      T.Blocos[2]->Text().toStdString(), T.Blocos[3]->Text().toStdString());
    // While the four blocks do not yet yield a barcode, the row stays untouched, so they can be
    // filled one after another.
    if (barra.empty()) return;
    // The barcode is cut and checked before the row takes it: a wrong general digit changes nothing.
    const TCodBarFEBRABAN r = DecompoeCodBarFEBRABAN(barra, db::DateTime(emissaoTituloBoleto()));
    editaBoleto(*MainTable);
    GravaCodBarFEBRABAN(r, *MainTable, T.Descricao->CodigoBanco == 33);
    T.Vencimento->setReadOnly(r.DataVencimento.serial() > 0);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinhaTributo(TributoModalidade& T) {
    for (ui::DBEdit* b : T.Blocos) b->setText({});
    // The edits are emptied in any state, but the fields are cleared only while the row is being
    // edited. CODIGO_BARRA_BOLETO is not touched here.
    if (MainTable && emEdicaoBoleto(MainTable)) {
        (*MainTable)["LINHA_DIGITAVEL_BOLETO"].clear();
        for (int i = 1; i <= 4; ++i) (*MainTable)["LINHA_DIGITAVEL_BLOCO" + std::to_string(i)].clear();
    }
}

} // namespace orbek
