#pragma once
// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): the record screen of one road freight bill. It edits
// the list's row of Q_Fretes through the list's DS_Fretes; saving is the list's save (the checks
// before saving, the number under its scope's lock, one transaction), and a refused check shows
// its field on its page. Three pages: "&CTRC" (header, parties, vehicle, the freight's composition,
// consignee), "Dados Adicionais" (collection and delivery, observations, insurance) and "&Nota
// Fiscal Transportada" (the goods and the bill's transported notes, edited by TF_Frete_CTRC_Nota).
//
// TF_Frete_CTRC_Nota ("Frete CTRC - Notas Fiscais Transportadas"): one transported note, its
// model's panels, the own NF-e look-up and the same-model rule.
#include "forms/c_detail_grid2.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <map>
#include <optional>
#include <string>

namespace orbek {

class TF_Fretes_CTRC_Lista;
class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Frete_CTRC_Nota(QWidget* Owner, TF_Fretes_CTRC_Detalhe& Detalhe);

    ui::DBRadioGroup* RadioGroup_Modelo;  // MODELO_NF: "NFe" '55', "NF Modelo 1A" '1A'
    ui::Panel* Panel_NFe;
    ui::DBCheckBox* CheckBox_Propria;     // NOTA_FISCAL_PROPRIA
    ui::Panel* Panel_Propria;
    ui::DBEdit* DBEdit_NotaSaida;         // NUMERO_DOCUMENTO
    ui::SpeedButton* b_nota_saida;
    ui::Label* Label_Chave;
    ui::Panel* Panel_Terceiros;
    ui::DBEdit* DBEdit_ChaveAcesso;       // CHAVE_ACESSO_NFE
    ui::Panel* Panel_1A;

    // The model's panels (and, for an NF-e, own or someone else's).
    void MostraPaineis();
    // A change of model clears the note's values.
    void ModeloAlterado();
    void b_nota_saidaClick();
    void DBEdit_NotaSaidaExit();
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;

private:
    db::Query& nota() const;
    TF_Fretes_CTRC_Detalhe& detalhe_;
    std::string modelo_;
};

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Fretes_CTRC_Detalhe(QWidget* Owner, TF_Fretes_CTRC_Lista& Lista);
    ~TF_Fretes_CTRC_Detalhe() override;

    TF_Fretes_CTRC_Lista& Lista() const { return lista_; }

    // Fields of the form (real names).
    double Valor_Frete = 0;       // value per tonne of the chosen price
    bool InicForm = false;        // true while the screen opens (until the price field's first exit)
    double v_old_id_preco_frete = 0;
    double v_old_natureza_carga = 0;
    double v_new_natureza_carga = 0;

    db::Query Q_FreteCTRCNota;
    db::UpdateSQL Upd_FreteCTRCNota;
    db::DataSource DS_FreteCTRCNota;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabCTRC;       // "&CTRC"
    ui::TabSheet* TabAdicionais; // "Dados Adicionais"
    ui::TabSheet* TabNotas;      // "&Nota Fiscal Transportada"
    ui::GroupBox* GroupBox_Mercadoria;
    ui::DBRadioGroup* RadioGroup_QuemPaga;
    ui::DBRadioGroup* RadioGroup_TipoPreco;
    ui::DBRadioGroup* RadioGroup_TipoViagem;
    ui::DBRadioGroup* RadioGroup_TipoServico;
    ui::DBCheckBox* CheckBox_RuralRemetente;
    ui::DBCheckBox* CheckBox_RuralDestinatario;
    ui::Label* Label_NomeRemetente;
    ui::Label* Label_EnderecoRemetente;
    ui::Label* Label_CidadeRemetente;
    ui::Label* Label_UFRemetente;
    ui::Label* Label_CpfRemetente;
    ui::Label* Label_InscricaoRemetente;
    ui::Label* Label_NomeDestinatario;
    ui::Label* Label_CpfDestinatario;
    ui::Label* Label_InscricaoDestinatario;
    ui::Label* Label_Natureza;
    ui::Label* Label_Preco;
    ui::Label* Label_ValorTonelada;
    ui::Label* Label_CidadePlaca;
    ui::Label* Label_CidadeColeta;
    ui::Label* Label_CidadeEntrega;
    ui::DBMemo* DBMemo_Observacao;
    ui::SpeedButton* b_observacao_padrao;  // "Insere Observação Padrão (F8)"
    ui::SpeedButton* b_condicoes_especiais;
    ui::DBGrid* DBGrid_Notas;
    ui::SpeedButton* b_adiciona_nota;
    ui::SpeedButton* b_altera_nota;
    ui::SpeedButton* b_exclui_nota;

    // The data control of a field of the bill (null when the screen has none).
    QWidget* Campo(const std::string& Nome) const;

    // ---- Handlers ----
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // The list's save; a refused check shows its field on its page.
    void Grava() override;

    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    void PropriedadeRemetenteExit();
    void PropriedadeDestinatarioExit();
    void RuralClick();
    void NaturezaCargaExit();
    void PrecoFreteEnter();
    void PrecoFreteExit();
    void ValorSubtotalEnter();
    void Calcula_Total();
    void AliquotaExit();
    void SituacaoTributariaExit();
    void VeiculoExit();
    void UFPlacaExit();
    void TransportadoraExit();
    void MotoristaExit();
    void CidadeExit(const char* Campo, ui::Label* Rotulo);
    void DataEmissaoExit();
    void ObservacaoPadraoClick();
    void CondicoesEspeciaisClick();

    void b_adiciona_notaClick();
    void b_altera_notaClick();
    void b_exclui_notaClick();
    void AbreNotas();

private:
    db::Query& frete() const;
    db::Database& banco() const;
    bool editando() const;
    bool novo() const;
    double numero(const char* Campo) const;
    std::string texto(const char* Campo) const;
    db::Value primeiro(const std::string& Sql, const db::Value& Parametro) const;
    ui::DBEdit* edit(QWidget* Pai, const char* Campo, int Largura = 80);
    ui::DBNumberEdit* valor(QWidget* Pai, const char* Campo, const char* Formato = ",0.00");
    void pesquisa(const char* Campo, const std::string& Sql, int Coluna, bool Palavra = false);
    void travaVeiculo(bool Trava);
    void leRemetente();

    TF_Fretes_CTRC_Lista& lista_;
    TF_Frete_CTRC_Nota* nota_ = nullptr;
    std::map<std::string, QWidget*> campos_;
    std::map<std::string, std::pair<std::string, int>> pesquisas_;  // field: statement, result column
    double destinatarioGravado_ = 0, consignatarioGravado_ = 0, propriedadeDestinatarioGravada_ = 0;
};

} // namespace orbek
