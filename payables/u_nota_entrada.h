#pragma once
// TF_NotaEntrada ("Nota Fiscal de Entrada", on TCF_NotaEntrada, on the list base TF_EntryGrid5):
// a company's incoming notes of origin "F" or "E" by kind ("Serviço", "Automática", "Canceladas",
// "Denegadas"). Its MainTable is the data set the note record (TF_NotaEntradaDetalhe) edits: the
// list gives a new note its defaults and runs the checks before every save of a note, numbers
// notes (ProximoNumeroNF) and applies the account's cost-object rule (verifica_conta_contabil).
// It cancels notes, prints the selected notes through the note-print routine the configuration
// names and writes the freight export file. Rules without widgets: nota_entrada_lista.h.
#include "forms/c_entry_grid5.h"
#include "payables/nota_entrada_lista.h"
#include "payables/nota_entrada_regras.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <QPointer>
#include <QRadioButton>

#include <string>
#include <vector>

namespace orbek {

class TF_NotaEntradaDetalhe;

// The designed list: company combo, kind buttons, the grid and the list's own buttons.
class TCF_NotaEntrada : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntrada(QWidget* Owner = nullptr);

    ui::Label* Label_Empresa;
    ui::ComboBox* cbEmpresa;        // "Empresa": "(09) name" of the companies the login may use
    QRadioButton* RadioButton1;     // "Serviço" (chosen at start)
    QRadioButton* RadioButton2;     // "Automática"
    QRadioButton* RadioButton3;     // "Canceladas"
    QRadioButton* RadioButton4;     // "Denegadas"
    ui::CheckBox* CB_Espelho;       // "Imprimir Somente Espelho" (read by the print routine)
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Frete;       // "F&rete"
    ui::SpeedButton* B_CancelaNota; // "&Cancela Nota"
};

class TF_NotaEntrada : public TCF_NotaEntrada {
    Q_OBJECT
public:
    explicit TF_NotaEntrada(QWidget* Owner = nullptr);
    ~TF_NotaEntrada() override;

    db::Query Q_Empresa;        // the companies of the combo (RAZAO_SOCIAL: the plain name)
    db::Query Q_Parametros;     // orbek_pec.parametros of the chosen company
    db::Query Q_ContaContabil;  // possui_centro_custo, possui_objeto_custo, the single cost object
    // Print data sets of the note being printed (:SEQUENCIAL_NOTA_ENTRADA), for the print routine.
    db::Query Q_Tributacao, Q_Acerto, Q_Icm, Q_Ipi, Q_UFEmpresa, Q_Titulo_Pagar, Q_TranspAvulsa, Q_ImpostoRenda,
        Q_ParametroVendas, Q_Impressao_Nota;
    db::Query Q_Exportacao_Frete_Morvaje;

    // Set when the list is shown (or opened by Abre).
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    int plano_contas_unificado = 0;
    std::string CALCULO_FATURAMENTO;
    std::string tipo_nota;  // "NE", or "DEM" for a raw-material devolution note
    double codigo_empresa = 0;
    double num_nota = 0, numero_nota = 0, valor_total = 0;
    std::string SQL_Exportacao;

    // Chooses the company and refreshes the list (the show step's data part, without the screen).
    void Abre(double Empresa);
    // The list again for the chosen company and kind.
    void Atualiza();
    TipoListaNota TipoSelecionado() const;
    double ProximoNumeroNF();
    // How a note whose number the system gives is numbered inside its save.
    NumeradorNota NumeradorGravacao();
    void verifica_conta_contabil(double codigo_empenho);
    // Whether the Funrural value is printed on the note being printed.
    int VerificaDestacaFunrural();
    // The keys of the selected notes, in selection order.
    std::vector<double> NotasSelecionadas();

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_FreteClick(QObject* Sender);
    void B_CancelaNotaClick(QObject* Sender);
    void MainTableAfterOpen(db::DataSet& DataSet) override;

private:
    void leParametros();
    void avisaGrupoIcms();
    void habilitaNota();
    void abrePorNota(db::Query& Q, double Nota);
    void imprimeNota(double Nota);
    void novaNota(db::DataSet& ds);
    void antesGravarNota(db::DataSet& ds);
    void validaContaContabil(db::DataSet& ds);
    TF_NotaEntradaDetalhe* abreDetalhe();
    bool parametrosLidos_ = false;
};

extern QPointer<TF_NotaEntrada> F_NotaEntrada;

// Opens the incoming-note list modally (F_NotaEntrada) and releases it.
void AbreListaNotaEntrada(QWidget* Owner);

// The electronic-note generation of a printed note: TF_NFe.gerarNFe of the electronic fiscal
// documents (registered at library load, payables/geracao_nfe_registro.h) with the note alone,
// kind "FE", no starting number, emitter function 1.
void GeraNFeNotaEntrada(QWidget* Owner, double Nota);

} // namespace orbek
