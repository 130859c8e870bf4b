#pragma once
// TF_ItemFaturamentoDetalhe ("Detalhe do Acerto"): the second half of the settlement record, shown
// modally by the record on a new settlement (its Q_Acerto in insert) or on the current one (in edit).
// It has no header dataset of its own: the header controls edit the record's Q_Acerto. The opening
// fills a new settlement's rancher, property and only available lot, lists the settlement's lots,
// notes, payment lines, advances, occurrences and devolution lines, and switches the editing
// actions by the settlement's state; closing deletes a settlement left without the lots it had.
#include "settlement/c_item_faturamento_detalhe.h"

#include <string>

namespace orbek {

class TF_FaturamentoDetalhe;
class TCF_DetalheAcertoFormaPagamento;

// The rancher's own note of a legal-entity settlement, kept as screen state (never shown): the
// add-lot step and the header's save read it.
struct NotaPessoaJuridicaTela {
    std::string Numero, Especie, Serie, Valor, ValorComplemento;
    bool Complemento = false;
    std::string NumeroComplemento, EspecieComplemento, SerieComplemento;
    bool Habilitada = false;             // number, species, series, value and the complement box
    bool ComplementoHabilitado = false;  // the complement's number, species and series
};

class TF_ItemFaturamentoDetalhe : public TCF_ItemFaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalhe(QWidget* Owner = nullptr);
    ~TF_ItemFaturamentoDetalhe() override;

    // ---- Working fields ----
    std::string situacao_pagamento;
    double despesas_acessorias = 0, subtotal = 0, subtotal_nota = 0, valor_bruto = 0, desconto = 0,
           aliquota_funrural = 0, adiantamento = 0, total_liquido = 0, deduz_adiantamento = 0, bonus_fidelidade = 0,
           bonus_qualidade = 0, perc_bonus_fidelidade = 0, perc_bonus_qualidade = 0, vValorDevolucao = 0;
    bool gravouJustificativa = false;
    NotaPessoaJuridicaTela NotaPJ;
    double IdTipoProprietario = 0;  // Q_TipoEntidade: the owner entity type
    std::string UFEstado;           // Q_Estado: the property's state
    double AliquotaIcmsCalculo = 0; // ALIQUOTA_ICMS of the last calculation's final figures
    std::string AliquotaFunruralEmpresa;  // the hidden label "2.3"

    // ---- Queries ----
    db::Query Q_LotesAbatidos;
    db::DataSource DS_LotesAbatidos;
    db::Query Q_AcertoNotaFiscal;
    db::DataSource DS_AcertoNotaFiscal;
    db::Query Q_NotaFiscalProdutor;
    db::DataSource DS_NotaFiscalProdutor;
    db::Query Q_FormaPagamento;
    db::DataSource DS_FormaPagamento;
    db::Query Q_AdiantamentosNotaEntrada;
    db::DataSource DS_AdiantamentosNotaEntrada;
    db::Query Q_OcorrenciaAcerto;
    db::DataSource DS_OcorrenciaAcerto;
    db::Query Q_Devolucao;
    db::DataSource DS_Devolucao;
    db::Query Q_DevolucaoFinanceiraDefault;
    db::DataSource DS_DevolucaoFinanceiraDefault;
    db::Query Q_Adiantamentos;               // the order's advances
    db::Query Q_TempAdiantamentoNotaEntrada;  // the advances chosen for the order
    db::Query Q_Entidade;                     // ID_ENTIDADE, TIPO_ENTIDADE of the rancher

    // ---- Events ----
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    virtual void FormResize(QObject* Sender);
    // Refused while the order's payment forms diverge from the settlement's lines.
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    virtual void SpeedButton12Click(QObject* Sender);  // rancher lookup
    virtual void DBEdit1Exit(QObject* Sender);
    virtual void SpeedButton9Click(QObject* Sender);  // property lookup
    virtual void DBEdit2Exit(QObject* Sender);
    virtual void Atalhos1Click(QObject* Sender);
    virtual void ICMSEnter(QObject* Sender);
    virtual void CheckBox2Click(bool Marcado);
    virtual void btnDisponibilidadeCaixaClick(QObject* Sender);

