#pragma once
// TF_NotaEntrada: the incoming-note list as far as the note record needs it (its search grid,
// filters and print belong to the list's own work, docs/hooks.md): the company's notes in
// MainTable (cached updates) with their joined descriptions, the "Serviço"/"Automática" mode,
// the company, cattle parameters and account queries, the new-row defaults and before-post rules,
// the next note number, the account check of a commitment, and the new, alter and delete commands
// that open TF_NotaEntradaDetalhe.
#include "payables/nota_entrada_regras.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QPointer>
#include <QRadioButton>

#include <string>

namespace orbek {

class TF_NotaEntradaDetalhe;

class TF_NotaEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NotaEntrada(QWidget* Owner = nullptr);
    ~TF_NotaEntrada() override;

    db::Query MainTable;
    db::DataSource DS_MainTable;
    db::Query Q_Empresa;        // razao_social of the selected company
    db::Query Q_Parametros;     // orbek_pec.parametros of the company
    db::Query Q_ContaContabil;  // possui_centro_custo, possui_objeto_custo, the single cost object
    QRadioButton* RadioButton1;  // "Serviço"
    QRadioButton* RadioButton2;  // "Automática"
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;

    double codigo_empresa = 0;
    int plano_contas_unificado = 0;
    std::string CALCULO_FATURAMENTO;
    std::string tipo_nota;  // the note type ("DEM": raw-material devolution)

    // Opens the company's notes, its company row and cattle parameters.
    void Abre(double Empresa);
    // The next note number shown on a new note (the stored number is drawn again at saving,
    // NumeradorGravacao).
    double ProximoNumeroNF();
    // How a note whose number the system gave is numbered inside its save.
    NumeradorNota NumeradorGravacao();
    // Reads the commitment's account for the company and sets the note screen's cost object.
    void verifica_conta_contabil(double codigo_empenho);

    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);

private:
    db::UpdateSQL atualizaNota_;
    void novaNota(db::DataSet& ds);
    void antesGravarNota(db::DataSet& ds);
};

extern QPointer<TF_NotaEntrada> F_NotaEntrada;

} // namespace orbek
