#pragma once
// TF_GerarFrete ("Gerar Frete"): the parameters of a road freight bill for the notes selected on
// the invoiced-notes screen, and its generation. On showing, the notes' weights and item
// quantities (cancelled and denied notes add nothing); with the company's automatic switch the
// gross weight, freight value and carrier come from the notes' orders and the manual group is
// hidden. The sender defaults to the entity of the company's CNPJ (then locked); who pays follows
// the loading list's freight mode. Generation checks the carrier first, then puts the notes under
// IN-list key 1 and has the database write the bill in one transaction: a refusal leaves nothing.
#include "forms/c_single_form.h"
#include "frame/u_orbek.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <functional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kInformeTransportadora = "Informe a Transportadora!";

// One selected note: its key, order and company, in the order of the selection.
struct NotaGerarFrete {
    double Sequencial = 0, Pedido = 0, Empresa = 0;
};

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    TF_GerarFrete(QWidget* Owner, db::Database& Banco, double SequencialRomaneio, std::string FreteRomaneio,
                  std::vector<NotaGerarFrete> Notas);

    // Sender.
    ui::GroupBox* GroupBox1;  // "Remetente"
    ui::NumberEdit* NumEdit1; // "Entidade"
    ui::SpeedButton* b_Entidade_Remetente;
    ui::Label* lbNomeRemetente;
    ui::Label* lbUfRemetente;
    // The manual group.
    ui::GroupBox* gbManual;
    ui::NumberEdit* NumEdit2;  // "Preço Frete"
    ui::SpeedButton* B_Cidade_Destino;
    ui::Label* lbDescricaoPreco;
    ui::Label* lbTipoFrete;
    ui::NumberEdit* NumEdit6;  // "Valor / Tonelada"
    ui::NumberEdit* NumEdit3;  // "Natureza Carga"
    ui::SpeedButton* B_NaturezaCarga;
    ui::Label* lbNatureza;
    ui::NumberEdit* NumEdit4;  // "Peso Notas"
    ui::NumberEdit* NumEdit7;  // "Qtde Itens"
    ui::NumberEdit* NumEdit5;  // "Considerar Peso"
    ui::Edit* Edit1;           // "Transportadora"
    ui::SpeedButton* b_transportadora;
    ui::Label* lbTransportadora;
    ui::RadioGroup* rgQuemPaga;  // "Pago" / "A Pagar"
    // The automatic group.
    ui::GroupBox* gbAutomatico;
    ui::RadioGroup* rgTipoFrete;  // "Carne" / "Farinha" / "Sebo"
    ui::NumberEdit* NumEdit9;     // "Natureza Carga"
    ui::SpeedButton* SpeedButton4;
    ui::Label* lbNaturezaAutomatica;
    // Observation and actions.
    ui::Memo* Memo1;
    ui::SpeedButton* B_InsereObservacao;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;  // "Gerar Frete"

    bool Automatico = false;
    // The company of the last selected note (price look-up and check, standard observation).
    double EmpresaNota = 0;
    // The carrier last read by the carrier's exit.
    std::string NomeTransportadora;
    double AceitaObsSubcontrato = 0;
    // After a generation: shows the freight-bill list (the window's own by default; tests answer it).
    std::function<void()> AbreFretes;

    void FormShow(QObject* Sender) override;
    // Exits of the fields.
    void SaidaRemetente();
    void SaidaPreco();
    void SaidaNatureza(ui::NumberEdit* Campo, ui::Label* Descricao);
    void SaidaTransportadora();
    // Look-ups (F3 and the buttons).
    void PesquisaRemetente();
    void PesquisaPreco();
    void PesquisaNatureza(ui::NumberEdit* Campo, ui::Label* Descricao);
    void PesquisaTransportadora();
    // F8 / "Insere Observação Padrão": the company's standard observation replaces the memo.
    void B_InsereObservacaoClick();
    // "Insere Observação de Transporte": the subcontracting remark appended.
    void SpeedButton2Click();
    // "Gerar Frete".
    void SpeedButton1Click();

    static std::string SqlFretePedidoAutomatico();
    static std::string SqlPesquisaRemetente();
    static std::string SqlPesquisaPreco();
    static std::string SqlPesquisaNatureza();
    static std::string SqlPesquisaTransportadora();

protected:
    void keyPressEvent(QKeyEvent* Evento) override;

private:
    db::Value valor(const std::string& Sql, const ParametrosConsulta& Parametros = {}) const;
    double transportadoraDigitada() const;
    void ajustaAltura();
    db::Database& banco_;
    double romaneio_;
    std::string freteRomaneio_;
    std::vector<NotaGerarFrete> notas_;
};

} // namespace orbek
