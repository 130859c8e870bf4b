/*
 * Builds the two dialogs that edit one export link row, one for an incoming note and one for a
 * remittance note. A common base lays out the controls from four field names and four captions,
 * and each dialog adds its own lookup and exit. A chosen note's key is written to the row and the
 * key edit's exit is run, which reads the note and copies its data into the row. Liga must bind
 * the controls first, and the handlers write while MainTable is in insert or edit.
 */
#include "outgoing/u_nota_avulsa_detalhe_item_exportacao.h"

#include "forms/controles_ficha.h"
#include "forms/u_pesquisa_global5.h"
#include "outgoing/campos_nota.h"
#include "outgoing/item_nota_avulsa_exportacao.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

// A QPointer does not own its form and turns null when the form is destroyed, so test it before
// use.
QPointer<TF_Nota_Avulsa_Detalhe_item_exportacao> F_Nota_Avulsa_Detalhe_item_exportacao;
QPointer<TF_NotaAvulsaDetalheItemExportacaoRemessa> F_NotaAvulsaDetalheItemExportacaoRemessa;

namespace {

using ui::u;

// A missing query counts as not editing, so the handlers can pass MainTable without testing it
// first.
bool editando(db::Query* q) {
    return q && (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit);
}

// The chosen note of a lookup: its key written to Campo and the key edit's exit run.
void escolhe(db::Query& Link, ui::DBEdit* Edit, const char* Campo, const std::string& Sql,
             const ParametrosPesquisa& Parametros) {
    // The search form is shared through a global pointer and created at its first use, without an
    // owner.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(Sql, 1, 1, 2, pgSingle, {}, Parametros);
    if (v.isNullOrEmpty()) return;
    Link.FieldByName(Campo).setValue(v);
    // Setting the field does not leave the edit, so its exit is called here to copy the note's
    // data right away.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

} // namespace

// The array references accept exactly four entries, and both arrays follow one order: key, number,
// date, then supplier or customer. Another order would compile but put captions beside the wrong
// fields.
DetalheItemExportacao::DetalheItemExportacao(QWidget* Owner, const char* Nome, const char* const (&Campos)[4],
                                             const char* const (&Rotulos)[4])
    : TF_DetailGrid5(Owner) {
    setObjectName(QString::fromLatin1(Nome));
    setCaption(u("Detalhes Serviços Exportação"));
    setClientSize(520, 240);
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    int linha = 0;
    DBEditnota = neEdit(this, "DBEditnota", Campos[0], 120);
    btnNE = neLupa(this, "btnNE");
    neLinha(g, linha, this, Rotulos[0], {DBEditnota, btnNE});
    DBText_Nota = neTexto(this, "DBText_Nota", Campos[1]);
    DBText_Serie = neTexto(this, "DBText_Serie", "SERIE");
    neLinha(g, linha, this, Rotulos[1], {DBText_Nota, DBText_Serie});
    DBText_Data = neTexto(this, "DBText_Data", Campos[2]);
    neLinha(g, linha, this, Rotulos[2], {DBText_Data});
    DBText_Pessoa = neTexto(this, "DBText_Pessoa", Campos[3]);
    neLinha(g, linha, this, Rotulos[3], {DBText_Pessoa});
    DBEditRE = neEdit(this, "DBEditRE", "NUMERO_RE", 160);
    DBEditqtd = neValor(this, "DBEditqtd", "QUANTIDADE_EXPORTADA", "###,###0.000");
    neLinha(g, linha, this, "Número R.E.", {DBEditRE});
    neLinha(g, linha, this, "Quantidade Exportada", {DBEditqtd});
    neLigaF3(DBEditnota, btnNE);
    FirstTabField = DBEditnota;
}

void DetalheItemExportacao::Liga(db::DataSource* Ds) {
    // The list type is spelled out because the edits and texts have different classes and share
    // just the DataAware base. A control added to the constructor must be added here too, or it
    // stays unbound.
    for (ui::DataAware* d : std::initializer_list<ui::DataAware*>{DBEditnota, DBText_Nota, DBText_Serie, DBText_Data,
                                                                  DBText_Pessoa, DBEditRE, DBEditqtd})
        d->setDataSource(Ds);
}

// ---- Incoming-note link ----

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(QWidget* Owner)
    : DetalheItemExportacao(Owner, "F_Nota_Avulsa_Detalhe_item_exportacao",
                            {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "DATA_ENTRADA", "FORNECEDOR"},
                            {"Chave Nota de Entrada", "Nota de Entrada / Série", "Data de Entrada", "Fornecedor"}) {
    using T = TF_Nota_Avulsa_Detalhe_item_exportacao;
    btnNE->OnClick = ui::handler(this, &T::btnNEClick);
    DBEditnota->OnExit = ui::handler(this, &T::DBEditnotaExit);
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick(QObject*) {
    // The focus moves before the edit test, so the button leads to the key edit even when the row
    // cannot be changed.
    if (DBEditnota->isVisibleTo(this) && DBEditnota->isEnabled()) DBEditnota->setFocus();
    if (!editando(MainTable)) return;
    // An item without product code finds nothing (the statement asks for a code that is not empty).
    const std::string produto = ProdutoItem ? campos_nota::apara(ProdutoItem()) : std::string();
    // Unset callbacks are tolerated and give an empty code and an empty item value.
    escolhe(*MainTable, DBEditnota, "SEQUENCIAL_NOTA_ENTRADA", SqlPesquisaNotaEntrada(),
            {{"produto", db::Value(produto)}, {"item", Item ? Item() : db::Value()}});
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit(QObject*) {
    if (!editando(MainTable)) return;
    db::Query& l = *MainTable;
    const db::Value chave = l.FieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (chave.isNullOrEmpty()) return;
    db::Query n;
    LeNotaEntradaExportacao(*l.database(), chave, n);
    // The names are the same in the note's query and in the link row, so one list serves both
    // sides. A field that the row lacks is passed over.
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        if (db::Field* f = l.FindField(c)) f->setValue(n.FieldByName(c).value());
}

// ---- Remittance link ----

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(QWidget* Owner)
    : DetalheItemExportacao(Owner, "F_NotaAvulsaDetalheItemExportacaoRemessa",
                            {"SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "DATA_EMISSAO", "CLIENTE"},
                            {"Chave Nota de Saída", "Nota de Saída / Série", "Data Emissão", "Cliente"}) {
    using T = TF_NotaAvulsaDetalheItemExportacaoRemessa;
    btnNE->OnClick = ui::handler(this, &T::btnNEClick);
    DBEditnota->OnExit = ui::handler(this, &T::DBEditnotaExit);
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Remembers the key the row had when the dialog appeared, or 0 without a table, for the
    // comparison in DBEditnotaExit.
    vOldSequencialNotaSaida = MainTable ? campos_nota::numero(*MainTable, "SEQUENCIAL_NOTA_SAIDA") : 0;
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick(QObject*) {
    if (DBEditnota->isVisibleTo(this) && DBEditnota->isEnabled()) DBEditnota->setFocus();
    if (!editando(MainTable)) return;
    escolhe(*MainTable, DBEditnota, "SEQUENCIAL_NOTA_SAIDA", SqlPesquisaNotaRemessa(), {});
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit(QObject*) {
    if (!editando(MainTable)) return;
    db::Query& l = *MainTable;
    db::Field& chave = l.FieldByName("SEQUENCIAL_NOTA_SAIDA");
    if (chave.isNull()) {
        // Without a key the texts copied from a note would describe nothing, so they are cleared.
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
            if (db::Field* f = l.FindField(c)) f->clear();
        return;
    }
    // Leaving the edit with the key it was shown with reads nothing: a row opened with 10 keeps
    // its data at 10, while typing 12 reads note 12.
    if (chave.asFloat() == vOldSequencialNotaSaida) return;
    db::Query n;
    LeNotaRemessaExportacao(*l.database(), chave.value(), n);
    // Pairs the link field with its source, since some names differ: CLIENTE comes from NOME_DEST
    // and NOTA_SAIDA from NUMERO_DOCUMENTO.
    const std::pair<const char*, const char*> copia[] = {{"NOTA_SAIDA", "NUMERO_DOCUMENTO"},
                                                         {"DATA_EMISSAO", "DATA_EMISSAO"},
                                                         {"SERIE", "SERIE"},
                                                         {"CLIENTE", "NOME_DEST"},
                                                         {"QUANTIDADE_LOTE", "QUANTIDADE_LOTE"}};
    for (const auto& [campo, origem] : copia)
        if (db::Field* f = l.FindField(campo)) f->setValue(n.FieldByName(origem).value());
}

} // namespace orbek
