/*
 * Edits where the items of a bank's cheque are printed, by line and column, and the page's line
 * count and width. One form serves the six items: the base constructor builds it and points it at
 * the amount's columns, and the five subclasses point it at their own through configura. A click
 * on the drawing creates a fresh dialog, whose edits write to the bank list's current row, so
 * cheque screen and dialogs share that row and pass no values between them. Nothing here posts the
 * row.
 */
#include "payables/u_banco_cheque.h"

#include "payables/u_banco.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace orbek {

namespace {

// Without a bank list the edit gets no data source and stays unbound, so the list must exist
// before these forms are constructed; the binding is not tried again later.
void ligaCheque(ui::DBEdit* e) {
    if (F_Banco) e->setDataSource(&F_Banco->DS_MainTable);
}

// Creates the item's dialog, shows it modally and releases it; its result is not used.
template <class Dialogo>
void abreItemCheque(QWidget* dono) {
    // A new dialog for each click means its edits bind to the row as it stands now. The catch
    // releases the dialog when ShowModal throws and passes the error on; without it the dialog
    // would outlive the failed click.
    auto* d = ui::create<Dialogo>(dono);
    try {
        d->ShowModal();
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
}

} // namespace

// The edits must exist before configura runs at the end, because it sets their fields and data
// source at once. A subclass has this whole body run first and so starts out on the amount's
// columns until its own configura call replaces them.
TF_BancoDetalheChequeValores::TF_BancoDetalheChequeValores(QWidget* Owner) : ui::Form(Owner) {
    setBorderIcons(true, false, false);
    auto* barra = new QHBoxLayout;
    B_Ok = new ui::SpeedButton(this, QStringLiteral("B_Ok"), QStringLiteral("&Ok"));
    B_Cancela = new ui::SpeedButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    barra->addWidget(B_Ok);
    barra->addWidget(B_Cancela);
    barra->addStretch();
    formLayout()->addLayout(barra);
    auto* g = new QGridLayout;
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Linha")), 0, 0);
    edtLinha = new ui::DBEdit(this, QStringLiteral("edtLinha"));
    g->addWidget(edtLinha, 0, 1);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Coluna")), 1, 0);
    edtColuna = new ui::DBEdit(this, QStringLiteral("edtColuna"));
    g->addWidget(edtColuna, 1, 1);
    formLayout()->addLayout(g);
    B_Ok->OnClick = [this](QObject*) {
        // A click on a speed button may leave the focus in the edit, so both edits are committed
        // explicitly before the modal result ends the dialog; otherwise the last number typed
        // might not reach the row.
        edtLinha->commitData();
        edtColuna->commitData();
        setModalResult(ui::mrOk);
    };
    // Cancel keeps what was typed: the edits are bound to the bank row.
    B_Cancela->OnClick = [this](QObject*) {
        edtLinha->commitData();
        edtColuna->commitData();
        setModalResult(ui::mrCancel);
    };
    OnShow = [this](QObject*) { edtLinha->setFocus(); };
    configura(QStringLiteral("F_BancoDetalheChequeValores"), QStringLiteral("Informe os valores..."), "LINHA_VALOR",
              "COLUNA_VALOR");
}

// Can be called again on the same form: each call overwrites name, caption and both field names,
// which is how the subclasses reuse the base. The column names are read as Latin-1 and must match
// fields of the bank list's dataset, such as LINHA_VALOR and COLUNA_VALOR.
void TF_BancoDetalheChequeValores::configura(const QString& Nome, const QString& Titulo, const char* Linha,
                                             const char* Coluna) {
    setObjectName(Nome);
    setCaption(Titulo);
    edtLinha->setDataField(QString::fromLatin1(Linha));
    edtColuna->setDataField(QString::fromLatin1(Coluna));
    ligaCheque(edtLinha);
    ligaCheque(edtColuna);
}

// By this point the base has already bound the edits to the amount's columns; this second
// configura moves them to the first line of the amount in words.
TF_BancoDetalheChequeExtenso1::TF_BancoDetalheChequeExtenso1(QWidget* Owner) : TF_BancoDetalheChequeValores(Owner) {
    configura(QStringLiteral("F_BancoDetalheChequeExtenso1"), QStringLiteral("Informe os Valores..."), "LINHA_EXTENSO1",
              "COLUNA_EXTENSO1");
}
TF_BancoDetalheChequeExtenso2::TF_BancoDetalheChequeExtenso2(QWidget* Owner) : TF_BancoDetalheChequeValores(Owner) {
    configura(QStringLiteral("F_BancoDetalheChequeExtenso2"), QStringLiteral("Informe os Valores..."), "LINHA_EXTENSO2",
              "COLUNA_EXTENSO2");
}
TF_BancoDetalheChequeNominal::TF_BancoDetalheChequeNominal(QWidget* Owner) : TF_BancoDetalheChequeValores(Owner) {
    configura(QStringLiteral("F_BancoDetalheChequeNominal"), QStringLiteral("Informe o Valor..."), "LINHA_NOMINAL",
              "COLUNA_NOMINAL");
}
TF_BancoDetalheChequeData::TF_BancoDetalheChequeData(QWidget* Owner) : TF_BancoDetalheChequeValores(Owner) {
    configura(QStringLiteral("F_BancoDetalheChequeData"), QStringLiteral("Informe os Valores..."), "LINHA_DATA",
              "COLUNA_DATA");
}
TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(QWidget* Owner) : TF_BancoDetalheChequeValores(Owner) {
    configura(QStringLiteral("F_BancoDetalheChequeAno"), QStringLiteral("Informe os Valores..."), "LINHA_ANO",
              "COLUNA_ANO");
}

TF_BancoDetalheCheque::TF_BancoDetalheCheque(QWidget* Owner) : TF_Single_Form5(Owner) {
    setObjectName(QStringLiteral("F_BancoDetalheCheque"));
    setCaption(QStringLiteral("Cheque"));
    auto* desenho = new ui::Panel(this, QStringLiteral("Panel_Cheque"));
    auto* g = new QGridLayout(desenho);
    // The captions are a fixed sample, not data from the bank. The number 1.234,78 is spelled out
    // over the next two buttons, the first ending at "Setenta e" and the second going on with
    // "Oito Centavos", to show how the words run over two cheque lines.
    B_Valor = new ui::Button(desenho, QStringLiteral("B_Valor"), QStringLiteral("&R$ 1.234,78"));
    g->addWidget(B_Valor, 0, 3);
    g->addWidget(new ui::Label(desenho, {}, QStringLiteral("Pague por este cheque")), 1, 0);
    B_Extenso1 = new ui::Button(desenho, QStringLiteral("B_Extenso1"),
                                QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "));
    g->addWidget(B_Extenso1, 1, 1, 1, 3);
    B_Extenso2 = new ui::Button(desenho, QStringLiteral("B_Extenso2"), QStringLiteral("&Oito Centavos)****************************"));
    g->addWidget(B_Extenso2, 2, 0, 1, 4);
    g->addWidget(new ui::Label(desenho, {}, QStringLiteral("Nominal a")), 3, 0);
    B_Nominal = new ui::Button(desenho, QStringLiteral("B_Nominal"), QStringLiteral("Nome da Empresa"));
    g->addWidget(B_Nominal, 3, 1, 1, 3);
    B_Data = new ui::Button(desenho, QStringLiteral("B_Data"), ui::u("Cidade, Dia de Mês "));
    g->addWidget(B_Data, 4, 2);
    B_Ano = new ui::Button(desenho, QStringLiteral("B_Ano"), QStringLiteral("Ano"));
    g->addWidget(B_Ano, 4, 3);
    g->addWidget(new ui::Label(desenho, {}, QStringLiteral("________________________________")), 5, 2, 1, 2);
    g->addWidget(new ui::Label(desenho, {}, QStringLiteral("Assinatura")), 6, 2, 1, 2);
    formLayout()->addWidget(desenho, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new ui::Label(this, {}, QStringLiteral("Quantidade Linhas")));
    edtQuantidadeLinhas = new ui::DBEdit(this, QStringLiteral("edtQuantidadeLinhas"));
    edtQuantidadeLinhas->setDataField(QStringLiteral("QUANTIDADE_LINHAS"));
    baixo->addWidget(edtQuantidadeLinhas);
    baixo->addWidget(new ui::Label(this, {}, QStringLiteral("Largura")));
    edtLargura = new ui::DBEdit(this, QStringLiteral("edtLargura"));
    edtLargura->setDataField(QStringLiteral("LARGURA"));
    baixo->addWidget(edtLargura);
    baixo->addStretch();
    formLayout()->addLayout(baixo);
    ligaCheque(edtQuantidadeLinhas);
    ligaCheque(edtLargura);
    // The template argument alone decides which pair of columns a button edits, so a button and
    // its dialog type must be changed together.
    B_Valor->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeValores>(this); };
    B_Extenso1->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeExtenso1>(this); };
    B_Extenso2->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeExtenso2>(this); };
    B_Nominal->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeNominal>(this); };
    B_Data->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeData>(this); };
    B_Ano->OnClick = [this](QObject*) { abreItemCheque<TF_BancoDetalheChequeAno>(this); };
}

void TF_BancoDetalheCheque::B_SairClick(QObject* Sender) {
    // Both commits come before the inherited handler, so a value still being typed is in the bank
    // row by the time the screen closes.
    edtLargura->commitData();
    edtQuantidadeLinhas->commitData();
    TF_Single_Form5::B_SairClick(Sender);
}

} // namespace orbek
