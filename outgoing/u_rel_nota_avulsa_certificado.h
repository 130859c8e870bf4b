#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do Certificado / Guia"): the
// print parameters of a sanitary-inspection certificate or an animal-products transit guide of a
// stand-alone note, the note's goods (Q_Relatorio), the page geometry of the plant's pre-printed
// form and the call of the print routine the configuration names for the document type (keys
// imprime_guia_transito and imprime_certificado_inspecao), handed the address of the dialog's
// global. The routines print the goods; the dialog offers them the totals blocks of the known forms.
//
// The note and its company come from the stand-alone note list (its company and current row) or,
// opened by the electronic-document manager, from the selected electronic document.
#include "platform/db/db.h"
#include "platform/textprint/text_printer.h"

#include <memory>
#include <optional>
#include <string>

namespace orbek {

class TF_Nota_Avulsa;

// A form's page: lines, and columns, lines per inch and characters per inch when the form names
// them (what is not named stays as the printer holds it).
struct GeometriaCertificado {
    int Linhas = 0;
    std::optional<int> Colunas, Lpp, Cpi;
    bool Comestivel = false;  // the layout depends on the edible check
    bool operator==(const GeometriaCertificado&) const = default;
};
// The geometry of a transit-guide routine (the dialog first sets 44 x 136; an unknown one keeps
// it) and of a certificate routine (no preset; an unknown one: 44 lines). For the edible
// kdw_beef guide, Comestivel chooses between its two pages.
GeometriaCertificado GeometriaGuiaTransito(const std::string& Rotina, bool Comestivel = false);
GeometriaCertificado GeometriaCertificadoSanitario(const std::string& Rotina);

// Carriage returns and line feeds inside the text become blanks, over as many positions as the
// trimmed text has.
std::string RemoveChar(const std::string& Linha);

class TF_Rel_Nota_Avulsa_Certificado_Inspecao {
public:
    static constexpr const char* Caption = "Parâmetros de Impressão do Certificado / Guia";

    // The note (SEQUENCIAL_NOTA_SAIDA) and company it prints.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(double SequencialNotaSaida, double Empresa, db::Database* Banco = nullptr);
    // From the list: its company box and its current row.
    static std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> ParaLista(TF_Nota_Avulsa& Lista);
    // From the manager: the stand-alone note of the selected electronic document (its id and
    // company). A document without one is refused: "Documento selecionado não possui Nota Fiscal
    // de Saída Avulsa para imprimir o certificado!"; given neither: "Nenhum documento selecionado
    // para imprimir o certificado!".
    static std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> ParaDocumento(double IdNotaFiscal, double Empresa,
                                                                                  db::Database* Banco = nullptr);

    // ---- Controls ----
    int rgTipoDocumento = -1;  // 0 "Guia Trânsito", 1 "Certificado Sanitário"; -1 none chosen
    std::string edSerie = "1", edGrau1 = "0", edGrau2 = "GRAUS";
    int edVias = 3;
    int HoraLacre = 0, MinutoLacre = 0;  // RedivaDateTimeEdit3 ("Hora Lacre")
    std::string edNumeroLacre, edMeioTransporte, edPlaca, Memo1;
    std::string EdtSif;
    bool EdtSifVisivel = true;  // EdtSif with its label LblSIF
    std::string edtEstabelecimentoOrigem;

    // ---- State of the print routines ----
    int LinIni = 0, Lin = 0, Col = 0;
    double Total_Quantidade = 0, Total_Peso = 0, Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    std::string Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false, ChecouDiversos = false;
    int layout_comestivel = 0;

    db::Query Q_Relatorio, Q_Verifica_Imprime_Dados, Q_Parametro_Impressao;
    textprint::TextPrinter RDprint1;
    // The company data lines: city and name of the document's company.
    std::string CidadeEmpresa, NomeEmpresa;
    // The plant inspection texts the forms print with the company data (settings).
    std::string TextoInspecao, TextoInspecaoCaldurino;
    // Jobs opened on RDprint1 by this dialog.
    int ImpressoesAbertas = 0;

    double NotaSaida() const { return nota_; }
    double Empresa() const { return empresa_; }

    void FormShow();
    // "Visualiza" (preview) and "Imprime".
    void B_VisualizaClick(bool Visualiza);
    // Shows the parameters and prints as the user asks (the manager's modal use).
    void ShowModal();

    // The edible check of the note's goods (by the note's key): the first COMESTIVEL as an integer;
    // no item: "Não há produtos para imprimir!" and the print stops (SilentAbort).
    int VerificaProdutoComestivelNaoComestivel();
    void VerificaDiversos();

    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioMusKerva();
    void ImprimeTotaisGuiaTransitoLintre();
    void ImprimeTotaisGuiaTransitoLintrePerovanelha();
    void ImprimeTotaisGuiaTransitoMusKerva();
    void ImprimeTotaisGuiaTransitoCaldurino();

private:
    bool metodoC() const;
    bool dadosEmpresa();
    std::string origem(bool Caldurino = false);
    std::string consignatario() const;
    std::string destino();
    std::string transporte();
    std::string peso() const;
    std::string quantidade() const;
    std::string graus() const;
    std::string horaLacre() const;
    std::string vias() const;
    std::string campo(const char* Nome);
    void imp(int Linha, int Coluna, const std::string& Texto);
    void data(int Linha, std::optional<int> ColunaCidade, int ColunaDia, int ColunaMes, int ColunaAno, bool AnoCurto,
              bool DataNota);

    double nota_ = 0, empresa_ = 0;
    std::optional<std::string> metodo_;
};

// The dialog while it prints (the routines receive this variable's address).
extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;

// The manager's "Certificados" entry for one selected document: the dialog of its note, shown.
void AbreCertificadoDocumento(double IdNotaFiscal, double Empresa);

} // namespace orbek
