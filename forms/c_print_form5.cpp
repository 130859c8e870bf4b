#include "forms/c_print_form5.h"

#include "forms/u_preview.h"
#include "forms/u_relatorio_exportar.h"
#include "frame/u_orbek_tela.h"
#include "platform/db/errors.h"
#include "platform/files/desktop_open.h"
#include "platform/files/xlsx_workbook.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace orbek {

// --- double-click guard ----------------------------------------------------------------------

void GuardaClique::instala(ui::Form* form, std::initializer_list<ui::SpeedButton*> botoes) {
    ui::processMessages();
    filhos_.clear();
    BotaoClicado = false;
    for (ui::SpeedButton* botao : botoes) {
        filhos_.emplace_back(botao, botao->OnClick);
        botao->OnClick = [this, form, botao](QObject* Sender) {
            form->setActiveControl(nullptr);  // a pending edit's exit logic runs first
            if (BotaoClicado)
                Abort();
            const ui::NotifyEvent filho = handlerOf(botao);
            BotaoClicado = true;
            try {
                if (filho)
                    filho(Sender);
            } catch (...) {
                BotaoClicado = false;
                throw;
            }
            BotaoClicado = false;
        };
    }
}

ui::NotifyEvent GuardaClique::handlerOf(const ui::SpeedButton* botao) const {
    for (const auto& [b, handler] : filhos_)
        if (b == botao)
            return handler;
    return {};
}

// --- TF_Print_Form5 ----------------------------------------------------------------------------

void preparaFormImpressao(ui::Form& f) {
    f.setCaption(QStringLiteral("Relatorio"));
    f.setBorderStyle(ui::BorderStyle::Single);
    f.setBorderIcons(true, false, false);
    f.setPosition(ui::FormPosition::ScreenCenter);
    f.KeyPreview = true;
}

TF_Print_Form5::TF_Print_Form5(QWidget* Owner) : TF_Global_Form5(Owner) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    preparaFormImpressao(*this);
    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Exportar->setVisible(false);
    B_Envia = ToolBar1->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Envia->setVisible(false);
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));
    PrintDialog1->PrintRange = true;

    siLang_F_Print_Form5 = new ui::Translation(this, QStringLiteral("siLang_F_Print_Form5"));
    siLang_F_Print_Form5->addCaption(this, QStringLiteral("Relatorio"), QStringLiteral("Reporte"), QStringLiteral("Report"));
    siLang_F_Print_Form5->addCaption(B_Visualiza, QStringLiteral("&Visualiza"), QStringLiteral("&Ver"), QStringLiteral("&View"));
    siLang_F_Print_Form5->addCaption(B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print"));
    siLang_F_Print_Form5->addCaption(B_Envia, QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send"));
    siLang_F_Print_Form5->addCaption(B_Sair, QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));

    OnCreate = ui::handler(this, &TF_Print_Form5::FormCreate);
    OnShow = ui::handler(this, &TF_Print_Form5::FormShow);
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Visualiza->OnClick = ui::handler(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->OnClick = ui::handler(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->OnClick = ui::handler(this, &TF_Print_Form5::B_SairClick);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::FormCreate(QObject*) { guarda_.instala(this, {B_Visualiza, B_Imprime}); }

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) { ui::enterAsTab(*this, Key, ui::EnterAsTab::GridAndMemo); }

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1->Execute(); }

void TF_Print_Form5::B_SairClick(QObject*) { Close(); }

void TF_Print_Form5::ToolButton6Click(QObject*) { Close(); }

void TF_Print_Form5::Preview(QObject*, report::Report& Report) {
    MostraPreview(nullptr, Report.generate());
}

void AbrePlanilha(const QString& Arquivo) {
    if (files::openWithDefaultProgram(Arquivo))
        return;
    ui::messageDlg(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + QLatin1Char('\n') +
                       QStringLiteral("Verifique se algum destes softwares estão instalado!"),
                   ui::MsgType::Warning, ui::mbOK, ui::mrNone, QStringLiteral(".:: Advertência ::."));
}

void TF_Print_Form5::exportar_excel2(db::DataSet& Q_Registro, const QString& caminho) {
    try {
        {
            files::XlsxWorkbook planilha(caminho);
            const int folha = planilha.addSheet(QStringLiteral("Relatório"));
            planilha.addSheet();
            report::DataSetRows linhas(Q_Registro);
            for (int c = 0; c < Q_Registro.FieldCount(); ++c)
                planilha.writeText(folha, 0, c, QString::fromStdString(Q_Registro.Fields(c).displayLabel()));
            int linha = 1;
            for (bool ha = linhas.first(); ha; ha = linhas.next(), ++linha) {
                for (int c = 0; c < Q_Registro.FieldCount(); ++c) {
                    const db::Field& f = Q_Registro.Fields(c);
                    if (f.isNull())
                        continue;
                    EscreveCelulaPlanilha(planilha, folha, linha, c, f.dataType(), f.value(), report::fieldDisplayText(f));
                }
            }
            planilha.close();
        }
        if (ui::messageDlg(QStringLiteral("Exportação concluída! ") + QLatin1Char('\n') +
                               QStringLiteral("Deseja visualizar a planilha?"),
                           ui::MsgType::Confirmation, ui::mbYesNo, ui::mrNone,
                           QStringLiteral(".:: Processo Concluído ::.")) == ui::mrYes)
            AbrePlanilha(caminho);
    } catch (const SilentAbort&) {
        throw;
    } catch (...) {
        ui::information(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                       "Office ou OpenOffice."));
    }
}

void TF_Print_Form5::exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    if (!ConfirmaSobrescrita(caminho))
        return;
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.FieldCount() : std::min(NumeroTotalColunas, Q_Registro.FieldCount());
    {
        ui::HourGlass ampulheta;
        files::XlsxWorkbook planilha(caminho);
        const int folha = planilha.addSheet();
        std::map<int, double> larguras;
        report::DataSetRows linhas(Q_Registro);
        int r = 1;
        for (bool ha = linhas.first(); ha; ha = linhas.next(), ++r) {
            for (int c = 1; c <= colunas; ++c) {
                const db::Field& f = Q_Registro.Fields(c - 1);
                if (r == 1) {
                    const QString nome = QString::fromStdString(f.displayLabel());
                    planilha.writeText(folha, 0, c - 1, nome);
                    larguras[c] = std::max(larguras[c], nome.size() + 3.0);
                }
                if (f.isNull())
                    continue;
                const QString texto = QString::fromStdString(f.asString());
                larguras[c] = std::max(larguras[c], texto.size() + 5.0);
                // By the field's type, never by the look of its text.
                EscreveCelulaPlanilha(planilha, folha, r, c - 1, f.dataType(), f.value(), texto);
            }
        }
        for (const auto& [c, largura] : larguras)
            planilha.setColumnWidth(folha, c - 1, largura);
        planilha.close();
    }
    ui::information(QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_pdf(report::Report& Relatorio, const QString& caminho) {
    if (!ConfirmaSobrescrita(caminho))
        return;
    report::writePdf(*Relatorio.generate(), caminho);
    ui::information(QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_relatorio(db::DataSet* Q_Registro, report::Report* Relatorio, int NumeroTotalColunas) {
    TF_RelatorioExportar* dialogo = ui::create<TF_RelatorioExportar>(nullptr);
    dialogo->Q_Registro = Q_Registro;
    dialogo->ppRelatorio = Relatorio;
    dialogo->NumeroTotalColunas = NumeroTotalColunas;
    try {
        dialogo->ShowModal();
    } catch (...) {
        dialogo->Free();
        throw;
    }
    dialogo->Free();
}

} // namespace orbek
