#pragma once
// TF_RFaturamentoEntrada ("Imprime Documentos Financeiros"): the financial documents of the
// settlement current in the settlement record, one per payment-form line that became a payable
// title: promissory note (with a checked issuer), rural promissory note (first layout, or the
// second one with the purchase contract when the company's MODELO_NPR is 1) or receipt. The record
// opens it modally; the company and order are the settlement list's.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "settlement/c_rfaturamento_entrada.h"

#include <string>
#include <vector>

namespace orbek {

class TF_RFaturamentoEntrada : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    explicit TF_RFaturamentoEntrada(QWidget* Owner = nullptr);
    ~TF_RFaturamentoEntrada() override;

    ui::CheckBox* cbContrato;  // "Gerar N.P.R. com Contrato"
    ui::GroupBox* gbNatureza;  // operation nature
    ui::NumberEdit* NumEdit3;
    ui::SpeedButton* SpeedButton1;
    ui::Label* Label3;

    db::Query Q_AcertoFormaPagamento;
    db::Query Q_Recibo;
    db::Query Q_Parametros;
    db::Query Q_ParametroVendas;
    db::Query Q_ContaFormaPagamento;
    db::Query Q_GrupoEspecieOC;
    db::Query Q_UFEmpresa;
    db::Query Q_Impressao_Nota;

    double utiliza_nfe = 0;
    double tipo_ambiente = 0;
    bool v_utiliza_npr_contrato = false;
    double valor = 0;  // running total of the receipts printed

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void HabilitaBotao(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void NumEdit3Exit(QObject* Sender);

    std::string DiaExtenso(int Dia) const;
    static double Truncar(double Valor);
    // The producer notes of order OC, of the property and entity of the entry note, as ranges.
    std::string Concatena_NFP(double OC);
    double VerificaDestacaFunrural();
    // Nothing to destroy: this system has no report previews of that kind.
    void QRDestroi() {}
    // Prints note nf through the routine the configuration names (imprime_nota_entrada_gado),
    // looked up among the library's registered print routines only.
    void ImprimeNota(double nf);

    double Empresa() const;
    double OrdemCompra() const;
    double IdAcerto() const;
    bool Espanhol() const { return espanhol_; }

private:
    void verificaGrupoIcms(bool Aborta);
    std::vector<LinhaDocumento> linhas(bool Recibo);
    EmpresaDocumento empresa();
    ReciboDocumento recibo(double Titulo);
    bool espanhol_ = false;
    std::string grupoEspecie_;
};

extern ui::FormRef<TF_RFaturamentoEntrada> F_RFaturamentoEntrada;

// The FROM clause of a print's payment-form lines: line afp, settlement a, the line's entry note n
// (else the settlement's), its supplier f and entity e, the note's rural property pr.
extern const char* const kLinhasNotaAcerto;

// The written dates of the documents: "dd de Month de yyyy" and "Month de yyyy", month names in
// Portuguese or Spanish.
std::string DataPorExtensoDocumento(db::DateTime Data, bool Espanhol);
std::string MesAnoDocumento(db::DateTime Data, bool Espanhol);
// A payment-form line of a print's query (DATA_VENCIMENTO, VALOR, DATA_EMISSAO_TITULO, NOME,
// RG_INSCRICAO, UF, CIDADE, ENDERECO, CPF_CNPJ, SEQUENCIAL_TITULO_PAGAR, CABECAS and, when the query
// has them, NOTA_ENTRADA and SIFRAO) with its written dates and its value in Portuguese words.
LinhaDocumento LinhaDocumentoDaConsulta(db::DataSet& Consulta, bool Espanhol);
// The company of the documents (orbek_fis.empresa columns) with its logo.
EmpresaDocumento EmpresaDoDocumento(double Empresa);

} // namespace orbek
