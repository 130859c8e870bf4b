#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos ("Título Pagar Detalhe Anexos"): the dialog of one attachment of a
// payable title, bound to the title screen's DS_TituloPagarAnexos (created once by the screen).
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada: the read-only viewer of an incoming note's
// attachments together with those of the note's payable titles.
#include "forms/c_detail_grid5.h"
#include "forms/c_single_form.h"
#include "frame/u_orbek_anexos.h"
#include "platform/db/db.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek {

class TF_Titulo_Pagar_Detalhe;

inline constexpr const char* kAnexoSemArquivo =
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
inline constexpr const char* kAnexoSemDescricao =
    "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";
inline constexpr const char* kNotaSemAnexos = "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.";

// Reads an attachment's stored name and content (table orbek_fin.titulo_pagar_anexos or
// orbek_mat.nota_entrada_anexos by its key), writes the copy into Pasta and opens it.
std::string AbreAnexoTituloPagar(TPastaAnexos& Pasta, bool DaNota, const db::Value& Id);

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget* Owner = nullptr);

    ui::DBEdit* edtArquivo;     // NOME_ARQUIVO (read-only)
    ui::SpeedButton* B_Anexo;
    ui::DBMemo* edtDescricao;   // DESCRICAO, at most 250 characters
    // The full path of the file chosen since the dialog was shown; empty when none.
    std::string arquivoAnexado;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    virtual void B_AnexoClick(QObject* Sender);
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

    // Writes the chosen file's content into the row just applied (inside the save's transaction).
    void GravaConteudo();

private:
    TF_Titulo_Pagar_Detalhe* detalhe() const;
    bool modoDevolucao() const;
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* Owner = nullptr);

    ui::DBGrid* cxGridAnexos;   // "Origem", "Descrição", "Arquivo"
    db::Query Q_NotaEntradaAnexos;
    db::DataSource DS_NotaEntradaAnexos;
    TPastaAnexos* Pasta = nullptr;  // the title screen's folder of opened copies

    // Opens the file of the current row.
    virtual void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject* Sender);
};

extern ui::FormRef<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

} // namespace orbek
