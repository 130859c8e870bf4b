#pragma once
// U_CEP: TF_CEP ("Pesquisa CEP") resolves postal codes through the postal-code service (WS_CEP)
// and copies each resolved one into the city and postal-code tables (orbek_fin.cidade,
// orbek_fin.cep), so the rest of the system can join on them. The taxpayer-registry query owns
// one and calls Consulta; the address found stays in Dados until the next Consulta. Shown
// (Pesquisa), the dialog searches postal codes by a partial address and resolves the one chosen.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <string>

class QSpinBox;

namespace orbek {

namespace db {
class DataSource;
class MemTable;
} // namespace db

namespace ui {
class DBGrid;
}

struct TDadosCEP {
    double IDCidade = 0;          // codigo_cidade of the city row (0 until synchronised)
    std::string CodigoMunicipio;  // IBGE municipality code
    std::string CEP;              // "NNNNN-NNN"
    std::string Endereco, UF, Municipio, Bairro;
};

// codigo_cidade of the city of the state with exactly that name; 0 when there is none.
double Q_Cidade(const std::string& UF, const std::string& Nome);

class TF_CEP : public ui::Form {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* Owner = nullptr);
    ~TF_CEP() override;

    // 0 found (Dados filled and the tables synchronised), -1 the service knows no such postal
    // code (nothing written), 9 any failure (nothing written). Lets no exception out.
    int Consulta(const std::string& pCEP);
    // Shows the dialog modally; on OK the Consulta of the chosen row's Cep, on cancel -2.
    int Pesquisa();
    // Writes Dados into the city and postal-code tables: the missing rows of both, in one unit
    // (both or neither); existing rows are never updated.
    void SincronizaTabelas();
    // Dados.IDCidade = 0 and its texts emptied.
    void Inicializa();

    TDadosCEP Dados;

    // --- components ---
    ui::Edit* edtUf;
    ui::Edit* edtMunic;
    ui::Edit* edtEnd;
    ui::Edit* edtBairro;
    QSpinBox* spnLimite;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::DBGrid* cxGrid1DBTableView1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    // The address search's answer, in memory only: Cep ("NNNNN-NNN"), Endereco, Bairro, Municipio, Uf.
    db::MemTable* CDS;
    db::DataSource* DataSource1;

    // --- handlers ---
    // Address search: the service's postal codes for the typed address, at most spnLimite of
    // them; a failure reaches the caller (the application's error dialog).
    void B_LocalizaClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
};

} // namespace orbek
