#pragma once
// U_ORBEK: checks of typed values against the registers and fiscal rules kept in the database
// (NF-e access key, active categories and entities, CT-e permission, small fiscal lookups). Each
// database routine runs one short query on the alias "Data_Base"; nothing is cached. Database
// errors pass to the caller.
#include "platform/db/value.h"

#include <string>

namespace orbek {

// Checks a typed NF-e access key against the note's header. Erros is cleared first and collects
// one line per divergence (wrapped in an explanation when the header differs); nothing is raised
// for a wrong key, but a key whose first 43 characters are not all digits raises ErroConversao.
// With an empty CNPJ only the form of the key is checked.
void ValidaChaveAcesso(const std::string& Chave, int CodigoUF, const std::string& CNPJ,
                       db::DateTime DataEmissao, int Modelo, int Serie, int Numero,
                       const std::string& CNPJAlternativo, std::string& Erros);

// True for 0 (no category) and for an active category; otherwise shows why and gives false.
bool CategoriaPedidoAtiva(double SequencialCategoriaPedido);

// The entity's `ativa` (1 active, 0 inactive); 0 when the entity does not exist.
int EntidadeAtiva(double IdEntidade);

// Stops the calling action (silent abort, after a warning) when the session's user may not issue
// a CT-e or is not an employee.
void VerificaPermissaoCTe();

// The ST-DIEF operation code of the nature of operation CodigoNatureza (note the order: the tax
// value comes before the nature, as the callers pass them): without tax substitution when
// ValorImposto is 0, with it otherwise; Null when there is no such nature. TiposNatureza is the list of kinds
// the nature may have, written as quoted codes separated by commas ("'DE'", "'DE','DS'"); each code
// is bound as a value (a malformed list raises std::invalid_argument).
db::Value RetornaOperacaoSTDief(const std::string& TiposNatureza, double ValorImposto, double CodigoNatureza);

// True when the tax situation code is marked single-phase and ends in 02, 15, 53 or 61.
bool CSTMonofasica(const std::string& CodigoSituacaoTributaria);

// Whether the product is under single-phase fuel taxation for the kind of operation Tipo.
int ProdutoMonofasico(const std::string& Tipo, double SequencialProduto);

// The taxable unit of the product's fiscal classification; "" when none.
std::string UnidadeTributavelProduto(double SequencialProduto);

// Whether IPI joins the ICMS base for the category and customer; 0 when the product code does not
// exist.
int SomaIPIBaseICMS(const std::string& CodigoProduto, double SequencialCategoriaPedido, double CodigoCliente);

// The region code of the customer's state; "" when the customer has no state or the state is not
// registered.
std::string RegiaoUFCliente(double CodigoCliente);

// Whether the payable's due date is released for the user.
int VerificaLiberacaoVencimento(const std::string& NumeroTitulo, const std::string& Usuario,
                                double CodigoEmpresa, double CodigoFornecedor, db::DateTime DataVencimento);

// The receivable title's number with its instalment, as the database formats it; "" when the
// configuration table is empty.
std::string FormataNumeroTituloReceber(const std::string& NumeroTitulo, const std::string& Separador,
                                       const std::string& Formato, double CodigoEmpresa, double Parcela);

} // namespace orbek
