#pragma once
// The agronomic prescriptions of the invoiced notes ("Receituarios"): the dialog that lists the
// prescriptions of the notes under work-table key 1, lets the user pick some and has the screen
// print them in text mode on the pre-printed forms.
#include "platform/db/db.h"

#include <set>
#include <string>
#include <vector>

namespace orbek {

class TelaNotaFaturada;

// The prescription rows, for the notes under key Chave ("notas") or the prescriptions under it
// ("receitas"), ordered by note number and prescription number.
std::string SqlReceituario(bool PorReceita);

// The crop warning of one note: the codes of its products on an order item without a crop, joined
// by ","; empty when there are none.
std::string ProdutosSemCultura(db::Database& Banco, double SequencialNotaSaida);

class TF_Receituarios {
public:
    explicit TF_Receituarios(TelaNotaFaturada& Tela);
    std::string Caption = "Receituarios";
    // Grid columns: "Receita", "Nota", "Produto", "Cliente", "Propriedade", "Cultura", "Diagnóstico".
    static const std::vector<std::string>& Colunas();
    db::Query Q_ReceituarioB;
    // The grid's multiple selection (id_emissao_receituario) and its current row.
    std::set<double> Selecionados;
    double Atual() const;
    // "&Selecionar Todos".
    void btSelecionaTodosClick();
    // "&Imprimir" (and "Imprimir", Ctrl+P): the selected prescriptions under key 0, printed by the
    // screen.
    void b_imprimirClick();

private:
    TelaNotaFaturada& tela_;
};

} // namespace orbek
