#pragma once
// TF_ImprimeDocumento ("Impressão de Documentos"): fills and shows or prints any document model
// the user may use. The model is picked by code; a panel then asks its parameters (text, number,
// date or a list of values, with optional lookups); preview and print run the model's statements
// with those values and merge the word-processor model (one document per row) or generate the
// report model. VisualizaDocumentoSemTela and ImprimeDocumentoSemTela do the same without
// showing the dialog.
#include "edoc/prints/modelo_documento.h"
#include "edoc/prints/modelo_documento_execucao.h"
#include "forms/c_print_form5.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orbek {

class TF_ImprimeDocumento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_ImprimeDocumento(QWidget* Owner = nullptr);
    ~TF_ImprimeDocumento() override;

    ui::Edit* edtDocumento;
    ui::SpeedButton* btnDocumento;
    ui::Label* lblDocumento;
    ui::GroupBox* gbParametros;

    // Named values given to the panel's inputs by name (a list input takes its lines separated by
    // line breaks; a date input a date "dd/mm/yyyy").
    using ParametrosDocumento = std::vector<std::pair<std::string, QString>>;

    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void btnDocumentoClick(QObject* Sender);
    void edtDocumentoExit(QObject* Sender);
    void FormClose();

    void VisualizaDocumentoSemTela(const ParametrosDocumento& Params, QObject* Sender, double ID);
    void ImprimeDocumentoSemTela(const ParametrosDocumento& Params, QObject* Sender, double ID);

    // The panel's input of the parameter (null when none).
    QWidget* EntradaParametro(const std::string& Nome) const;
    // The description label of a parameter's lookup (null when none).
    ui::Label* DescricaoParametro(const std::string& Nome) const;
    // Runs the lookup of a text input for what it holds (its exit).
    void EditParametroExit(const std::string& Nome);

    // What the last run produced: the merged copies, and the last report generated.
    const std::vector<std::string>& DocumentosGerados() const { return documentos_; }
    std::shared_ptr<const report::Document> UltimoRelatorio;
    // The wait between readings of the printer's queue (tests replace it).
    std::function<void()> PausaFila = PausaFilaImpressao;

    // The statement values of the model's parameters as the panel holds them (defaults, types,
    // the inputs' values); list inputs are written to their IN-lists.
    ParametrosComando ParametrosDosComandos(bool EscreveListas);

private:
    struct Entrada {
        ParametroModelo parametro;
        QWidget* entrada = nullptr;
        ui::Label* descricao = nullptr;
    };
    void CriaParametros(double IdModelo);
    void LimpaParametros();
    void PreencheParametros(const ParametrosDocumento& Params);
    void Executa(QObject* Sender, bool Visualizar);
    void VisualizaDocumento(QObject* Sender, const ModeloDocumento& Modelo);
    void ImprimeDocumento(QObject* Sender, const ModeloDocumento& Modelo);
    void VisualizaRelatorio(const ModeloDocumento& Modelo);
    void ImprimeRelatorio(const ModeloDocumento& Modelo);
    bool GeraDocumentos(const ModeloDocumento& Modelo);
    // The lookup dialog over the parameter's lookup statement (null when none or cancelled).
    db::Value AbrePesquisa(const std::string& Nome, int CampoPadrao, int OperadorPadrao);
    std::shared_ptr<const report::Document> NovoRelatorio(const ModeloDocumento& Modelo);
    void SemTela(const ParametrosDocumento& Params, QObject* Sender, double ID, bool Visualizar);
    void PesquisaParametroClick(const std::string& Nome);
    void PesquisaListaClick(const std::string& Nome);
    ParametrosComando ValoresPesquisa() const;
    double idModelo() const;
    const Entrada* entrada(const std::string& Nome) const;

    std::string DiretorioTemp;
    std::string Software;
    QString NovoDocumento, AntigoDocumento;
    std::vector<Entrada> entradas_;
    std::vector<ParametroModelo> todosParametros_;
    std::vector<std::string> documentos_;
    int alturaPainel_ = 25;
};

} // namespace orbek
