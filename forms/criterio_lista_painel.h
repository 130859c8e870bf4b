#pragma once
// The criteria row the payables and receivables lists share: the company combo over the companies
// the login may see, and the group of field / operator / content with its letter-case choice and
// search button. The builder makes the widgets with the names and texts each list gives; the list
// keeps them in its own members and places its extra controls in the group.
#include "forms/criterio_lista.h"

#include <QString>

#include <functional>

#include <vector>

class QHBoxLayout;

namespace orbek {

namespace ui {
class ComboBox;
class Edit;
class GroupBox;
class Label;
class Panel;
class RadioGroup;
class SpeedButton;
}

// The captions (with their accelerators) that differ between the lists.
struct TextosPainelCriterio {
    const char* Empresa;    // the company label
    const char* Conteudo;   // the content label
    const char* Caixa[3];   // the letter-case choices: upper, lower, identical
    bool PesquisaPorUltimo;  // the search button after the letter-case choice (else before it)
};

struct PainelCriterioLista {
    ui::Panel* Panel1 = nullptr;
    QHBoxLayout* Linha = nullptr;  // the panel's row: company label, combo and group are in it
    ui::Label* Label_Empresa = nullptr;
    ui::ComboBox* Empresa = nullptr;
    ui::GroupBox* GroupBox1 = nullptr;
    QHBoxLayout* LinhaGrupo = nullptr;  // the group's row: field, operator and content are in it
    ui::Label* Label_Campo = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;  // "&Campo", the list's criterion fields
    ui::Label* Label_Operador = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;  // "&Operador"
    ui::Label* Label_Conteudo = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::RadioGroup* RG_Caixa = nullptr;  // upper case chosen
};

// Builds the row on Form; the company combo is named NomeEmpresa. Meio, when given, makes the
// list's own controls that follow the content edit (in the group's row, before the letter-case
// choice and the search button), so the tab order follows the row.
PainelCriterioLista MontaPainelCriterioLista(QWidget* Form, const QString& NomeEmpresa, const TextosPainelCriterio& Textos,
                                             const std::vector<CampoCriterio>& Campos,
                                             const std::function<void(PainelCriterioLista&)>& Meio = {});

// Keeps the row's widgets in the list's members of the same names (the company combo, named
// differently by each list, is kept by the list itself).
template <class Lista>
void GuardaPainelCriterioLista(Lista& Tela, const PainelCriterioLista& p) {
    Tela.Panel1 = p.Panel1;
    Tela.Label_Empresa = p.Label_Empresa;
    Tela.GroupBox1 = p.GroupBox1;
    Tela.Label_Campo = p.Label_Campo;
    Tela.ComboBox1 = p.ComboBox1;
    Tela.Label_Operador = p.Label_Operador;
    Tela.ComboBox2 = p.ComboBox2;
    Tela.Label_Conteudo = p.Label_Conteudo;
    Tela.Word_Search = p.Word_Search;
    Tela.B_Pesquisa = p.B_Pesquisa;
    Tela.RG_Caixa = p.RG_Caixa;
}

// The company list of the combo: "<Todas>" (code 0) and every company the login may see as
// "(code) name", the code written with FormatoCodigo (to_char's pattern), sorted by that text.
void SqlEmpresasCriterio(db::Query& Q_Empresa, const char* FormatoCodigo);

} // namespace orbek
