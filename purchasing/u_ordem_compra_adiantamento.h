#pragma once
// TF_OrdemCompraAdiantamento ("Adiantamentos"): enters or alters one advance of a purchase order,
// the current row of the detail screen's Q_Adiantamento (the detail screen creates it with itself and
// opens it through the record operations). It looks up banks, accounting codes, companies and the
// rancher's accounts, proposes the payee and the ICMS value on leaving the type, and prints a
// one-page form of an existing advance. Its save writes the advance, the register account, the
// rancher's supplier record and the account's person type in one unit.
#include "forms/c_detail_grid5.h"
#include "platform/report/report.h"
#include "platform/ui/data_controls.h"

#include <QImage>

#include <memory>
#include <string>

namespace orbek {

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAdiantamento(QWidget* Owner = nullptr);

    TF_OrdemCompraDetalhe* Detalhe = nullptr;  // the owner
    int plano_contas_unificado = 0;            // read at each showing

    db::Query Q_Especie_Titulo;  // species the login may use (parameter USUARIO)
    db::DataSource DS_Especie_Titulo;
    db::Query Q_AdiantamentoICMS;

    ui::DBDateEdit* RedivaDBDateTimeEdit1;  // "Data Pagamento"
    ui::DBComboBox* DBComboBox1;            // "Tipo"
    ui::DBEdit* DBEdit1;                    // "Valor"
    ui::DBLookupComboBox* DBLookupComboBox1;  // species (not bound)
    ui::DBCheckBox* DBCheckBox1;            // "Deduzir do Acerto Final"
    ui::Label* Label1;                      // "Empenho" / "Conta Contábil"
    ui::DBEdit* DBEdit6;                    // CODIGO_EMPENHO
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText1;                    // DESCRICAO_EMPENHO
    ui::DBEdit* DBEdit7;                    // CODIGO_EMPRESA_LOCAL
    ui::SpeedButton* SpeedButton2;
    ui::DBText* DBText3;                    // RAZAO_SOCIAL_EMPRESA
    ui::GroupBox* GroupBox1;                // "Favorecido"
    ui::DBEdit* DBEdit2;                    // "Favorecido"
    ui::Label* Label14;                     // "CNPJ" / "CPF"
    ui::DBEdit* edtCnpjCpf;                 // CNPJ_CPF_FAVORECIDO
    ui::DBRadioGroup* rdgTipoFavorecido;    // TIPO_PESSOA_FAVORECIDO
    ui::DBEdit* DBEdit3;                    // "Banco"
    ui::SpeedButton* SpeedButton12;         // "Pesquisa Bancos"
    ui::DBText* DBText2;                    // "Nome Banco"
    ui::SpeedButton* SpeedButton3;          // account lookup
    ui::DBEdit* DBEdit4;                    // "Agência"
    ui::DBEdit* DBEdit8;                    // DIGITO_AGENCIA
    ui::DBEdit* DBEdit5;                    // "Conta Corrente"
    ui::DBEdit* DBEdit9;                    // DIGITO_CONTA_CORRENTE
    ui::DBRadioGroup* DBRadioGroup1;        // TIPO_CONTA
    ui::CheckBox* ChkBxIncluirContaCorrenteEntidade;  // "Atualizar Conta no Cadastro do Fornecedor"
    ui::SpeedButton* B_Imprimir;            // "&Imprimir"

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    virtual void DBComboBox1Exit(QObject* Sender);
    virtual void DBEdit3Exit(QObject* Sender);
    virtual void DBEdit6Exit(QObject* Sender);
    virtual void DBEdit7Exit(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton3Click(QObject* Sender);
    virtual void SpeedButton12Click(QObject* Sender);
    virtual void rdgTipoFavorecidoClick(QObject* Sender);
    virtual void B_ImprimirClick(QObject* Sender);

    // The one-page form of the advance (filled by B_ImprimirClick).
    std::unique_ptr<report::Report> ppReport1;
    void PreencheImpressao();

private:
    db::DataSet& adiantamento() const;
    void poe(const char* campo, const db::Value& valor);
    double entidadePecuarista() const;
    bool atualizarFornecedor_ = false;
    std::string tipoPessoa_;
    bool logotipoCarregado_ = false;  // the logo is read once per dialog
    QImage logotipo_;
};

} // namespace orbek
