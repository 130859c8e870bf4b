#pragma once
// The note print layouts ("Layout Nota Fiscal"): the list TF_LayoutNotaFiscal of
// orbek_fis.layout_nota_fiscal and its detail TF_LayoutNotaFiscalDetalhe, whose "A&brir Arquivo"
// edits the layout's stored template (the edit round trip of stored report templates), and the
// custom paper form the manager prepares before a note print (SetCustomForm). No screen opens
// the list; the manager creates it only for SetCustomForm.
#include "forms/c_detail_grid5.h"
#include "forms/c_entry_grid5.h"
#include "platform/report/template_store.h"
#include "platform/ui/data_controls.h"

#include <QString>

#include <memory>

class QPrinter;

namespace orbek {

class TF_LayoutNotaFiscalDetalhe;

inline constexpr const char* kSequenciaLayoutNotaFiscal = "ORBEK_FIS.SQ_LAYOUT_NOTA_FISCAL";
inline constexpr const char* kMsgDescricaoLayoutVazia = "É necessário preencher o campo Descrição! Por favor, verifique!";
// Where the layouts' templates are kept.
report::TemplateColumns colunasLayoutNotaFiscal();

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget* Owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    ui::DBGrid* DBGrid1;
    TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;  // owned

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void MainTableAfterInsert(db::DataSet& DataSet);

    // Sets paper named FormName of Width × Height centimetres on the printer the notes print on:
    // a page size of that printer (setting it again replaces it; nothing is added to the print
    // system). Without a printer nothing happens (false).
    bool SetCustomForm(const QString& FormName, int Width, int Height);
    // The printer SetCustomForm acts on: the one given (not owned), else the preferred or default
    // printer of the workstation (none when it has none).
    void setImpressora(QPrinter* Impressora) { impressora_ = Impressora; }
    QPrinter* impressora();

private:
    QPrinter* impressora_ = nullptr;
    std::unique_ptr<QPrinter> propria_;
};

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscalDetalhe(QWidget* Owner = nullptr);

    ui::DBText* DBText1;
    ui::DBEdit* DBEditDescricao;
    ui::GroupBox* GroupLayout;
    ui::Button* B_AbrirArquivo;

    // Saves a row being inserted or edited (and puts it back into edit), refuses an empty
    // description, then edits the layout (DesignReport).
    void B_AbrirArquivoClick(QObject* Sender);
    // The layout's template in the text editor; "Deseja salvar as alterações?" when it returns
    // changed. A layout without template opens on a blank one named after its description.
    void DesignReport();
};

} // namespace orbek
