#include "forms/c_entry_grid2.h"

#include "forms/title_sort.h"
#include "forms/u_filtro_global.h"
#include "forms/u_listagem.h"
#include "forms/u_listagem5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace orbek {
namespace {

// The wrapping title sort: the statement is cut at its ORDER BY marker, or wrapped as a whole,
// and ordered by the column; with Alterna a second click on the same title turns the order
// round. When the query is the filter query of the older list Lista, the list's filter keeps the
// order.
void ordenaEnvolvendo(ui::GridColumn* Column, bool Alterna, TF_EntryGrid2* Lista) {
    db::Field* field = Column ? Column->field() : nullptr;
    auto* query = field ? dynamic_cast<db::Query*>(&field->dataSet()) : nullptr;
    if (!query) return;
    ui::HourGlass ampulheta;
    const std::string nome = quotedColumnName(*field);
    sortByWrapping(query->SQL(), nome, Alterna);
    query->Open();
    if (Lista && Lista->MainTableFiltro == query) Lista->ULTIMO_ORDER_BY_Filtro = nome;
}

// Text compared as the filter compares statements: case and surrounding blanks ignored.
bool mesmoSQL(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// The named field alone marks the key while alive (the key the row refresh looks the row up by);
// every field gets its flags back afterwards.
class ChaveTemporaria {
public:
    ChaveTemporaria(db::DataSet& ds, db::Field& chave) : ds_(ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            db::Field& f = ds.Fields(i);
            salvas_.push_back(f.providerFlags());
            f.setProviderFlags(&f == &chave ? f.providerFlags() | db::pfInKey : f.providerFlags() & ~db::pfInKey);
        }
    }
    ~ChaveTemporaria() {
        for (int i = 0; i < ds_.FieldCount() && i < static_cast<int>(salvas_.size()); ++i)
            ds_.Fields(i).setProviderFlags(salvas_[static_cast<size_t>(i)]);
    }
    ChaveTemporaria(const ChaveTemporaria&) = delete;
    ChaveTemporaria& operator=(const ChaveTemporaria&) = delete;

private:
    db::DataSet& ds_;
    std::vector<db::ProviderFlags> salvas_;
};

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* Owner) : EntryGridBase(Owner) {
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setCaption(QStringLiteral("F_EntryGrid2"));
    KeyPreview = true;
    montaBarra(this, formLayout(), false);
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"));
    ToolButton5 = ToolBar1->addDivider(QStringLiteral("ToolButton5"));
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    ToolButton6 = ToolBar1->addDivider(QStringLiteral("ToolButton6"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair}) b->setFixedWidth(67);
    N3 = PopupMenu1->addSeparatorItem(QStringLiteral("N3"));
    Permisses1 = PopupMenu1->addItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    ligaEventos();
}

