#pragma once
// What the two cattle search dialogs (the purchase orders' and the settlement list's) share: their
// entity-type and species queries, the pages of details, period and situation, the lines of an
// entity code with its lookup and name, and the code edits' lookup and exit.
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <optional>

class QGridLayout;

namespace orbek {

class TF_Pesquisa5;

// Q_Tipo_Entidade (the type ids "Assessor" and "Pecuarista" of the adviser and rancher codes) and
// Q_EspecieGado (the species with the row 0 "<Todas>").
void ConfiguraConsultasPesquisa(db::Query& Q_Tipo_Entidade, db::Query& Q_EspecieGado);
// Opens both queries again, the adviser type 6 and the rancher type 5 bound.
void AbreConsultasPesquisa(db::Query& Q_Tipo_Entidade, db::Query& Q_EspecieGado);
// The type id of column Tipo ("Assessor", "Pecuarista"); 0 while the query is not open or empty.
double IdTipoPesquisa(const db::Query& Q_Tipo_Entidade, const char* Tipo);
// Fills the species combo from the open Q_EspecieGado (nothing when it is closed), without firing
// its change.
void CarregaEspeciesPesquisa(ui::ComboBox* Combo, db::Query& Q_EspecieGado);

// The toolbar's "&Localizar" button and the page control with "Detalhes", "Período", "Situação".
struct PaginasPesquisa {
    ui::SpeedButton* SpeedButton1;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabDetalhes;
    ui::TabSheet* TabPeriodo;
    ui::TabSheet* TabSituacao;
};
PaginasPesquisa MontaPaginasPesquisa(TF_Pesquisa5& Dialogo);

// One line of the details page: the caption, the code edit (no decimals), its "..." lookup button
// with the hint Dica and the entity's name (navy, bold).
void LinhaEntidadePesquisa(QGridLayout* Grade, QWidget* Pagina, int Linha, const char* Rotulo, const char* NomeEdit,
                           const char* NomeBotao, const char* Dica, const char* NomeLabel, ui::NumberEdit*& Edit,
                           ui::SpeedButton*& Botao, ui::Label*& Label);
// A box of the situation page at (Linha, Coluna).
ui::CheckBox* CaixaSituacaoPesquisa(QGridLayout* Grade, QWidget* Pagina, const char* Nome, const char* Texto,
                                    bool Marcada, int Linha, int Coluna);
// "Selecionar Data": the date kind and both dates follow the box; checked they show today, else
// they are cleared.
void MarcaPeriodoPesquisa(bool Marcado, ui::RadioGroup* Tipo, ui::DateEdit* Inicial, ui::DateEdit* Final);

// The species chosen in the combo; none when it shows no text.
std::optional<double> EspecieEscolhidaPesquisa(const ui::ComboBox* Combo);

// The period and situation pages of dialog D (RedivaDateTimeEdit1/2, CheckBox7, RadioGroup1,
// CheckBox1..6) into the criteria C (DataInicial, DataFinal, SelecionarData, TipoData, Situacoes).
template <class Criterios, class Dialogo>
void LePeriodoSituacaoPesquisa(Criterios& C, const Dialogo& D) {
    if (!D.RedivaDateTimeEdit1->isEmpty()) C.DataInicial = D.RedivaDateTimeEdit1->Date();
    if (!D.RedivaDateTimeEdit2->isEmpty()) C.DataFinal = D.RedivaDateTimeEdit2->Date();
    C.SelecionarData = D.CheckBox7->Checked();
    C.TipoData = D.RadioGroup1->ItemIndex();
    const ui::CheckBox* caixas[] = {D.CheckBox1, D.CheckBox2, D.CheckBox3, D.CheckBox4, D.CheckBox5, D.CheckBox6};
    for (std::size_t i = 0; i < C.Situacoes.size(); ++i) C.Situacoes[i] = caixas[i]->Checked();
}

// The lookup button of a code edit: the edit takes the focus, and a chosen code goes into it and
// runs its exit.
void PesquisaEntidadeEdit(QWidget* Owner, ui::NumberEdit* Edit, double IdTipoEntidade);
// The exit of a code edit. A code of 0 (or none) shows "<Todos>" and gives false. Otherwise the
// entity's name is shown and its id goes into Id; an entity without the type is refused with
// Recusa (the edit and name cleared, the focus back, the exit aborted). True for a code kept.
bool SaidaEntidadePesquisa(ui::NumberEdit* Edit, ui::Label* Label, double IdTipoEntidade, const char* Recusa, double& Id);

// The entity code fields of the search dialogs: the shared lookup over the entities related with
// an entity type (the type id bound, never written into the statement; the chosen "Entidade" code
// or null), the entity id of a code (0 when none) with the name shown, and whether an entity has
// the type.
db::Value PesquisaEntidadeTipo(QWidget* Owner, double IdTipoEntidade);
double LeEntidadePesquisa(double Codigo, ui::Label* Label);
bool EntidadeTemTipo(double IdEntidade, double IdTipoEntidade);

} // namespace orbek