    // ---- Operations ----
    void AtivaQuery();
    void Q_LotesAbatidosAfterOpen(db::DataSet& DataSet);
    double Redonda(unsigned char casas, double VR);
    void habilitaTxtTotais();
    void HabilitaNotaPessoaJuridica(bool habilita);
    void HabilitaNotaComplemento(bool habilita);
    // Warns and answers true when the stored settlement's closing differs from the screen's.
    bool AcertoJaEncerrado();
    void HabilitaEdicaoAcerto(bool Habilita);
    bool FormaPagamentoDivergente();
    double ValorFunruralDestacado(double IdAcerto);
    void AjustaColunasGrid(ui::DataGrid* Grid);

    // ---- Lots of the settlement ----
    // "Inclui Lote": prices the settlement with the chosen lot (the only available one of a new
    // settlement) and saves it with the lot, in one transaction; with the record's exclusao set,
    // recalculates the settlement from the lots left after a removal.
    virtual void SpeedButton4Click(QObject* Sender);
    // "Exclui Lote": removes the lot of the lots grid and recalculates, in one transaction.
    virtual void SpeedButton6Click(QObject* Sender);
    virtual void AdicionaLote();
    // The early-slaughter incentive still open of the lot (of the settlement's lots with lot 0).
    double BuscaValorIncentivoPrecoce(double Empresa, double Lote, double Acerto);
    // Adds the lot's incentive item to the entry note and taxes the note again (not for a
    // complement, nor without company, settlement, lot or note).
    void GeraItemPrecoce(double Empresa, int Complemento, double NotaEntrada, double Lote, double Acerto);
    // Marks the lot's incentive unused and takes it out of the header's VALOR_INCENTIVO (never below 0).
    void RetiraIncentivoPrecoce(double Lote);

    // ---- Steps of later operations ----
    // Links the property's producer notes of the order to the settlement (the header's property,
    // every note).
    virtual void VinculaNotasProdutor();
    // Links the property's producer notes (only IdNotaFiscalProdutor when not 0) to the settlement;
    // a settlement being inserted is saved first.
    void VinculaNotasProdutor(double Propriedade, double IdNotaFiscalProdutor, double IdAcerto, double Ordem);

    // ---- Notes of the settlement ----
    db::UpdateSQL Upd_AcertoNotaFiscal;
    virtual void SpeedButton17Click(QObject* Sender);  // "Inclui NF PJ / NFe"
    virtual void SpeedButton19Click(QObject* Sender);  // "Exclui NF PJ / NFe"
    virtual void SpeedButton18Click(QObject* Sender);  // add a referenced producer note
    virtual void SpeedButton20Click(QObject* Sender);  // remove a referenced producer note
    void Q_AcertoNotaFiscalAfterInsert(db::DataSet& DataSet);
    void Q_AcertoNotaFiscalBeforePost(db::DataSet& DataSet);
    void Q_AcertoNotaFiscalAfterScroll(db::DataSet& DataSet);
    // Reopens the notes on the settlement and positions them on IdNota (when listed).
    void ReabreNotas(const db::Value& IdNota);

