/*
 * Runs a caller's statement in a shared lookup dialog and returns one column of the chosen row.
 * The statement and its parameters are set first; showing the form then binds the search pattern,
 * when there is one, and opens the query. Searching rebinds the pattern and reopens the same
 * statement. Title clicks go to AlternaOrdemGrid, which also serves other grids and rewrites the
 * statement while keeping its parameter values.
 */
#include "forms/u_pesquisa_global.h"

#include "forms/title_sort.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"

#include <QVBoxLayout>

#include <map>

namespace orbek {

ui::FormRef<TF_PesquisaGlobal> F_PesquisaGlobal;

db::Value AbrePesquisaGlobal(const std::string& Sql, int ResultField, bool WordSearch, const ParametrosPesquisa& Parametros)
{
    // One dialog is reused between calls, so statement, parameters, ResultField and WordSearch are
    // set again each time.
    if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::create<TF_PesquisaGlobal>(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.Close();
    p.Query.SQL().setText(Sql);
    // Values are bound after the text is set, because the parameters belong to the new statement.
    for (const auto& [nome, valor] : Parametros) p.Query.ParamByName(nome).setValue(valor);
    p.ResultField = ResultField;
    p.WordSearch = WordSearch;
    return p.Open();
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* Owner)
    : PesquisaDialogo(Owner, QStringLiteral("F_PesquisaGlobal"), QStringLiteral("B_Pesquisa"),
                      QStringLiteral("&Pesquisar")) {
    B_Pesquisa = botaoPesquisa();
    Pesquisar1 = itemPesquisa();
    B_Pesquisa->OnClick = ui::handler(this, &TF_PesquisaGlobal::B_PesquisaClick);
    auto* modos = new QWidget(Panel1);
    auto* coluna = new QVBoxLayout(modos);
    coluna->setContentsMargins(0, 0, 0, 0);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), modos);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), modos);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), modos);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) coluna->addWidget(r);
    // "Conteúdo" is the default, and it is also the fallback branch of ligaPalavra.
    RadioButton1->setChecked(true);
    linhaPainel()->addWidget(modos);

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"));
    colocaGrade(DBGrid1);
    DBGrid1->OnTitleClick = [this](ui::GridColumn* c) { DBGrid1TitleClick(c); };
    OnShow = ui::handler(this, &TF_PesquisaGlobal::FormShow);
}

db::Value TF_PesquisaGlobal::Open() { return escolhe(ResultField); }

void TF_PesquisaGlobal::ligaPalavra() {
    // Capitals are made through QString so that accented letters change too. For " ação " the
    // pattern is "%AÇÃO%", "AÇÃO%" or "%AÇÃO", depending on the chosen mode.
    const std::string texto = QString::fromStdString(aparaPesquisa(Word_Search->Text().toStdString())).toUpper().toStdString();
    std::string valor;
    if (RadioButton2->isChecked()) valor = texto + "%";
    else if (RadioButton3->isChecked()) valor = "%" + texto;
    else valor = "%" + texto + "%";
    Query.ParamByName(kParametroPesquisa).setAsString(valor);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->setText(QString());
    Panel1->setVisible(WordSearch);
    B_Pesquisa->setVisible(WordSearch);
    if (WordSearch) {
        setActiveControl(Word_Search);
        // Must follow the clearing of the text and precede Open: the empty text gives a pattern of
        // wildcards alone, so the first listing is not narrowed.
        ligaPalavra();
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    ligaPalavra();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::Pesquisa() { B_PesquisaClick(B_Pesquisa); }

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn* Column) { AlternaOrdemGrid(DBGrid1, Column); }

// ---- AlternaOrdemGrid ----

void AlternaOrdemGrid(ui::DataGrid* Grid, ui::GridColumn* Column) {
    // A grid over another kind of dataset, such as an in-memory table, has no statement to
    // rewrite, so the click does nothing.
    auto* q = Grid ? dynamic_cast<db::Query*>(Grid->dataSet()) : nullptr;
    db::Field* campo = Column ? Column->field() : nullptr;
    if (!q || !campo) return;
    ui::HourGlass ampulheta;
    const std::string T = q->SQL().Text();
    std::map<std::string, std::pair<db::FieldType, db::Value>> parametros;
    // Types and values are saved by name before the text changes. Unbound parameters are left out,
    // so they are not turned into bound ones.
    for (int i = 0; i < q->ParamCount(); ++i)
        if (q->Params(i).bound()) parametros[q->Params(i).name()] = {q->Params(i).dataType(), q->Params(i).value()};
    auto restauraParametros = [&] {
        for (const auto& [nome, p] : parametros)
            if (db::Param* par = q->FindParam(nome)) {
                par->setDataType(p.first);
                par->setValue(p.second);
            }
    };

    // The statement is wrapped whole (or cut at the ORDER BY marker of a previous sort): its search
    // condition stays, whatever "where" or "order by" its windows or literals hold.
    sortByWrapping(q->SQL(), quotedColumnName(*campo), true);
    restauraParametros();
    try {
        q->Close();
        q->Open();
    } catch (...) {
        ui::error(QStringLiteral("Erro no filtro!"));
        // Brings back the text from before the click, with its values, so the grid shows rows
        // again. An error in this second opening is passed to the caller.
        q->SQL().setText(T);
        restauraParametros();
        q->Open();
    }
}

} // namespace orbek