void TF_EntryGrid2::FormShow(QObject*) {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    ui::processMessages();
    LeDireitos(NO_Insert, NO_Update, NO_Delete);
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    gemeosSeguemBotoes(false);
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(QObject*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& Key) {
    ui::enterAsTab(*this, Key, ui::EnterAsTab::Plain);
}

void TF_EntryGrid2::B_FiltroClick(QObject*) {
    if (!MainTableFiltro) return;
    const std::string anterior = MainTableFiltro->SQL().Text();
    if (std::optional<RespostaFiltro> r = FiltroGlobal(*this, ULTIMA_CONDICAO_EXTRA, false))
        AplicaRespostaFiltro(anterior, *r, false);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    if (!MainTableFiltro) return;
    const std::string anterior = MainTableFiltro->SQL().Text();
    if (std::optional<RespostaFiltro> r = FiltroGlobal(*this, Condicao, true)) AplicaRespostaFiltro(anterior, *r, true);
}

void TF_EntryGrid2::AplicaRespostaFiltro(const std::string& SQLAnterior, const RespostaFiltro& Resposta,
                                         bool GuardaCondicao) {
    if (!MainTableFiltro) return;
    // The same statement with the same parameter values (the criterion's literals are parameters):
    // nothing to do.
    const bool mesmosValores = std::all_of(Resposta.Parametros.begin(), Resposta.Parametros.end(), [&](const ParametroFiltro& p) {
        const db::Param* atual = MainTableFiltro->FindParam(p.Nome);
        return atual && atual->value() == p.Valor;
    });
    if (mesmoSQL(Resposta.SQL, SQLAnterior) && mesmosValores) return;
    ULTIMO_CRITERIO_Filtro = Resposta.Criterio;
    ULTIMO_ORDER_BY_Filtro = Resposta.OrderBy;
    if (GuardaCondicao) ULTIMA_CONDICAO_EXTRA = Resposta.CondicaoExtra;
    ui::HourGlass ampulheta;
    db::Query& q = *MainTableFiltro;
    q.SQL().BeginUpdate();
    q.SQL().Clear();
    q.SQL().Add(Resposta.SQL);
    q.SQL().EndUpdate();
    for (const ParametroFiltro& p : Resposta.Parametros) {
        db::Param& param = q.ParamByName(p.Nome);
        param.setDataType(p.Tipo);
        param.setValue(p.Valor);
    }
    q.Open();
}

void TF_EntryGrid2::B_PrintClick(QObject*) {
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    if (Grid) {
        TF_Listagem listagem;
        F_Listagem = &listagem;
        listagem.CriaRelatorio(Grid);
        listagem.QRLabel1->caption = titulo;
        listagem.Preview();
    } else if (cxGridTV || cxGridBandTV) {
        TF_Listagem5 listagem;
        F_Listagem5 = &listagem;
        listagem.CriaRelatorio(cxGridTV ? cxGridTV : cxGridBandTV);
        listagem.QRLabel1->caption = titulo;
        listagem.Preview();
    }
}

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn* Column) {
    ordenaEnvolvendo(Column, true, this);
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    db::Field& chave = MainTable->FieldByName(pChaveUnica);  // only a column of the list is spliced
    db::Query q;
    q.SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " ) X");
    q.SQL().Add(" WHERE " + quotedColumnName(chave) + " = :pChaveUnica");
    for (int i = 0; i < q.ParamCount(); ++i) {
        db::Param& p = q.Params(i);
        if (QString::fromStdString(p.name()).compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p.setDataType(chave.dataType());
            p.setValue(chave.value());
        } else if (i < MainTable->ParamCount()) {
            p.setDataType(MainTable->Params(i).dataType());
            p.setValue(MainTable->Params(i).value());
        }
    }
    q.Open();
    if (q.IsEmpty()) return;
    // The row is read again into the cache as it now is in the database; nothing is written.
    ChaveTemporaria porChave(*MainTable, chave);
    MainTable->RefreshRecord();
}

void OrdenaGridColuna(ui::DataGrid* Grid, ui::GridColumn* Column) {
    ordenaEnvolvendo(Column, false, qobject_cast<TF_EntryGrid2*>(ui::formOf(Grid)));
}

std::optional<RespostaFiltro> FiltroGlobal(TF_EntryGrid2& Lista, const std::string& CondicaoExtra, bool Oculto) {
    if (!Lista.MainTableFiltro) return std::nullopt;
    auto* dialogo = ui::create<TF_FiltroGlobal>(&Lista);
    struct Libera {
        TF_FiltroGlobal* dialogo;
        ~Libera() { dialogo->Free(); }
    } libera{dialogo};
    dialogo->Titulos.leGrades(Lista);
    dialogo->SQL_MAINTABLE = Lista.SQL_INICIAL_Filtro;
    dialogo->MemoWhere->setText(QString::fromStdString(Lista.ULTIMO_CRITERIO_Filtro));
    dialogo->CONDICAO_EXTRA = CondicaoExtra;
    dialogo->setOrderByCommaText(Lista.ULTIMO_ORDER_BY_Filtro);
    RespostaFiltro r;
    r.SQL = dialogo->Filtro(*Lista.MainTableFiltro, Oculto);
    for (const FilterParam& p : dialogo->ParametersValues) r.Parametros.push_back({p.name, p.type, p.value});
    r.Criterio = dialogo->MemoWhere->Text().toStdString();
    r.OrderBy = dialogo->OrderByCommaText();
    r.CondicaoExtra = dialogo->CONDICAO_EXTRA;
    return r;
}

} // namespace orbek