    // ---- State funds and TFSA ----
    // Each calls its procedure for the settlement and company, then (also after an error, raised
    // afterwards) reloads the header and the payment lines and puts the header back in edit.
    void CalculaFundepec();
    void CalculaFundeinfra();
    void CalculaFundesa();  // only with fundesa_calcular 1, "NF de Terceiros" clear and lots
    void DesfazFundepec();
    void DesfazFundeinfra();
    void DesfazFundesa();
    // Undo in the order FUNDEPEC, FUNDESA, FUNDEINFRA; recompute FUNDEPEC, FUNDEINFRA, FUNDESA.
    virtual void DesfazFundos();
    virtual void CalculaFundos();
    virtual void btnFundepecClick(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void B_CalcularTFSAClick(QObject* Sender);

    // ---- Advances of the settlement and leaving the screen ----
    virtual void SpeedButton3Click(QObject* Sender);  // "Inclui Adiantamento"
    virtual void SpeedButton8Click(QObject* Sender);  // "Exclui Adiantamentos"
    void Q_AdiantamentosNotaEntradaAfterOpen(db::DataSet& DataSet);
    // The entry note whose applied advances the tab lists (the current note, else the settlement's).
    double NotaAdiantamentos();
    // "&Sair" (and Esc): refused while the payment forms diverge from the order's.
    void B_SairClick(QObject* Sender) override;
    // The legal-entity devolution, the payable titles and the pending advances.
    virtual void FormCloseQuery(QObject* Sender, bool& CanClose);

    // ---- Payment-form lines ("Pagamento") ----
    db::UpdateSQL Upd_FormaPagamento;
    // The line dialog while it is open (its state is read by the before-post).
    TCF_DetalheAcertoFormaPagamento* DialogoPagamento = nullptr;
    // "Inclui Pagamento", "Altera Pagamento", "Exclui Pagamento": the button pressed decides.
    virtual void SpeedButton1Click(QObject* Sender);
    void Q_FormaPagamentoAfterInsert(db::DataSet& DataSet);
    void Q_FormaPagamentoBeforePost(db::DataSet& DataSet);
    void AjustaColunasPagamento();
    // Warns and answers true when the settlement has devolution lines.
    bool ExisteDevolucaoAcerto(double IdAcerto);

    // ---- Occurrences ("Ocorrências") ----
    db::UpdateSQL UPD_OcorrenciaAcerto;
    virtual void SpeedButton10Click(QObject* Sender);  // "Inclui Ocorrência"
    virtual void SpeedButton11Click(QObject* Sender);  // "Exclui Ocorrência"
    void Q_OcorrenciaAcertoAfterInsert(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoBeforePost(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoAfterPost(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoAfterDelete(db::DataSet& DataSet);
    void Q_OcorrenciaAcertoBeforeDelete(db::DataSet& DataSet);
    virtual void DBGrid4ColExit(QObject* Sender);
    void PesquisaOcorrencia();

    // ---- Devolutions ("Devoluções") ----
    db::UpdateSQL UPD_Devolucao;
    virtual void SpeedButton13Click(QObject* Sender);  // "Inclui Devolução"
    virtual void SpeedButton14Click(QObject* Sender);  // "Exclui Devolução"
    void Q_DevolucaoBeforeInsert(db::DataSet& DataSet);
    void Q_DevolucaoAfterInsert(db::DataSet& DataSet);
    void Q_DevolucaoBeforePost(db::DataSet& DataSet);
    // Writes the line with the header, the notes and the funds, all or nothing.
    void Q_DevolucaoAfterPost(db::DataSet& DataSet);
    void Q_DevolucaoBeforeDelete(db::DataSet& DataSet);
    void Q_DevolucaoAfterDelete(db::DataSet& DataSet);
    virtual void DBGrid5ColExit(QObject* Sender);
    void PesquisaEspecieDevolucao();
    // The "Financeiro" choices of the company and the settlement.
    void AbreDevolucaoFinanceira();
    // Whether the "Financeiro" box applies (legal entity, or natural person adding the devolution).
    bool FinanceiroDevolucaoAplica();
    // The box is read-only and grey while lines exist.
    void TravaFinanceiroDevolucao();

    TF_FaturamentoDetalhe* Registro() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    db::Query& acerto() const;
    bool inserindo() const;
    double empresa() const;
    double ordem() const;
    void reabre(db::Query& q, const char* param, const db::Value& v);
    void leEntidade();
    void ligaPagamento();
    void ligaOcorrencias();
    // The header reloaded on its settlement and put back in edit; the payment lines reopened.
    void recarregaAcertoOcorrencia();
    // Writes the occurrences' cached change (the record's marker emptied meanwhile) and reloads.
    void gravaOcorrencias(bool Insercao);
    void executaFundo(const char* Procedimento);
    void ligaNotas();
    void zeraTotais();
    bool recusaNotasPessoaJuridica();
    bool recusaAdiantamentos(const db::Value& NotaEntrada);
    double escolheLote();
    void calculaLote(double Lote, bool Exclusao);
    void calculaFundosLotes();
    void desfazFalhaLotes(double IdAcerto);
    void ligaAdiantamentos();
    void ligaDevolucoes();
    void gravaDevolucao(bool Exclusao);
    double incentivo_ = 0;  // the settlement's incentive during an addition, four decimals
    bool lotesNaAbertura_ = false;
    bool novoNaAbertura_ = false;  // shown for a new settlement: left without a lot, it is not kept
    double geraFinanceiro_ = 1;
};

extern ui::FormRef<TF_ItemFaturamentoDetalhe> F_ItemFaturamentoDetalhe;

} // namespace orbek
