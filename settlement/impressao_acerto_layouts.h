#pragma once
// The financial documents of a settlement as report pages: promissory notes (plain and rural, first
// layout) through the incoming note's promissory layout, the rural note's second layout with its
// purchase contract, and the receipt. One line of the settlement gives one page of two copies; the
// texts come ready from the print screens (written dates, words, descriptions).
#include "platform/report/document.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace orbek {

// The printing company.
struct EmpresaDocumento {
    std::string RazaoSocial, UF, Filial, Endereco, Cidade, CidadeUF, Fone, Cgc, InscricaoEstadual;
    QImage Logotipo;
};

// One payment-form line of the settlement as the documents print it.
struct LinhaDocumento {
    double Valor = 0;
    std::string Vencimento;       // written out ("05 de Março de 2026")
    std::string FraseDia;         // the due-day phrase
    std::string Extenso;          // "(" + words + ")"
    std::string Emissao;          // written issue date
    std::string Nome, RgInscricao, UF, Cidade, Endereco, CpfCnpj;
    std::string NotaEntrada, Chave, Sifrao;
    std::string Cabecas;          // heads as printed
    std::string CabecasExtensoNpr;
    std::string Descricao1, Descricao2;  // receipt: payment description of each copy
};

// The issuer of a plain promissory note.
struct EmitenteDocumento {
    std::string Nome, CpfCnpj, Endereco;
};

// The data of the rural note's second layout and its contract (one payable title).
struct ReciboDocumento {
    std::string RazaoSocialEmpresa, UFEmpresa, FilialEmpresa, EnderecoEmpresa, CidadeEmpresa, CidadeUFEmpresa,
        FoneEmpresa, CgcEmpresa, InscricaoEstadualEmpresa;
    std::string Emissao, VencimentoExtenso, ValorExtenso, RazaoSocialFornecedor, CpfCnpj, RgInscricao, Banco, Agencia,
        Conta, ObservacaoNpr, VencimentoContrato, ValorContratoExtenso, NotaEntradaContrato, EnderecoFornecedor;
    double Valor = 0, ValorVencimentos = 0;
    std::string Cabecas, CabecasExtenso;
};

// Plain promissory notes, one page per line; LocalEmissao goes before the issue date; without
// ComDocumento the payee's document is left blank.
std::shared_ptr<report::Document> PromissoriasAcerto(const EmpresaDocumento& Empresa,
                                                     const std::vector<LinhaDocumento>& Linhas,
                                                     const EmitenteDocumento& Emitente,
                                                     const std::string& LocalEmissao, bool ComDocumento);
// Rural promissory notes of the first layout; Especie: the caption of the cattle bought.
std::shared_ptr<report::Document> PromissoriasRuraisAcerto(const EmpresaDocumento& Empresa,
                                                           const std::vector<LinhaDocumento>& Linhas,
                                                           const std::string& Especie);
// The second layout for one title; with Contrato the purchase contract follows as page 2.
std::shared_ptr<report::Document> PromissoriaRuralModelo2(const ReciboDocumento& Recibo,
                                                          const std::vector<LinhaDocumento>& Linhas,
                                                          const std::string& Especie, bool Contrato,
                                                          const QImage& Logotipo);
// Receipts, one page of two copies per line.
std::shared_ptr<report::Document> RecibosAcerto(const EmpresaDocumento& Empresa,
                                                const std::vector<LinhaDocumento>& Linhas,
                                                const std::string& LocalEmissao);

} // namespace orbek
