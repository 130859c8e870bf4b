#pragma once
// TF_OrdemCompraContaFavorecido ("Contas Bancárias do Favorecido"): edits one payee bank account of
// a purchase order, the current row of the detail screen's Q_AcertoContasBancarias. Saving checks
// the account against the rancher's register (inactive accounts refused) and writes the entry, the
// register account, the rancher's supplier record (own account only) and the person type in one unit.
// Also here: the CNPJ/CPF edit masks and the lookups both payee dialogs share.
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"

#include <string>

namespace orbek {

class TF_OrdemCompraDetalhe;

// The edit mask of an entity's CNPJ/CPF (by ID_ENTIDADE when Seletor is not 0, else by
// CODIGO_ENTIDADE): the CNPJ mask for a company, the CPF mask for a person, empty otherwise.
std::string MascaraEntidade(int Seletor, double Chave);
// The CNPJ ("J") or CPF ("F") mask of the configuration.
std::string MascaraTipoPessoa(const std::string& TipoPessoa);
// Item 0 of the person-type radio: "CNPJ" and the company mask; item 1: "CPF" and the person mask.
void AplicaMascaraFavorecido(ui::RadioGroup* Tipo, ui::Label* Rotulo, ui::DBEdit* Documento);
// The bank lookup ("Banco", "Nome" of the bank register, searched by name containing the text);
// null when nothing was chosen.
db::Value PesquisaBancoFavorecido();
// The rancher's accounts lookup: the active registered accounts, then the supplier record's
// account when the register lacks it, numbered "Seq". The chosen row's columns (empty when nothing
// was chosen).
struct ContaEscolhida {
    bool escolhida = false;
    db::Value Banco, IdContaCorrenteEntidade, IdEntidade;
    std::string Agencia, DigitoAgencia, Conta, DigitoConta, Favorecido, CnpjCpf, TipoPessoa;
    double TipoConta = 1;
};
ContaEscolhida PesquisaContaFavorecido(double Entidade);

class TF_OrdemCompraContaFavorecido : public ui::Form {
    Q_OBJECT
public:
    explicit TF_OrdemCompraContaFavorecido(QWidget* Owner = nullptr);

    TF_OrdemCompraDetalhe* Detalhe = nullptr;  // the owner

    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    ui::GroupBox* GroupBox1;          // " Favorecido "
    ui::DBEdit* DBEdit2;              // favorecido
    ui::Label* Label14;               // "CNPJ" / "CPF"
    ui::DBEdit* edtCnpjCpf;           // cnpj_cpf_favorecido
    ui::DBRadioGroup* rdgTipoFavorecido;  // tipo_pessoa_favorecido
    ui::DBEdit* DBEdit3;              // codigo_banco
    ui::SpeedButton* SpeedButton12;   // "Pesquisa Bancos"
    ui::DBText* DBText2;              // descricao
    ui::SpeedButton* SpeedButton3;    // account lookup
    ui::DBEdit* DBEdit4;              // agencia
    ui::DBEdit* DBEdit8;              // digito_agencia
    ui::DBEdit* DBEdit5;              // conta
    ui::DBEdit* DBEdit9;              // digito_conta
    ui::DBRadioGroup* DBRadioGroup1;  // tipo_conta

    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    virtual void B_GravaClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void SpeedButton12Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void rdgTipoFavorecidoClick(QObject* Sender);

private:
    db::Query& entradas() const;
};

} // namespace orbek
