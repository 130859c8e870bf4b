#pragma once
// TF_eDocContingenciaEPEC ("Documentos em Contingência EPEC não Autorizados"): the NF-e issued in
// EPEC contingency still waiting for the authority, with the ones processed since the screen
// opened (IN-list key 2), their selection, and the transmit and resolve runs through the
// manager screen's resolve, with its progress log and the counters of the run.
#include "forms/c_detail_grid5.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"

#include <QTextEdit>

namespace orbek {

class TF_eDoc;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_eDocContingenciaEPEC(QWidget* Owner, TF_eDoc* Gerenciador);
    ~TF_eDocContingenciaEPEC() override;

    void B_GravaClick(QObject* Sender) override;  // "&Transmitir"
    void b_ResolverClick(QObject* Sender);
    void b_localizaClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void btnExportaRomaneioExcelClick(QObject* Sender);
    void FormShow(QObject* Sender) override;

    // 0 clears, 1 marks all, 2 inverts the displayed rows' marks.
    void MarcarSelecao(int Opcao);
    // The selected notes transmitted (or, Regerar, regenerated and resolved).
    void ProcessarSelecionadas(bool Regerar);
    void ExibirProgresso(const std::string& Texto, const QColor& Cor);

    db::Query Q_Nota;
    db::DataSource DS_Nota;
    ui::CxGrid* cxGrid1;
    ui::Button *b_Resolver, *b_localiza, *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao,
        *btnExportaRomaneioExcel;
    ui::Label *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    QTextEdit* RichProgresso;

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

private:
    void mostraContadores();
    void contaEnvio();
    void CopiarProgressoGerenciador();
    TF_eDoc* gerenciador_;
    int qtdTotal_ = 0;
};

} // namespace orbek
