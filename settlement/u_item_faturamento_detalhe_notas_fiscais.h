#pragma once
// TF_ItemFaturamentoDetalheNotasFiscais ("Detalhes do Acerto - Notas Fiscais"): enters one note of a
// settlement on the items screen's Q_AcertoNotaFiscal: the rancher's producer note ("Terceiro"),
// his complement note or the plant's own note. The type and model rules fill species, key and
// number; "Grava" saves the row, writes back the producer note's model, key and species and gives
// the note its entry note, all in one transaction.
#include "forms/c_detail_grid5.h"
#include "platform/db/mem_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek {

class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento;

// The access key of the producer note last chosen (empty when it had none).
extern std::string ChaveAcessoNotaProdutor;

class TF_ItemFaturamentoDetalheNotasFiscais : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscais(QWidget* Owner = nullptr);

    ui::DBRadioGroup* cxDBRadioTipoNota;  // "Tipo Nota": J, C, P
    ui::Panel* pnlCategoria;
    ui::DBEdit* edtCategoriaNotaPropria;
    ui::Label* lblDescricaoCategoria;
    ui::Panel* pnlCategoriaComplemento;
    ui::DBEdit* edtCategoriaComplemento;
    ui::Label* lblDescricaoCategoriaComplemento;
    ui::DBLookupComboBox* DBLookupComboBox1;  // "Modelo Documento"
    ui::Panel* pnlChaveAcesso;
    ui::DBEdit* DBEdit10ChaveAcesso;  // "Chave de Acesso"
    ui::DBEdit* DBEditNumero;         // "Nr. Nota Fiscal"
    ui::SpeedButton* b_NumeroNota;    // "Pesquisa nota fiscal de produtor"
    ui::DBEdit* DBEditEspecie;
    ui::DBEdit* DBEditSerie;
    ui::Panel* pnlDatas;
    ui::DBDateEdit* DBDateEmissao;
    ui::DBDateEdit* DBDateEntrada;
    ui::Panel* pnlICMS;
    ui::DBEdit* DBEditAliquota;
    ui::DBEdit* DBEditBase;
    ui::Panel* pnlTotais;
    ui::DBEdit* DBEditValor;
    ui::DBMemo* DBMemoObservacao;
    ui::GroupBox* gbEspecies;  // "Espécies que serão complementadas" / "Itens"
    ui::DBGrid* cxGridEspecies;
    ui::SpeedButton* btnNovaEspecie;    // "Novo Acerto"
    ui::SpeedButton* btnAlteraEspecie;  // "Altera Acerto"
    ui::SpeedButton* btnExcluiEspecie;  // "Exclui Acerto"

    db::MemTable Q_documentoFiscal;
    db::DataSource DS_documentoFiscal;
    db::Query Q_AcertoEspecieComplemento;
    db::DataSource DS_AcertoEspecieComplemento;
    db::UpdateSQL Upd_AcertoEspecieComplemento;
    TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento* F_EspecieComplemento;  // owned

    bool SaidaSemGravar = false;
    bool NotaGravadaParaEspecies = false;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    virtual void cxDBRadioTipoNotaClick(QObject* Sender);
    virtual void b_NumeroNotaClick(QObject* Sender);
    virtual void DBLookupComboBox1CloseUp(QObject* Sender);
    virtual void DBEdit10ChaveAcessoExit(QObject* Sender);
    virtual void ValorEnter(QObject* Sender);
    virtual void btnNovaEspecieClick(QObject* Sender);
    virtual void btnAlteraEspecieClick(QObject* Sender);
    virtual void btnExcluiEspecieClick(QObject* Sender);
    // Passes when a complement or own note's value agrees with its species lines; else warns.
    bool ValidaTotalEspecies();

private:
    db::Query& nota() const;
    std::string tipo() const;
    double somaEspecies();
    void editaNota();
    void categoriaExit(bool Complemento);
    // "Consulta Categoria Entrada": the entry categories offered on the settlement, or the
    // complement categories.
    void pesquisaCategoria(bool Complemento);
    // The species dialog takes the note's type, category, settlement and company.
    void preparaEspecie();
};

extern ui::FormRef<TF_ItemFaturamentoDetalheNotasFiscais> F_ItemFaturamentoDetalheNotasFiscais;

} // namespace orbek
