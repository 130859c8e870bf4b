#pragma once
// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): completes a settlement by pre-dated
// cheques begun on the settlement screen. It shows the titles being settled (the screen's work
// rows) and the cheques given for them; on "OK", when the cheques add up to the total to receive,
// it records one cheque receipt per title and links every receipt to every cheque.
//
// The whole settlement is one unit, opened when the dialog shows: the cheques saved in the cheque
// dialog and the work rows changed stay uncommitted inside it (each record under a savepoint of
// its own, so a refused record is undone alone); "OK" commits everything; "Cancela", closing the
// dialog or a failed "OK" roll it all back. In the settlement screen's returns mode the unit is a
// savepoint inside the goods-return wizard's transaction, which is never committed here.
//
// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): the record dialog of one
// cheque. Bank, agency, account and number come from the cheque's magnetic line, read by a serial
// reader (platform/serial) or a keyboard reader into the bar-code field, or are typed.
#include "forms/c_detail_grid2.h"
#include "forms/c_filter.h"
#include "platform/db/db.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "receivables/recebimento_unidade.h"

#include <memory>
#include <string>

namespace orbek {

class TF_Recebimento_Titulo_Cheque_Detalhe;
class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* Owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    std::string operacao;               // "N" adding a cheque, "A" changing one
    std::string operacao_cheque = "N";  // "N" a new settlement; anything else: viewing only

    ui::DBGrid* DBGrid1;  // work rows
    ui::Label* Label_Total_Receber;
    ui::Edit* Edit1;  // account number
    ui::SpeedButton* b_conta;
    ui::Label* Label_Conta;
    ui::Label* Label_Banco;
    ui::Label* Label_Nome_Banco;
    ui::Label* Label_Agencia;
    ui::Label* Label_Nome_Agencia;
    ui::DBGrid* DBGrid2;  // cheques
    ui::Label* Label_Total_Cheque;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::SpeedButton* b_modifica_titulo;
    ui::SpeedButton* b_exclui_titulo;

    virtual void FormCreate(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    virtual void b_adicionaClick(QObject* Sender);
    virtual void b_modificaClick(QObject* Sender);
    virtual void b_excluiClick(QObject* Sender);
    virtual void b_modifica_tituloClick(QObject* Sender);
    virtual void b_exclui_tituloClick(QObject* Sender);
    virtual void b_contaClick(QObject* Sender);

    // The account check; Mostra: show the refusal.
    bool ContaSaida(bool Mostra);
    // Sum of the cheques' values, shown under the cheque grid.
    double Valor_Total_Cheque();
    // Sum of the work rows' net amounts (as the work query holds them), shown under their grid.
    double Total_Receber();
    // Drops the work rows from the work query (in memory) and the cheques of the settlement.
    void Cancelar_Operacao();
    // Whether the settlement's unit is still open.
    bool UnidadeAberta() const { return unidade_.Aberta(); }

private:
    void abreUnidade();
    void fechaUnidade(bool Grava);
    void regraAdiciona();
    void gravaRecibos();
    void habilitaConta(bool Pode);
    UnidadeRecebimento unidade_{"recebimento_titulo_cheque"};
    TF_Recebimento_Titulo_Cheque_Detalhe* cheque_ = nullptr;
    TF_Recebimento_Titulo_Banco_Detalhe* recebimento_ = nullptr;
};

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* Owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    int utiliza_leitor_cheque = 0;
    bool mostra_valor = false;
    std::string Tipo_Leitor;

    ui::DBEdit* DBEdit_Banco;    // CODIGO_BANCO
    ui::SpeedButton* b_banco;
    ui::Label* Label_Banco;      // the bank's name
    ui::DBEdit* DBEdit_Agencia;  // CODIGO_AGENCIA
    ui::DBEdit* DBEdit_Conta;    // NUMERO_CONTA
    ui::DBEdit* DBEdit_Cheque;   // NUMERO_CHEQUE
    ui::DBEdit* DBEdit_Valor;    // VALOR
    ui::DBEdit* DBEdit_Portador; // PORTADOR
    ui::DBEdit* DBEdit_Especie;  // CODIGO_ESPECIE
    ui::SpeedButton* b_especie;
    ui::DBText* DBText_Especie;  // DESCRICAO_ESPECIE
    ui::DBEdit* DBEdit_CodigoBarra;  // CODIGO_BARRA
    ui::SpeedButton* b_codigo_barra; // "Código Barra"
    ui::DBDateEdit* DBDate_Vencimento_Original;
    ui::DBDateEdit* DBDate_Vencimento;
    ui::Label* Label_Cliente;
    ui::Label* Label_Empenho_Titulo;  // "Empenho" or "Conta Contábil"
    ui::Label* Label_Empenho;
    ui::SpeedButton* b_leitor;  // "Configurar"
    ui::Label* Lamp_Leitor;

    void FormShow(QObject* Sender) override;
    void Grava() override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;

    // Reads the reader parameters and opens the serial port for a reader of type "S".
    void ConfiguraLeitor();
    // A packet of the port: applied only while this dialog is the active form.
    void ComDataPacket1Packet(const QByteArray& Pacote);
    // Fills bank, agency, cheque, account and bar code from a magnetic line; false on error.
    bool AplicaLeitura(const std::string& Texto);
    bool CodigoBarraSaida();
    bool VencimentoOriginalSaida();
    void VencimentoSaida();
    void BancoSaida();
    void b_leitorClick(QObject* Sender);
    void b_codigo_barraClick(QObject* Sender);
    void b_bancoClick(QObject* Sender);
    void b_especieClick(QObject* Sender);
    // Deletes the current cheque after the question, inside the settlement's unit.
    void ExcluiCheque(db::Query& Cheques);

    serial::Dispositivo* Leitor() const { return leitor_.get(); }

private:
    void pinta(QWidget* w, bool Editavel);
    std::unique_ptr<serial::Dispositivo> leitor_;
    bool saindoCodigo_ = false;
};

extern ui::FormRef<TF_Recebimento_Titulo_Cheque> F_Recebimento_Titulo_Cheque;
extern ui::FormRef<TF_Recebimento_Titulo_Cheque_Detalhe> F_Recebimento_Titulo_Cheque_Detalhe;

} // namespace orbek
